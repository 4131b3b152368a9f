// The Assign Packages step on the large board (5,000 components, 100,000 pins,
// 300 land patterns). Each goal is a ratio against a baseline of the same run
// doing the unavoidable part:
// - matching against a library of 2,000 land patterns and 3,000 packages that
//   holds the board's 300 (as "L_" packages) and decoys, copies of them with
//   every pad 1.5 mils off: at most
//   1.5 times reading the same rows through platform/db once each (the
//   candidates of each SMD flag and pad count, the pads of each candidate with
//   the values the pad test compares) with the pad test in memory, under 1 s;
// - updateComponentsFromPackages with every component queued, building and
//   then refreshing the 100,000 subtype pins: at most twice a loop that reads
//   the same component and package-pin fields once, computes the same
//   positions and adds the pins through colSubtypePins::Add, under 0.5 s;
// - the opening's grids (fill, three sorts, Prefix rows, colours): at most 3
//   times reading each component's fields once and adding the same row texts
//   to two ui::Grids, sorted once, under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "app/mdlCalculateExtentsArcs.h"
#include "compat/Numbers.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "projectfile/colCancelLandPatterns.h"
#include "app/ShellForms.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

namespace fs = std::filesystem;
namespace schema = PackageLibrarySchema;
using S = frmStepAssignPackages;

constexpr int kLibraryLandPatterns = 2000;
// Must lie between the land pattern count and what writeLibrary can reach with one package for
// each board pattern and at most two for each decoy: 300 + 2 * 1,700 = 3,700.
constexpr int kLibraryPackages = 3000;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Collects the numbers of all geometries of types 0 to 32; a type whose listing does not return 0
// is left out. BM_Matching takes this set before and after an import to find what the import drew.
std::set<int16_t> allGeometries(vxeditor::VxControl& vx) {
    std::set<int16_t> out;
    vxeditor::VxControl::ShortList list;
    for (int16_t type = 0; type <= 32; ++type)
        if (vx.listGeometriesOfType(type, list) == 0) out.insert(list.begin(), list.end());
    return out;
}

