/*
 * Offers step forms whose Finish runs a given action in place of a real form's work, and registers
 * them under the names of the forms they replace. The name list and the step table are both empty
 * here, so registering adds no form and returns an empty list. An action's failure is kept as text
 * in one string shared by the forms and read through lastStandInFailure.
 */
#include "DemoSteps.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/clsPlexora.h"
#include "compat/Error.h"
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
#include "app/ShellForms.h"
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


// Holds the latest failure; a later step that succeeds doesn't clear it.
std::string& failureText() {
    static std::string text;
    return text;
}

// A docked step form whose Finish runs `apply` and reports the step finished.
class StandInStep : public StepForm {
public:
    // The second name swaps the first three characters for a longer prefix: "frmAbc" gives
    // "frmProjSummaryAbc". A name under three characters makes substr throw.
    StandInStep(std::string name, std::string command, std::function<void()> apply)
        : StepForm(name, "frmProjSummary" + name.substr(3)), command_(std::move(command)), apply_(std::move(apply)) {
        cmdFinish.click.on([this] { actionFinishStep(); });
        arrange({}, ui::layout::column({ui::layout::item(cmdFinish)}));
    }

    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};

    ui::Control* focusButton() override { return &cmdFinish; }

    // When the action throws, the form stays open, the process state is untouched and the result
    // is false.
    bool actionFinishStep() override {
        try {
            apply_();
        } catch (const std::exception& e) {
            failureText() = name() + ": " + e.what();
            return false;
        }
        if (g_clsPlexora) g_clsPlexora->blnSave = true;
        // command_ is read after this call, so the form object must outlive its own closing.
        closeStep();
        mdlProcessControlPanel::setProcessState(command_, mdlProcessControlPanel::kPhaseFinished);
        return true;
    }

private:
    std::string command_;
    std::function<void()> apply_;
};

}  // namespace

const std::vector<std::string>& standInFormNames() {
    static const std::vector<std::string> names = {};
    return names;
}

std::vector<std::string> registerStepStandIns() {
    using Apply = std::function<void()>;
    // Entry i belongs to name i of standInFormNames, so the two lists must grow together and in
    // the same order.
    const std::vector<std::pair<std::string, Apply>> steps = {};
    std::vector<std::string> registered;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& name = standInFormNames()[i];
        // A form registered earlier is kept, and its name is left out of the result.
        if (ShellForms::isRegistered(name)) continue;
        // The factory holds its own copies, because the step table is gone once this function
        // returns.
        ShellForms::registerForm(name, [name, command = steps[i].first, apply = steps[i].second] {
            return std::make_unique<StandInStep>(name, command, apply);
        });
        registered.push_back(name);
    }
    return registered;
}

const std::string& lastStandInFailure() { return failureText(); }

}  // namespace demo
