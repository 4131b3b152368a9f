// Moving components, zones and chosen pins between subtypes, to "No Test" or
// "No Load" and to a subtype made on the spot.
#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "app/mdlFormatDataNames.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlBoardProcessesThresholdMaps.h"
#include "model/mdlModelRefs.h"
#include "shell/main/ShellGlobals.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/UiServices.h"

namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

namespace {

// Moves a component, a zone or chosen pins to another subtype or untested root, and renames
// subtypes. The same component stands in the visible tree and, with its pin leaves, in the hidden
// tree under one key, so a change has to reach both. That key records the family and subtype a
// component came from, not where it stands now. moveCompAndPin resolves the target, then moves,
// merges or divides the node and rates its image. Changes to a subtype's name run through
// planOrigin, takenKey and applyPlan in that order, which the split and the join use too.
void message(const std::string& text) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

// Throws on a malformed key; in moveCompAndPin the catch at the end logs it with the selected
// node's key and returns false.
K::NodeKey parsed(const std::string& key) {
    K::NodeKey k;
    if (!K::parseKey(key, k))
        throw compat::Error(compat::err::Internal, frmStepSubtypeComponents::kName, "the key " + key + " is no node key");
    return k;
}

// These two images say what kind of node it is, so pin counts must not overwrite them.
bool fixedImage(const NodePtr& n) { return n->image() == "CompSinglePin" || n->image() == "InspectionZone"; }

}  // namespace

// ---- small tree helpers shared by the moves, the restores, the rename and the split

NodePtr frmStepSubtypeComponents::twin(const NodePtr& visible) { return SSTree2.nodes().item(visible->key()); }

// Leaf keys are built from the component's key, so this has to run after that key is set.
void frmStepSubtypeComponents::rekeyLeaves(const NodePtr& hidden) {
    for (const NodePtr& leaf : hidden->childNodes()) leaf->setKey(K::pinKey(hidden->key(), leaf->text()));
}

std::string frmStepSubtypeComponents::freeKey(const std::string& key, const NodePtr& self) {
    ui::Tree::Nodes& nodes = SSTree1.nodes();
    // A key that is free, or held by the node itself, is returned unchanged. Otherwise the clone
    // field makes it distinct: a counter at 7 gives "7CLONE" and moves on to 8.
    if (!nodes.exists(key) || (self && nodes.item(key) == self)) return key;
    K::NodeKey k = parsed(key);
    k.clone = std::to_string(lngCloneCounter++) + "CLONE";
    return K::componentKey(k);
}

void frmStepSubtypeComponents::moveLeaves(const NodePtr& from, const NodePtr& to) {
    // Works on a copy of the list, because setParent takes the leaf out of the list being walked.
    for (const NodePtr& leaf : std::vector<NodePtr>(from->childNodes())) {
        leaf->setParent(to);
        leaf->setKey(K::pinKey(to->key(), leaf->text()));
    }
}

void frmStepSubtypeComponents::removeFromBoth(const std::string& key) {
    SSTree1.nodes().remove(key);
    SSTree2.nodes().remove(key);
}

// Counts the pins of the component's package, unlike the split and join, which count its subtype
// pins. -1 for any missing link matches no child count, so evaluateImage then shows "PartComp".
int32_t frmStepSubtypeComponents::packagePinCount(const std::string& designator) {
    const clsProject& p = objectRef(gProject, "gProject");
    const auto& boards = p.colBoards();
    if (!boards || !boards->Exists(p.strCurrentBoard)) return -1;
    const auto& comps = boards->Item(p.strCurrentBoard)->colComponents();
    if (!comps || !comps->Exists(designator)) return -1;
    const std::string& package = comps->Item(designator)->strPackageName;
    const auto& packages = p.colPackages();
    if (package.empty() || !packages || !packages->Exists(package)) return -1;
    const auto& pins = packages->Item(package)->colPins();
    return pins ? pins->Count() : -1;
}

