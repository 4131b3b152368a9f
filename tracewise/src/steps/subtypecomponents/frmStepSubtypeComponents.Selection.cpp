// The node click, the colouring of the selected family in the CAD view and the
// pick of a component in the CAD view.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "app/FileUtilk7r.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/mdlModelRefs.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Colour.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

namespace {

bool untestedRoot(const NodePtr& n) { return K::isUntestedMark(n->root()->text()); }

}  // namespace

// Resets buttons and pin list, then acts by level: a family, a subtype, or a component at level 3
// or directly under an untested root. Summary and CAD view follow, using the selection as the
// level's branch has left it.
void frmStepSubtypeComponents::SSTree1_NodeClick(const NodePtr& node) {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:SSTree1_NodeClick", fn);
    };
    if (blnSkipNodeClick) {
        // The flag covers one click and is used up here.
        blnSkipNodeClick = false;
        return;
    }
    if (!node) return;
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        cmdDeleteSubtype.setEnabled(false);
        cmdCreateNewSubtype.setEnabled(false);
        List_Pins.clear();
    });
    ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
    const int level = node->level();
    step([&] {
        if (level == 1) {
            // Families are not selected together; several selected nodes shrink to the clicked
            // one.
            if (sel.count() > 1) {
                sel.clear();
                sel.add(node);
            }
            if (!K::isUntestedMark(node->text())) cmdCreateNewSubtype.setEnabled(true);
            lblSubtypeNum.setCaption("");
        } else if (level == 2 && node->parent()->key() != K::kNoTest && node->parent()->key() != K::kNoLoad) {
            // Only a subtype without components can be deleted.
            if (node->children() == 0) cmdDeleteSubtype.setEnabled(true);
            sel.clear();
            sel.add(node);
            showSubtypeNumber(node->parent()->text(), node->text());
        } else if (level == 2 || level == 3) {
            // Has to come before the zoom and the colouring, as both read the selection that this
            // rule may reduce.
            applySelectionRule(node, true);
            if (blnZoomedToComponents) zoomToComponents();
            if (level == 2)
                lblSubtypeNum.setCaption("");
            else
                showSubtypeNumber(node->parent()->parent()->text(), node->parent()->text());
            colorSelectedNode();
        }
    });
    step([&] { refreshSummaryInfo(); });
    // Read again, because the steps above may have changed the selected item.
    const NodePtr current = SSTree1.selectedItem();
    step([&] {
        if (sel.count() > 0 && current) vxeditor::instance().highlightInserts(current->text(), true, 255, 255, 255);
    });
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Default);
        ui::pumpEvents();
    });
    step([&] {
        if (sel.count() == 0 || !current) return;
        const clsProject& p = objectRef(gProject, "gProject");
        const clsBoard& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        const auto& comps = board.colComponents();
        if (!comps || !comps->Exists(current->text())) return;
        // The longer side serves as the board's size: 300 by 200 gives 300.
        const double size = board.dblXExtent > board.dblYExtent ? board.dblXExtent : board.dblYExtent;
        // A board without extents gets no call: the viewer would take it for an anchor mark.
        if (size <= 0) return;
        const clsComponent& c = objectRef(comps->Item(current->text()), "clsComponent");
        vxeditor::instance().centreOrMark(c.sglX, c.sglY, size);
    });
}

// Allows several components at once only within one subtype. The parents of the last two selected
// nodes are compared by text; if they differ, or one has no parent, only the clicked node stays.
// With U1 under subtype 1 and then U2 under subtype 2, U2 alone remains.
void frmStepSubtypeComponents::applySelectionRule(const NodePtr& node, bool refreshAfterReduction) {
    ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
    const auto resetPins = [&] {
        // The array keeps one empty entry, while the count of 0 says that no pin is chosen.
        // Readers have to go by the count.
        arrSelectedPins.assign(1, std::string());
        lngSelectedPinCount = 0;
        refreshPinList();
    };
    if (sel.count() == 1) return resetPins();
    if (sel.count() < 2) return;
    const NodePtr a = sel.item(sel.count())->parent(), b = sel.item(sel.count() - 1)->parent();
    if (a && b && a->text() == b->text()) return;
    sel.clear();
    sel.add(node);
    // Under "No Test" and "No Load" the pin list follows as under a subtype.
    if (refreshAfterReduction) resetPins();
}

