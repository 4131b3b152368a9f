#pragma once
// Packages of an imported panel program from the converted CAD data: each
// package is a geometry of its own whose entities are its pins, named by pin
// and carrying "K7R_PITCH", "K7R_PIN_FAMILY" and optionally
// "K7R_PACKAGE_PIN_ROTATION"; every component using it carries
// "K7R_PACKAGE_GEOM_NUM" with that geometry's number.

#include <cstdint>

class clsBoard;
class colAttributes;
class NdfFeedback;

namespace mdlNDFLoad {

// Every marked component of the board gets the project package of its package
// geometry (made from the geometry's entities by the first component using it,
// the entities then deleted), a package-library entry in its land pattern and
// one subtype pin per package pin; the mark goes from the CAD data and the
// component. Unmarked components are left as they are.
void createPackagesFromAttributes(clsBoard& board, NdfFeedback& feedback);

// Adds the viewer's current entity's attributes (keyword, value, keyed by keyword).
void getEntityAttributes(colAttributes& attributes);

// The pin orientation of a package pin: 360 - rotation (0 stays 0) plus the
// pad's angle reduced to -45 up to 45, brought into 0 to 360 and rounded.
double normalizePinRotation(int16_t rotation, double angle);

}  // namespace mdlNDFLoad
