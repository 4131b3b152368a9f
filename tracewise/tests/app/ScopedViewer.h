#pragma once
// Test helper: for its lifetime a fresh viewer control is the program's one
// instance (the one the graphic panel hosts); the previous one comes back after.

#include <memory>
#include <utility>

#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

class ScopedViewer {
public:
    ScopedViewer() : previous_(vxeditor::setInstance(control)) {}
    ~ScopedViewer() { vxeditor::setInstance(std::move(previous_)); }
    ScopedViewer(const ScopedViewer&) = delete;
    ScopedViewer& operator=(const ScopedViewer&) = delete;

    std::shared_ptr<vxeditor::VxControl> control = std::make_shared<vxeditor::VxControl>();
    vxeditor::VxControl& vx = *control;

private:
    std::shared_ptr<vxeditor::VxControl> previous_;
};
