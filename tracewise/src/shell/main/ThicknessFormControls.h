#pragma once
// The board-thickness form's side choice, read by the side tools.

namespace ui {
class Combo;
}

class ThicknessFormControls {
public:
    virtual ~ThicknessFormControls() = default;
    // "Top", "Bottom" or "Both".
    virtual ui::Combo& cboShowSide() = 0;
};