// Member order matters: library is built from root in its initialiser, so root has to be declared
// first.
struct World {
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
    fs::path root = NdfLargeProject::benchmarkRoot("assignpackages");
    std::string library = (root / "Library.mdb").string();
    S* step = nullptr;
    // Empty when the step opened. A constructor cannot report to the benchmark library, so each
    // benchmark checks this text first and skips with it.
    std::string failure;

    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        g_clsPlexora = std::make_shared<clsPlexora>();
        project = NdfLargeProject::makeLargeProject();
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        // The project is in place before writeLibrary, which copies the current board's land
        // patterns, and before the step opens on it.
        gProject = project;
        fs::create_directories(root);
        writeLibrary();
        S::registerStep();
        step = &static_cast<S&>(ShellForms::get(S::kName));
        step->open();
        // A grid with one row holds only its heading, so fewer than 2 means that no component was
        // listed.
        if (!step->isLoaded() || step->fgRefDes.rows() < 2) failure = "the step did not open";
    }
    ~World() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    clsBoard& board() { return *project->colBoards()->Item(project->strCurrentBoard); }

    // The board's 300 land patterns with an "L_" package each, then decoys on
    // copies of them (in the board's mix) with every pad 1.5 mils further right,
    // up to 2,000 land patterns and 3,000 packages.
    void writeLibrary() {
        using libraryValues::toMils;
        using libraryValues::toWholeMils;
        db::Connection c;
        c.create(library);
        for (const auto& t : schema::kTables) c.execute(schema::createStatement(t));
        for (const char* ix : schema::kIndexes) c.execute(ix);
        // One transaction for all inserts, so that the many thousands of rows are not committed
        // one at a time.
        c.execute("BEGIN;");
        // Plain pointers into the board's collection, valid because the project keeps it. Land
        // patterns without pads are left out, as baselineMatch also leaves them out.
        std::vector<const clsLandPattern*> templates;
        for (const auto& lp : *board().colLandPatterns())
            if (lp->colPads()->Count() > 0) templates.push_back(lp.get());
        // Rounds the pad values to whole units just as baselineMatch rounds the board's, then adds
        // the shift to X after rounding, so a shift of 0 gives an exact match and 1.5 stays 1.5.
        auto landPattern = [&](const clsLandPattern& lp, const std::string& name, double shift) {
            c.execute("INSERT INTO LandPattern VALUES (?, ?, ?);", {name, lp.blnSMD, int64_t{lp.colPads()->Count()}});
            for (const auto& pad : *lp.colPads())
                c.execute("INSERT INTO LP_Pad VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                          {pad->strName, pad->blnSMD, libraryValues::toWholeDegrees(pad->sglRotation),
                           toWholeMils(pad->sglXLocation) + shift, toWholeMils(pad->sglYLocation), pad->strShape,
                           toWholeMils(pad->sglXSize), toWholeMils(pad->sglYSize), toWholeMils(pad->sglDrillSize),
                           name});
        };
        // Writes the link to the land pattern, the package and one pin for each pad. The pins take
        // size and place from the pad, so a copy carries as many pin rows as its template has
        // pads.
        auto package = [&](const clsLandPattern& lp, const std::string& lpName, const std::string& name) {
            c.execute("INSERT INTO PackageLandPattern VALUES (?, ?);", {name, lpName});
            c.execute("INSERT INTO Package VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                      {name, lp.blnSMD, std::string("GULLWING"), int64_t{0}, 0.0, 0.0, std::string(), false, 0.0, 0.0,
                       0.0, 0.0, 0.0, int64_t{lp.colPads()->Count()}});
            for (const auto& pad : *lp.colPads())
                c.execute(schema::insertStatement(*schema::findTable("Pin")),
                          {pad->strName, int64_t{pad->lngNumber}, std::string("Rectangle"), toMils(pad->sglXSize),
                           toMils(pad->sglYSize), 0.0, toMils(pad->sglXLocation), toMils(pad->sglYLocation),
                           int64_t{0}, 0.0, 0.0, static_cast<double>(pad->sglRotation), 50.0, std::string("GULLWING"),
                           std::string(), pad->blnSMD, toMils(pad->sglXLocation), toMils(pad->sglYLocation),
                           pad->strShape, toMils(pad->sglXSize), toMils(pad->sglYSize), name});
        };
        int lps = 0, pkgs = 0;
        for (const clsLandPattern* lp : templates) {
            // The unshifted copies are the entries the board is meant to find, each with one
            // package.
            landPattern(*lp, lp->strName, 0);
            package(*lp, lp->strName, "L_" + lp->strName);
            ++lps;
            ++pkgs;
        }
        // lps goes on from the copies above while i numbers the decoys from 0. The remainder
        // cycles through the templates, so with 300 of them D300 is again a copy of the first.
        for (int i = 0; lps < kLibraryLandPatterns; ++i, ++lps) {
            const clsLandPattern& lp = *templates[static_cast<size_t>(i) % templates.size()];
            const std::string name = "D" + std::to_string(i);
            // A shift of 1.5 is just over the tolerance of 1, while SMD flag and pad count stay
            // equal. A decoy therefore still comes up as a candidate and its pads must be read
            // before it can be turned down.
            landPattern(lp, name, 1.5);
            package(lp, name, name + "_A");
            ++pkgs;
            // Adds a second package only while enough of the total stays free to give each
            // remaining decoy one. With 300 templates, D0 compares 301 with 3000 - 1699 = 1301 and
            // gets two. The left side grows by 2 and the right by 1, so D0 to D999 get two and
            // D1000 to D1699 one: 300 + 2,000 + 700 = 3,000.
            if (pkgs < kLibraryPackages - (kLibraryLandPatterns - lps - 1)) {
                package(lp, name, name + "_B");
                ++pkgs;
            }
        }
        c.execute("COMMIT;");
        c.close();
    }
};

// Shared by all three benchmarks, so the library is written once and each must leave grids,
// packages and pins in a state the next can use.
World& world() {
    static World w;
    return w;
}

// ---- (a) matching

