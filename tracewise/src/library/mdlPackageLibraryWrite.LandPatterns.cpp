// Land patterns and package links: a land pattern whose name the library
// holds with other pads is written under the name with "_2", "_3" and so on.

#include <limits>
#include <set>

#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "library/mdlDatabase.h"
#include "library/mdlPackageLibraryWriteRun.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"

namespace mdlPackageLibraryWrite::detail {

namespace schema = PackageLibrarySchema;

namespace {

// A pad as the library stores it.
struct StoredPad {
    bool smd;
    double rotation, x, y;
    std::string shape;
    double xSize, ySize, drill;
};

// Writing and comparing both go through this rounding. A pad 10.3 mils wide is stored as 10 and
// must count as equal to that 10 on the next run; comparing the raw length would find a
// difference.
StoredPad stored(const clsPad& pad) {
    using libraryValues::toWholeMils;
    return {pad.blnSMD,          libraryValues::toWholeDegrees(pad.sglRotation),
            toWholeMils(pad.sglXLocation), toWholeMils(pad.sglYLocation),
            pad.strShape,        toWholeMils(pad.sglXSize),
            toWholeMils(pad.sglYSize), toWholeMils(pad.sglDrillSize)};
}

void writeLandPattern(Run& run, const clsLandPattern& lp, const std::string& name) {
    // A land pattern without a pad collection still gets its row, with a pad count of 0.
    const colPads* pads = lp.colPads().get();
    run.execute(schema::kInsertLandPattern, {name, lp.blnSMD, int64_t{pads ? pads->Count() : 0}});
    if (!pads) return;
    for (const auto& pad : *pads) {
        const StoredPad s = stored(*pad);
        run.execute(schema::kInsertLP_Pad,
                    {pad->strName, s.smd, s.rotation, s.x, s.y, s.shape, s.xSize, s.ySize, s.drill, name});
    }
}

// Compares from both sides. First each pad of lp needs a row with the same stored values, whatever
// that row's pad name; then each pad row of the library must be found in lp by name, with the same
// values. The exact == on doubles works because both sides are rounded to whole numbers.
bool equalToLibrary(Run& run, const clsLandPattern& lp, const std::string& name) {
    const colPads* pads = lp.colPads().get();
    if (pads) {
        for (const auto& pad : *pads) {
            const StoredPad s = stored(*pad);
            if (!run.exists(schema::kSelectEqualPad,
                            {name, s.smd, s.rotation, s.x, s.y, s.shape, s.xSize, s.ySize, s.drill}))
                return false;
        }
    }
    db::Rows rs = run.query(schema::kSelectAllPads, {name});
    bool equal = true;
    for (; equal && !rs.eof(); rs.moveNext()) {
        const std::string padName = rs.text("Name");
        if (!pads || !pads->Exists(padName)) {
            equal = false;
            // Leaving the loop, not the function, lets the record set be closed below.
            break;
        }
        const StoredPad s = stored(*pads->Item(padName));
        equal = rs.yesNo("SMD") == s.smd && rs.number("Rotation") == s.rotation && rs.number("XLocation") == s.x &&
                rs.number("YLocation") == s.y && rs.text("Shape") == s.shape && rs.number("XSize") == s.xSize &&
                rs.number("YSize") == s.ySize && rs.number("DrillSize") == s.drill;
    }
    mdlDatabase::closeRecordset(rs);
    return equal;
}

// The name the land pattern stands under in the library, written when needed.
std::string linkName(Run& run, const clsLandPattern& lp) {
    const std::string& n = lp.strName;
    if (!run.exists(schema::kSelectLandPattern, {n})) {
        writeLandPattern(run, lp, n);
        return n;
    }
    if (equalToLibrary(run, lp, n)) return n;
    // With SO8 and SO8_2 both held with other pads, SO8_3 is written. If SO8_2 holds equal pads,
    // it is returned with nothing written and no entry in renamedLandPatterns.
    for (int16_t k = 2;; ++k) {
        const std::string candidate = n + "_" + std::to_string(k);
        if (!run.exists(schema::kSelectLandPattern, {candidate})) {
            run.renamedLandPatterns.emplace_back(candidate, n);
            writeLandPattern(run, lp, candidate);
            return candidate;
        }
        if (equalToLibrary(run, lp, candidate)) return candidate;
        // Tested before ++k, so the counter cannot pass 32767; the name ending in _32767 is still
        // tried.
        if (k == std::numeric_limits<int16_t>::max())
            throw compat::Error(compat::err::Overflow, kSource, "land pattern " + n + ": no free name is left");
    }
}

}  // namespace

// In an update this has to follow packagePass, which fills run.packageNames with the names chosen
// there. Components whose package is empty, not in the project or not selected are passed over.
void landPatternPass(Run& run, const std::vector<std::string>& packages, bool perBoard) {
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const colPackages& all = mdlModel::objectRef(project.colPackages(), "colPackages");
    std::set<std::string> selected;
    for (const std::string& name : packages) selected.insert(upper(name));
    for (const auto& board : mdlModel::objectRef(project.colBoards(), "colBoards")) {
        const colComponents& components = mdlModel::objectRef(board->colComponents(), "colComponents");
        const colLandPatterns& landPatterns = mdlModel::objectRef(board->colLandPatterns(), "colLandPatterns");
        // Each board restarts the bar with its own component count, and step() below moves it for
        // each component, linked or not. With perBoard false the bar is left alone.
        if (perBoard) {
            run.bar = {"Inserting package/land pattern references with board: " + board->strName + "...", 0,
                       static_cast<double>(components.Count()), 0, false, true};
            run.showProgress();
        }
        for (const auto& component : components) {
            const std::string& package = component->strPackageName;
            if (!package.empty() && all.Exists(package) && selected.count(upper(package))) {
                const auto lp = landPatterns.Item(std::to_string(component->intGeometrynumber));
                // A land pattern met again in this run stands where it was resolved the first time.
                auto known = run.landPatternNames.find(lp.get());
                // Keyed by the object, not the name: patterns of one name on two boards are
                // resolved separately and can end under different names.
                if (known == run.landPatternNames.end())
                    known = run.landPatternNames.emplace(lp.get(), linkName(run, *lp)).first;
                const std::string& link = known->second;
                const auto recorded = run.packageNames.find(upper(package));
                // A renamed package is linked under its new name; one without an entry, such as a
                // newly inserted or skipped one, under its own.
                const std::string p = recorded == run.packageNames.end() ? package : recorded->second;
                // The set is tried first, so a pair shared by many components is looked up in the
                // library once at most.
                if (run.links.insert({upper(p), upper(link)}).second && !run.exists(schema::kSelectLink, {p, link}))
                    run.execute(schema::kInsertLink, {p, link});
            }
            if (perBoard) run.step();
        }
    }
}

}  // namespace mdlPackageLibraryWrite::detail
