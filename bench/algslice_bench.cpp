// The slice editor's unseen load and commit (saveOutDefaults, as the export
// runs it) on the large board: 100,000 subtype pins spread over 8 families and
// 2,000 subtypes, 500 inspection zones, 2,000 subtypes stored on the panel
// (250 per family with one slice each), both files with all 8 families.
// Baseline: one loop over the same subtype pins and zones inserting the
// upper-cased family and subtype pairs into an std::unordered_set.
// Goal: at most 5 times the baseline, under 1 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>

#include <unistd.h>

#include "LargeBoard.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// Builds a complete new tree on each call, so the benchmark can put the same starting state on the
// panel before every timed commit. With 2,000 pairs over 8 families, n runs from 0 to 249 and a
// family holds SUB0 to SUB249 besides ALL.
std::shared_ptr<colAlgSliceFamilies> storedFamilies() {
    auto families = std::make_shared<colAlgSliceFamilies>();
    for (const std::string& f : LargeBoard::spreadFamilies()) {
        auto subtypes = std::make_shared<colAlgSliceSubtypes>();
        // Makes new name and slice collections at each call, so no two subtypes share a slice
        // object and a change to one cannot show up in another.
        const auto slices = [] {
            auto names = std::make_shared<colAlgSliceAlgNames>();
            names->Add("LOCATOR", "LOCATOR", "LOCATOR", "LOCATOR");
            auto s = std::make_shared<colAlgSliceSlices>();
            s->Add("Top+0", "SLICE1", names, "SLICE1");
            return s;
        };
        subtypes->Add("ALL", "ALL", 1, false, false, slices(), "ALL");
        for (int n = 0; n < LargeBoard::spreadPairCount / LargeBoard::spreadFamilyCount; ++n) {
            const std::string name = "SUB" + std::to_string(n);
            subtypes->Add(name, name, 1, false, false, slices(), name);
        }
        // The upper-cased name serves as both name and key, the same folding the baseline applies
        // to its pairs.
        const std::string key = compat::upperCase(f);
        families->Add(key, key, 5, subtypes, key);
    }
    return families;
}

// Owns what the step needs outside the model: scripted services, viewer, a directory tree with
// both input files, and the form. The constructor installs services, files and project before it
// creates the form.
struct Setting {
    Setting() {
        ui::setServices(&ui);
        viewer = std::make_shared<vxeditor::VxControl>();
        vxeditor::setInstance(viewer);
        // The process id in the name keeps two runs at the same time out of each other's files.
        root = fs::temp_directory_path() / ("algslice_bench_" + std::to_string(::getpid()));
        mdlMain::g_strVozRoot = (root / "voz").string();
        mdlMain::g_strRelRoot = (root / "rel").string();
        // The directories come first because an ofstream does not create missing ones.
        fs::create_directories(root / "voz");
        fs::create_directories(root / "rel/config/defaults");
        fs::create_directories(root / "rel/log");
        std::ofstream family(root / "voz/FAMALGNM.DAT", std::ios::binary);
        // Families are numbered on through the file while the algorithm number restarts at 1 in
        // each, so the second family gets 2 and its lines run from "@Locator 1 Y" to "@Voiding 5
        // Y".
        int number = 1;
        for (const std::string& f : LargeBoard::spreadFamilies()) {
            family << ".FAMILY: " << f << " " << number++ << " Y\r\n";
            int a = 1;
            for (const char* alg : {"Locator", "SPC", "Open", "Short", "Voiding"}) family << "@" << alg << " " << a++ << " Y\r\n";
        }
        std::ofstream defaults(root / "rel/config/defaults/algorithmSlice.defaults", std::ios::binary);
        for (const std::string& f : LargeBoard::spreadFamilies())
            defaults << ".SLICE_ORDER: " << f << " ALL (TOP+0)\r\n@" << f << " ALL " << f << "_Locator 1\r\n";
        // Both streams are still in scope when the form is created and used, so they are closed
        // here to get their buffered text onto disk.
        defaults.close();
        family.close();

        gProject = LargeBoard::makeLargeProject();
        LargeBoard::spreadSubtypes(*gProject);
        // The key "7" is what panel() looks up, and the current panel geometry number set next
        // must name the same panel.
        gProject->colPanels()->Add(7, 0, "PANEL", 1, 8, 1000, 500, "7");
        gProject->intCurrentPanelGeometryNumber = 7;
        form = std::make_unique<frmPanelOptAlgsliceEditor>();
    }
    // The form goes before the project it works on. The error_code overload of remove_all keeps a
    // failed deletion from throwing out of the destructor.
    ~Setting() {
        form.reset();
        gProject.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer;
    fs::path root;
    std::unique_ptr<frmPanelOptAlgsliceEditor> form;
};

// Built on the first call and kept until exit, so both benchmarks run on one project and neither
// pays for the set-up inside its loop.
Setting& setting() {
    static Setting s;
    return s;
}

// Valid only once setting() has run, since that creates gProject and adds the panel.
clsPanel& panel() { return *gProject->colPanels()->Item("7"); }

void BM_SaveOutDefaults(benchmark::State& state) {
    Setting& s = setting();
    for (auto _ : state) {
        state.PauseTiming();
        // Replaces the tree left by the previous commit, with the clock stopped, so that every
        // iteration commits from the same stored state.
        panel().colAlgSliceFamilies(storedFamilies());
        state.ResumeTiming();
        s.form->saveOutDefaults();
        benchmark::DoNotOptimize(panel().colAlgSliceFamilies()->Count());
    }
    // Counted after the loop, so the figures describe what the last commit left on the panel.
    int64_t subtypes = 0;
    for (const auto& f : *panel().colAlgSliceFamilies()) subtypes += f->colAlgSliceSubtypes()->Count();
    state.counters["families"] = panel().colAlgSliceFamilies()->Count();
    state.counters["subtypes"] = static_cast<double>(subtypes);
}
BENCHMARK(BM_SaveOutDefaults)->Unit(benchmark::kMillisecond);

void BM_BaselineUpperCasePairSet(benchmark::State& state) {
    // Called only for its effect: with a filter this benchmark can run alone, and gProject would
    // otherwise be null.
    setting();
    const auto board = gProject->colBoards()->Item("1");
    for (auto _ : state) {
        std::unordered_set<std::string> pairs;
        // The bar keeps pairs distinct that would run together without it: "AB" with "C" gives
        // "AB|C", "A" with "BC" gives "A|BC". Repeated pairs collapse in the set.
        for (const auto& component : *board->colComponents())
            for (const auto& pin : *component->colSubtypePins())
                pairs.insert(compat::upperCase(pin->strFamily) + "|" + compat::upperCase(pin->strSubtype));
        // The family name comes from the outer loop, and the zone supplies the subtype.
        for (const auto& family : *board->colInspectionFamilies())
            for (const auto& package : *family->colInspectionPackages())
                for (const auto& zone : *package->colInspectionZones())
                    pairs.insert(compat::upperCase(family->strName) + "|" + compat::upperCase(zone->strSubtype));
        benchmark::DoNotOptimize(pairs.size());
    }
}
BENCHMARK(BM_BaselineUpperCasePairSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
