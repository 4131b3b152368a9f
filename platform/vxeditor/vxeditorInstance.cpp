/*
 * Keeps the program's control in a function-local static that instance() fills when empty; after
 * setInstance(nullptr) the next instance() makes a fresh one.
 */
#include "vxeditor/vxeditorInstance.h"

namespace vxeditor {

namespace {
std::shared_ptr<VxControl>& slot() {
    static std::shared_ptr<VxControl> control;
    return control;
}
}  // namespace

VxControl& instance() {
    auto& c = slot();
    if (!c) c = std::make_shared<VxControl>();
    return *c;
}

std::shared_ptr<VxControl> setInstance(std::shared_ptr<VxControl> control) {
    auto previous = std::move(slot());
    slot() = std::move(control);
    return previous;
}

}  // namespace vxeditor
