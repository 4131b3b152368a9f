#pragma once
// The zoom tool's request to a step (alignment points, fields of view, board
// thickness): zoom the CAD view to the step's current field of view.

class ZoomScreenCommand {
public:
    virtual ~ZoomScreenCommand() = default;
    virtual void zoomScreen() = 0;
};
