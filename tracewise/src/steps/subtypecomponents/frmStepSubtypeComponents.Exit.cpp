// The ways out of the step (Finish, Close, Cancel) and the store of the hidden
// tree into the current board.
#include <functional>
#include <string>
#include <unordered_set>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/colThreshTuned.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "projectfile/colCancelComponentAttributes.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

namespace {

// Ends the step by storing its result or by taking it back. Finish and Close go through
// OnCloseOrFinish, where addPinsToDataStructure walks the hidden tree and writes subtypes,
// families and test status into the current board; handBack then closes the step and finalEvents
// unloads the progress bar. Cancel restores the snapshots instead and then closes. Each handler is
// cut into blocks that are passed in order to reportStep under the handler's own error title, and
// the blocks share one progress bar whose maximum is set to match their increments.
constexpr const char* kCrLf = "\r\n";
constexpr const char* kSaving = "Saving subtype information...";

clsProject& project() { return objectRef(gProject, "gProject"); }
clsBoard& currentBoard() {
    const clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

ui::Progress& bar() { return frmPlexoraProgressBar::instance().ProgressBar; }
// Increments add up on the bar, so a new call here needs the same amount added to the maximum
// given to showProgress.
void addProgress(float v) { bar().setValue(bar().value() + v); }

void message(const std::string& line1, const std::string& line2 = {}) {
    frmPlexoraProgressBar::instance().lblMessage.setCaption(line2.empty() ? line1 : line1 + kCrLf + line2);
}

// Shown modeless so that the caller goes on working, with events pumped once to let the window
// paint. The bar starts at 1, and that unit counts towards the maximum.
void showProgress(const std::string& text, float max) {
    frmPlexoraProgressBar& p = frmPlexoraProgressBar::instance();
    p.show(ui::Modeless, &mdiPlexora::instance());
    p.lblMessage.setVisible(true);
    p.lblMessage.setEnabled(true);
    p.lblMessage.setCaption(text);
    p.setCaption("Subtype Components");
    p.ProgressBar.setMin(0);
    p.ProgressBar.setMax(max);
    p.ProgressBar.setValue(1);
    ui::pumpEvents();
}

bool untestedText(const std::string& text) { return K::isUntestedMark(text); }

}  // namespace

// Finishes the step for a caller other than the button. It returns false when the form is not
// loaded or when form or button is disabled; cmdFinish_Click disables the form, so a second call
// during a running Finish is turned away.
bool frmStepSubtypeComponents::actionFinishStep() {
    if (!isLoaded() || !enabled() || !cmdFinish.enabled()) return false;
    return cmdFinish_Click();
}

// The argument is a quarter of the hidden node count, the share of the bar set aside for closing
// the step.
void frmStepSubtypeComponents::handBack(float quarter) {
    // Pane 0 and pane 2 back to the control panel; this form and its side panel unloaded.
    addProgress(quarter);
    closeStep();
    ui::pumpEvents();
    vxeditor::instance().clearInsertColours();
}

void frmStepSubtypeComponents::finalEvents() {
    // The last three units of the bar.
    addProgress(1);
    addProgress(2);
    message(kSaving, "Final events...");
    ui::pumpEvents();
    ShellForms::unload(frmPlexoraProgressBar::kName);
}

bool frmStepSubtypeComponents::cmdFinish_Click() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:cmdFinish_Click", fn);
    };
    // Kept outside the steps because the bar's maximum and handBack's share must come from the
    // same count.
    float n = 0;
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        stepLog(std::string("Start Subtype Finish") + kCrLf, false, false);
        setEnabled(false);
    });
    step([&] {
        n = static_cast<float>(SSTree2.nodes().count());
        // The increments reach this maximum exactly. With 400 hidden nodes: 1 at the start, 400
        // from the walk, 1 in OnCloseOrFinish, 100 in handBack and 3 in finalEvents make 505,
        // which is 400 + 100 + 5.
        showProgress(kSaving, n + n / 4 + 5);
    });
    step([&] { OnCloseOrFinish(); });
    // By this point the board holds the subtypes and test status from the tree. Close leaves out
    // this call and the next one.
    step([&] { determineInterProcessDependencies(); });
    step([&] { mdlBoardProcesses::updateSubtypeStructure(); });
    step([&] { handBack(n / 4); });
    step([&] { finalEvents(); });
    step([&] {
        // Finish marks two commands as finished; Close sets the closed phase for the first of them
        // alone.
        mdlProcessControlPanel::setProcessState("cmdSubtypeComponents", mdlProcessControlPanel::kPhaseFinished);
        mdlProcessControlPanel::setProcessState("cmdSetComponentTestStatus", mdlProcessControlPanel::kPhaseFinished);
    });
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Default);
        stepLog(std::string("End Subtype Finish") + kCrLf + kCrLf, false, false);
    });
    return true;
}

