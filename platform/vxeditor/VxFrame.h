#pragma once
// Placement of a geometry in the view: origin, scale, rotation in degrees and
// mirror bit. A point is mirrored first (x negated), then scaled and turned,
// then shifted. Frames compose along an insert chain: scales multiply, mirror
// bits add modulo 2, and a rotation counts with the opposite sign inside a
// mirrored frame.

#include "vxeditor/VxBox.h"
#include "vxeditor/VxEntity.h"
#include "vxeditor/VxFile.h"

namespace vxeditor {

class VxFrame {
public:
    double x = 0;
    double y = 0;
    double scale = 1;
    double rotation = 0;
    bool mirrored = false;

    VxFrame() = default;
    VxFrame(double x, double y, double scale, double rotation, bool mirrored);

    static VxFrame ofFile(const VxFile& f);
    static VxFrame ofInsert(const VxEntity& insert);

    // The frame of the geometry that `insert` places, when the insert sits in this frame.
    VxFrame then(const VxEntity& insert) const;
    VxFrame then(const VxFrame& inner) const;

    void apply(double px, double py, double& qx, double& qy) const;
    // Inverse of apply (scale 0 maps everything to the origin).
    void unapply(double qx, double qy, double& px, double& py) const;
    // Box of the placed corners of `b`.
    VxBox apply(const VxBox& b) const;

private:
    void prepare();
    double cos_ = 1;
    double sin_ = 0;
};

// Cosine and sine of an angle in degrees, exact at multiples of 90.
void cosSinDegrees(double degrees, double& c, double& s);

}  // namespace vxeditor
