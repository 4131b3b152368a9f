// Restoring components, zones and chosen pins to the subtype their keys name
// as their origin.
#include <exception>
#include <string>
#include <vector>

#include "compat/Error.h"
#include "shell/main/ShellGlobals.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/UiServices.h"

namespace K = mdlSubtypeKeys;
using NodePtr = ui::Tree::NodePtr;

namespace {

constexpr const char* kPinNotFound = "Error. The specified pin was not found.";

void message(const std::string& text) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

}  // namespace

// Restores the tree's selected item: the whole component when blnCompOnly is true, otherwise just
// the chosen pins. An empty last tool id means there is nothing to do. The selection is dropped
// afterwards because the node may have been merged away.
void frmStepSubtypeComponents::restoreCompAndPin(bool blnCompOnly) {
    const NodePtr N = SSTree1.selectedItem();
    try {
        if (g_strLastToolId.empty() || !N) return;
        restoreNode(N, blnCompOnly);
        SSTree1.setSelectedItem(nullptr);
        glblSSNodeX = nullptr;
        refreshPinList();
    } catch (const std::exception& e) {
        logError("restoreCompAndPin (" + N->key() + ")", e);
    }
}

void frmStepSubtypeComponents::restoreComponent(NodePtr& nodeVisibleComponent) {
    // Copied first, because the caller's pointer is set to null on success while the log still
    // needs the node. After a failure the caller keeps its pointer.
    const NodePtr N = nodeVisibleComponent;
    try {
        if (!N) return;
        restoreNode(N, true);
        nodeVisibleComponent = nullptr;
        glblSSNodeX = nullptr;
        refreshPinList();
    } catch (const std::exception& e) {
        logError("restoreComponent (" + N->key() + ")", e);
    }
}

// Works on both trees at once: N is the shown node and T its hidden twin, which carries the pin
// leaves. The two must end up under the same subtype with the same key, since nodes are matched
// between the trees by key.
void frmStepSubtypeComponents::restoreNode(const NodePtr& N, bool whole) {
    clearColorSelectedNode();
    const NodePtr T = twin(N);
    K::NodeKey k;
    if (!K::parseKey(T->key(), k) || k.isPin)
        throw compat::Error(compat::err::Internal, kName, "the key " + T->key() + " is no component key");
    const std::string P = K::previousSubtypeKey(k);

    // The origin subtype, made again when it was deleted since.
    NodePtr S2;
    if (!getNodeByKey(SSTree2.nodes(), P, S2)) {
        const NodePtr familyShown = SSTree1.nodes().item(k.family);
        const NodePtr familyHidden = SSTree2.nodes().item(k.family);
        // The subtype is added to both trees under the same key P; the lookup of S1 below relies
        // on that.
        SSTree1.nodes().add(familyShown, P, k.subtype, "Subtype");
        S2 = SSTree2.nodes().add(familyHidden, P, k.subtype);
    }
    const NodePtr S1 = SSTree1.nodes().item(P);
    NodePtr M;
    // A piece of the same component may already stand in the origin. It is found by its text,
    // because its key can carry a clone prefix.
    for (const NodePtr& c : S2->childNodes())
        if (c->text() == T->text()) {
            M = c;
            break;
        }

    // Fixed before the last branch can create M, so moveChosenPins still knows whether the origin
    // held the component beforehand.
    const bool hadSameComponent = M != nullptr;
    const auto moveChosenPins = [&](const NodePtr& D) {
        if (T->children() == 0) return message(kPinNotFound);
        // The clicked pin stands for the whole choice: if it is not a leaf of T, no pin moves. The
        // message appears only when the origin had no such component.
        if (!SSTree2.nodes().exists(K::pinKey(T->key(), strClickedPin))) {
            if (!hadSameComponent) message(kPinNotFound);
            return;
        }
        const std::string from = T->key();
        for (int32_t i = 0; i < lngSelectedPinCount && i < static_cast<int32_t>(arrSelectedPins.size()); ++i) {
            NodePtr leaf;
            if (!getNodeByKey(SSTree2.nodes(), K::pinKey(from, arrSelectedPins[static_cast<size_t>(i)]), leaf)) continue;
            leaf->setParent(D);
            // The new key is built from the new parent's key, so it follows the change of parent.
            leaf->setKey(K::pinKey(D->key(), leaf->text()));
        }
    };

    NodePtr R;
    if (M == T) {
        R = T;  // it stands in its origin already
    } else if (whole && !M) {
        T->setParent(S2);
        N->setParent(S1);
        K::NodeKey plain = k;
        // Clone prefix and mark are dropped so that the component gets its plain key back if that
        // is free. The leaves are given new keys afterwards because theirs are built from the
        // component's.
        plain.clone.clear();
        plain.mark.clear();
        const std::string key = freeKey(K::componentKey(plain), N);
        T->setKey(key);
        N->setKey(key);
        rekeyLeaves(T);
        R = T;
    } else if (whole) {
        // The origin already has a piece, so the leaves join it. T leaves both trees only once it
        // is empty.
        moveLeaves(T, M);
        if (T->children() == 0) removeFromBoth(T->key());
        R = M;
    } else {
        // The rest that stays behind is now partial; single-pin components and zones keep their
        // image.
        if (N->image() != "CompSinglePin" && N->image() != "InspectionZone") N->setImage("PartComp");
        if (!M) {
            std::string key = K::key({P, T->text()});
            // A taken key gets a prefix from the running counter: at 7 the key starts with
            // "7CLONE" and the counter goes to 8.
            if (tree1KeyExists(key)) key = std::to_string(lngCloneCounter++) + "CLONE" + key;
            M = SSTree2.nodes().add(S2, key, T->text());
            M->setValue(T->value());
            M->setTag(T->tag());
            const NodePtr shown = SSTree1.nodes().add(S1, key, T->text());
            shown->setValue(N->value());
            shown->setTag(N->tag());
            shown->setImage(N->image() == "CompSinglePin" || N->image() == "InspectionZone" ? N->image() : "PartComp");
        }
        moveChosenPins(M);
        R = M;
    }
    // Runs last, when the leaves are in their final place.
    evaluateImage(R);
    S1->setSorted(true);
    if (const NodePtr family = S1->parent()) family->setSorted(true);
}