// Stores the same data as Finish, but does without the dependency and structure updates and
// records the step as closed, not finished.
void frmStepSubtypeComponents::cmdClose_Click() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:cmdClose_Click", fn);
    };
    float n = 0;
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        setEnabled(false);
        n = static_cast<float>(SSTree2.nodes().count());
    });
    step([&] { showProgress("Saving subtype information for closing...", n + n / 4 + 5); });
    step([&] { OnCloseOrFinish(); });
    step([&] { handBack(n / 4); });
    step([&] { finalEvents(); });
    step([&] { mdlProcessControlPanel::setProcessState("cmdSubtypeComponents", mdlProcessControlPanel::kPhaseClosed); });
    step([&] { ui::services().setMousePointer(ui::MousePointer::Default); });
}

void frmStepSubtypeComponents::OnCloseOrFinish() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:OnCloseOrFinish", fn);
    };
    // Read once, so that the flag set before the store and the one set after it agree.
    const bool bySide = chkSubtypeBySurface.value() == 1;
    step([&] { currentBoard().blnSubtypeBySurface = bySide; });
    step([&] { addPinsToDataStructure(); });
    step([&] { currentBoard().blnCompletedSubtypeBySide = bySide; });
    step([&] {
        addProgress(1);
        message(kSaving, "Finalize data and update views...");
        ui::pumpEvents();
    });
    // Set after the store, for Finish and Close alike; Cancel does not touch it.
    step([&] { objectRef(g_clsPlexora, "g_clsPlexora").blnSave = true; });
}

void frmStepSubtypeComponents::cmdCancel_Click() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:cmdCancel_Click", fn);
    };
    // Declining leaves the form open and the data as it is, since nothing has been changed yet.
    if (!mdlMain::confirmLoseChanges()) return;
    step([&] {
        stepLog("Start Subtype Cancel" + std::string(kCrLf), false, false);
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        setEnabled(false);
    });
    // Five units: 1 at the start, 2 before closeStep, 1 after it and 1 after the control panel is
    // refreshed.
    step([&] { showProgress("Reverting data to previous values...", 5); });
    step([&] { timing("Begin CancelComponentAttributes New", false); });
    step([&] { mdlSaveLoad::restoreComponentAttributes(objectRef(colAttributeSnapshot, "colCancelAttributes")); });
    // The subtype maps and tuned thresholds the step's subtypes entered go back too.
    step([&] {
        // The project receives a copy, so the snapshot itself is not handed over. Without a
        // snapshot the project's tuned thresholds stay as they are.
        if (colThresholdsTunedSnapshot) project().colThresholdsTuned(colThresholdsTunedSnapshot->CopySelf());
    });
    step([&] { timing("End CancelComponentAttributes New", false); });
    step([&] {
        addProgress(1);
        addProgress(1);
        closeStep();
        ui::pumpEvents();
        addProgress(1);
    });
    step([&] {
        vxeditor::instance().clearInsertColours();
        mdlProcessControlPanel::refreshControlPanel();
        addProgress(1);
    });
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Default);
        ShellForms::unload(frmPlexoraProgressBar::kName);
        stepLog("End Subtype Cancel" + std::string(kCrLf) + kCrLf, false, false);
    });
}

// ---- the store