// Takes the hidden node, whose children are the pins, and sets the image of the visible one. For a
// package of 8 pins, 8 leaves give "WholeComp" and 5 give "PartComp".
void frmStepSubtypeComponents::evaluateImage(const NodePtr& R) {
    NodePtr shown;
    if (!getNodeByKey(SSTree1.nodes(), R->key(), shown) || fixedImage(shown)) return;
    shown->setImage(R->children() == packagePinCount(R->text()) ? "WholeComp" : "PartComp");
}

bool frmStepSubtypeComponents::tree1KeyExists(const std::string& key) {
    try {
        return SSTree1.nodes().exists(key);
    } catch (...) {
        return false;
    }
}

// ---- the move

bool frmStepSubtypeComponents::moveCompAndPin(bool blnCompOnly) {
    // Filled once a node is selected, so that the log entry in the catch can name it.
    std::string where;
    try {
        if (g_strLastToolId.empty()) return false;
        clearColorSelectedNode();
        const NodePtr S1 = SSTree1.selectedItem();
        if (!S1) return false;
        where = " (" + S1->key() + ")";
        if (g_strLastToolId == "New Subtype") {
            std::string name = frmDialogCreateNewSubtype::getNewSubtypeName(this);
            if (name.empty()) return false;
            std::replace(name.begin(), name.end(), '\t', ' ');
            const NodePtr F = S1->root();
            // With 255 subtypes the new one becomes the 256th and is allowed; with 256 it is
            // refused.
            if (F->children() > 255) {
                message("There can only be 256 subtypes for a particular family.");
                return true;
            }
            std::string why;
            if (!mdlFormatData::validateSubtypeName(name, why)) {
                message(why);
                return true;
            }
            const std::string key = K::key({F->key(), name});
            if (tree1KeyExists(key)) {
                message("The Subtype name entered already exists.");
                return true;
            }
            const NodePtr hiddenFamily = SSTree2.nodes().item(F->key());
            SSTree1.nodes().add(F, key, name, "Subtype");
            SSTree2.nodes().add(hiddenFamily, key, name);
            // From here on the new subtype is an ordinary target, looked up by name below like an
            // existing one.
            g_strLastToolId = name;
            mdlBoardProcesses::updateThresholdSubtypeMap(F->text(), name, true);
            updateFamilyList(F->text());
        }
        const NodePtr S2 = twin(S1);
        const K::NodeKey source = parsed(S2->key());

        // The target and the key the node carries there.
        const std::string choice = compat::upperCase(g_strLastToolId);
        NodePtr T2;
        std::string K;
        if (choice == K::kNoTest || choice == K::kNoLoad) {
            T2 = SSTree2.nodes().item(choice);
            K::NodeKey k = source;
            // The clone field is dropped on the way to an untested root; freeKey puts a new one in
            // if the plain key is held by another node.
            k.clone.clear();
            k.mark = choice;  // one mark, exchanged when there was the other
            K = K::componentKey(k);
        } else {
            const std::string target = K::key({S1->root()->key(), g_strLastToolId});
            if (!tree1KeyExists(target)) {
                message("Subtype " + g_strLastToolId + " not found.");
                SSTree1.selectedNodes().clear();
                return false;
            }
            T2 = SSTree2.nodes().item(target);
            // Between subtypes the key stays the same, so a component from subtype S that moves to
            // T still names S as its origin. This is why renaming and splitting must look beyond
            // the children of S.
            K = S1->key();
        }
        const NodePtr T1 = SSTree1.nodes().item(T2->key());
        // Provisional; evaluateImage sets the final image once the leaves are in place.
        if (!fixedImage(S1)) S1->setImage("PartComp");

        NodePtr R;
        // With one leaf or none, moving pins comes to the same as moving the whole component, so
        // no second node is made.
        if (blnCompOnly || S2->children() <= 1) {
            NodePtr P;
            // Merges just with a node of the same text and the same origin, so that pins from
            // different subtypes keep their own origin in the key.
            for (const NodePtr& c : T2->childNodes()) {
                K::NodeKey ck;
                if (c->text() == S1->text() && K::parseKey(c->key(), ck) && ck.family == source.family &&
                    ck.subtype == source.subtype) {
                    P = c;
                    break;
                }
            }
            if (P == S2) {
                R = S2;  // already there: nothing moves
            } else if (!P) {
                // freeKey is asked before either node changes. The leaves come last, since their
                // keys follow from the new key of S2.
                K = freeKey(K, S1);
                S2->setKey(K);
                S1->setKey(K);
                S2->setParent(T2);
                S1->setParent(T1);
                rekeyLeaves(S2);
                R = S2;
            } else {
                moveLeaves(S2, P);
                removeFromBoth(S2->key());
                K::NodeKey pk = parsed(P->key());
                // When two clones become one node, the clone field is given up if the plain key is
                // free. Otherwise P keeps its key.
                if (!source.clone.empty() && !pk.clone.empty()) {
                    pk.clone.clear();
                    const std::string plain = K::componentKey(pk);
                    if (!tree1KeyExists(plain)) {
                        // The visible node is found through P's old key, so it has to be re-keyed
                        // before P is.
                        if (NodePtr shown; getNodeByKey(SSTree1.nodes(), P->key(), shown)) shown->setKey(plain);
                        P->setKey(plain);
                        rekeyLeaves(P);
                    }
                }
                R = P;
            }
        } else {
            NodePtr M;
            for (const NodePtr& c : T2->childNodes())
                if (c->text() == S1->text()) {
                    M = c;
                    break;
                }
            if (M == S2) {
                R = S2;  // the pins are where they are asked to go
            } else {
                if (!M) {
                    // The source node stays behind with its key and the remaining pins, so the
                    // part that moves needs a clone key of its own.
                    K::NodeKey k = parsed(K);
                    k.clone = std::to_string(lngCloneCounter++) + "CLONE";
                    const std::string cloneKey = K::componentKey(k);
                    M = SSTree2.nodes().add(T2, cloneKey, S1->text());
                    // Value and tag are carried over because later work reads them; sideOf, for
                    // one, takes the side letter from the tag.
                    M->setValue(S2->value());
                    M->setTag(S2->tag());
                    const NodePtr shown = SSTree1.nodes().add(T1, cloneKey, S1->text(), "PartComp");
                    shown->setValue(S1->value());
                    shown->setTag(S1->tag());
                }
                // A multiset, so a pin text chosen twice can move two leaves of that text. Entries
                // made of spaces are ignored, and those without a matching leaf have no effect.
                std::multiset<std::string> chosen;
                for (const std::string& p : arrSelectedPins)
                    if (p.find_first_not_of(' ') != std::string::npos) chosen.insert(p);
                for (const NodePtr& leaf : std::vector<NodePtr>(S2->childNodes())) {
                    if (chosen.empty()) break;
                    const auto it = chosen.find(leaf->text());
                    if (it == chosen.end()) continue;
                    chosen.erase(it);
                    leaf->setParent(M);
                    leaf->setKey(K::pinKey(M->key(), leaf->text()));
                }
                // The source has lost leaves, so its image is rated here; the receiving node
                // follows below.
                evaluateImage(S2);
                R = M;
            }
        }

        evaluateImage(R);
        if (const NodePtr top = T1->root()) top->setSorted(true);
        T1->setSorted(true);
        glblSSNodeX = nullptr;
        T1->setExpanded(true);
        // The selection is dropped when the whole component or all its listed pins were moved, and
        // kept otherwise so that more pins can be chosen. The pin list is refreshed afterwards to
        // match.
        if (List_Pins.listCount() == List_Pins.selCount() || blnCompOnly) SSTree1.setSelectedItem(nullptr);
        refreshPinList();
        return true;
    } catch (const std::exception& e) {
        logError("moveCompAndPin" + where, e);
        return false;
    }
}