// The reads of the match, through platform/db: the candidates of each SMD flag
// and pad count once, the pads of each candidate land pattern once (reading
// the values the pad test compares), the pad test in memory, and the packages
// and pins of every match.
int64_t baselineMatch(World& w) {
    // Opens and closes its own connection on each call, so that the cost of opening the library is
    // part of the baseline.
    db::Connection c;
    c.open(w.library);
    c.begin();
    // Counts the rows stepped over in all four queries, as a measure of the reading done.
    int64_t rows = 0;
    struct LibraryPad {
        std::string name, shape;
        int64_t smd;
        double rotation, x, y, xSize, ySize, drill;
    };
    // Both maps last for one call only: within it a candidate list or a pad list is read once, and
    // the next call reads everything again.
    std::map<std::pair<bool, int64_t>, std::vector<std::string>> candidatesOf;
    std::map<std::string, std::vector<LibraryPad>> padsOf;
    for (const auto& lp : *w.board().colLandPatterns()) {
        const auto& pads = *lp->colPads();
        if (pads.Count() == 0) continue;
        std::vector<LibraryPad> cad;
        for (const auto& pad : pads) {
            using libraryValues::toWholeMils;
            // The board's values go through the same rounding as the stored ones, so the test
            // below compares numbers of one kind.
            cad.push_back({pad->strName, pad->strShape, pad->blnSMD ? 1 : 0,
                           libraryValues::toWholeDegrees(pad->sglRotation), toWholeMils(pad->sglXLocation),
                           toWholeMils(pad->sglYLocation), toWholeMils(pad->sglXSize), toWholeMils(pad->sglYSize),
                           toWholeMils(pad->sglDrillSize)});
        }
        const std::pair<bool, int64_t> key{lp->blnSMD, int64_t{pads.Count()}};
        // The list is stored even when the query finds nothing, so an empty result is not asked
        // for again.
        if (!candidatesOf.count(key)) {
            std::vector<std::string>& names = candidatesOf[key];
            for (db::Rows r = c.query(schema::kSelectCandidateLandPatterns, {key.first, key.second}); !r.eof();
                 r.moveNext(), ++rows)
                names.push_back(r.text("Name"));
        }
        for (const std::string& name : candidatesOf[key]) {
            auto found = padsOf.find(name);
            if (found == padsOf.end()) {
                // Read in full at first use, even if the first pad then fails; later board
                // patterns with the same key take the list from the map.
                std::vector<LibraryPad> stored;
                for (db::Rows r = c.query(schema::kSelectLandPatternPadsToMatch, {name}); !r.eof(); r.moveNext(), ++rows)
                    stored.push_back({r.text("Name"), r.text("Shape"), r.integer("SMDSet"), r.number("Rotation"),
                                      r.number("XLocation"), r.number("YLocation"), r.number("XSize"),
                                      r.number("YSize"), r.number("DrillSize")});
                found = padsOf.emplace(name, std::move(stored)).first;
            }
            // Every board pad needs a fitting library pad. The reverse is not tested; the equal
            // pad count asked for in the candidate query limits it.
            bool matches = true;
            for (const LibraryPad& pad : cad) {
                bool fits = false;
                // Name, shape and SMD flag must be equal, and the numbers may differ by up to and
                // including 1. A stored X of 101.5 against 100 fails, 101 passes.
                for (const LibraryPad& p : found->second)
                    if (p.name == pad.name && p.shape == pad.shape && p.smd == pad.smd &&
                        std::fabs(p.rotation - pad.rotation) <= 1 && std::fabs(p.x - pad.x) <= 1 &&
                        std::fabs(p.y - pad.y) <= 1 && std::fabs(p.xSize - pad.xSize) <= 1 &&
                        std::fabs(p.ySize - pad.ySize) <= 1 && std::fabs(p.drill - pad.drill) <= 1) {
                        fits = true;
                        break;
                    }
                if (!fits) {
                    matches = false;
                    break;
                }
            }
            if (!matches) continue;
            // Packages and pins are not cached, so a library pattern that matches two board
            // patterns has them read twice.
            db::Rows packages = c.query(schema::kSelectLandPatternPackages, {name});
            for (; !packages.eof(); packages.moveNext()) {
                ++rows;
                db::Rows pins = c.query(schema::kSelectPackagePins, {packages.text("PackageName")});
                for (; !pins.eof(); pins.moveNext()) ++rows;
            }
        }
    }
    c.commit();
    c.close();
    return rows;
}

