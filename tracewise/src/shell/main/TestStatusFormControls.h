#pragma once
// The controls of the component test-status form that the main window and the
// shared window helpers read and set.

namespace ui {
class Grid;
class Label;
class UpDown;
}  // namespace ui

class TestStatusFormControls {
public:
    virtual ~TestStatusFormControls() = default;
    // fgCompTestStatus: column 1 of its current row names the component.
    virtual ui::Grid& fgCompTestStatus() = 0;
    virtual ui::Label& lblSamplingPercentage() = 0;
    virtual ui::Label& lblSamplingPercentageDisplay() = 0;
    virtual ui::UpDown& UpDown() = 0;
};
