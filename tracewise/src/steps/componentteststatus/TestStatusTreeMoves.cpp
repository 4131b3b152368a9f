/*
 * Moves a component node in the visible and hidden trees together, giving both copies the same key
 * because that key is how one is found from the other. If another key in the row's list names a
 * node of the same origin under the destination, the pins go into that node and the moved one is
 * removed. Otherwise the node itself is rekeyed and reparented. The row's key list loses the old
 * key first and gains the resulting one last.
 */
#include "steps/componentteststatus/TestStatusTreeMoves.h"

#include <vector>

#include "compat/Text.h"
#include "steps/componentteststatus/TestStatusRules.h"

namespace componentTestStatus {

namespace {

// Child keys are built from the parent's key, so this must run after the parent has its new one.
void rekeyChildren(const ui::Tree::NodePtr& parent) {
    for (const auto& child : std::vector<ui::Tree::NodePtr>(parent->childNodes())) {
        child->setKey(parent->key() + "|" + compat::upperCase(child->text()));
    }
}

}  // namespace

bool moveComponentNode(ui::Tree& visible, ui::Tree& hidden, std::string& keyList, const ui::Tree::NodePtr& node,
                       std::string_view destination, const PackagePinCount& packagePinCount) {
    const std::string nodeKey = node->key();
    // Taken out before the merge search, so the node cannot be found as its own merge target. With
    // an empty destination the key is still gone from the list on return.
    keyList = keyListWithout(keyList, nodeKey);
    if (destination.empty()) return false;

    ui::Tree::NodePtr h = hidden.nodes().item(nodeKey);
    ui::Tree::NodePtr dh = hidden.nodes().item(destination);
    ui::Tree::NodePtr dv = visible.nodes().item(destination);
    const std::string hKey = h->key();
    const std::string newKey = movedNodeKey(hKey, destination);
    const NodeOrigin origin = nodeOrigin(nodeKey);

    ui::Tree::NodePtr merge;
    for (const std::string& other : treeKeys(keyList)) {
        if (!visible.nodes().exists(other) || !hidden.nodes().exists(other)) continue;
        auto parent = visible.nodes().item(other)->parent();
        // Lying under the destination is not enough: family and subtype must match too, so parts
        // of one component from different subtypes stay separate nodes.
        if (parent && parent->text() == dv->text() && nodeOrigin(other) == origin) {
            merge = hidden.nodes().item(other);
            break;
        }
    }

    std::string movedKey;
    if (!merge) {
        h->setKey(newKey);
        node->setKey(newKey);
        h->setParent(dh);
        node->setParent(dv);
        rekeyChildren(h);
        movedKey = newKey;
    } else {
        // Runs over a copy of the child list, because setParent takes pins out of the original
        // while the loop is going.
        for (const auto& pin : std::vector<ui::Tree::NodePtr>(h->childNodes())) {
            pin->setParent(merge);
            pin->setKey(merge->key() + "|" + compat::upperCase(pin->text()));
        }
        visible.nodes().remove(hKey);
        hidden.nodes().remove(hKey);
        const std::string mergeKey = merge->key();
        std::size_t clone = findIgnoreCase(mergeKey, "CLONE");
        // When an unmarked node merges into a clone, the clone takes over the unmarked key.
        // Merging "BGA|S1|U1" into "CLONEBGA|S1|U1" leaves "BGA|S1|U1", a key freed by the removal
        // just above; the 5 skips the word CLONE.
        if (findIgnoreCase(hKey, "CLONE") == std::string::npos && clone != std::string::npos) {
            std::string survivor = mergeKey.substr(clone + 5);
            if (visible.nodes().exists(mergeKey)) visible.nodes().item(mergeKey)->setKey(survivor);
            merge->setKey(survivor);
            rekeyChildren(merge);
        }
        movedKey = merge->key();
    }

    if (visible.nodes().exists(movedKey)) {
        ui::Tree::NodePtr shown = visible.nodes().item(movedKey);
        if (shown->image() != "InspectionZone" && shown->image() != "CompSinglePin") {
            // Pins are counted in the hidden tree, which holds one child per pin. A pin count of
            // -1 never matches, so an unknown package shows as "PartComp".
            int pins = hidden.nodes().item(movedKey)->children();
            shown->setImage(packagePinCount && pins == packagePinCount(shown->text()) ? "WholeComp" : "PartComp");
        }
    }
    keyList = keyListWithMoved(keyList, movedKey);
    return true;
}

}  // namespace componentTestStatus
