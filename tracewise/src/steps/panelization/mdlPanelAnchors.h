#pragma once
// The one table between a board insert's insertion point and the lower-left
// corner of its turned and mirrored extents (the anchor point), for a board
// whose own geometry spans 0 to W in X and 0 to H in Y. A flip mirrors the
// board's own X axis before the rotation turns it counter-clockwise. The
// Define Panel step and the Add Board Array form both read it.

#include <cstdint>
#include <string>

namespace mdlPanelAnchors {

// The rotation rounded to whole degrees (halves to even) and brought into
// [0, 360); 90, 180 and 270 are returned as they are, every other angle as 0.
int quarterTurn(double rotation);
// The general number text of an angle; whole degrees from 0 to 359, the
// usual grid value, written as their digits without the general conversion.
std::string angleText(double angle);
// A mirror state other than 0 and 2 lies bottom side up.
bool isFlipped(int32_t mirror);

// The anchor point of an insertion point, and the insertion point of an anchor point.
void anchorFromInsertion(int quarter, bool flipped, double x, double y, double w, double h, double& ax, double& ay);
void insertionFromAnchor(int quarter, bool flipped, double ax, double ay, double w, double h, double& x, double& y);

}  // namespace mdlPanelAnchors