// Each iteration runs the baseline and the import one after the other and adds up their own clock
// readings. The library's reported time covers both, so the counters carry the result.
void BM_Matching(benchmark::State& state) {
    World& w = world();
    if (!w.failure.empty()) {
        state.SkipWithError(w.failure.c_str());
        return;
    }
    S& s = *w.step;
    double baseline = 0, match = 0;
    int64_t rows = 0;
    int32_t imported = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Empty grids: the refresh after the import (measured below) has no rows.
        s.fgRefDes.setRows(1);
        s.fgPrefix.setRows(1);
        // Taken before the import and cancelled after it, so the next iteration finds the land
        // patterns as they were.
        colCancelLandPatterns candidates;
        candidates.CreateCancelLandPatterns();
        const std::set<int16_t> geometries = allGeometries(*w.vx);
        const int32_t packagesBefore = w.project->colPackages()->Count();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        rows = baselineMatch(w);
        auto t1 = std::chrono::steady_clock::now();
        // The call stands left of the &&, so the import still runs after an earlier failure, and
        // one failure keeps ok false to the end.
        ok = s.importLibrary(w.library) && ok;
        auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        imported = w.project->colPackages()->Count() - packagesBefore;
        auto& packages = *w.project->colPackages();
        // Goes from the last position down to the first new one, because removing an item moves
        // those behind it. This relies on imported packages being added at the end.
        for (int32_t i = packages.Count(); i > packagesBefore; --i) packages.Remove(i);
        // The loop walks a set returned by value, so deleting geometries does not disturb it.
        // Numbers that existed before the import are kept.
        for (int16_t g : allGeometries(*w.vx))
            if (!geometries.count(g)) w.vx->deleteGeometry(g);
        candidates.CancelLandPatterns();
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        match += seconds(t2 - t1);
    }
    if (!ok) state.SkipWithError("the import failed");
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["match_s"] = match / n;                          // goal: below 1
    // Guards against dividing by zero when the baseline took no measurable time.
    state.counters["ratio"] = baseline > 0 ? match / baseline : 0;  // goal: at most 1.5
    state.counters["rows_stepped"] = static_cast<double>(rows);
    state.counters["packages_imported"] = imported;
}
BENCHMARK(BM_Matching)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- (b) the component update

// Queues every component of every board with its own package.
void queueAll(World& w, S& s) {
    const auto& packages = *w.project->colPackages();
    for (const auto& b : *w.project->colBoards())
        for (const auto& comp : *b->colComponents()) {
            // The same test as in baselineUpdate, so both sides work on the same components.
            if (comp->strPackageName.empty() || !packages.Exists(comp->strPackageName)) continue;
            comp->blnLocked = true;
            // The queue is given the package and its family, not the component, so components with
            // a common package pass the same pair again.
            s.queuePendingPackage(comp->strPackageName, packages.Item(comp->strPackageName)->strFamily);
        }
}

// Reads the same fields once, computes the same positions and adds the pins.
int64_t baselineUpdate(World& w) {
    const auto& packages = *w.project->colPackages();
    int64_t pins = 0;
    for (const auto& b : *w.project->colBoards()) {
        const auto& landPatterns = *b->colLandPatterns();
        for (const auto& comp : *b->colComponents()) {
            if (comp->strPackageName.empty() || !packages.Exists(comp->strPackageName)) continue;
            const auto package = packages.Item(comp->strPackageName);
            // Collections are keyed by text, so the geometry number is converted for the look-up.
            // The pads are found once for each component and then searched by pin name.
            const auto& pads = *landPatterns.Item(std::to_string(comp->intGeometrynumber))->colPads();
            // Degrees to radians: 90 becomes about 1.5708.
            const double angle = static_cast<double>(comp->sglRotation) * 3.14159265358979 / 180;
            // Any surface other than "T" counts as mirrored and is passed on as -1, otherwise 0.
            const bool mirror = comp->strSurface != "T";
            auto spins = std::make_shared<colSubtypePins>();
            for (const auto& pin : *package->colPins()) {
                const auto pad = pads.Item(pin->strName);
                // Copies, because the call below turns the pin's place on the package into its
                // place on the board in these same variables; the package's pin must stay as it is
                // for the next component.
                double x = pin->dblXLocation, y = pin->dblYLocation;
                mdlCalculateExtents::rotateScalePoint(x, y, comp->sglX, comp->sglY, 1.0, angle, mirror ? -1 : 0);
                spins->Add(pin->strName, pin->lngNumber, pin->strFamily, package->strName, -1, -1, x, y,
                           pad->strInsertedSurface, pin->strName);
                ++pins;
            }
            // Stored on the component as the step would do, replacing the pins that were there.
            comp->colSubtypePins(spins);
        }
    }
    return pins;
}

