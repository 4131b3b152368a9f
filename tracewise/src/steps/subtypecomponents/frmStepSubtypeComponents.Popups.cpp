// The right-button pop-ups of the tree, the pin list and the CAD view, the
// loops they run, and the zoom to the selected components.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/FileUtilk7r.h"
#include "compat/Text.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/subtypecomponents/SubtypeStepGlobals.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/BusyGuard.h"
#include "ui/Colour.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

namespace {

constexpr int16_t kRightButton = 2;
constexpr const char* kRestore = "Restore to previous subtype";

ui::Toolbar& toolbar() { return mdiPlexora::instance().toolBar; }

// The loops' progress window, hidden or shown.
void progressWindow(const std::string& text, int max, bool visible) {
    frmPlexoraProgressBar& p = frmPlexoraProgressBar::instance();
    // The window is shown first even when visible is false and then hidden again. Captions and bar
    // are set either way, so the moving loop can show it later without preparing it again.
    p.show(ui::Modeless, &mdiPlexora::instance());
    if (!visible) p.hide();
    p.lblMessage.setVisible(true);
    p.lblMessage.setEnabled(true);
    p.lblMessage.setCaption(text);
    p.setCaption("Subtype Components");
    p.ProgressBar.setMin(0);
    p.ProgressBar.setMax(static_cast<float>(max));
    p.ProgressBar.setValue(0);
    ui::pumpEvents();
}

// Moves the bar on by one and wraps from the maximum to 0: with a maximum of 8, a value of 7
// becomes 8 and the next call gives 0. A loop that runs more rounds than the bar was set up for,
// as when a node is asked for twice, thus stays in range.
void advanceLoop() {
    ui::Progress& bar = frmPlexoraProgressBar::instance().ProgressBar;
    bar.setValue(bar.max() != bar.value() ? bar.value() + 1 : 0);
}

// Copies the keys in selection order; the selection counts from 1. Callers walk this copy because
// their work changes the selection, and they look a key up again before they use its node.
std::vector<std::string> keysOf(ui::Tree::SelectedNodes& sel) {
    std::vector<std::string> keys;
    for (int i = 1; i <= sel.count(); ++i) keys.push_back(sel.item(i)->key());
    return keys;
}

}  // namespace

// Turns the last tool id into the text of the pop-up entry it belongs to. An id that fits no entry
// comes back unchanged, so a caller may also get "ID_Subtype" or an empty string and has to handle
// both.
std::string frmStepSubtypeComponents::popupChoice() {
    const std::string& id = g_strLastToolId;
    for (size_t i = 0; i < arrPopupEntries.size(); ++i)
        if (id == popupToolId(i)) return arrPopupEntries[i];
    return id;
}

// Takes the entries' tools off the shared toolbar once a pop-up is done. The exists tests allow
// for entries without a tool. With an empty entry list "ID_Subtype" stays where it is, and
// arrPopupEntries itself is not cleared.
void frmStepSubtypeComponents::removePopupTools() {
    ui::Toolbar& bar = toolbar();
    for (size_t i = 0; i < arrPopupEntries.size(); ++i)
        if (bar.tools().exists(popupToolId(i))) bar.tools().remove(popupToolId(i));
    if (!arrPopupEntries.empty() && bar.tools().exists("ID_Subtype")) bar.tools().remove("ID_Subtype");
}

void frmStepSubtypeComponents::reselect(bool shielded) {
    // Each selected node once, by key, from a snapshot.
    const std::vector<std::string> keys = keysOf(SSTree1.selectedNodes());
    // SSTree1_NodeClick returns at once when it finds this flag up, so selecting nodes from code
    // does not start a full click. The flag is lowered again below, or the user's next real click
    // would be swallowed if no click event had used it up.
    if (shielded) blnSkipNodeClick = true;
    for (const std::string& k : keys)
        if (NodePtr n; getNodeByKey(SSTree1.nodes(), k, n)) n->setSelected(true);
    if (shielded) blnSkipNodeClick = false;
}

void frmStepSubtypeComponents::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    try {
        SSTree1_MouseDown(Button, Shift, X, Y);
    } catch (const std::exception& e) {
        logError("handleRightMouseUp", e);
    }
}

