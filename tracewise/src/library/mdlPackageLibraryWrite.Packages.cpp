// The package pass of Update Existing Library and the Package and Pin rows.

#include <cmath>
#include <limits>

#include "app/mdlFormatDataNames.h"
#include "compat/Text.h"
#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "library/mdlDatabase.h"
#include "library/mdlPackageLibraryWriteRun.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"

namespace mdlPackageLibraryWrite::detail {

namespace schema = PackageLibrarySchema;
using libraryValues::significant15;

// Upper case is the key form for package names, links and thresholds, which makes their lookups
// ignore case.
std::string upper(std::string_view s) { return compat::upperCase(s); }

// Both kinds of slash end a folder: "C:\lib\a.db" gives "a.db". A path without one is returned
// whole, and one ending in a slash gives an empty name.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// When the feedback chooses to go on, the failed statement is dropped and the caller continues
// without being told, so no caller may take a normal return as proof that the row was written.
void Run::execute(std::string_view sql, const db::Values& values) {
    try {
        mdlDatabase::executeSql(sql, values);
    } catch (const compat::Error& e) {
        if (!feedback.goOnAfterFailure(e)) throw;
    }
}

db::Rows Run::query(std::string_view sql, const db::Values& values) {
    db::Rows rs;
    // Recorded before the throw, so whoever catches the error can tell that a query failed to
    // open. Unlike execute, a failed query does not ask the feedback.
    lastQueryOpened = mdlDatabase::openRecordset(rs, sql, values);
    if (!lastQueryOpened)
        throw compat::Error(compat::err::FileAccess, kSource, "the query \"" + std::string(sql) + "\" cannot be opened");
    return rs;
}

bool Run::exists(std::string_view sql, const db::Values& values) {
    db::Rows rs = query(sql, values);
    const bool found = !rs.eof();
    mdlDatabase::closeRecordset(rs);
    return found;
}

// The value stops at max, so surplus steps do no harm. The two flags are cleared because they are
// meant for a single redraw, such as the one after the collision dialog.
void Run::step() {
    if (bar.value < bar.max) bar.value += 1;
    bar.bringToFront = false;
    bar.pump = false;
    showProgress();
}

namespace {

[[noreturn]] void outOfRange(const clsPackage& p, const clsPin* pin, const std::string& field) {
    std::string where = "package " + p.strName;
    if (pin) where += ", pin " + pin->strName;
    throw compat::Error(compat::err::Overflow, kSource, where + ": " + field + " cannot be stored in the library");
}

double length(const clsPackage& p, const clsPin* pin, const char* field, double pageUnits) {
    // Tested after the conversion, which catches a length that was not finite from the start as
    // well as one that overflows while being converted.
    const double mils = libraryValues::toMils(pageUnits);
    if (!std::isfinite(mils)) outOfRange(p, pin, field);
    return mils;
}

double angle(const clsPackage& p, const clsPin* pin, const char* field, double degrees) {
    if (!std::isfinite(degrees)) outOfRange(p, pin, field);
    // Package and pin angles keep their fractions, unlike the whole degrees of land pattern pads.
    return significant15(degrees);
}

// Takes a wider integer so that the range can be tested before storing: 32767 passes, 32768 raises
// with the package, pin and field named.
int64_t int16(const clsPackage& p, const clsPin* pin, const char* field, int32_t v) {
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) outOfRange(p, pin, field);
    return v;
}

// SMD to PinCount without the name and the seventh column.
db::Values packageValues(const clsPackage& p) {
    // The values bind by position, so their order must agree with the insert and update
    // statements. insertPackage also counts on BodyLength and Centroid being the fourth and fifth
    // here.
    return {p.blnSMD,
            p.strFamily,
            int16(p, nullptr, "BodyLengthFlag", p.intBodyLength),
            length(p, nullptr, "BodyLength", p.dblBodyLength),
            length(p, nullptr, "Centroid", p.dblCentroid),
            p.blnSinglePin,
            length(p, nullptr, "XCentroid", p.dblXCentroid),
            length(p, nullptr, "YCentroid", p.dblYCentroid),
            length(p, nullptr, "PitchPadLength", p.dblPitchPadLength),
            length(p, nullptr, "PitchPadWidth", p.dblPitchPadWidth),
            length(p, nullptr, "SinglePinPitch", p.dblSinglePinPitch()),
            int64_t{p.colPins() ? p.colPins()->Count() : 0}};
}

}  // namespace

