// Every wait a user meets on the large imported board (LargeImportedBoard) of
// 500, 5,000 and 20,000 components, timed as the user meets it under the
// scripted user interface, medians of the rounds:
// - <step>_open_s: a step button of the control panel (or a process button of
//   an option menu) until its form is loaded; <step>_cancel_s: its Cancel (or
//   Exit) until the control panel (or the menu) is back; <step>_finish_s: its
//   Finish, where the step offers it as it stands, until the control panel is back;
// - open_s, save_s, import_s, export_s (the NDF export, with exported_pins
//   beside it: the pin records its pins.ndf files hold) and
//   export_compile_s (the Export && Compile step's Run Export: export and
//   NDF compiler; compile_s is the difference);
// - assign_packages_cancel_changed_s: Assign Packages' Cancel after every
//   package was changed.
// BM_Ratios gives each wait's <name>_20k_over_5k (linear is 4; goal at most 5).
// An export that leaves out a pin of the board, or a Run Export that does not
// export and compile, ends the run with exit status 1.
// Every box is answered with its first button (Ok, Yes). With
// --benchmark_min_time below 0.1 (the short run) only the 500 board is run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteState.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "app/ShellForms.h"
#include "shell/main/StepForm.h"
#include "shell/main/StepNdfFeedback.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include "ui/Button.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool shortRun = false;
// Set when the export or the compile did not take the whole board.
bool incomplete = false;

// Each box answered with its first button, each failure of the script kept.
class AnsweringUi : public ui::ScriptedUi {
public:
    AnsweringUi() {
        setFailureHandler([this](const std::string& f) { failures.push_back(f); });
    }
    std::vector<std::string> failures;

protected:
    ui::MsgResult doMessageBox(const ui::MessageBoxRequest& r) override {
        if (pendingAnswers().empty()) answerMessage(first(r.buttons));
        return ScriptedUi::doMessageBox(r);
    }

private:
    static ui::MsgResult first(ui::MsgButtons b) {
        switch (b) {
            case ui::MsgButtons::YesNo:
            case ui::MsgButtons::YesNoCancel:
                return ui::MsgResult::Yes;
            default:
                return ui::MsgResult::Ok;
        }
    }
};

void registerSteps() {
    static const bool done = [] {
        steps::registerAll();
        return true;
    }();
    (void)done;
}

// The figures of each board: wait name -> seconds (median).
std::map<int, std::map<std::string, double>>& figures() {
    static std::map<int, std::map<std::string, double>> f;
    return f;
}

// A step button of the control panel and the form it opens.
struct Step {
    const char* wait;
    ui::Button frmPlexoraControlPanel::*button;
    const char* form;
};

const Step kSteps[] = {
    {"set_project_options", &frmPlexoraControlPanel::cmdSetProjectOptions, frmStepSetProjectOptions::kName},
    {"define_panel", &frmPlexoraControlPanel::cmdPanelization, frmStepPanelization::kName},
    {"assign_packages", &frmPlexoraControlPanel::cmdAssignPackages, frmStepAssignPackages::kName},
    {"subtype_components", &frmPlexoraControlPanel::cmdSubtypeComponents, frmStepSubtypeComponents::kName},
    {"select_alignment_points", &frmPlexoraControlPanel::cmdSelectAlignmentPoints,
     frmStepSelectAlignmentPoints::kName},
    {"setup_surface_map_points", &frmPlexoraControlPanel::cmdSelectSurfaceMapPoints,
     frmStepSelectSurfaceMapPoints::kName},
    {"board_options", &frmPlexoraControlPanel::cmdBoardOptionalProcesses, "frmBoardOptControl"},
    {"panel_options", &frmPlexoraControlPanel::cmdPanelLevelOptionalProcesses, "frmPanelOptControl"},
    {"export_compile_data", &frmPlexoraControlPanel::cmdExportCompileData, frmStepExportCompileData::kName},
    {"update_package_library", &frmPlexoraControlPanel::cmdUpdatePackageLibrary,
     frmStepUpdatePackageLibrary::kName},
};

// A wait name from a button caption: "Set FOV's" -> "set_fovs".
std::string waitName(const std::string& caption) {
    std::string out;
    for (char c : caption) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '_' && c != '\'')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