// Picks the pop-up by the node's depth. A component sits at level 3 under a subtype, but at level
// 2 directly under an untested root; any other level 2 node is a subtype. A level 1 node gets no
// pop-up. blnPopupOpen is up for the whole handling.
void frmStepSubtypeComponents::SSTree1_MouseDown(int16_t Button, int16_t Shift, float x, float y) {
    (void)Shift, (void)x, (void)y;
    if (Button != kRightButton) return;
    if (blnPopupOpen) {
        blnPopupOpen = false;  // a second right press during a pop-up is swallowed
        return;
    }
    if (SSTree1.selectedNodes().count() == 0) return;
    const NodePtr S = SSTree1.selectedItem();
    if (!S) return;
    blnPopupOpen = true;
    try {
        if (S->level() > 2 || (S->level() == 2 && K::isUntestedMark(S->root()->text())))
            showComponentPopup();
        else if (S->level() == 2)
            showSubtypePopup(S);
    } catch (const std::exception& e) {
        logError("SSTree1_MouseDown", e);
    }
    // Reached after an exception too, since the catch above does not leave the method. If the flag
    // stayed up, the next right press would be swallowed.
    blnPopupOpen = false;
}

// Publishes the clicked nodes in the g_ variables, shows the pop-up, reads the choice and then
// restores, zooms, reselects or moves. Root and parent come from the first selected node, while
// the current node is the tree's selected item.
void frmStepSubtypeComponents::showComponentPopup() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:SSTree1_MouseDown", fn);
    };
    ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
    const NodePtr S = SSTree1.selectedItem();
    const NodePtr first = sel.item(1);
    g_blnPopupFromTree = true;
    g_nodePopupRoot = first->root();
    g_nodePopupParent = first->parent();
    g_nodePopupCurrent = S;
    g_blnWholeComponents = true;
    step([&] {
        // An inspection zone leaves g_blnWholeComponents at true, without a look at its package.
        if (S->image() == "InspectionZone") return;
        const NodePtr H = twin(S);
        const clsProject& p = objectRef(gProject, "gProject");
        const auto& pins = objectRef(objectRef(p.colPackages(), "colPackages").Item(H->value()), "clsPackage").colPins();
        // The component is whole when its twin in the hidden tree holds as many pin leaves as its
        // package has pins. With 8 pins in the package and 5 leaves left the result is false. A
        // package without a pin collection gives false as well.
        g_blnWholeComponents = pins && H->children() == pins->Count();
    });
    // One partial component anywhere in the selection is enough to make the whole selection count
    // as partial.
    for (int i = 1; i <= sel.count(); ++i)
        if (sel.item(i)->image() == "PartComp") {
            g_blnWholeComponents = false;
            break;
        }
    step([&] { getAllSubtypes(false); });
    step([&] {
        ui::Toolbar& bar = toolbar();
        bar.setEnabled(true);
        if (bar.tools().exists("ID_Subtype")) bar.showPopup("ID_Subtype");
    });
    const std::string choice = popupChoice();
    // The tool id is replaced by the entry's text, because the code further down reads
    // g_strLastToolId again and compares it with texts such as "New Subtype". An empty choice
    // leaves it alone.
    if (choice != g_strLastToolId && !choice.empty()) g_strLastToolId = choice;
    step([&] { removePopupTools(); });

    if (choice == kRestore) {
        // Every "No Load" piece of a partial component goes back with it.
        std::vector<std::string> keys;
        for (int i = 1; i <= sel.count(); ++i) {
            const NodePtr n = sel.item(i);
            const NodePtr root = n->root();
            // Only partial components under "No Load" pull in their other pieces. The match
            // ignores case, so a selected "U1" also brings in a "u1" under the same root.
            if (compat::upperCase(root->text()) != K::kNoLoad || !compat::equalsIgnoreCase(n->image(), "PartComp"))
                continue;
            for (const NodePtr& c : root->childNodes())
                if (compat::upperCase(c->text()) == compat::upperCase(n->text())) keys.push_back(c->key());
        }
        // Selecting waits until the keys are gathered, because it changes the very selection the
        // loop above walks.
        for (const std::string& k : keys) SSTree1.nodes().item(k)->setSelected(true);
        const std::vector<std::string> snapshot = keysOf(sel);
        ui::BusyGuard busy(*this);
        setEnabled(false);
        // The bar is set up for every run but shown only for more than six nodes.
        progressWindow("Restoring tree nodes...", static_cast<int>(snapshot.size()), snapshot.size() > 6);
        SSTree1.setRedraw(false);
        List_Pins.setVisible(false);
        for (const std::string& k : snapshot) {
            NodePtr n;
            // An earlier round may have merged this node into another and removed it, or given it
            // a new key; such a key is skipped.
            if (!getNodeByKey(SSTree1.nodes(), k, n)) continue;
            advanceLoop();
            // restoreCompAndPin takes its node from the tree's selected item and clears that item
            // when it is done, so it has to be set anew in each round.
            SSTree1.setSelectedItem(n);
            restoreCompAndPin(true);
        }
        SSTree1.setRedraw(true);
        List_Pins.setVisible(true);
        ShellForms::unload(frmPlexoraProgressBar::kName);
        setEnabled(true);
    } else if (choice == "Zoom To Component(s)") {
        blnZoomedToComponents = true;
        zoomToComponents();
    } else if (choice == "Zoom Out") {
        blnZoomedToComponents = false;
        vxeditor::instance().zoomExtents();
        reselect(true);
    } else if (choice == "ID_Subtype") {
        reselect(false);
    } else if (choice.empty()) {
        SSTree1.setSelectedItem(g_nodePopupParent);
        refreshSummaryInfo();
    } else {
        const std::vector<std::string> snapshot = keysOf(sel);
        const bool showProgress = snapshot.size() > 6;
        ui::BusyGuard busy(*this);
        setEnabled(false);
        progressWindow("Moving tree nodes...", static_cast<int>(snapshot.size()), false);
        // Each selected node once; a refused new name asks again for the same node.
        for (size_t i = 0; i < snapshot.size(); ++i) {
            NodePtr n;
            if (!getNodeByKey(SSTree1.nodes(), snapshot[i], n)) continue;
            SSTree1.setSelectedItem(n);
            // Kept aside because the move can change g_strLastToolId. If the text is still "New
            // Subtype" afterwards, no name was accepted.
            const std::string target = g_strLastToolId;
            // A false result ends the run, and the remaining nodes stay where they are.
            if (!moveCompAndPin(true)) break;
            // Stepping back cancels the loop's own increment. At index 0 the unsigned value wraps
            // to its maximum, and the increment brings it back to 0, so the first node can be
            // asked for again too.
            if (target == "New Subtype" && g_strLastToolId == "New Subtype") --i;  // refused: asked again
            advanceLoop();
            // The window appears only after a first node has been handled, and only for more than
            // six nodes.
            if (showProgress && !frmPlexoraProgressBar::instance().visible()) {
                frmPlexoraProgressBar::instance().show(ui::Modeless, &mdiPlexora::instance());
                ui::pumpEvents();
            }
        }
        ShellForms::unload(frmPlexoraProgressBar::kName);
        setEnabled(true);
        SSTree1.setSelectedItem(g_nodePopupParent);
        refreshSummaryInfo();
    }
}

