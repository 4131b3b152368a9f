#pragma once
// Moving one component node of the subtype step's trees (the visible tree and its
// hidden twin, whose component nodes hold one child per pin) under the top-level
// node "NO TEST" or "NO LOAD", merging it into a node of the same component and
// origin already there.

#include <functional>
#include <string>
#include <string_view>

#include "ui/Tree.h"

namespace componentTestStatus {

// Pin count of the package of the component with that reference designator; -1
// when the board or the project has none.
using PackagePinCount = std::function<int(std::string_view referenceDesignator)>;

// keyList is the row's key list, changed in place. False, with nothing moved,
// when destination is empty.
bool moveComponentNode(ui::Tree& visible, ui::Tree& hidden, std::string& keyList, const ui::Tree::NodePtr& node,
                       std::string_view destination, const PackagePinCount& packagePinCount);

}  // namespace componentTestStatus
