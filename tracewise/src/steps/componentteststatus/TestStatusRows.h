#pragma once
// The rows of the status grid for the current board: one per component that has
// a package the project holds and carries k7r_test_status. Loading changes no
// attribute: a correction is kept with its row and written by the Finish.

#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "ui/Tree.h"

class clsBoard;
class clsComponent;
class clsProject;

namespace componentTestStatus {

struct StatusRow {
    std::string referenceName;   // column 1
    std::string package;         // column 2
    std::string status;          // column 3
    std::string prefix;          // column 4
    std::string smd;             // column 5, "True" or "False"
    std::string surface;         // column 6
    std::string attributeIndex;  // column 7
    std::string dataPosition;    // column 8
    std::string family;          // column 9
    int subtypePins = 0;
    // The value the Finish writes into the attribute before its status rule:
    // "Tested" for a "SAMPLED" while the project does not sample, "NO TEST" for
    // a component whose partial nodes under "NO TEST" hold all its pins.
    std::string correction;
};

struct LoadedRows {
    std::vector<StatusRow> rows;
    // Data positions of packaged components without the attribute: no row, but shown.
    std::vector<int32_t> shownWithoutRow;
};

// The board's components in collection order.
LoadedRows loadStatusRows(const clsBoard& board, const clsProject& project);

// The component's k7r_test_status, or null.
const std::string* storedTestStatus(const clsComponent& component, std::string& buffer);

// The Finish's attribute work for one row: its correction written first, then
// the status rule run against it (the attribute set, or added, in upper case
// unless it already equals the row's status without case). The destination.
std::string finishRowStatus(clsComponent& component, const std::string& rowStatus, const std::string& correction);

// What the Finish reads and writes of one grid row.
struct FinishRow {
    std::string referenceName;
    std::string status;
    std::string correction;
    std::string treeKeys;  // written back as the node work leaves it
};

struct FinishWork {
    std::function<void(const ui::Tree::NodePtr&)> restore;
    std::function<void(std::string& keyList, const ui::Tree::NodePtr&, std::string_view destination)> move;
    std::function<void(std::string_view referenceName)> vanished;  // a row naming no component of the board
    std::function<void(std::string_view key)> missingKey;
    std::function<void()> onRow;  // before each row, for the progress bar
};

// The Finish over all rows: each row's attribute work, then its node work. A
// row whose component is gone is skipped. The last row's destination.
std::string finishRows(std::vector<FinishRow>& rows, clsBoard& board, ui::Tree& visible, const FinishWork& work);

}  // namespace componentTestStatus
