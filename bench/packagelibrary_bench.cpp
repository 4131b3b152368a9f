// The package library writers on the large project (5,000 components, 100,000
// pins, 300 packages and land patterns, tuned thresholds), each against a
// baseline of the same run doing the unavoidable part:
// - Create New Library with every package and tuned subtype checked: at most
//   2 times reading the same model fields and inserting the same rows through
//   platform/db's prepared statements in one transaction, under 1 s;
// - then Update Existing Library into that library (every land pattern equal,
//   every link present, package conflicts skipped): at most 2 times running
//   the same look-up queries through platform/db and only stepping their
//   rows, under 1 s. A land pattern met again in a run is resolved once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "library/libraryValues.h"
#include "library/mdlPackageLibraryWrite.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

namespace fs = std::filesystem;
namespace schema = PackageLibrarySchema;
namespace W = mdlPackageLibraryWrite;
using libraryValues::toMils;
using libraryValues::toWholeMils;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Stands in for the dialogs during a timed run, so no call waits for a person. Whatever buttons a
// message offers, it gets Ok, and the first package collision is answered with SkipAll.
struct Quiet : W::Feedback {
    void progress(const W::Progress&) override {}
    W::Collision collision(const std::string&, const std::string&, std::string&) override { return W::SkipAll; }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    W::Answer messageBox(const std::string&, W::Buttons, W::Icon, const std::string&) override { return W::Answer::Ok; }
};

