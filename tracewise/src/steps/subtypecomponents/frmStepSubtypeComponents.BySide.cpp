// Splitting a subtype into one subtype per board side, and joining the sides again.
#include <string>
#include <utility>
#include <vector>

#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlBoardProcessesThresholdMaps.h"
#include "model/mdlModelRefs.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/UiServices.h"

namespace K = mdlSubtypeKeys;
using NodePtr = ui::Tree::NodePtr;

namespace {

// Splits a subtype node into side subtypes such as "X<A>" and "X<B>", and merges such sides back
// into "X". The visible tree SSTree1 and the hidden tree SSTree2 carry components under the same
// keys, with the pin leaves in SSTree2, so both trees are changed in step. changeSubtypeToBe picks
// the nodes and the direction. Either direction first gathers the key changes in a plan, gives up
// if takenKey finds a collision, applies the plan, and then moves the component nodes to their new
// parents.
void message(const std::string& text) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

// Null stands for a missing project, board, collection or component, so callers test one pointer.
const clsComponent* boardComponent(const std::string& designator) {
    if (!gProject || !gProject->colBoards() || !gProject->colBoards()->Exists(gProject->strCurrentBoard)) return nullptr;
    const auto& comps = gProject->colBoards()->Item(gProject->strCurrentBoard)->colComponents();
    return comps && comps->Exists(designator) ? comps->Item(designator).get() : nullptr;
}

// The side letter of a component or zone node: its tag, else its component's surface.
std::string sideOf(const NodePtr& n) {
    if (n->tag() == "A" || n->tag() == "B") return n->tag();
    const clsComponent* c = boardComponent(n->text());
    return K::sideLetter(c ? c->strSurface : std::string());
}

// -1 means the count is unknown. No child count is equal to or below it, so rateImage then leaves
// the image alone.
int32_t subtypePinCount(const std::string& designator) {
    const clsComponent* c = boardComponent(designator);
    return c && c->colSubtypePins() ? c->colSubtypePins()->Count() : -1;
}

// "PartComp" and "WholeComp" as the leaves under `hidden` cover the component's subtype pins.
void rateImage(const NodePtr& shown, const NodePtr& hidden) {
    const int32_t m = subtypePinCount(shown->text());
    // With 8 subtype pins, 8 leaves turn "PartComp" into "WholeComp" and 6 leaves turn "WholeComp"
    // back. Nodes with other images are left as they are.
    if (shown->image() == "PartComp" && hidden->children() == m) shown->setImage("WholeComp");
    if (shown->image() == "WholeComp" && hidden->children() < m) shown->setImage("PartComp");
}

}  // namespace

// Needs exactly one selected node. A family (level 1) handles all its subtypes, a subtype (level
// 2) just itself; the "No Test" and "No Load" roots are left out.
void frmStepSubtypeComponents::changeSubtypeToBe(bool blnSetBySurface) {
    ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
    if (sel.count() != 1 || blnTreeBusy) return;
    const NodePtr N = sel.item(1);
    setEnabled(false);
    if (N->level() == 1 && !K::isUntestedMark(N->text())) {
        // A copy of the child list, because splitting and joining add and remove children of N
        // during the loop.
        const std::vector<NodePtr> subtypes = N->childNodes();
        std::vector<std::string> joined;
        for (NodePtr S : subtypes) {
            // Joining one side also removes its sibling, which still stands in the copied list; a
            // node that has left the tree is passed over.
            if (!S->tree()) continue;
            if (blnSetBySurface) {
                splitSubtypeBySide(S);
            } else if (K::hasSideSuffix(S->text())) {
                // Once per base name; plain subtypes stay.
                const std::string base = S->text().substr(0, S->text().find('<'));
                // "X<A>" and "X<B>" both give the base "X", so the second one is skipped after the
                // first has joined the pair.
                bool done = false;
                for (const std::string& b : joined) done = done || b == base;
                if (done) continue;
                joined.push_back(base);
                joinSubtypeSides(S);
            }
        }
    } else if (N->level() == 2 && !K::isUntestedMark(N->root()->text())) {
        // joinSubtypeSides sets its argument to null, so it gets a copy instead of the const N.
        NodePtr S = N;
        if (blnSetBySurface)
            splitSubtypeBySide(S);
        else if (K::hasSideSuffix(S->text()))
            joinSubtypeSides(S);
    }
    setEnabled(true);
}

