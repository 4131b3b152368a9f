#pragma once
// The program's one viewer control: the one the graphic panel hosts. Tests and
// the panel set their own; without one, a fresh control is made on first use.

#include <memory>

#include "vxeditor/VxControl.h"

namespace vxeditor {

VxControl& instance();
// Makes `control` the program's control and gives back the previous one.
std::shared_ptr<VxControl> setInstance(std::shared_ptr<VxControl> control);

}  // namespace vxeditor