// ---- re-keying by parsed fields

void frmStepSubtypeComponents::planOrigin(std::vector<Rekey>& plan, const NodePtr& shown, const std::string& family,
                                          const std::string& subtype, const std::string& to) {
    NodePtr hidden;
    if (!getNodeByKey(SSTree2.nodes(), shown->key(), hidden)) return;
    K::NodeKey k;
    // Passes over pins and components of another origin, so callers can hand in all children of a
    // group. Changing just the subtype field keeps the mark and clone fields.
    if (!K::parseKey(shown->key(), k) || k.isPin || k.family != family || k.subtype != subtype) return;
    k.subtype = to;
    const std::string key = K::componentKey(k);
    plan.push_back({shown, hidden, key});
    // Leaves exist in the hidden tree alone, hence no visible node in their entries.
    for (const NodePtr& leaf : hidden->childNodes()) plan.push_back({nullptr, leaf, K::pinKey(key, leaf->text())});
}

// Returns the first key that would collide, or an empty string. Two entries may not arrive at one
// key, and a key in use is acceptable if its holder is leaving it: an exchange of "X" and "Y"
// passes.
std::string frmStepSubtypeComponents::takenKey(const std::vector<Rekey>& plan) {
    std::set<std::string> leaving, arriving;
    for (const Rekey& r : plan) leaving.insert(r.hidden->key());
    for (const Rekey& r : plan) {
        if (r.key == r.hidden->key()) continue;
        if (!arriving.insert(r.key).second) return r.key;
        const bool held = r.shown ? SSTree1.nodes().exists(r.key) || SSTree2.nodes().exists(r.key)
                                  : SSTree2.nodes().exists(r.key);
        if (held && !leaving.count(r.key)) return r.key;
    }
    return {};
}

