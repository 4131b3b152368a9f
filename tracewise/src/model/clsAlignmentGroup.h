#pragma once
// One alignment field of view of a board or a panel: the centre and size of
// the square the machine aligns on, the rectangle drawn for it, and its points.
// The group shares the point collection handed to colAlignmentGroups.Add with
// the caller; it never copies it.

#include <cstdint>
#include <memory>

class colAlignmentPoints;

class clsAlignmentGroup {
public:
    double dblXLoc = 0;  // centre, CAD page unit
    double dblYLoc = 0;
    double dblFOV = 0;  // side in mils; 0 none chosen
    double lngRectDataPosition = 0;  // a 64-bit float, whatever its prefix says
    int32_t intGeometrynumber = 0;  // board of a board-level group, panel of a panel-level one

    const std::shared_ptr<::colAlignmentPoints>& colAlignmentPoints() const;
    void colAlignmentPoints(std::shared_ptr<::colAlignmentPoints> c);

private:
    std::shared_ptr<::colAlignmentPoints> colAlignmentPoints_;
};
