/*
 * Writes small SQLite package libraries for tests, taking land pattern and pin rows from a board
 * held in memory. Creating a builder makes the file, its tables and its indexes, and the
 * connection then stays open for the inserts until done() or the destructor closes it. Values are
 * bound by position, so their order must match the columns of the schema. The static functions
 * stand apart from this and work on connections of their own.
 */
#include "PackageLibraryBuilder.h"

#include <tuple>
#include <vector>

#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"

namespace {
// The result refers into the board's collection, so the board must outlive its use. The first
// match wins, and an unknown name throws instead of yielding an empty pattern.
const clsLandPattern& find(const clsBoard& board, const std::string& name) {
    for (const auto& lp : *board.colLandPatterns())
        if (lp->strName == name) return *lp;
    throw std::runtime_error("no land pattern " + name);
}
}  // namespace

PackageLibraryBuilder::PackageLibraryBuilder(const std::string& path) {
    c_.create(path);
    // Tables come first because an index can only be created on a table that exists.
    for (const auto& t : PackageLibrarySchema::kTables) c_.execute(PackageLibrarySchema::createStatement(t));
    for (const char* ix : PackageLibrarySchema::kIndexes) c_.execute(ix);
}

PackageLibraryBuilder::~PackageLibraryBuilder() {
    if (c_.isOpen()) c_.close();
}

void PackageLibraryBuilder::landPatternFrom(const clsBoard& board, const std::string& landPattern,
                                            const std::string& libraryName, const std::string& offsetColumn,
                                            double offset) {
    using libraryValues::toWholeMils;
    const clsLandPattern& lp = find(board, landPattern);
    // This name goes into the land pattern row and into each pad row, which ties the two together.
    const std::string name = libraryName.empty() ? lp.strName : libraryName;
    c_.execute("INSERT INTO LandPattern VALUES (?, ?, ?);", {name, lp.blnSMD, int64_t{lp.colPads()->Count()}});
    bool first = true;
    for (const auto& pad : *lp.colPads()) {
        // The offset is added after rounding, so an offset of 1 moves the stored value by exactly
        // 1 however the coordinate was rounded. Only the first pad of the collection moves, and
        // only in a column spelled exactly like one of the names passed below; another name
        // changes nothing. For Rotation the offset counts degrees.
        auto moved = [&](const char* column, double v) { return first && offsetColumn == column ? v + offset : v; };
        c_.execute("INSERT INTO LP_Pad VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                   {pad->strName, pad->blnSMD, moved("Rotation", libraryValues::toWholeDegrees(pad->sglRotation)),
                    moved("XLocation", toWholeMils(pad->sglXLocation)),
                    moved("YLocation", toWholeMils(pad->sglYLocation)), pad->strShape,
                    moved("XSize", toWholeMils(pad->sglXSize)), moved("YSize", toWholeMils(pad->sglYSize)),
                    moved("DrillSize", toWholeMils(pad->sglDrillSize)), name});
        first = false;
    }
}

void PackageLibraryBuilder::packageFor(const clsBoard& board, const std::string& landPattern,
                                       const std::string& libraryLandPattern, const std::string& package,
                                       const std::string& family, double pitchMils) {
    using libraryValues::toMils;
    const clsLandPattern& lp = find(board, landPattern);
    // Only the link to the library land pattern is written here; its own row and pads come from
    // landPatternFrom.
    c_.execute("INSERT INTO PackageLandPattern VALUES (?, ?);", {package, libraryLandPattern});
    c_.execute("INSERT INTO Package VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
               {package, lp.blnSMD, family, int64_t{0}, 0.0, 0.0, std::string(), false, 0.0, 0.0, 0.0, 0.0, 0.0,
                int64_t{lp.colPads()->Count()}});
    // Location and size are bound twice per row, so pin and pad coincide. They go through toMils,
    // not the toWholeMils of the LP_Pad rows, and the rotation is not rounded.
    for (const auto& pad : *lp.colPads())
        c_.execute("INSERT INTO Pin VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                   {pad->strName, int64_t{pad->lngNumber}, std::string("Rectangle"), toMils(pad->sglXSize),
                    toMils(pad->sglYSize), 0.0, toMils(pad->sglXLocation), toMils(pad->sglYLocation), int64_t{0},
                    0.0, 0.0, static_cast<double>(pad->sglRotation), pitchMils, family, std::string(), pad->blnSMD,
                    toMils(pad->sglXLocation), toMils(pad->sglYLocation), pad->strShape, toMils(pad->sglXSize),
                    toMils(pad->sglYSize), package});
}