// Paints the family around the selected node: selected components in 255,255,255, others of the
// same subtype in 0,255,255 and those of the other subtypes in 255,255,0. Nodes without a parent
// are left out.
void frmStepSubtypeComponents::colorSelectedNode() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:colorSelectedNode", fn);
    };
    // Must run before arrHighlightList is emptied below, as that list names the components still
    // to be reset.
    step([&] { clearColorSelectedNode(); });
    const NodePtr S = SSTree1.selectedItem();
    if (SSTree1.selectedNodes().count() == 0 || !S || !S->parent()) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    step([&] {
        arrHighlightList.clear();
        const NodePtr parent = S->parent();
        // sameSubtype: the group's text is the selected node's parent's.
        const auto paint = [&](const NodePtr& c, bool sameSubtype) {
            if (c->selected())
                vx.highlightInserts(c->text(), true, 255, 255, 255);
            else if (sameSubtype)
                vx.highlightInserts(c->text(), true, 0, 255, 255);
            else
                vx.highlightInserts(c->text(), true, 255, 255, 0);
        };
        const bool untested = untestedRoot(S);
        // An untested root has no subtypes, so its own children form the only group; otherwise all
        // subtypes of the family are painted.
        const std::vector<NodePtr> groups = untested ? std::vector<NodePtr>{parent} : parent->parent()->childNodes();
        for (const NodePtr& g : groups) {
            const bool same = g->text() == parent->text();
            for (const NodePtr& c : g->childNodes()) {
                paint(c, same);
                arrHighlightList.push_back(c->text());
            }
        }
        if (arrHighlightList.empty()) arrHighlightList.emplace_back();
        // A component split over two subtypes is painted once for each, and the last call counts.
        // This second pass lets the selected node's subtype win: a U1 also found in a later group
        // goes from 255,255,0 back to 0,255,255.
        if (!untested)
            for (const NodePtr& c : parent->childNodes()) paint(c, true);
    });
}

// Sets the listed components back to 95,95,95 and leaves one empty name, which the loop skips, so
// a second call changes nothing. If the viewer throws, the list survives for the next call.
void frmStepSubtypeComponents::clearColorSelectedNode() {
    try {
        vxeditor::VxControl& vx = vxeditor::instance();
        for (const std::string& name : arrHighlightList)
            if (!name.empty()) vx.highlightInserts(name, true, 95, 95, 95);
        arrHighlightList.assign(1, std::string());
    } catch (const std::exception& e) {
        logError("clearColorSelectedNode", e);
    }
}

// Carries a pick in the CAD view over to the tree: the first component or zone node with this text
// is selected and then handled like a click. Keywords other than "Component" are ignored, and the
// message appears only when no node matches.
void frmStepSubtypeComponents::handleItemSelected(const std::string& keyword, const std::string& value) {
    try {
        if (keyword != "Component") return;
        vxeditor::instance().clearSelection();
        ui::Tree::Nodes& nodes = SSTree1.nodes();
        for (int i = 1; i <= nodes.count(); ++i) {
            const NodePtr M = nodes.item(i);
            // Component and zone nodes only: a subtype may be named like a designator.
            const bool placed = M->level() == 3 || (M->level() == 2 && untestedRoot(M));
            if (!placed || M->text() != value) continue;
            if (const NodePtr cur = SSTree1.selectedItem()) {
                cur->setBackColor(ui::colours::WindowBackground);
                cur->setForeColor(ui::colours::Black);
            }
            // The old selection goes first so that the click handler finds M alone and does not
            // have to reduce anything.
            SSTree1.selectedNodes().clear();
            SSTree1.setSelectedItem(M);
            SSTree1.selectedNodes().add(M);
            SSTree1_NodeClick(M);
            // Coloured by hand after the click has been handled; SSTree1_BeforeNodeClick takes the
            // colours back later.
            M->setBackColor(ui::colours::Highlight);
            M->setForeColor(ui::colours::WindowBackground);
            refreshSummaryInfo();
            return;
        }
        ui::services().messageBox("The selected component does not have a Package assigned to it.", ui::MsgButtons::Ok,
                                  ui::MsgIcon::None, ui::defaultTitle);
    } catch (const std::exception& e) {
        logError("handleItemSelected", e);
    }
}