// Times three runs in each iteration: the baseline, a build on components without pins, and a
// refresh on components that already have them. Filling the queue and clearing the pins stay
// outside all three readings.
void BM_ComponentUpdate(benchmark::State& state) {
    World& w = world();
    if (!w.failure.empty()) {
        state.SkipWithError(w.failure.c_str());
        return;
    }
    S& s = *w.step;
    double baseline = 0, build = 0, refresh = 0;
    int64_t pins = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        pins = baselineUpdate(w);
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        // The baseline has just left its own pins on the components; without empty collections
        // here the first step run would be a refresh and not a build.
        for (const auto& b : *w.project->colBoards())
            for (const auto& comp : *b->colComponents()) comp->colSubtypePins(std::make_shared<colSubtypePins>());
        queueAll(w, s);
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        s.updateComponentsFromPackages(false);
        auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        // Queued again without clearing, so this run meets the pins the build has just made.
        queueAll(w, s);
        state.ResumeTiming();
        auto t4 = std::chrono::steady_clock::now();
        s.updateComponentsFromPackages(false);
        auto t5 = std::chrono::steady_clock::now();
        baseline += seconds(t1 - t0);
        build += seconds(t3 - t2);
        refresh += seconds(t5 - t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["build_s"] = build / n;      // goal: below 0.5
    state.counters["refresh_s"] = refresh / n;  // goal: below 0.5
    state.counters["build_ratio"] = baseline > 0 ? build / baseline : 0;      // goal: at most 2
    state.counters["refresh_ratio"] = baseline > 0 ? refresh / baseline : 0;  // goal: at most 2
    state.counters["pins"] = static_cast<double>(pins);
    // Counts the pins really present after the last refresh. Set beside the baseline's count, it
    // shows whether the step did the same amount of work.
    int64_t built = 0;
    for (const auto& b : *w.project->colBoards())
        for (const auto& comp : *b->colComponents())
            if (comp->colSubtypePins()) built += comp->colSubtypePins()->Count();
    state.counters["step_pins"] = static_cast<double>(built);
}
BENCHMARK(BM_ComponentUpdate)->Unit(benchmark::kMillisecond);

// ---- (c) the opening's grids

class PlainGrids : public ui::Form {
public:
    PlainGrids() : ui::Form("frmPlainAssignGrids") {}
    // Each grid is constructed on its form, so the pair can only live inside it; no step code is
    // attached to them.
    ui::Grid refDes{*this, "refDes"};
    ui::Grid prefix{*this, "prefix"};
};

void BM_OpeningGrids(benchmark::State& state) {
    World& w = world();
    if (!w.failure.empty()) {
        state.SkipWithError(w.failure.c_str());
        return;
    }
    S& s = *w.step;
    PlainGrids plain;
    // The shared row text has 11 fields, and the Ref Des row adds the two data positions, which
    // makes 13. The widths have to follow the text built below.
    plain.refDes.setCols(13);
    plain.prefix.setCols(11);
    double baseline = 0, fill = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Back to the heading alone, or the rows of earlier iterations would pile up and lengthen
        // the sort.
        plain.refDes.setRows(1);
        plain.prefix.setRows(1);
        const auto& landPatterns = *w.board().colLandPatterns();
        for (const auto& comp : *w.board().colComponents()) {
            const auto lp = landPatterns.Item(std::to_string(comp->intGeometrynumber));
            // Components whose land pattern has no pads get no row.
            if (lp->colPads()->Count() < 1) continue;
            const std::string prefix = clsProject::GetRefDesPrefix(comp->strReferenceName);
            const std::string common = prefix + "\t" + comp->strReferenceName + "\t" + comp->strLandPatternName +
                                       "\t" + comp->strFamily + "\t0\t" + comp->strPackageName + "\t" +
                                       std::to_string(comp->intGeometrynumber) + "\t" +
                                       compat::generalNumberText(comp->sglX) + "\t" +
                                       compat::generalNumberText(comp->sglY) + "\t" +
                                       compat::generalNumberText(comp->sglRotation) + "\t" + comp->strSurface;
            plain.refDes.addItem(common + "\t" + std::to_string(comp->lngPackageDataPosition) + "\t" +
                                 std::to_string(comp->lngDataPosition));
            plain.prefix.addItem(common);
        }
        // Sorted once after all rows are in; the Prefix grid keeps one row for each component
        // here, without any grouping.
        plain.refDes.sort(ui::SortOrder::StringAscending, -1, -1, {S::colRefDes});
        plain.prefix.sort(ui::SortOrder::StringAscending, -1, -1, {S::colPrefix});
        auto t1 = std::chrono::steady_clock::now();
        // Fills the step's own grids from the same board, so its time stands directly against the
        // plain fill. It also brings back rows that BM_Matching had emptied.
        s.fillAssignmentGrids(w.board());
        auto t2 = std::chrono::steady_clock::now();
        baseline += seconds(t1 - t0);
        fill += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["grids_s"] = fill / n;                          // goal: below 1
    state.counters["ratio"] = baseline > 0 ? fill / baseline : 0;  // goal: at most 3
    state.counters["rows"] = s.fgRefDes.rows() - 1;
}
BENCHMARK(BM_OpeningGrids)->Unit(benchmark::kMillisecond);

}  // namespace