// Each pin's values are checked while its row is built, before run.execute is entered. A value out
// of range therefore raises without asking the feedback, and after the rows of the earlier pins
// have been executed.
void insertPins(Run& run, const clsPackage& p, const std::string& libraryName) {
    if (!p.colPins()) return;
    for (const auto& pin : *p.colPins()) {
        const clsPin* q = pin.get();
        run.execute(schema::kInsertPin,
                    {q->strName, int64_t{q->lngNumber}, q->strShape, length(p, q, "Length", q->dblLength),
                     length(p, q, "Width", q->dblWidth), length(p, q, "Offset", q->dblOffset),
                     length(p, q, "XLocation", q->dblXLocation), length(p, q, "YLocation", q->dblYLocation),
                     int16(p, q, "Orientation", q->intOrientation),
                     angle(p, q, "OCXOrientation", q->dblOCXOrientation()),
                     angle(p, q, "NDFOrientation", q->dblNDFOrientation()),
                     angle(p, q, "PadRotation", q->dblPadRotation), length(p, q, "Pitch", q->dblPitch), q->strFamily,
                     q->strSubtype, q->blnSMD, length(p, q, "PadXLocation", q->dblPadXLocation),
                     length(p, q, "PadYLocation", q->dblPadYLocation), q->strPadShape,
                     length(p, q, "PadXSize", q->dblPadXSize), length(p, q, "PadYSize", q->dblPadYSize),
                     libraryName});
    }
}

void insertPackage(Run& run, const clsPackage& p, const std::string& libraryName, bool named) {
    db::Values v = packageValues(p);
    v.insert(v.begin(), libraryName);
    if (named) {
        run.execute(schema::kInsertPackageNamed, v);
    } else {
        // With the name now at index 0, Centroid stands at index 5, so index 6 is the seventh
        // column, just ahead of the single pin flag. The named statement takes the list without
        // this value.
        v.insert(v.begin() + 6, std::string());
        run.execute(schema::kInsertPackage, v);
    }
    insertPins(run, p, libraryName);
}

void updatePackage(Run& run, const clsPackage& p) {
    db::Values v = packageValues(p);
    // The name goes last here, not first as in an insert, to match the placeholders of the update
    // statement.
    v.push_back(p.strName);
    run.execute(schema::kUpdatePackage, v);
    // Pins are replaced as a whole, not matched one by one, so pins the project no longer has
    // disappear from the library. The delete must come before the insert, or it would remove the
    // new rows too.
    run.execute(schema::kDeletePins, {p.strName});
    insertPins(run, p, p.strName);
}

namespace {

constexpr const char* kCrLf = "\r\n";

bool nameCharactersValid(const std::string& name, std::string& message) {
    std::string cleaned;
    message.clear();
    // The cleaned name is not handed on; the user is asked for another name instead.
    return mdlFormatData::describeInvalidCharacters(name, mdlFormatData::invalidNameList(true), message, 127, cleaned,
                                                    mdlFormatData::kListDelimiter);
}

}  // namespace

void packagePass(Run& run, const std::string& path, const std::vector<std::string>& packages) {
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const colPackages& all = mdlModel::objectRef(project.colPackages(), "colPackages");
    // Kept across packages so that SkipAll silences later conflicts; after any other answer the
    // next conflict is asked about again. The starting value only has to differ from SkipAll.
    Collision answer = Rename;
    for (const std::string& row : packages) {
        const auto package = all.Item(row);
        const clsPackage& p = *package;
        // A name the library lacks is inserted, and a package that was read from this very library
        // is updated without asking. Only a package from elsewhere whose name is held leads to the
        // dialog.
        if (!run.exists(schema::kSelectPackage, {p.strName})) {
            insertPackage(run, p, p.strName, false);
        } else if (p.strSourceLibrary == path) {
            updatePackage(run, p);
        } else if (answer != SkipAll) {
            std::string wanted = p.strName;
            answer = run.feedback.collision(
                "Package",
                std::string("There is a package name conflict in the Package Library being updated.") + kCrLf +
                    "To overwrite the package in the library, click on the Overwrite button." + kCrLf +
                    "To change the name of the package being written, enter the new name below and click on the "
                    "Rename button.",
                wanted);
            // Repeats until the name is both free and valid. Keeping the old name counts as taken,
            // as does a name inserted earlier in this pass, since the library itself is asked. An
            // empty input turns the answer into Skip for this package alone.
            while (answer == Rename) {
                std::string message;
                const bool taken = run.exists(schema::kSelectPackage, {wanted});
                const bool valid = !taken && nameCharactersValid(wanted, message);
                if (!taken && valid) break;
                const std::string prompt =
                    taken ? "The package name: " + wanted + kCrLf + kCrLf + "Already Exists" + kCrLf + kCrLf +
                                "Please enter another name:"
                          : "The package name: " + message + kCrLf + kCrLf + "Please enter another name:";
                wanted = run.feedback.inputBox(prompt, "Update Package Library", wanted);
                if (wanted.empty()) answer = Skip;
            }
            run.bar.bringToFront = true;
            run.bar.pump = true;
            run.showProgress();
            // Skip and SkipAll write nothing and leave no entry in packageNames, so
            // landPatternPass then links under the project's own name.
            if (answer == Overwrite) {
                updatePackage(run, p);
                run.packageNames[upper(p.strName)] = p.strName;
            } else if (answer == Rename) {
                insertPackage(run, p, wanted, false);
                run.packageNames[upper(p.strName)] = wanted;
            }
        }
        // Skipped packages count too, so the bar advances once for each package.
        run.step();
    }
}

}  // namespace mdlPackageLibraryWrite::detail
