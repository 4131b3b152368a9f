#pragma once
// The two walks of the subtype step's visible tree that the status form makes:
// at load, collecting each listed component's node keys (and whether its
// partial nodes under "NO TEST" hold all its pins); at Finish, handling the
// nodes of one row.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "ui/Tree.h"

namespace componentTestStatus {

// What the load walk reads and writes of one grid row.
struct TreePassRow {
    std::string status;    // column 3
    std::string treeKeys;  // column 10
    int subtypePins = 0;   // the component's subtype pin count
    // Set when the row's status became "NO TEST" because its partial nodes under
    // "NO TEST" hold all its pins; Finish writes it into the attribute first.
    bool wholeUnderNoTest = false;
};

// The row whose "Ref Des" equals the text, or null.
using RowOfText = std::function<TreePassRow*(std::string_view text)>;

// Walks the visible tree's nodes by index (onNode called for each, for the
// progress bar): component nodes (second level under "NO TEST" or "NO LOAD", or
// third level) whose text has a row get their key appended to its list.
void collectTreeKeys(ui::Tree& visible, ui::Tree& hidden, const RowOfText& rowOf,
                     const std::function<void()>& onNode = {});

struct RowNodeWork {
    std::function<void(const ui::Tree::NodePtr&)> restore;
    std::function<void(std::string& keyList, const ui::Tree::NodePtr&)> move;
    std::function<void(std::string_view key)> missing;  // a key that names no node
};

// The Finish's node work of one row for destination ("NO TEST", "NO LOAD" or
// "RESTORE"): keyList gets one TAB in front and behind; each of its keys whose
// node the node rule picks is restored or moved, the list read again after
// each move; keys that name no node are skipped.
void handleRowNodes(ui::Tree& visible, std::string& keyList, std::string_view destination, const RowNodeWork& work);

}  // namespace componentTestStatus
