// The package library import: the library's land patterns matched against the
// current board's by their pads, the packages of each match imported (name
// clashes resolved in the collision dialog) and recorded as candidates, then
// the grids refreshed so that rows with one candidate get it. A library that
// cannot be read leaves project and document as they were.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/KeyedCollection.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "library/mdlDatabase.h"
#include "library/mdlPackageLibraryWrite.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageFov.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "projectfile/ProjectFileBounds.h"
#include "projectfile/colCancelComponents.h"
#include "projectfile/colCancelLandPatterns.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"
#include "ui/Forms.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using mdlModel::objectRef;
namespace schema = PackageLibrarySchema;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kInvalid = "The package library specified is invalid.";

// Both helpers look up the global project and its current board on every call and keep nothing, so
// the result follows whatever project is open and whatever strCurrentBoard names at that moment.
clsProject& project() { return objectRef(gProject, "gProject"); }
clsBoard& currentBoard() {
    const clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

// A library value that the import refuses; the text names the column.
[[noreturn]] void refuse(const std::string& what) { throw compat::Error(compat::err::InvalidArgument, "library", what); }

// A number of the library within `lo` to `hi`, the range named by `range`.
double boundedNumber(const db::Rows& r, const char* column, double lo, double hi, const std::string& range) {
    // Both ends of the range are accepted, so a value equal to lo or hi passes. The refusal
    // carries the column name and the value, and the caller's run.where later puts the table and
    // row in front of it.
    const double v = r.number(column);
    if (v < lo || v > hi)
        refuse(std::string("column ") + column + ": the value " + compat::generalNumberText(v) + " is out of " + range);
    return v;
}

// A length or size in mils, of the lengths the project file reads back.
double lengthMils(const db::Rows& r, const char* column) {
    const double largest = projectFileBounds::kLargestLengthMils;
    return boundedNumber(r, column, 0, largest, "the lengths a project takes, 0 to " +
                                                    compat::generalNumberText(largest) + " mils");
}

// A place or an offset in mils, as far either way.
double offsetMils(const db::Rows& r, const char* column) {
    // The limit is the same as for lengths, but it runs both ways because a place may lie left of
    // or below the origin. Lengths and sizes go through lengthMils, which refuses anything under
    // 0.
    const double largest = projectFileBounds::kLargestLengthMils;
    return boundedNumber(r, column, -largest, largest, "the places and offsets a project takes, " +
                                                           compat::generalNumberText(-largest) + " to " +
                                                           compat::generalNumberText(largest) + " mils");
}

double angleDegrees(const db::Rows& r, const char* column) {
    const double largest = projectFileBounds::largestAngle();
    return boundedNumber(r, column, -largest, largest, "the angles a project takes, " +
                                                           compat::generalNumberText(-largest) + " to " +
                                                           compat::generalNumberText(largest) + " degrees");
}

// A pin's orientation in the library's sense, whose NDF orientation (360 less
// it) the panel program takes.
double ocxOrientation(const db::Rows& r, const char* column) {
    // The range is centred on 360 because the NDF value is 360 less the library's. A library value
    // of 270 stands for NDF 90, and 360 + largest stands for NDF -largest, so both limits map onto
    // the allowed NDF range.
    const double largest = projectFileBounds::kLargestNdfOrientation;
    return boundedNumber(r, column, 360 - largest, 360 + largest,
                         "the orientations the panel program takes, " + compat::generalNumberText(360 - largest) +
                             " to " + compat::generalNumberText(360 + largest) + " degrees (an NDF orientation of " +
                             compat::generalNumberText(-largest) + " to " + compat::generalNumberText(largest) + ")");
}

int32_t wholeNumber(const db::Rows& r, const char* column, int64_t lo, int64_t hi) {
    // The value is read as 64 bits and compared before it is narrowed, so a number too large for
    // int32_t is refused and not wrapped. Callers must pass lo and hi that themselves fit into
    // int32_t, or the cast would no longer be covered by the check.
    const int64_t v = r.integer(column);
    if (v < lo || v > hi)
        refuse(std::string("column ") + column + ": the value " + std::to_string(v) + " is out of range, " +
               std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int32_t>(v);
}

// A family the program names.
std::string familyName(const db::Rows& r, const char* column) {
    std::string v = r.text(column);
    if (!projectFileBounds::isProgramFamily(v))
        refuse(std::string("column ") + column + ": the family \"" + v + "\" is none of the program's inspection families");
    return v;
}

// A pin shape the program names.
std::string pinShape(const db::Rows& r, const char* column) {
    std::string v = r.text(column);
    if (!projectFileBounds::isPinShape(v))
        refuse(std::string("column ") + column + ": the pin shape \"" + v +
               "\" is none of Rectangle, Round, Square, Circle and Oblong");
    return v;
}

// A value read from the library, or the error reading it raised, raised
// again only where the value is used (as reading it there would).
template <class T>
struct LibraryValue {
    T value{};
    std::exception_ptr error;

    // Runs the read at once and keeps either its value or its error. Only compat::Error is held
    // back. Any other exception leaves here immediately and ends the import in importLibrary's
    // handler.
    template <class Read>
    static LibraryValue of(Read&& read) {
        LibraryValue v;
        try {
            v.value = read();
        } catch (const compat::Error&) {
            v.error = std::current_exception();
        }
        return v;
    }
    // Call this and don't touch value directly: after a failed read, value is merely the default
    // of T, and only get() raises the stored error. A bad column in a row that is never compared
    // therefore doesn't stop the import.
    const T& get() const {
        if (error) std::rethrow_exception(error);
        return value;
    }
};

// The text as the library's NOCASE columns compare it: ASCII letters folded.
std::string nocaseKey(std::string s) {
    // The fold goes to upper case and leaves every byte outside a to z alone, so "Pad1a" becomes
    // "PAD1A" while accented letters stay distinct. Both sides of a comparison must pass through
    // this function for the keys to be equal.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The NOCASE key of a text column; none for NULL, which equals nothing.
std::optional<std::string> nocaseKey(const db::Rows& r, const char* column) {
    if (r.isNull(column)) return std::nullopt;
    return nocaseKey(r.text(column));
}

// Every geometry of the CAD data, by the viewer's type lists.
std::set<int16_t> allGeometries(vxeditor::VxControl& vx) {
    std::set<int16_t> out;
    vxeditor::VxControl::ShortList list;
    // Types whose listing returns anything but 0 add nothing. The set merges a geometry that turns
    // up under more than one type, so importLibrary can compare the state before and after by
    // plain membership.
    for (int16_t type = 0; type <= 32; ++type)
        if (vx.listGeometriesOfType(type, list) == 0) out.insert(list.begin(), list.end());
    return out;
}

// The main window visible again (a no-op while it is).
void showMainWindow() {
    mdiPlexora& main = mdiPlexora::instance();
    if (!main.visible()) main.show();
}

}  // namespace

// The working state of one import run.
struct frmStepAssignPackages::ImportRun {
    // Stored as strSourceLibrary on packages taken over unchanged. importPackageRow compares it
    // with that field to recognise a package that already came from this file, so it has to stay
    // the same text for the whole run.
    std::string path;
    compat::KeyedCollection<std::string> newNames;  // library name -> name in the project
    compat::KeyedCollection<std::string> skipped;
    // Once set, it stays set for the rest of the run: no further collision dialog opens, names
    // that fail the check are passed over, and names that pass are still imported.
    bool skipAll = false;
    // Set only in resolvePackageName. Every caller up to importLibrary tests it after the call and
    // returns, and importLibrary then restores the snapshots.
    bool cancelled = false;
    std::vector<int16_t> createdGeometries;
    // Updated before each read that may fail, because the error handler puts it in front of the
    // exception text. A new read step should set it first, or the message will name the previous
    // table.
    std::string where;  // table and row being read, for the message
    // The library read once: candidate names by SMD flag and pad count, pads by land pattern name.
    std::map<std::pair<bool, int64_t>, std::vector<LibraryValue<std::string>>> candidates;
    std::unordered_map<std::string, LibraryPads, compat::KeyedHash, std::equal_to<>> pads;
};

// The pads of one library land pattern in row order, and their order by name.
struct frmStepAssignPackages::LibraryPads {
    struct Pad {
        std::optional<std::string> nameKey, shapeKey;  // none for NULL, which matches nothing
        std::optional<int64_t> smd;
        LibraryValue<double> rotation, x, y, xSize, ySize, drill;
    };
    // The order must not change once byName is filled, since byName holds indexes into this
    // vector.
    std::vector<Pad> pads;
    std::vector<uint32_t> byName;  // pads with a name, by name and then row
};

bool frmStepAssignPackages::doesPadExistInPackageLibrary(const LibraryPads& library, const std::string& padNameKey,
                                                         bool smd, double rotation, double x, double y,
                                                         const std::string& shapeKey, double xSize, double ySize,
                                                         double drillSize) {
    // The binary search needs byName sorted by nameKey with the same comparison, as libraryPads
    // leaves it. Dereferencing nameKey relies on byName holding no pad whose name is NULL.
    const auto first = std::lower_bound(library.byName.begin(), library.byName.end(), padNameKey,
                                        [&](uint32_t i, const std::string& key) { return *library.pads[i].nameKey < key; });
    // Several library pads may share one name, so the loop walks the whole run of equal keys and
    // one fitting pad is enough.
    for (auto it = first; it != library.byName.end() && *library.pads[*it].nameKey == padNameKey; ++it) {
        const LibraryPads::Pad& p = library.pads[*it];
        // The cheap exact tests come first. A NULL flag or shape rules the pad out, and because of
        // the continue, number columns that couldn't be read raise nothing for a pad already ruled
        // out here.
        if (!p.smd || (*p.smd != 0) != smd || !p.shapeKey || *p.shapeKey != shapeKey) continue;
        // Each measure may differ by up to 1, ends included: a board pad at 100 mils matches
        // library values 99 to 101, but not 102. The && chain stops at the first misfit, so an
        // unreadable drill size is raised only if the five measures before it fit.
        if (std::fabs(p.rotation.get() - rotation) <= 1 && std::fabs(p.x.get() - x) <= 1 &&
            std::fabs(p.y.get() - y) <= 1 && std::fabs(p.xSize.get() - xSize) <= 1 &&
            std::fabs(p.ySize.get() - ySize) <= 1 && std::fabs(p.drill.get() - drillSize) <= 1)
            return true;
    }
    return false;
}

void frmStepAssignPackages::cmdImportPackages_Click() {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    ui::FileDialogRequest request;
    request.filter = mdlPackageLibraryWrite::kFileFilter;
    std::error_code ec;
    // The overload with an error code returns false for a missing or unreadable path and doesn't
    // throw, so the dialog then simply starts at the root.
    request.initDir = fs::is_directory(settings.strPackageLibraryPath, ec) ? settings.strPackageLibraryPath : "/";
    const ui::FileDialogResult chosen = ui::services().fileOpen(request);
    if (chosen.cancelled || chosen.path.empty()) {
        showMainWindow();
        return;
    }
    importLibrary(chosen.path);
}

// Runs the whole import for one file: snapshots, open and verify, match each land pattern,
// thresholds, grid refresh, close. It returns true only when all of that went through. A Cancel or
// an exception puts the snapshots back and returns false.
bool frmStepAssignPackages::importLibrary(const std::string& path) {
    clsProject& p = project();
    clsBoard& board = currentBoard();
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    const int32_t landPatternCount = objectRef(board.colLandPatterns(), "colLandPatterns").Count();
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Import Packages");
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(static_cast<float>(landPatternCount));
    progress.lblMessage.setCaption("Importing Package Library...");
    progress.ProgressBar.setValue(0);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::pumpEvents();

    // Snapshots: a failure or a Cancel puts all of them back.
    colCancelComponents componentsBefore;
    componentsBefore.CreateCancelComponents();
    colCancelLandPatterns landPatternsBefore;
    landPatternsBefore.CreateCancelLandPatterns();
    std::shared_ptr<colPackages> packagesBefore;
    mdlSaveLoad::backupPackages(packagesBefore);
    const auto thresholdsBefore = p.colThresholdsTuned() ? p.colThresholdsTuned()->CopySelf() : nullptr;

    ImportRun run;
    run.path = path;
    // Tells the error handler whether there is a database to close. It is set right after a
    // successful open and cleared only after the regular close.
    bool opened = false;
    // Taken before the first package is made. The restore deletes whatever is in the viewer then
    // but not in this set: with 1 and 2 before and 1, 2, 7 and 8 after, it deletes 7 and 8.
    const std::set<int16_t> geometriesBefore = allGeometries(vxeditor::instance());
    auto restore = [&] {
        // Package geometries and the pin apertures made for them go again.
        vxeditor::VxControl& vx = vxeditor::instance();
        for (int16_t g : allGeometries(vx))
            if (!geometriesBefore.count(g)) vx.deleteGeometry(g);
        componentsBefore.CancelComponents();
        landPatternsBefore.CancelLandPatterns();
        mdlSaveLoad::restorePackages(packagesBefore);
        if (thresholdsBefore) p.colThresholdsTuned(thresholdsBefore->CopySelf());
    };
    try {
        if (!mdlDatabase::openDatabase(path)) {
            run.where = "the file cannot be opened as a package library";
            throw compat::Error(compat::err::FileAccess, "library", run.where);
        }
        opened = true;
        // The structure is verified before any table is queried. An empty text means no
        // difference; otherwise the text becomes the detail shown to the user.
        const std::string differs = mdlDatabase::packageLibraryDifference();
        if (!differs.empty()) {
            run.where = "the file is not a package library as this program makes them";
            throw compat::Error(compat::err::FileAccess, "library", differs);
        }
        // One read transaction: the file is locked once for all the queries, not for each.
        mdlDatabase::beginTransaction();
        for (const auto& lp : objectRef(board.colLandPatterns(), "colLandPatterns")) {
            matchLandPattern(run, *lp);
            if (run.cancelled) break;
            progress.ProgressBar.setValue(progress.ProgressBar.value() + 1);
        }
        // A Cancel in the collision dialog is not an error, so it is handled here without a
        // message box. The database is closed first, then the model goes back, and only then are
        // the grid row and the pin layer shown again from the restored data.
        if (run.cancelled) {
            mdlDatabase::closeDatabase();
            restore();
            ui::Grid& g = activeGrid();
            rowSelected(g);
            showPackagePinLayer();
            return false;
        }
        // Thresholds come after all land patterns, so a Cancel during the package stage never gets
        // as far as the tuned thresholds.
        run.where = "table Threshold";
        importThresholds();
        run.where.clear();
        ui::pumpEvents();
        // This still runs inside the try block, so a failure while candidates are being assigned
        // to components also brings the snapshots back.
        refreshGridsAfterImport();
        mdlDatabase::commitTransaction();
        mdlDatabase::closeDatabase();
        opened = false;
    } catch (const std::exception& e) {
        // A second failure while closing is swallowed on purpose: the restore and the message
        // below must still run, and the user should see the first error, not the one from the
        // close.
        if (opened) {
            try {
                mdlDatabase::closeDatabase();
            } catch (const std::exception&) {
            }
        }
        restore();
        EnableFinishOnAllSelChecked();
        progress.unload();
        showPackagePinLayer();
        std::string detail = e.what();
        if (!run.where.empty()) detail = run.where + ": " + detail;
        ui::services().messageBox(std::string(kInvalid) + kCrLf + kCrLf + path + kCrLf + detail, ui::MsgButtons::Ok,
                                  ui::MsgIcon::None, ui::defaultTitle);
        return false;
    }
    progress.unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
    // Only a completed import changes the remembered folder. It keeps the directory without the
    // file name, which is what cmdImportPackages_Click checks and offers as the starting folder
    // next time.
    objectRef(g_clsPlexora, "g_clsPlexora").strPackageLibraryPath = fs::path(path).parent_path().string();
    showMainWindow();
    return true;
}

// Finds the library land patterns that fit lp and imports the packages of each. A fit needs the
// same SMD flag and pad count, which the query settles, and a library counterpart for every board
// pad. The search doesn't stop at the first fit, so lp can gather candidates from several library
// land patterns.
void frmStepAssignPackages::matchLandPattern(ImportRun& run, clsLandPattern& lp) {
    const auto& pads = objectRef(lp.colPads(), "colPads");
    // A land pattern without pads matches nothing.
    if (pads.Count() == 0) return;
    run.where = "table LandPattern";
    // The library land patterns with this SMD flag and pad count, read once for all land patterns alike.
    const std::pair<bool, int64_t> key{lp.blnSMD, static_cast<int64_t>(pads.Count())};
    auto found = run.candidates.find(key);
    if (found == run.candidates.end()) {
        db::Rows rows;
        if (!mdlDatabase::openRecordset(rows, schema::kSelectCandidateLandPatterns, {key.first, key.second}))
            throw compat::Error(compat::err::FileAccess, "library", "table LandPattern cannot be read");
        // An empty list is cached as well, so a combination of flag and pad count that the library
        // lacks is queried once and not again for each further land pattern. An unreadable name is
        // kept as an error and raised when its turn comes below.
        std::vector<LibraryValue<std::string>> names;
        for (; !rows.eof(); rows.moveNext())
            names.push_back(LibraryValue<std::string>::of([&] { return rows.text("Name"); }));
        mdlDatabase::closeRecordset(rows);
        found = run.candidates.emplace(key, std::move(names)).first;
    }
    // The pads as the library stores them, once for every candidate.
    struct StoredPad {
        const clsPad* pad;
        std::string nameKey, shapeKey;
        double rotation, x, y, xSize, ySize, drill;
    };
    // Rounding happens here once, because the comparison allows a difference of 1 against values
    // in the library's stored units. Comparing unrounded board values would shift that tolerance.
    std::vector<StoredPad> stored;
    stored.reserve(static_cast<size_t>(pads.Count()));
    for (const auto& pad : pads)
        stored.push_back({pad.get(), nocaseKey(pad->strName), nocaseKey(pad->strShape),
                          libraryValues::toWholeDegrees(pad->sglRotation),
                          libraryValues::toWholeMils(pad->sglXLocation), libraryValues::toWholeMils(pad->sglYLocation),
                          libraryValues::toWholeMils(pad->sglXSize), libraryValues::toWholeMils(pad->sglYSize),
                          libraryValues::toWholeMils(pad->sglDrillSize)});
    int row = 0;
    for (const LibraryValue<std::string>& candidate : found->second) {
        ++row;
        run.where = "table LandPattern, row " + std::to_string(row);
        // Taken only after run.where holds the row number, since a name that couldn't be read
        // raises its error at this point and the row is then the only way to find it.
        const std::string& name = candidate.get();
        run.where = "table LP_Pad, land pattern " + name;
        const LibraryPads& library = libraryPads(run, name);
        bool matches = true;
        for (const StoredPad& p : stored) {
            bool exists = false;
            try {
                exists = doesPadExistInPackageLibrary(library, p.nameKey, p.pad->blnSMD, p.rotation, p.x, p.y,
                                                      p.shapeKey, p.xSize, p.ySize, p.drill);
            } catch (const std::exception&) {
                // The pad is added to the location only when the comparison throws, which spares
                // building the text for every pad of every candidate.
                run.where = "table LP_Pad, land pattern " + name + ", pad " + p.pad->strName;
                throw;
            }
            if (!exists) {
                matches = false;
                break;
            }
        }
        if (!matches) continue;
        run.where = "table PackageLandPattern, land pattern " + name;
        db::Rows packages;
        if (!mdlDatabase::openRecordset(packages, schema::kSelectLandPatternPackages, {name}))
            throw compat::Error(compat::err::FileAccess, "library", "tables PackageLandPattern and Package cannot be read");
        int packageRow = 0;
        for (; !packages.eof(); packages.moveNext()) {
            ++packageRow;
            // Rows are counted from 1 within this land pattern's packages, so the number in a
            // message is the position in the query result and not a row of the whole Package
            // table.
            run.where = "table Package, land pattern " + name + ", row " + std::to_string(packageRow);
            importPackageRow(run, packages, lp, name);
            if (run.cancelled) return;
        }
        mdlDatabase::closeRecordset(packages);
    }
}

// Returns the pads of one library land pattern, read on first use and kept in run.pads. The same
// library land pattern is often compared with several board land patterns, and those later calls
// cost one lookup.
const frmStepAssignPackages::LibraryPads& frmStepAssignPackages::libraryPads(ImportRun& run, const std::string& name) {
    auto found = run.pads.find(name);
    if (found != run.pads.end()) return found->second;
    db::Rows rs;
    if (!mdlDatabase::openRecordset(rs, schema::kSelectLandPatternPadsToMatch, {name}))
        throw compat::Error(compat::err::FileAccess, "library", "table LP_Pad cannot be read");
    LibraryPads library;
    for (; !rs.eof(); rs.moveNext()) {
        LibraryPads::Pad p;
        p.nameKey = nocaseKey(rs, "Name");
        p.shapeKey = nocaseKey(rs, "Shape");
        if (!rs.isNull("SMDSet")) p.smd = rs.integer("SMDSet");
        // Each number is read now but its error is held, so one damaged column doesn't fail the
        // import unless a comparison really gets to it.
        auto number = [&](const char* column) { return LibraryValue<double>::of([&] { return rs.number(column); }); };
        p.rotation = number("Rotation");
        p.x = number("XLocation");
        p.y = number("YLocation");
        p.xSize = number("XSize");
        p.ySize = number("YSize");
        p.drill = number("DrillSize");
        library.pads.push_back(std::move(p));
    }
    mdlDatabase::closeRecordset(rs);
    // Pads without a name stay in pads but are left out of byName, so they can never be found. The
    // sort and the search both dereference nameKey and depend on this.
    for (uint32_t i = 0; i < library.pads.size(); ++i)
        if (library.pads[i].nameKey) library.byName.push_back(i);
    std::stable_sort(library.byName.begin(), library.byName.end(),
                     [&](uint32_t a, uint32_t b) { return *library.pads[a].nameKey < *library.pads[b].nameKey; });
    // The reference stays valid while further land patterns are added, because an unordered_map
    // doesn't move its elements when it grows. It ends with the run.
    return run.pads.emplace(name, std::move(library)).first->second;
}

// Decides what one library package means for lp: reuse a package already in the project, reuse an
// earlier decision of the user, skip, or import. Unless the package is skipped or the run
// cancelled, its project name ends up among lp's candidates.
void frmStepAssignPackages::importPackageRow(ImportRun& run, const db::Rows& row, clsLandPattern& lp,
                                             const std::string& libraryLandPattern) {
    clsProject& p = project();
    auto& packages = objectRef(p.colPackages(), "colPackages");
    auto& candidates = objectRef(lp.colPackageLibraries(), "colPackageLibraries");
    const std::string n = row.text("PackageName");
    const std::string family = familyName(row, "Family");
    // Candidates are keyed by the project name, so a package reached through two matching library
    // land patterns is listed once, with the land pattern that came first.
    auto addCandidate = [&](const std::string& m) {
        if (!candidates.Exists(m)) candidates.Add(m, libraryLandPattern, family, m);
    };
    std::string m = n;
    bool fromLibrary = true;
    if (packages.Exists(n)) {
        // A package of that name from this same file is taken as the same package. This covers one
        // imported a moment ago for another land pattern as well as one from an earlier import of
        // the same path, and no second copy is made.
        if (packages.Item(n)->strSourceLibrary == run.path) {
            addCandidate(packages.Item(n)->strName);
            return;
        }
        // The name is taken by a package of other origin, but the user has already answered for it
        // in this run. If "SO8" was renamed to "SO8_A", every later "SO8" row adds "SO8_A" without
        // asking again.
        if (run.newNames.Exists(n)) {
            addCandidate(run.newNames.Item(n));
            return;
        }
        if (run.skipped.Exists(n)) return;
        // From here the name clashes with a package that isn't from this file. resolvePackageName
        // then applies the name check in full, and the package won't be recorded as an unchanged
        // library package.
        fromLibrary = false;
    }
    // Every name entering the project passes the name rule; a clash or a bad name goes to the dialog.
    m = resolvePackageName(run, n, m, fromLibrary);
    // An empty name means the package was skipped, by itself or through skip all. No candidate may
    // be added then, since there would be no package behind it.
    if (run.cancelled || m.empty()) return;
    if (!fromLibrary || m != n) fromLibrary = false;
    importPackage(run, row, lp, n, m, fromLibrary);
    addCandidate(m);
}

// Returns the name under which library package n enters the project, or an empty text if it is to
// be left out. The dialog is repeated until the name passes the check, the user skips, or the run
// is cancelled.
std::string frmStepAssignPackages::resolvePackageName(ImportRun& run, const std::string& n, std::string name,
                                                      bool newToProject) {
    const int16_t fileNumber = static_cast<int16_t>(currentBoard().intFileNumber);
    std::string message;
    int test = checkPackageName(name, fileNumber, message);
    // A library name new to the project may be its land pattern's geometry name.
    if (newToProject && (test == 3 || test == 4)) test = 0;
    while (test != 0 && !name.empty() && !run.skipAll) {
        // Starts as the skip answer, so a dialog that leaves the result untouched drops this one
        // package and doesn't import it under a failing name.
        int16_t result = 2;
        frmDialogImportPackageCollisions::ImportPackageCollision(packageNamePrompt(test, name, message, false), name,
                                                                 result);
        switch (result) {
            case 0:
                // The answer is recorded before the new name is checked again. If that check
                // fails, the dialog returns for the same n, so the older entry has to go before
                // the next one is added.
                if (run.newNames.Exists(n)) run.newNames.Remove(n);
                run.newNames.Add(name, n);
                break;
            case 1:
                // If the user backs out of this question, nothing has changed: the check below
                // fails again for the same name and the collision dialog comes back.
                if (ui::services().messageBox("Previously imported packages from this library will be ignored.",
                                              ui::MsgButtons::OkCancel) == ui::MsgResult::Ok) {
                    run.cancelled = true;
                    return {};
                }
                break;
            case 2:
                name.clear();
                if (run.newNames.Exists(n)) run.newNames.Remove(n);
                if (!run.skipped.Exists(n)) run.skipped.Add(n, n);
                break;
            default: run.skipAll = true; break;
        }
        if (name.empty() || run.skipAll) break;
        // A name from the dialog gets the full check. The allowance for results 3 and 4 above
        // applies only to the library's own name on the first test.
        test = checkPackageName(name, fileNumber, message);
    }
    // Covers both the call in which skip all was chosen and later calls that never entered the
    // loop. A name that passed the check is still returned while skipAll is set.
    if (run.skipAll && test != 0) return {};
    return name;
}

// Makes package m in the project from library package n. All pin and package columns are read and
// checked first, then the geometry, the package and its pins are created. Lengths stay in mils up
// to the Add calls, where fromMils converts them.
void frmStepAssignPackages::importPackage(ImportRun& run, const db::Rows& row, clsLandPattern& lp,
                                          const std::string& n, const std::string& m, bool fromLibrary) {
    using libraryValues::fromMils;
    const auto& pads = objectRef(lp.colPads(), "colPads");
    // The pin rows are checked before anything is made: each names a pad, one row per pad.
    struct PinRow {
        std::string pad;
        int32_t number, orientation;
        std::string shape, family, subtype, padShape;
        double length, width, offset, x, y, padRotation, pitch, padX, padY, padXSize, padYSize, ocx;
        bool smd;
    };
    std::vector<PinRow> pinRows;
    {
        db::Rows pins;
        if (!mdlDatabase::openRecordset(pins, schema::kSelectPackagePins, {n}))
            throw compat::Error(compat::err::FileAccess, "library", "table Pin cannot be read");
        int index = 0;
        for (; !pins.eof(); pins.moveNext()) {
            ++index;
            run.where = "table Pin, package " + n + ", row " + std::to_string(index);
            PinRow r;
            const std::string name = pins.text("Name");
            r.number = wholeNumber(pins, "Number", 0, std::numeric_limits<int32_t>::max());
            // The pin's pad is looked up by name first and by number second. A library pin "A1"
            // with number 3 on a board whose pads are named 1 to 8 lands on the pad numbered 3.
            // The board's own pad name is kept, not the library's.
            if (pads.Exists(name)) {
                r.pad = pads.Item(name)->strName;
            } else {
                for (const auto& pad : pads)
                    if (pad->lngNumber == r.number) {
                        r.pad = pad->strName;
                        break;
                    }
            }
            if (r.pad.empty()) refuse("the pin " + name + " of package " + n + " is on no pad of land pattern " + lp.strName);
            // The check uses the resolved pad and not the library pin name, as a name and a number
            // may lead two rows to the same pad. The pad name is also the key under which each pin
            // is added below.
            for (const PinRow& other : pinRows)
                if (other.pad == r.pad)
                    refuse("two pins of package " + n + " are on pad " + r.pad);
            r.shape = pinShape(pins, "Shape");
            r.length = lengthMils(pins, "Length");
            r.width = lengthMils(pins, "Width");
            r.offset = offsetMils(pins, "Offset");
            r.x = offsetMils(pins, "XLocation");
            r.y = offsetMils(pins, "YLocation");
            // The limits are those of a 16-bit signed integer, though the value is carried as 32
            // bits.
            r.orientation = wholeNumber(pins, "Orientation", -32768, 32767);
            r.padRotation = angleDegrees(pins, "PadRotation");
            r.pitch = lengthMils(pins, "Pitch");
            r.family = familyName(pins, "Family");
            r.subtype = pins.text("Subtype");
            r.smd = pins.yesNo("SMD");
            r.padX = offsetMils(pins, "PadXLocation");
            r.padY = offsetMils(pins, "PadYLocation");
            r.padShape = pinShape(pins, "PadShape");
            r.padXSize = lengthMils(pins, "PadXSize");
            r.padYSize = lengthMils(pins, "PadYSize");
            r.ocx = ocxOrientation(pins, "OCXOrientation");
            pinRows.push_back(std::move(r));
        }
        mdlDatabase::closeRecordset(pins);
    }
    // Set again because the pin loop left a Pin row here, while the columns read next belong to
    // the package. They are all read before addGeometry, so a refused value leaves no half-made
    // package behind.
    run.where = "table Package, package " + n;
    const bool smd = row.yesNo("SMD");
    const std::string family = row.text("Family");  // checked by importPackageRow
    const int32_t bodyFlag = wholeNumber(row, "BodyLengthFlag", -32768, 32767);
    const double bodyLength = lengthMils(row, "BodyLength");
    const double centroid = offsetMils(row, "Centroid");
    const double xCentroid = offsetMils(row, "XCentroid");
    const double yCentroid = offsetMils(row, "YCentroid");
    const bool singlePin = row.yesNo("SinglePin");
    const double pitchPadLength = lengthMils(row, "PitchPadLength");
    const double pitchPadWidth = lengthMils(row, "PitchPadWidth");
    const double singlePinPitch = lengthMils(row, "SinglePinPitch");

    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t geom = 0;
    vx.addGeometry(m, -1, 5, geom);
    run.createdGeometries.push_back(geom);
    // A package taken over under its own name records the library path and "No Changes". A renamed
    // one gets an empty source and "New Package", so a later import from this file won't mistake
    // it for the library's package.
    auto pkg = objectRef(project().colPackages(), "colPackages")
                   .Add(m, geom, smd, family, bodyFlag, fromMils(bodyLength), fromMils(centroid),
                        fromLibrary ? run.path : std::string(), fromLibrary ? "No Changes" : "New Package",
                        fromMils(xCentroid), fromMils(yCentroid), m);
    pkg->blnSinglePin = singlePin;
    pkg->dblPitchPadLength = fromMils(pitchPadLength);
    pkg->dblPitchPadWidth = fromMils(pitchPadWidth);
    pkg->dblSinglePinPitch(fromMils(singlePinPitch));
    for (const PinRow& r : pinRows) {
        int32_t fov = 0, resolution = 0;
        // Field of view and resolution are not taken from the library: they are worked out from
        // the pin's pitch by the project's own rule, so they fit this project's settings.
        mdlPackage::getProjectFOVForPitch(fromMils(r.pitch), fov, resolution);
        auto pin = objectRef(pkg->colPins(), "colPins")
                       .Add(r.pad, r.number, r.shape, fromMils(r.length), fromMils(r.width), fromMils(r.offset),
                            fromMils(r.x), fromMils(r.y), r.orientation, r.padRotation, fromMils(r.pitch), r.family,
                            r.subtype, r.smd, fromMils(r.padX), fromMils(r.padY), r.padShape, fromMils(r.padXSize),
                            fromMils(r.padYSize), fov, resolution, r.pad);
        pin->dblOCXOrientation(r.ocx);
        // The shapes are drawn from the finished pin, so this must come after the orientation has
        // been set.
        mdlTokenCheck::drawPackagePinShapes(geom, *pin);
    }
}

void frmStepAssignPackages::refreshGridsAfterImport() {
    vxeditor::instance().setDrawing(false);
    // Both grids hold their redraw while the rows are filled and painted, so the user sees one
    // update at the end and not one per cell.
    fgPrefix.setRedraw(false);
    fgRefDes.setRedraw(false);
    assignSingleCandidates(false, fgRefDes.rows() - 1);
    fgRefDes.setRedraw(true);
    fgPrefix.setRedraw(true);
    showPackagePinLayer();
}

// Counts the candidates of each row in both grids and fills in the package where exactly one fits.
// The reference designator grid goes first and commits to the components; the prefix grid is then
// updated in the grid only.
void frmStepAssignPackages::assignSingleCandidates(bool paintUncounted, int32_t refDesProgressMax) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    auto pass = [&](ui::Grid& g, const char* message, bool commit, int32_t max) {
        progress.ProgressBar.setMin(0);
        progress.ProgressBar.setMax(static_cast<float>(max));
        progress.ProgressBar.setValue(0);
        progress.lblMessage.setCaption(message);
        if (commit) ui::pumpEvents();
        // Row 0 is left out, which is why the progress maximum is rows() - 1: a grid of 5 rows
        // handles rows 1 to 4 and ends at 4.
        for (int r = 1; r < g.rows(); ++r) {
            std::string package, family;
            const int count = countCandidates(g, r, &package, &family);
            // Rows without a candidate keep their present colour unless the caller asks for them
            // to be painted too; the import passes false.
            if (count != 0 || paintUncounted) paintRow(g, r, count);
            // Only rows still marked as not assigned are filled, so a package chosen earlier is
            // never replaced. With two or more candidates the choice stays with the user.
            if (count == 1 && g.text(r, colPackage) == kNotAssigned) {
                g.setText(r, colPackage, package);
                g.setText(r, colFamily, family);
                g.setText(r, colChkd, "True");
                if (commit)
                    assignPackageToComponent(g.text(r, colRefDes), g.text(r, colFamily), g.checked(r, colChkd),
                                             g.text(r, colPackage));
            }
            progress.ProgressBar.setValue(static_cast<float>(r));
        }
    };
    pass(fgRefDes, "Updating Reference Designator Package Libraries...", true, refDesProgressMax);
    // Has to sit between the two passes: the first has just committed packages to components, and
    // the prefix rows are evaluated after the components have been brought up to date.
    updateComponentsFromPackages(true);
    pass(fgPrefix, "Updating Prefix Package Libraries...", false, fgPrefix.rows() - 1);
    EnableFinishOnAllSelChecked();
    rowSelected(activeGrid());
}

// Copies the thresholds of one family and subtype from the library into the project's tuned
// thresholds. It returns false, with no threshold changed, only if the subtype is already there
// and blnOverwrite is false.
bool frmStepAssignPackages::importTunedSubtype(const std::string& family, const std::string& subtype,
                                               bool blnOverwrite) {
    clsProject& p = project();
    if (!p.colThresholdsTuned()) p.colThresholdsTuned(std::make_shared<colThreshTuned>());
    colThreshTuned& tuned = *p.colThresholdsTuned();
    std::shared_ptr<clsThreshTuned> entry;
    if (tuned.Exists(family)) {
        entry = tuned.Item(family);
        // The subtype collections ignore case, so a case variant is a collision too.
        if (!blnOverwrite) {
            for (const auto& [name, count] : objectRef(entry->dictSubtypeList(), "dictSubtypeList")) {
                (void)count;
                if (compat::equalsIgnoreCase(name, subtype)) return false;
            }
        }
    } else {
        entry = tuned.Add(family, family);
    }
    db::Rows rs;
    if (!mdlDatabase::openRecordset(rs, schema::kSelectSubtypeThresholds, {family, subtype}))
        throw compat::Error(compat::err::FileAccess, "library", "table Threshold cannot be read");
    auto& algs = objectRef(entry->colThreshAlgs(), "colThreshAlgs");
    auto& list = objectRef(entry->dictSubtypeList(), "dictSubtypeList");
    for (; !rs.eof(); rs.moveNext()) {
        const std::string algName = rs.text("AlgName");
        const std::string threshName = rs.text("ThresholdName");
        const std::string value = rs.text("ThresholdValue");
        const std::string comment = rs.text("ThresholdComment");
        // Missing levels are created on the way down, from algorithm to subtype to threshold, so
        // the rows may come in any order.
        auto alg = algs.Exists(algName) ? algs.Item(algName) : algs.Add(algName, algName);
        auto& subtypes = objectRef(alg->colThreshSubtypes(), "colThreshSubtypes");
        std::shared_ptr<clsThreshSubtype> sub;
        if (subtypes.Exists(subtype)) {
            sub = subtypes.Item(subtype);
        } else {
            sub = subtypes.Add(subtype, 0, subtype);
            // The list counts the algorithms that hold the subtype. A new subtype with rows for
            // two algorithms is added with 1 and then raised to 2, and is mapped only the first
            // time. Further rows of the same algorithm don't reach this point.
            if (!list.Exists(subtype)) {
                list.Add(subtype, 1);
                mdlMain::mapTunedSubtype(family, subtype);
            } else {
                list.Item(subtype) += 1;
            }
        }
        auto& thresholds = objectRef(sub->colThresholds(), "colThresholds");
        // Overwriting merges and doesn't clear: if the project has thresholds A and B and the
        // library has B and C, then A stays, B takes the library's value and comment, and C is
        // added.
        if (thresholds.Exists(threshName)) {
            auto t = thresholds.Item(threshName);
            t->strThreshValue = value;
            t->strThreshComment = comment;
            t->strTunedVal = "tuned";
        } else {
            thresholds.Add(threshName, value, comment, "tuned", threshName);
        }
    }
    mdlDatabase::closeRecordset(rs);
    return true;
}

// Imports every family and subtype of the Threshold table. Subtypes new to the project go in at
// once; the others are collected and offered together in one dialog.
void frmStepAssignPackages::importThresholds() {
    // Distinct (family, subtype) pairs, as pairs: (AB, C) and (A, BC) are two.
    std::vector<std::pair<std::string, std::string>> pairs;
    {
        db::Rows rs;
        if (!mdlDatabase::openRecordset(rs, schema::kSelectThresholds))
            throw compat::Error(compat::err::FileAccess, "library", "table Threshold cannot be read");
        for (; !rs.eof(); rs.moveNext()) {
            // The comparison is exact, so "Lead" and "LEAD" of one family remain two pairs. The
            // first is imported, and the second is then reported as a collision, because
            // importTunedSubtype ignores case.
            std::pair<std::string, std::string> pair{rs.text("Family"), rs.text("Subtype")};
            if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(std::move(pair));
        }
        mdlDatabase::closeRecordset(rs);
    }
    std::vector<std::pair<std::string, std::string>> colliding;
    for (const auto& [family, subtype] : pairs)
        if (!importTunedSubtype(family, subtype, false)) colliding.emplace_back(family, subtype);
    if (colliding.empty()) return;
    frmDialogThreshSubCollisions& d = frmDialogThreshSubCollisions::instance();
    d.load();
    for (const auto& [family, subtype] : colliding) d.addItemToGrid(family, subtype);
    d.show(ui::Modal, this);
    // The answer and the chosen subtypes are copied out before unload, as the dialog is a shared
    // instance and its state shouldn't be relied on afterwards.
    const int32_t result = d.retVal;
    const auto chosen = d.retDictSubtypes;
    d.unload();
    // With any other answer the colliding subtypes keep the project's values, while the subtypes
    // imported in the first pass stay. This is not a Cancel of the whole import.
    if (result != 1) return;
    for (const auto& [family, subtype] : chosen) importTunedSubtype(family, subtype, true);
}
