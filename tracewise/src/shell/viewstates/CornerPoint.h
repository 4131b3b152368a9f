#pragma once
// A corner of a selection window or of a component's box, in the units of the
// CAD data.

struct CornerPoint {
    double x = 0;
    double y = 0;
};