void PackageLibraryBuilder::threshold(const std::string& family, const std::string& subtype, const std::string& alg,
                                      const std::string& name, const std::string& value) {
    // The last column gets a single space, not an empty string or null.
    c_.execute("INSERT INTO Threshold VALUES (?, ?, ?, ?, ?, ?);", {family, subtype, alg, name, value, std::string(" ")});
}

void PackageLibraryBuilder::execute(const std::string& sql, const db::Values& values) { c_.execute(sql, values); }

// Call this before another connection uses the file; inserts are over afterwards. A second call
// and the destructor find the connection closed and do nothing.
void PackageLibraryBuilder::done() {
    if (c_.isOpen()) c_.close();
}

void PackageLibraryBuilder::thresholdDatabase(const std::string& path) {
    db::Connection c;
    c.create(path);
    c.execute("CREATE TABLE Libraries_and_Subtypes (Library TEXT, Family TEXT, Subtype TEXT, LTKey INTEGER, Notes TEXT);");
    // ThresholdValue has no declared type, so SQLite keeps each value as bound: " low " stays
    // text, 2.5 real and 7 an integer.
    c.execute("CREATE TABLE Thresholds (LTKey INTEGER, Algorithm TEXT, ThresholdName TEXT, ThresholdValue, "
              "ThresholdComment TEXT);");
    // The rows are neither in LTKey order nor grouped by library, and some names carry outer
    // spaces or a double quote.
    const std::vector<std::tuple<const char*, const char*, const char*, int64_t, const char*>> subtypes = {
        {"LibB", "ORB2", "B1", 4, "n4"},       {"LibA", "Gullwing", " sub1 ", 1, "n1"},
        {"LibA", "Gullwing", "Sub\"2", 2, "n2"}, {"LibA", "ORB2", "O1", 3, nullptr},
        {"LibA", "Gullwing", "NO TEST", 5, "bad"},
        {"LibB\"Q", "ORB2", "Q1", 8, "quoted library"}};
    // A null note must become SQL NULL before a std::string is built, since building one from a
    // null pointer is undefined.
    for (const auto& [library, family, subtype, key, notes] : subtypes)
        c.execute("INSERT INTO Libraries_and_Subtypes VALUES (?, ?, ?, ?, ?);",
                  {std::string(library), std::string(family), std::string(subtype), key,
                   notes ? db::Value(std::string(notes)) : db::Value(nullptr)});
    auto row = [&](int64_t key, db::Value alg, db::Value name, db::Value value, db::Value comment) {
        c.execute("INSERT INTO Thresholds VALUES (?, ?, ?, ?, ?);", {key, alg, name, value, comment});
    };
    const std::string a1 = " alg1 ";
    row(1, a1, std::string("th1"), std::string(" low "), std::string("c1"));
    row(1, nullptr, std::string("ignored"), std::string("1"), nullptr);
    row(1, std::string("ALG2"), nullptr, std::string("1"), nullptr);
    // Under LTKey 1 this repeats th1 of the same algorithm in other case, now with a real value
    // and a null comment.
    row(1, a1, std::string("TH1"), 2.5, nullptr);
    row(2, a1, std::string("th"), nullptr, nullptr);
    row(3, std::string("ORBALG"), std::string("t"), int64_t{7}, std::string("x"));
    // LTKeys 3 and 4 share family, algorithm and threshold name; just library and subtype tell 7
    // from 8.
    row(4, std::string("ORBALG"), std::string("t"), int64_t{8}, std::string("y"));
    row(5, std::string("ALG1"), std::string("t"), int64_t{9}, std::string("z"));
    row(8, std::string("ORBALG"), std::string("q"), int64_t{1}, std::string("w"));
    c.close();
}

std::string PackageLibraryBuilder::scalar(const std::string& library, const std::string& sql) {
    db::Connection c;
    c.openReadOnly(library);
    auto r = c.query(sql);
    std::string v = r.eof() ? "(none)" : r.text(0);
    // The result is closed before the connection it reads from.
    r.close();
    c.close();
    return v;
}