ui::Button* button(ui::Form& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (auto* b = dynamic_cast<ui::Button*>(f.findControl(n)); b && b->enabled() && b->visible()) return b;
    return nullptr;
}

class Run {
public:
    explicit Run(int rows) : rows_(rows) {
        registerSteps();
        auto answering = std::make_unique<AnsweringUi>();
        ui_ = answering.get();
        world_ = std::make_unique<LargeImportedBoard::World>(rows, std::move(answering));
        for (const auto& c : *gProject->colBoards()->Item(gProject->strCurrentBoard)->colComponents())
            expectedPins_ += c->colSubtypePins()->Count();
        enableAll();
    }

    // The program ended: its forms and settings go with the tree, for the next board's start.
    ~Run() {
        ShellForms::dropAll();
        world_.reset();
        g_clsPlexora.reset();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int rounds() const { return shortRun ? 1 : 3; }

    void record(const std::string& name, std::vector<double> v) {
        if (!v.empty()) figures_[name] = median(std::move(v));
    }

    // Every button of the control panel enabled, as each step's state allows it after the steps before.
    static void enableAll() {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        for (const Step& s : kSteps) (cp.*(s.button)).setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    }

    // Clicks a control-panel step button; the time until its form is loaded, or < 0.
    double openStep(const Step& s) {
        enableAll();
        ui_->clearRecords();
        const auto t = Clock::now();
        (frmPlexoraControlPanel::instance().*(s.button)).user().click();
        const double d = secondsSince(t);
        ui::Form* f = ShellForms::loaded(s.form);
        return f && f->visible() ? d : -1;
    }

    // Clicks the first of `names` on the form that is shown; the time until `back` is the form shown again.
    double leave(const char* form, std::initializer_list<const char*> names, const std::string& back) {
        ui::Form* f = ShellForms::loaded(form);
        ui::Button* b = f ? button(*f, names) : nullptr;
        if (!b) return -1;
        const auto t = Clock::now();
        b->user().click();
        const double d = secondsSince(t);
        ui::Form* shown = ShellForms::loaded(back);
        const bool gone = !ShellForms::loaded(form) || !ShellForms::loaded(form)->visible();
        return gone && shown && shown->visible() ? d : -1;
    }

    void openAndCancel(const Step& s) {
        std::vector<double> open, cancel;
        for (int k = 0; k < rounds(); ++k) {
            const double o = openStep(s);
            if (o < 0) return note(std::string(s.wait) + ": the step did not open");
            open.push_back(o);
            const double c = leave(s.form, {"cmdCancel", "cmdExit", "cmdFinish"}, frmPlexoraControlPanel::kName);
            if (c < 0) return note(std::string(s.wait) + ": Cancel did not bring the control panel back");
            cancel.push_back(c);
        }
        record(std::string(s.wait) + "_open", open);
        record(std::string(s.wait) + "_cancel", cancel);
    }

    // The processes of an option menu: each opened from it and cancelled back to it.
    void menuProcesses(const Step& menu) {
        if (openStep(menu) < 0) return note(std::string(menu.wait) + ": the menu did not open");
        auto* m = dynamic_cast<OptionMenuForm*>(ShellForms::loaded(menu.form));
        for (const OptionMenuForm::Entry& e : m->entries()) {
            if (!e.button->visible()) continue;
            const std::string wait = waitName(e.button->caption());
            std::vector<double> open, cancel;
            for (int k = 0; k < rounds(); ++k) {
                e.button->setEnabled(true);
                ui_->clearRecords();
                auto t = Clock::now();
                e.button->user().click();
                const double o = secondsSince(t);
                ui::Form* f = ShellForms::loaded(e.processName);
                if (!f || !f->visible()) {
                    note(wait + ": the process did not open");
                    break;
                }
                open.push_back(o);
                const double c = leave(e.processName.c_str(), {"cmdCancel", "cmdExit"}, menu.form);
                if (c < 0) {
                    note(wait + ": Cancel did not bring the menu back");
                    break;
                }
                cancel.push_back(c);
            }
            record(wait + "_open", open);
            record(wait + "_cancel", cancel);
        }
        leave(menu.form, {"cmdExit"}, frmPlexoraControlPanel::kName);
    }

    void finish(const Step& s) {
        if (openStep(s) < 0) return note(std::string(s.wait) + ": the step did not open for Finish");
        const double d = leave(s.form, {"cmdFinish"}, frmPlexoraControlPanel::kName);
        if (d < 0) {
            note(std::string(s.wait) + ": Finish is not offered as the step stands");
            leave(s.form, {"cmdCancel", "cmdExit"}, frmPlexoraControlPanel::kName);
            return;
        }
        record(std::string(s.wait) + "_finish", {d});
    }

    // Assign Packages' Cancel after a change to every package (a pin moved).
    void cancelAfterChanges() {
        const Step& s = kSteps[2];
        if (openStep(s) < 0) return;
        for (const auto& pkg : *gProject->colPackages())
            for (const auto& pin : *pkg->colPins()) {
                pin->dblXLocation += 1;
                break;
            }
        record("assign_packages_cancel_changed",
               {leave(s.form, {"cmdCancel"}, frmPlexoraControlPanel::kName)});
    }

    void projectWaits() {
        clsProject& p = *gProject;
        const fs::path folder = world_->root / "PANELS" / p.strName;
        std::vector<double> save, open;
        for (int k = 0; k < rounds(); ++k) {
            ui_->clearRecords();
            auto t = Clock::now();
            if (!mdlSaveLoad::saveProject()) return fail("the save failed" + boxes());
            save.push_back(secondsSince(t));
            t = Clock::now();
            if (!mdlSaveLoad::OpenTracewiseProject(folder.string())) return fail("the open failed" + boxes());
            open.push_back(secondsSince(t));
            // The whole project comes back: no entry of the saved file is left out.
            for (const auto& m : ui_->messages())
                if (m.text.find("could not be read") != std::string::npos) return fail("the open left entries out" + boxes());
        }
        record("save", save);
        record("open", open);
    }

    void exportAndCompile() {
        // The NDF compiler of this build tree, where the step runs it.
        std::error_code ec;
        const fs::path compiler =
            fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "master/boardcomp";
        const fs::path master = fs::path(mdlMain::g_strRelRoot) / "master";
        fs::create_directories(master, ec);
        if (fs::exists(compiler))
            fs::copy_file(compiler, master / "boardcomp", fs::copy_options::overwrite_existing, ec);
        std::ofstream(fs::path(mdlMain::g_strSettingsDir) / "k7r.chk", std::ios::binary)
            << NdfLargeProject::kIdentifierRules;
        // A panel program holds locations up to 32,767 mils: the board's second
        // placement (30,000 mils over) is taken off the panel for the export.
        clsPanel& panel = *gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber));
        auto one = std::make_shared<colBoardInstances>();
        const auto& b1 = *panel.colBoardInstances()->begin();
        one->Add(b1->strReferenceName, b1->lngBoardId, b1->intGeometrynumber, b1->sglX, b1->sglY, b1->sglRotation,
                 b1->intMirror, b1->strReferenceName);
        panel.colBoardInstances(one);
        panel.dblXExtent = LargeImportedBoard::instanceX;
        world_->vx->deleteEntity(world_->panelGeometry, world_->b2);
        std::vector<double> ndf, both;
        int64_t pins = 0;
        for (int k = 0; k < rounds(); ++k) {
            auto t = Clock::now();
            std::string folder = mdlMain::g_strNdfRoot;
            StepNdfFeedback feedback;
            mdlNDFWrite::exportState().feedback = &feedback;
            ui_->clearRecords();
            const bool written = mdlNDFWrite::exportNdfs(folder, false);
            mdlNDFWrite::exportState().feedback = nullptr;
            if (!written) return fail("the NDF export failed" + boxes());
            ndf.push_back(secondsSince(t));
            pins = exportedPins(folder);
            const Step& s = kSteps[8];
            if (openStep(s) < 0) return fail("the Export && Compile step did not open");
            auto* step = dynamic_cast<frmStepExportCompileData*>(ShellForms::loaded(s.form));
            ui_->clearRecords();
            t = Clock::now();
            step->cmdRun.user().click();
            both.push_back(secondsSince(t));
            const std::string shown = boxes();
            leave(s.form, {"cmdFinish"}, frmPlexoraControlPanel::kName);
            if (gProject->intStateExportCompileData != 3) return fail("Run Export did not export and compile" + shown);
        }
        record("export", ndf);
        record("export_compile", both);
        figures_["exported_pins"] = static_cast<double>(pins);
        if (pins != expectedPins_)
            fail("the export wrote " + std::to_string(pins) + " pins of the board's " + std::to_string(expectedPins_));
        if (figures_.count("export") && figures_.count("export_compile"))
            figures_["compile"] = figures_["export_compile"] - figures_["export"];
        if (!fs::exists(master / "boardcomp")) note("no boardcomp beside the bench: the compile failed");
    }

    // The pin records of every pins.ndf below the panel folder, placeholders aside.
    static int64_t exportedPins(const fs::path& panelFolder) {
        int64_t n = 0;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(panelFolder, ec)) {
            std::string name = e.path().filename().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name != "pins.ndf" || e.path().parent_path().filename() == "BACKUP") continue;
            std::ifstream in(e.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);)
                if (line.rfind('@', 0) == 0 && line.rfind("@CORVANE_FAKE_FIDUCIAL", 0) != 0) ++n;
        }
        return n;
    }

    void import() {
        std::vector<double> import;
        for (int k = 0; k < rounds(); ++k) {
            ui_->clearRecords();
            g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
            mdiPlexora::instance().CommonDialog.fileName = (world_->root / "large.VX").string();
            const auto t = Clock::now();
            if (!mdlSaveLoad::loadNewProject("LARGE" + std::to_string(k), "Tavrin Works VIRDEX (.VX)"))
                return note("the import failed");
            import.push_back(secondsSince(t));
            if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().hide();
        }
        record("import", import);
    }

    void all() {
        for (const Step& s : kSteps) openAndCancel(s);
        menuProcesses(kSteps[6]);
        menuProcesses(kSteps[7]);
        cancelAfterChanges();
        for (const Step& s : kSteps) finish(s);
        projectWaits();
        exportAndCompile();
        import();
    }

    void note(const std::string& text) { notes_.push_back(text); }
    // A wait that was not of the whole board: the run ends with exit status 1.
    void fail(const std::string& text) {
        note(text);
        incomplete = true;
    }
    // The boxes shown since the last clearRecords.
    std::string boxes() const {
        std::string text;
        for (const auto& m : ui_->messages()) text += "\n  box: " + m.text;
        return text;
    }
    const std::vector<std::string>& notes() const { return notes_; }
    const std::map<std::string, double>& results() const { return figures_; }

