#pragma once
// The controls of the surface-map step that decide which surface-map layers
// the side tools show.

namespace ui {
class Check;
class Grid;
}  // namespace ui

class SurfaceMapFormControls {
public:
    virtual ~SurfaceMapFormControls() = default;
    virtual ui::Check& chkViewGrid() = 0;
    virtual ui::Check& chkViewMesh() = 0;
    // Row 0, column 1 holds the side being placed ("Top" for the top side).
    virtual ui::Grid& vsgPlacementOption() = 0;
};