void frmStepSubtypeComponents::applyPlan(const std::vector<Rekey>& plan) {
    // Through keys no node can hold, so that the order of the entries does not matter.
    for (size_t i = 0; i < plan.size(); ++i) {
        // Gives "\t0", "\t1" and so on. Tabs in entered subtype names are replaced by spaces,
        // which keeps these keys apart from real ones.
        const std::string temporary = "\t" + std::to_string(i);
        if (plan[i].shown) plan[i].shown->setKey(temporary);
        plan[i].hidden->setKey(temporary);
    }
    for (const Rekey& r : plan) {
        if (r.shown) r.shown->setKey(r.key);
        r.hidden->setKey(r.key);
    }
}

// ---- rename

void frmStepSubtypeComponents::renameSubtype() {
    ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
    if (sel.count() != 1 || blnTreeBusy) return;
    const NodePtr N = sel.item(1);
    if (N->level() != 2 || K::isUntestedMark(N->root()->text())) return;
    std::string name = frmDialogCreateNewSubtype::getRenamedSubtypeName(this);
    if (name.empty()) return;
    std::replace(name.begin(), name.end(), '\t', ' ');
    name = name.substr(name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    std::string why;
    // Checked after tabs and outer spaces are dealt with, so the name tested is the name stored.
    if (!mdlFormatData::validateSubtypeName(name, why)) return message(why);
    const std::string NEW = K::key({N->parent()->key(), name});
    if (tree1KeyExists(NEW)) return message("The Subtype name entered already exists.");
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    const NodePtr family = N->root();
    const std::string oldSubtype = N->key().substr(family->key().size() + 1);
    const std::string newSubtype = NEW.substr(family->key().size() + 1);
    std::vector<Rekey> plan;
    // Components that were moved elsewhere still name this subtype in their keys, so the family's
    // other subtypes and both untested roots are searched too.
    std::vector<NodePtr> groups = family->childNodes();
    for (const char* root : {K::kNoTest, K::kNoLoad})
        if (NodePtr r; getNodeByKey(SSTree1.nodes(), root, r)) groups.push_back(r);
    for (const NodePtr& g : groups)
        for (const NodePtr& c : g->childNodes()) planOrigin(plan, c, family->key(), oldSubtype, newSubtype);
    // The subtype node joins the same plan, so its new key is checked and set together with those
    // of its components.
    plan.push_back({N, twin(N), NEW});
    if (const std::string taken = takenKey(plan); !taken.empty()) {
        ui::services().setMousePointer(ui::MousePointer::Default);
        return message("The subtype cannot be renamed: the key " + taken + " is taken.");
    }
    // Reached once the plan is known to be free of collisions, so a refused rename leaves the
    // threshold map untouched.
    mdlBoardProcesses::updateThresholdSubtypeMap(family->text(), name, true);
    updateFamilyList(family->text());
    applyPlan(plan);
    // twin still finds the hidden node, because applyPlan has given both nodes the new key.
    twin(N)->setText(name);
    N->setText(name);
    ui::services().setMousePointer(ui::MousePointer::Default);
}