private:
    int rows_;
    int64_t expectedPins_ = 0;  // the subtype pins of the board, each exported once
    AnsweringUi* ui_ = nullptr;
    std::unique_ptr<LargeImportedBoard::World> world_;
    std::map<std::string, double> figures_;
    std::vector<std::string> notes_;
};

void BM_StepWaits(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Run run(rows);
            state.ResumeTiming();
            run.all();
            state.PauseTiming();
            figures()[rows] = run.results();
            for (const std::string& n : run.notes()) std::fprintf(stderr, "step_waits %d: %s\n", rows * 100, n.c_str());
        }
        state.ResumeTiming();
    }
    state.counters["components"] = rows * 100;
    for (const auto& [name, s] : figures()[rows]) state.counters[name == "exported_pins" ? name : name + "_s"] = s;
}

void BM_Ratios(benchmark::State& state) {
    for (auto _ : state) {
    }
    const auto& f = figures();
    if (!f.count(50) || !f.count(200)) {
        state.SkipWithError("the 5,000 and 20,000 boards were not run");
        return;
    }
    for (const auto& [name, large] : f.at(200)) {
        const auto small = f.at(50).find(name);
        if (small != f.at(50).end() && small->second > 0) state.counters[name + "_20k_over_5k"] = large / small->second;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string flag = "--benchmark_min_time=";
        if (a.rfind(flag, 0) == 0 && std::atof(a.c_str() + flag.size()) < 0.1) shortRun = true;
    }
    auto* waits = benchmark::RegisterBenchmark("BM_StepWaits", BM_StepWaits);
    waits->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);
    if (!shortRun) {
        waits->Arg(50)->Arg(200);
        benchmark::RegisterBenchmark("BM_Ratios", BM_Ratios)->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return incomplete ? 1 : 0;
}