// Brings the state button in line with the subtype's text before the menu opens. Text with both
// '<' and '>' gives state 1, text with neither gives 0, and text with just one of them keeps the
// present state.
void frmStepSubtypeComponents::showSubtypePopup(const NodePtr& S) {
    ui::Toolbar& bar = toolbar();
    bar.setEnabled(true);
    const std::string& t = S->text();
    const bool sides = t.find('<') != std::string::npos && t.find('>') != std::string::npos;
    const bool plain = t.find('<') == std::string::npos && t.find('>') == std::string::npos;
    if (bar.tools().exists("ID_btnSubtypeState")) {
        ui::Tool& state = bar.tools().item("ID_btnSubtypeState");
        const int wanted = sides ? 1 : plain ? 0 : state.state();
        if (state.state() != wanted) {
            // blnTreeBusy marks the state change as one made by code; it is up for this single
            // call only.
            blnTreeBusy = true;
            state.setState(wanted);
            blnTreeBusy = false;
        }
    }
    if (bar.tools().exists("ID_mnuPopupSubtypeBySide")) bar.showPopup("ID_mnuPopupSubtypeBySide");
}

// The pin list's counterpart of the tree pop-up. It needs a selected node and at least one chosen
// pin, and it acts on that one node.
void frmStepSubtypeComponents::List_Pins_MouseDown(int16_t Button, int16_t Shift, float x, float y) {
    (void)Shift, (void)x, (void)y;
    if (Button != kRightButton) return;
    if (blnPopupOpen) {
        blnPopupOpen = false;
        return;
    }
    const NodePtr S = SSTree1.selectedItem();
    if (!S || lngSelectedPinCount <= 0) return;
    blnPopupOpen = true;
    try {
        // Components under a subtype or directly under "No Test" get the pop-up; those under "No
        // Load" do not.
        const bool offered = S->level() == 3 || (S->level() == 2 && compat::upperCase(S->root()->text()) == K::kNoTest);
        if (offered && List_Pins.selCount() == 0) {
            List_Pins.setListIndex(-1);
        } else if (offered) {
            g_blnPopupFromTree = false;
            g_nodePopupRoot = S->root();
            g_nodePopupParent = S->parent();
            g_nodePopupCurrent = S;
            getAllSubtypes(true);
            ui::Toolbar& bar = toolbar();
            bar.setEnabled(true);
            if (bar.tools().exists("ID_Subtype")) bar.showPopup("ID_Subtype");
            ui::pumpEvents();
            const std::string choice = popupChoice();
            if (choice != g_strLastToolId && !choice.empty()) g_strLastToolId = choice;
            removePopupTools();
            const int C = twin(S)->children();
            // Choosing all pins counts as choosing the component: with 8 leaves in the twin, 8
            // chosen pins act on the whole and 3 on just those pins. A single-pin component is
            // always whole.
            const bool whole = S->image() == "CompSinglePin" || C == lngSelectedPinCount;
            if (choice == kRestore) {
                SSTree1.setRedraw(false);
                List_Pins.setVisible(false);
                restoreCompAndPin(whole);
                SSTree1.setRedraw(true);
                List_Pins.setVisible(true);
            } else if (!choice.empty() && choice != "ID_Subtype") {
                moveCompAndPin(whole);
            }
            // Both refreshes also run when nothing was chosen, since the list and the summary may
            // no longer match the tree.
            refreshSummaryInfo();
            refreshPinList();
        }
    } catch (const std::exception& e) {
        logError("List_Pins_MouseDown", e);
    }
    blnPopupOpen = false;
}