// State shared by both benchmarks: the project, the empty template library and the full selection.
// Members are initialized in declaration order, so root must stay above templ, whose initializer
// reads it.
struct World {
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
    fs::path root = NdfLargeProject::benchmarkRoot("packagelibrary");
    std::string templ = (root / "PackageLibrary.mdb").string();
    // Handed to createNewLibrary and also walked by baselineCreate for its threshold rows, so both
    // sides of the comparison work from the same list of subtypes.
    W::Selection all;

    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        g_clsPlexora = std::make_shared<clsPlexora>();
        project = NdfLargeProject::makeLargeProject();
        // The library calls are given no project, while the baselines read the project member;
        // both names must refer to the same object or the two sides would measure different data.
        gProject = project;
        fs::create_directories(root);
        db::Connection c;
        c.create(templ);
        // Tables come before indexes, because an index can only be created on a table that exists.
        for (const auto& t : schema::kTables) c.execute(schema::createStatement(t));
        for (const char* ix : schema::kIndexes) c.execute(ix);
        // Closed before fresh() or the library code uses the file, so a copy holds the finished
        // schema.
        c.close();
        for (const auto& p : *project->colPackages()) all.packages.push_back(p->strName);
        // A project may have no tuned thresholds; the subtype list then stays empty and only
        // packages are selected. Empty subtype keys are left out.
        if (project->colThresholdsTuned())
            for (const auto& f : *project->colThresholdsTuned())
                for (const std::string& key : f->dictSubtypeMap()->Keys())
                    if (!key.empty()) all.subtypes.emplace_back(f->strFamilyName, key);
    }
    // Deletes the directory with the template and the libraries written under it. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~World() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Returns the path of a new copy of the empty template. The old file has to go first, because
    // copy_file without an overwrite option refuses an existing target, and the second iteration
    // would then insert into tables already filled by the first.
    std::string fresh(const std::string& name) {
        const std::string p = (root / name).string();
        std::error_code ec;
        fs::remove(p, ec);
        fs::copy_file(templ, p, ec);
        return p;
    }

    // The same rows as Create New Library through prepared statements in one transaction.
    void baselineCreate(const std::string& path) {
        db::Connection c;
        c.open(path);
        // One transaction spans all the inserts, so the cost of committing is paid once and not
        // per row.
        c.begin();
        for (const auto& p : *project->colPackages()) {
            // Values are bound by position, so their order must follow the parameters of the
            // statement in the schema header. The same holds for the other inserts below.
            c.execute(schema::kInsertPackageNamed,
                      {p->strName, p->blnSMD, p->strFamily, int64_t{p->intBodyLength}, toMils(p->dblBodyLength),
                       toMils(p->dblCentroid), p->blnSinglePin, toMils(p->dblXCentroid), toMils(p->dblYCentroid),
                       toMils(p->dblPitchPadLength), toMils(p->dblPitchPadWidth), toMils(p->dblSinglePinPitch()),
                       int64_t{p->colPins()->Count()}});
            // A pin row carries its package's name as its last value, which is what ties it to the
            // package row just written.
            for (const auto& q : *p->colPins())
                c.execute(schema::kInsertPin,
                          {q->strName, int64_t{q->lngNumber}, q->strShape, toMils(q->dblLength), toMils(q->dblWidth),
                           toMils(q->dblOffset), toMils(q->dblXLocation), toMils(q->dblYLocation),
                           int64_t{q->intOrientation}, q->dblOCXOrientation(), q->dblNDFOrientation(),
                           q->dblPadRotation, toMils(q->dblPitch), q->strFamily, q->strSubtype, q->blnSMD,
                           toMils(q->dblPadXLocation), toMils(q->dblPadYLocation), q->strPadShape,
                           toMils(q->dblPadXSize), toMils(q->dblPadYSize), p->strName});
        }
        // Names already written, across all boards. Of two boards with a land pattern of the same
        // name, only the first one met supplies the row and its pads.
        std::set<std::string> landPatterns;
        // Package and land pattern pairs already written. Two components of package A on pattern L
        // give one pattern row and one link; a component of package B on L then adds only a link.
        std::set<std::pair<std::string, std::string>> links;
        for (const auto& b : *project->colBoards())
            for (const auto& comp : *b->colComponents()) {
                // Components without a package in the project are passed over, since a link for
                // them would name a package that has no row. baselineUpdate applies the same test.
                if (comp->strPackageName.empty() || !project->colPackages()->Exists(comp->strPackageName)) continue;
                // Land patterns are looked up per board by geometry number written as text, but
                // are stored and compared by name.
                const auto lp = b->colLandPatterns()->Item(std::to_string(comp->intGeometrynumber));
                if (landPatterns.insert(lp->strName).second) {
                    c.execute(schema::kInsertLandPattern, {lp->strName, lp->blnSMD, int64_t{lp->colPads()->Count()}});
                    // Pad sizes and positions go in as whole mils and rotations as whole degrees,
                    // unlike the pins above, which use toMils.
                    for (const auto& pad : *lp->colPads())
                        c.execute(schema::kInsertLP_Pad,
                                  {pad->strName, pad->blnSMD, libraryValues::toWholeDegrees(pad->sglRotation),
                                   toWholeMils(pad->sglXLocation), toWholeMils(pad->sglYLocation), pad->strShape,
                                   toWholeMils(pad->sglXSize), toWholeMils(pad->sglYSize),
                                   toWholeMils(pad->sglDrillSize), lp->strName});
                }
                // Kept outside the block above, because a land pattern already written can still
                // meet a new package.
                if (links.insert({comp->strPackageName, lp->strName}).second)
                    c.execute(schema::kInsertLink, {comp->strPackageName, lp->strName});
            }
        for (const auto& [family, subtype] : all.subtypes) {
            const auto f = project->colThresholdsTuned()->Item(family);
            // The selected key is mapped to the name of a tuned subtype. Thresholds are found
            // under the mapped name but stored under the key, so two keys mapped to one tuned
            // subtype get a full set of rows each.
            const std::string tuned = f->dictSubtypeMap()->Item(subtype);
            for (const auto& alg : *f->colThreshAlgs()) {
                // An algorithm that lacks the tuned subtype adds no rows.
                if (!alg->colThreshSubtypes()->Exists(tuned)) continue;
                for (const auto& t : *alg->colThreshSubtypes()->Item(tuned)->colThresholds())
                    c.execute(schema::kInsertThreshold,
                              {family, subtype, alg->strAlgName, t->strThreshName, t->strThreshValue,
                               t->strThreshComment});
            }
        }
        c.commit();
        c.close();
    }

    // The look-up queries of Update Existing Library, only stepping their rows.
    void baselineUpdate(const std::string& path) {
        db::Connection c;
        c.open(path);
        c.begin();
        // Runs a query to its end without reading a column, leaving only the cost of the look-up
        // and of moving through the rows.
        auto step = [&](std::string_view sql, const db::Values& v) {
            for (auto r = c.query(sql, v); !r.eof(); r.moveNext()) {
            }
        };
        for (const auto& p : *project->colPackages()) step(schema::kSelectPackage, {p->strName});
        // There is no set of names already seen here, unlike in baselineCreate: a land pattern
        // shared by 40 components is looked up 40 times, so this time grows with the component
        // count.
        for (const auto& b : *project->colBoards())
            for (const auto& comp : *b->colComponents()) {
                if (comp->strPackageName.empty() || !project->colPackages()->Exists(comp->strPackageName)) continue;
                const auto lp = b->colLandPatterns()->Item(std::to_string(comp->intGeometrynumber));
                step(schema::kSelectLandPattern, {lp->strName});
                // The values need the same whole-unit conversions as the inserted pads, or a
                // stored pad would not compare equal. The pad's own name is not part of the
                // look-up.
                for (const auto& pad : *lp->colPads())
                    step(schema::kSelectEqualPad,
                         {lp->strName, pad->blnSMD, libraryValues::toWholeDegrees(pad->sglRotation),
                          toWholeMils(pad->sglXLocation), toWholeMils(pad->sglYLocation), pad->strShape,
                          toWholeMils(pad->sglXSize), toWholeMils(pad->sglYSize), toWholeMils(pad->sglDrillSize)});
                // This query reads one column per row; DoNotOptimize keeps the compiler from
                // dropping the read.
                for (auto r = c.query(schema::kSelectAllPads, {lp->strName}); !r.eof(); r.moveNext())
                    benchmark::DoNotOptimize(r.number("XLocation"));
                step(schema::kSelectLink, {comp->strPackageName, lp->strName});
            }
        step(schema::kSelectSubtypePairs, {});
        c.commit();
        c.close();
    }
};