void frmStepSubtypeComponents::addPinsToDataStructure() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:addPinsToDataStructure", fn);
    };
    clsBoard* board = nullptr;
    step([&] {
        // The walk below appends to this list, so pairs from an earlier store have to go first.
        dictNoTestNoLoadPins.clear();
        message(kSaving, "Storing subtypes...");
        ui::pumpEvents();
        board = &currentBoard();
    });
    // Still null if the first step ended before it reached the board; there is nothing to store
    // into then.
    if (!board) return;
    ui::Tree::Nodes& hidden = SSTree2.nodes();
    ui::Tree::Nodes& visible = SSTree1.nodes();
    const auto component = [&](const std::string& designator) -> clsComponent& {
        return objectRef(objectRef(board->colComponents(), "colComponents").Item(designator), "clsComponent");
    };
    // The hidden nodes are made without an image, so whether a component-level node is a zone is
    // read from the visible node with the same key.
    const auto visibleIsZone = [&](const NodePtr& n) { return visible.item(n->key())->image() == "InspectionZone"; };
    // One component can have several nodes under the untested roots after pin moves; the set lets
    // each component and pin pair enter dictNoTestNoLoadPins once.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> untestedSeen;
    const int count = hidden.count();
    for (int i = 1; i <= count; ++i) {
        const NodePtr N = hidden.item(i);
        // A failure names the node's key; the walk goes on with the next node.
        try {
            // The inner lambda lets a return end the work for one node while the progress unit
            // after the catch is still added.
            [&] {
            const int L = N->level();
            const NodePtr R = N->root();
            const bool untestedRoot = untestedText(R->text());
            // Pins stand at level 4 under family, subtype and component, but at level 3 under an
            // untested root, which has no subtype level.
            if (L == 4 || (L == 3 && untestedRoot)) {
                // A tested pin stores the text of its subtype node. An untested pin stores its
                // whole key, which still carries the family and subtype it came from.
                const NodePtr parent = N->parent();
                const std::string S =
                    R->key() == K::kNoTest || R->key() == K::kNoLoad ? N->key() : parent->parent()->text();
                // For a zone leaf the value names the family, the parent's value the package and
                // the parent's text the zone. An unknown family ends the work for this node.
                if (N->tag() == "InspectionZone") {
                    const colInspectionFamilies& fams = objectRef(board->colInspectionFamilies(), "colInspectionFamilies");
                    if (!fams.Exists(N->value())) return;
                    const auto& pkgs = objectRef(fams.Item(N->value())->colInspectionPackages(), "colInspectionPackages");
                    const auto& zones = objectRef(objectRef(pkgs.Item(parent->value()), "clsInspectionPackage")
                                                      .colInspectionZones(),
                                                  "colInspectionZones");
                    objectRef(zones.Item(parent->text()), "clsInspectionZone").strSubtype = S;
                    return;
                }
                clsComponent& c = component(parent->text());
                const auto& pins = c.colSubtypePins();
                if (!pins || !pins->Exists(N->value())) return;
                clsSubtypePin& pin = objectRef(pins->Item(N->value()), "clsSubtypePin");
                pin.strSubtype = S;
                // For an untested pin this is the text of the untested root, not the family it
                // came from.
                pin.strFamily = R->text();
                // "|" never stands in a designator of the trees.
                if (untestedRoot && untestedSeen.insert(parent->text() + "|" + N->value()).second)
                    dictNoTestNoLoadPins.emplace_back(parent->text(), N->value());
            } else if (L == 3 && !untestedRoot) {
                if (visibleIsZone(N)) return;
                colAttributes& attrs = objectRef(component(N->text()).colAttributes(), "colAttributes");
                // A tested component without the attribute gets none, whereas the untested branch
                // below adds it.
                if (!attrs.Exists("k7r_test_status")) return;
                clsAttribute& a = objectRef(attrs.Item("k7r_test_status"), "clsAttribute");
                // "Sampled" in any letter case is kept; other values become "Tested".
                if (compat::upperCase(a.strValue()) != "SAMPLED") a.strValue("Tested");
            } else if (L == 2 && untestedRoot) {
                if (visibleIsZone(N)) return;
                colAttributes& attrs = objectRef(component(N->text()).colAttributes(), "colAttributes");
                if (attrs.Exists("k7r_test_status"))
                    objectRef(attrs.Item("k7r_test_status"), "clsAttribute").strValue(R->text());
                else
                    attrs.Add("k7r_test_status", R->text(), "k7r_test_status");
            }
            }();
        } catch (const std::exception& e) {
            logError("addPinsToDataStructure (" + N->key() + ")", e);
        }
        addProgress(1);
    }
}
