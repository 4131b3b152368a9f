/*
 * Links grid rows to tree nodes through each row's list of node keys. The load walk fills these
 * lists and may turn a row's status into "NO TEST"; the Finish walk later reads the keys back,
 * finds each node again and hands it to the restore or move callback. Keys are kept instead of
 * node pointers, so a key whose node has gone is reported and passed over.
 */
#include "steps/componentteststatus/TestStatusTreePass.h"

#include "compat/Text.h"
#include "steps/componentteststatus/TestStatusRules.h"

namespace componentTestStatus {

namespace {

bool isComponentNode(int level, std::string_view rootText) {
    return level == 3 ||
           (level == 2 && (compat::equalsIgnoreCase(rootText, "NO LOAD") || compat::equalsIgnoreCase(rootText, "NO TEST")));
}

// The pins, in the hidden tree, of the nodes under node's parent that show the same component.
int pinsUnderParent(const ui::Node& node, ui::Tree& hidden) {
    // One component can be split over several nodes under the same parent, so their pins are added
    // up, node itself included.
    int pins = 0;
    for (const auto& sibling : node.parent()->childNodes()) {
        if (!compat::equalsIgnoreCase(sibling->text(), node.text())) continue;
        if (hidden.nodes().exists(sibling->key())) pins += hidden.nodes().item(sibling->key())->children();
    }
    return pins;
}

}  // namespace

void collectTreeKeys(ui::Tree& visible, ui::Tree& hidden, const RowOfText& rowOf, const std::function<void()>& onNode) {
    // The count is read once and indexes start at 1; the walk only reads the trees and changes
    // nothing but rows.
    const int count = visible.nodes().count();
    for (int i = 1; i <= count; ++i) {
        if (onNode) onNode();
        const auto node = visible.nodes().item(i);
        const int level = node->level();
        if (level != 2 && level != 3) continue;
        // Level 3 is a component under any root; level 2 only under NO LOAD or NO TEST, its parent.
        const std::string_view rootText = level == 2 ? std::string_view(node->parent()->text()) : std::string_view();
        if (!isComponentNode(level, rootText)) continue;
        TreePassRow* row = rowOf(node->text());
        if (!row) continue;
        // With 10 subtype pins, two partial nodes of 4 and 6 pins under "NO TEST" make the row "NO
        // TEST". The second node then fails the status check, so the sum is not made again.
        if (level == 2 && node->image() == "PartComp" && compat::equalsIgnoreCase(rootText, "NO TEST") &&
            !compat::equalsIgnoreCase(row->status, "NO TEST") && pinsUnderParent(*node, hidden) == row->subtypePins) {
            row->status = "NO TEST";
            row->wholeUnderNoTest = true;
        }
        appendTreeKey(row->treeKeys, node->key());
    }
}

void handleRowNodes(ui::Tree& visible, std::string& keyList, std::string_view destination, const RowNodeWork& work) {
    std::string stripped = keyList;
    if (!stripped.empty() && stripped.front() == '\t') stripped.erase(0, 1);
    if (!stripped.empty() && stripped.back() == '\t') stripped.pop_back();
    keyList = "\t" + stripped + "\t";

    // The list is read from the start after each node because a move rewrites it. seen makes sure
    // each key is taken at most once, including keys a move adds, and so the loop ends.
    std::set<std::string> seen;
    for (;;) {
        std::string key;
        for (const auto& k : treeKeys(keyList)) {
            if (seen.insert(k).second) {
                key = k;
                break;
            }
        }
        if (key.empty()) return;
        if (!visible.nodes().exists(key)) {
            if (work.missing) work.missing(key);
            continue;
        }
        const auto node = visible.nodes().item(key);
        if (!nodeIsHandled(destination, key, node->root()->text())) continue;
        // Only a move is given the key list; a restore leaves it as it is.
        if (destination == "RESTORE") work.restore(node);
        else work.move(keyList, node);
    }
}

}  // namespace componentTestStatus