// Built on the first call and kept until the program ends. Both benchmarks call it ahead of their
// timing loop, so building the project is in no measurement.
World& world() {
    static World w;
    return w;
}

void BM_CreateNewLibrary(benchmark::State& state) {
    World& w = world();
    Quiet quiet;
    double create = 0, baseline = 0;
    for (auto _ : state) {
        const std::string target = (w.root / "new.mdb").string();
        auto t0 = std::chrono::steady_clock::now();
        const W::Outcome out = W::createNewLibrary(target, w.templ, w.all, quiet);
        auto t1 = std::chrono::steady_clock::now();
        if (!out.ok) state.SkipWithError(out.error.description.c_str());
        // Made between the two timed spans, so copying the template does not count towards the
        // baseline.
        const std::string base = w.fresh("baseline.mdb");
        auto t2 = std::chrono::steady_clock::now();
        w.baselineCreate(base);
        auto t3 = std::chrono::steady_clock::now();
        create += seconds(t1 - t0);
        baseline += seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["create_s"] = create / n;        // goal: under 1
    state.counters["baseline_s"] = baseline / n;
    // The ratio of the sums equals the ratio of the means: 3.6 s against 2.4 s over three runs
    // gives 1.5. The goals are only reported as counters; missing one does not fail the run.
    state.counters["ratio"] = baseline > 0 ? create / baseline : 0;  // goal: at most 2
}
// The fixed count keeps the framework from choosing its own. Its time column covers the whole loop
// body, both sides included, so the counters are the figures to compare.
BENCHMARK(BM_CreateNewLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateExistingLibrary(benchmark::State& state) {
    World& w = world();
    Quiet quiet;
    const std::string target = (w.root / "existing.mdb").string();
    // Made once, ahead of the loop, with the full selection; the iterations then all update this
    // same file.
    if (!W::createNewLibrary(target, w.templ, w.all, quiet).ok) state.SkipWithError("the library was not made");
    // The second list, the subtypes, is left empty, so the update is asked for packages only.
    W::Selection packagesOnly{w.all.packages, {}};
    double update = 0, baseline = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const W::Outcome out = W::updateExistingLibrary(target, packagesOnly, quiet);
        auto t1 = std::chrono::steady_clock::now();
        // A renamed land pattern means one was not found equal, so the run would have timed
        // writing as well as looking up, and later iterations would start from a changed library.
        if (!out.ok || !out.renamedLandPatterns.empty()) state.SkipWithError("the update wrote land patterns");
        // Follows the update on the same file, so its queries meet the library as the update left
        // it.
        w.baselineUpdate(target);
        auto t2 = std::chrono::steady_clock::now();
        update += seconds(t1 - t0);
        baseline += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_s"] = update / n;  // goal: under 1
    state.counters["baseline_s"] = baseline / n;
    state.counters["ratio"] = baseline > 0 ? update / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_UpdateExistingLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace


