#include "DemoSteps.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "shell/main/AlgSliceEditorCommands.h"
#include "shell/main/ShellForms.h"
#include "shell/main/StepForm.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr const char* kSource = "demo:DemoSteps";

std::string& failureText() {
    static std::string text;
    return text;
}

[[noreturn]] void fail(const std::string& text) { throw compat::Error(5, kSource, text); }

// The words of each data line: "#" starts a comment, carriage returns and blank lines are dropped.
template <class Fn>
void forEachDataLine(const fs::path& file, Fn&& fn) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file.string() + ": the file cannot be read");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        if (fields.empty()) continue;
        fn(fields, [&](const std::string& what) -> void {
            fail(file.string() + ": line " + std::to_string(number) + ": " + what);
        });
    }
}

double number(const std::string& text) {
    double v = 0;
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v)) return NAN;
    return v;
}

clsProject& project() {
    if (!gProject) fail("no project is open");
    return *gProject;
}

clsBoard& currentBoard() {
    clsProject& p = project();
    if (!p.colBoards() || !p.colBoards()->Exists(p.strCurrentBoard)) fail("the project has no current board");
    return *p.colBoards()->Item(p.strCurrentBoard);
}

// A docked step form whose Finish runs `apply` and reports the step finished.
class StandInStep : public StepForm {
public:
    StandInStep(std::string name, std::string command, std::function<void()> apply)
        : StepForm(name, "frmProjSummary" + name.substr(3)), command_(std::move(command)), apply_(std::move(apply)) {
        cmdFinish.click.on([this] { actionFinishStep(); });
        arrange({}, ui::layout::column({ui::layout::item(cmdFinish)}));
    }

    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};

    ui::Control* focusButton() override { return &cmdFinish; }

    bool actionFinishStep() override {
        try {
            apply_();
        } catch (const std::exception& e) {
            failureText() = name() + ": " + e.what();
            return false;
        }
        if (g_clsPlexora) g_clsPlexora->blnSave = true;
        closeStep();
        mdlProcessControlPanel::setProcessState(command_, mdlProcessControlPanel::kPhaseFinished);
        return true;
    }

private:
    std::string command_;
    std::function<void()> apply_;
};

// ---- the steps' results

// The slice editor's defaults: every ORB2 subtype of the slice table's family gets its slices.
class StandInSliceEditor : public ui::Form, public AlgSliceEditorCommands {
public:
    explicit StandInSliceEditor(fs::path file) : Form("frmPanelOptAlgsliceEditor"), file_(std::move(file)) {
        arrange({}, ui::layout::column({}));
    }

    void saveOutDefaults() override {
        try {
            apply();
        } catch (const std::exception& e) {
            failureText() = name() + ": " + e.what();
        }
    }

private:
    static std::shared_ptr<colAlgSliceSlices> slicesOf(const SliceTable& t) {
        auto slices = std::make_shared<colAlgSliceSlices>();
        for (std::size_t i = 0; i < t.heights.size(); ++i) {
            auto names = std::make_shared<colAlgSliceAlgNames>();
            for (const auto& [algorithm, on] : t.algorithms)
                for (int k : on)
                    if (k == static_cast<int>(i)) names->Add(algorithm, algorithm, "1", algorithm);
            // The pad slice is the one at the pad's top: "Top+0".
            const std::string height = static_cast<int>(i) == t.padSlice && t.heights[i] == "Top" ? "Top+0" : t.heights[i];
            const std::string keyword = "SLICE" + std::to_string(i + 1);
            slices->Add(height, keyword, names, keyword);
        }
        return slices;
    }

    void apply() {
        clsProject& p = project();
        const auto panel = p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
        for (const SliceTable& t : readSliceTable(file_)) {
            // The subtypes the boards use in that family.
            std::vector<std::string> used;
            for (const auto& board : *p.colBoards())
                for (const auto& c : *board->colComponents())
                    for (const auto& pin : *c->colSubtypePins())
                        if (compat::upperCase(pin->strFamily) == compat::upperCase(t.family) &&
                            std::find(used.begin(), used.end(), pin->strSubtype) == used.end())
                            used.push_back(pin->strSubtype);
            if (t.subtype != "ALL") used = {t.subtype};
            auto subtypes = std::make_shared<colAlgSliceSubtypes>();
            subtypes->Add("ALL", "ALL", t.padSlice + 1, false, false, slicesOf(t), "ALL");
            for (const std::string& s : used) subtypes->Add(s, s, t.padSlice + 1, false, false, slicesOf(t), s);
            auto& families = *panel->colAlgSliceFamilies();
            if (families.Exists(t.family)) families.Remove(t.family);
            families.Add(t.family, t.family, 5, subtypes, t.family);
        }
    }

    fs::path file_;
};

}  // namespace

std::vector<SliceTable> readSliceTable(const fs::path& file) {
    std::vector<SliceTable> tables;
    forEachDataLine(file, [&](const std::vector<std::string>& f, auto&& bad) {
        if (f[0] == ".SLICE_ORDER:") {
            if (f.size() < 4) bad("expected family, subtype and at least one slice");
            SliceTable t;
            t.family = f[1];
            t.subtype = f[2];
            for (std::size_t i = 3; i < f.size(); ++i) {
                std::string h = f[i];
                if (h.size() > 2 && h.front() == '(' && h.back() == ')') {
                    if (t.padSlice >= 0) bad("a second pad slice");
                    t.padSlice = static_cast<int>(i - 3);
                    h = h.substr(1, h.size() - 2);
                }
                t.heights.push_back(h);
            }
            if (t.padSlice < 0) bad("no pad slice in parentheses");
            tables.push_back(std::move(t));
            return;
        }
        if (f[0].size() < 2 || f[0][0] != '@') bad("expected \".SLICE_ORDER:\" or an \"@\" record");
        if (f.size() < 4) bad("expected family, subtype, algorithm and slices");
        SliceTable* t = nullptr;
        for (SliceTable& s : tables)
            if (s.family == f[0].substr(1) && s.subtype == f[1]) t = &s;
        if (!t) bad("no slice order for " + f[0].substr(1) + " " + f[1]);
        const std::string prefix = t->family + "_";
        if (f[2].rfind(prefix, 0) != 0 || f[2].size() == prefix.size()) bad("algorithm: \"" + f[2] + "\" is not of " + t->family);
        std::vector<int> on;
        for (std::size_t i = 3; i < f.size(); ++i) {
            const double k = number(f[i]);
            if (!(k >= 0 && k < static_cast<double>(t->heights.size())) || k != std::floor(k))
                bad("slice: \"" + f[i] + "\" is beyond the slice order");
            on.push_back(static_cast<int>(k));
        }
        t->algorithms.emplace_back(compat::upperCase(f[2].substr(prefix.size())), std::move(on));
    });
    if (tables.empty()) fail(file.string() + ": no slice order");
    return tables;
}

const std::vector<std::string>& standInFormNames() {
    static const std::vector<std::string> names = {
        "frmPanelOptAlgsliceEditor"};
    return names;
}

std::vector<std::string> registerStepStandIns(const DemoSample& sample) {
    using Apply = std::function<void()>;
    const std::vector<std::pair<std::string, Apply>> steps = {};
    std::vector<std::string> registered;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& name = standInFormNames()[i];
        if (ShellForms::isRegistered(name)) continue;
        ShellForms::registerForm(name, [name, command = steps[i].first, apply = steps[i].second] {
            return std::make_unique<StandInStep>(name, command, apply);
        });
        registered.push_back(name);
    }
    const std::string& editor = standInFormNames().back();
    if (!ShellForms::isRegistered(editor)) {
        ShellForms::registerForm(editor, [file = sample.slices] { return std::make_unique<StandInSliceEditor>(file); });
        registered.push_back(editor);
    }
    return registered;
}

const std::string& lastStandInFailure() { return failureText(); }

}  // namespace demo