void frmStepSubtypeComponents::splitSubtypeBySide(const NodePtr& S) {
    const NodePtr S2 = twin(S);
    // A split subtype is not split again.
    if (S2->children() == 0 || blnTreeBusy || K::hasSideSuffix(S->text())) return;
    const NodePtr F = S->root();
    const std::string K0 = S->key(), T = S->text();
    // The part of the key after the family key and one separator: family "F" and key "F|S" give
    // "S".
    const std::string subtype = K0.substr(F->key().size() + 1);
    const auto sideKey = [&](const std::string& side) { return K0 + "<" + side + ">"; };

    // Every new key first: the children's origins and the leaves under them.
    std::vector<Rekey> plan;
    // Moved components keep the subtype they came from in their keys, so nodes with origin S can
    // stand under other subtypes and under both untested roots. All of them are offered to
    // planOrigin, which picks those whose key names S.
    std::vector<NodePtr> groups = F->childNodes();
    for (const char* root : {K::kNoLoad, K::kNoTest})
        if (NodePtr r; getNodeByKey(SSTree1.nodes(), root, r)) groups.push_back(r);
    for (const NodePtr& g : groups)
        for (const NodePtr& x : g->childNodes()) {
            // A child that joins a node already standing in its side subtype is merged, not re-keyed.
            const std::string key = sideKey(sideOf(x));
            bool merged = false;
            // Applies to direct children of S whose side subtype already holds a node of the same
            // text and key start. Their leaves go over to that node later and the child is
            // removed, so a planned key would collide for nothing.
            if (NodePtr G; x->parent() == S && getNodeByKey(SSTree1.nodes(), key, G))
                for (const NodePtr& c : G->childNodes())
                    merged = merged || (c->text() == x->text() &&
                                        c->key().find(key + "|" + compat::upperCase(x->text())) != std::string::npos);
            if (!merged) planOrigin(plan, x, F->key(), subtype, subtype + "<" + sideOf(x) + ">");
        }
    // Checked before the first change, so a refusal leaves both trees as they were.
    if (const std::string taken = takenKey(plan); !taken.empty())
        return message("The subtype " + T + " cannot be split: the key " + taken + " is taken.");
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Keys change before parents do. The loop below finds nodes by key through twin, which works
    // because the plan gives the visible and the hidden node the same key.
    applyPlan(plan);

    NodePtr last;
    for (const NodePtr& C : std::vector<NodePtr>(S->childNodes())) {
        const bool zone = C->image() == "InspectionZone";
        const std::string side = sideOf(C);
        const std::string key = sideKey(side);
        const std::string text = T + "<" + side + ">";
        // A side subtype is made when the first component of that side turns up, so a subtype with
        // parts on side A alone gets no "<B>" node. The new name also goes into the threshold map
        // and the family list.
        if (!tree1KeyExists(key)) {
            SSTree2.nodes().add(SSTree2.nodes().item(F->key()), key, text);
            SSTree1.nodes().add(F, key, text, "Subtype");
            mdlBoardProcesses::updateThresholdSubtypeMap(F->text(), text, false);
            updateFamilyList(F->text());
        }
        const NodePtr G1 = SSTree1.nodes().item(key), G2 = SSTree2.nodes().item(key);
        const NodePtr H = twin(C);
        NodePtr P;
        for (const NodePtr& c : G1->childNodes())
            if (c != C && c->text() == C->text() && c->key().find(key + "|" + compat::upperCase(C->text())) != std::string::npos) {
                P = c;
                break;
            }
        // Without a counterpart the whole node changes parent, its leaves already re-keyed by the
        // plan. Otherwise the leaves are handed over, moveLeaves gives them keys under P, and the
        // emptied pair is removed.
        if (!P) {
            H->setParent(G2);
            C->setParent(G1);
            P = C;
        } else {
            moveLeaves(H, twin(P));
            removeFromBoth(C->key());
        }
        // A merge may have completed the component's pins, so the image is rated again; a zone
        // keeps its own image.
        if (zone)
            P->setImage("InspectionZone");
        else
            rateImage(P, twin(P));
        last = G1;
    }
    // The loop has moved or merged the children of S, so the unsplit node can go from both trees.
    removeFromBoth(K0);
    if (last) {
        SSTree1.setSelectedItem(last);
        last->setExpanded(true);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// S comes back null after a join and after a refused one, since the node it named may be gone;
// callers must not use it afterwards.
void frmStepSubtypeComponents::joinSubtypeSides(NodePtr& S) {
    if (blnTreeBusy || !S) return;
    const NodePtr F = S->root();
    // For "Cap<A>" this gives "Cap". The joined node's key is built from this text, while the side
    // nodes are looked up from the key cut at its "<".
    const std::string NAME = S->text().substr(0, S->text().find('<'));
    const std::string J = K::key({F->key(), NAME});
    const std::string base = S->key().substr(0, S->key().find('<'));
    std::vector<NodePtr> sides;
    for (const char* label : {"<A>", "<B>"})
        if (NodePtr n; getNodeByKey(SSTree1.nodes(), base + label, n)) sides.push_back(n);
    const std::string newSubtype = J.substr(F->key().size() + 1);

    // The keys naming either side become the joined subtype's, checked before anything moves.
    std::vector<Rekey> plan;
    std::vector<NodePtr> groups = F->childNodes();
    for (const char* root : {K::kNoTest, K::kNoLoad})
        if (NodePtr r; getNodeByKey(SSTree1.nodes(), root, r)) groups.push_back(r);
    NodePtr G1;
    getNodeByKey(SSTree1.nodes(), J, G1);
    // Both labels, also where one side has no subtype node (its components were all moved away).
    for (const char* label : {"<A>", "<B>"}) {
        // With base "F|S" and label "<A>" this is "S<A>", the subtype field planOrigin compares
        // with each key.
        const std::string from = (base + label).substr(F->key().size() + 1);
        for (const NodePtr& g : groups)
            for (const NodePtr& x : g->childNodes()) {
                // A node that joins a node of the same text in the joined subtype is merged, not re-keyed.
                bool merged = false;
                // Concerns a joined subtype that exists beforehand, for instance one that was
                // never split and holds a node of the same text.
                if (x->parent()->key() == base + label && G1)
                    for (const NodePtr& q : G1->childNodes()) merged = merged || q->text() == x->text();
                if (!merged) planOrigin(plan, x, F->key(), from, newSubtype);
            }
    }
    // Both sides map onto one subtype, so two nodes can also arrive at the same key; takenKey
    // reports that as well.
    if (const std::string taken = takenKey(plan); !taken.empty()) {
        S = nullptr;
        return message("The subtype " + NAME + " cannot be joined: the key " + taken + " is taken.");
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    applyPlan(plan);
    // An existing plain subtype takes the components in; otherwise it is made in both trees and
    // entered in the threshold map and the family list.
    if (!G1) {
        SSTree2.nodes().add(SSTree2.nodes().item(F->key()), J, NAME);
        G1 = SSTree1.nodes().add(F, J, NAME, "Subtype");
        mdlBoardProcesses::updateThresholdSubtypeMap(F->text(), NAME, false);
        updateFamilyList(F->text());
    }
    const NodePtr G2 = SSTree2.nodes().item(J);
    for (const NodePtr& side : sides) {
        for (const NodePtr& N : std::vector<NodePtr>(side->childNodes())) {
            NodePtr Q;
            // The search runs afresh for each node, so a component brought in from "<A>" is found
            // when "<B>" has one of the same text.
            for (const NodePtr& q : G1->childNodes())
                if (q->text() == N->text()) {
                    Q = q;
                    break;
                }
            const NodePtr H = twin(N);
            NodePtr R = N;
            if (!Q) {
                H->setParent(G2);
                N->setParent(G1);
            } else {
                moveLeaves(H, twin(Q));
                removeFromBoth(N->key());
                R = Q;
            }
            // Joining adds leaves and takes none away, so the step from "PartComp" up to
            // "WholeComp" is the one to check.
            if (R->image() != "InspectionZone" && R->image() == "PartComp" &&
                twin(R)->children() == subtypePinCount(R->text()))
                R->setImage("WholeComp");
        }
        if (side->children() == 0) removeFromBoth(side->key());
    }
    S = nullptr;
    SSTree1.setSelectedItem(G1);
    G1->setExpanded(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
}