// Gives the first selected node its normal colours back before the click changes the selection.
// This undoes the highlight that handleItemSelected sets by hand.
void frmStepSubtypeComponents::SSTree1_BeforeNodeClick() {
    try {
        ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
        if (sel.count() == 0) return;
        sel.item(1)->setBackColor(ui::colours::WindowBackground);
        sel.item(1)->setForeColor(ui::colours::Black);
    } catch (const std::exception& e) {
        logError("SSTree1_BeforeNodeClick", e);
    }
}

// Does nothing without a selection. One node is zoomed to by its own name; for several the names
// are joined into one string, such as "U1 , U2 , U3", and the nodes are then selected again with
// the click handler shielded.
void frmStepSubtypeComponents::zoomToComponents() {
    try {
        ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
        const int n = sel.count();
        if (n == 0) return;
        if (n == 1) {
            const NodePtr cur = SSTree1.selectedItem() ? SSTree1.selectedItem() : sel.item(1);
            vxeditor::instance().zoomToInserts(cur->text(), 100);
            return;
        }
        std::string names = sel.item(1)->text();
        for (int i = 2; i <= n; ++i) names += " , " + sel.item(i)->text();
        vxeditor::instance().zoomToInserts(names, 5);
        reselect(true);
    } catch (const std::exception& e) {
        logError("zoomToComponents", e);
    }
}
