#pragma once
// Packages of an imported panel program from the converted CAD data: every
// component carrying "K7R_PACKAGE_GEOM_NUM" gets the project package of that
// package geometry, its pins and its subtype pins.

class clsBoard;

namespace mdlNDFLoad {

// Components without the mark are left as they are. Not built yet: a marked
// component raises an error saying so.
void createPackagesFromAttributes(clsBoard& board);

}  // namespace mdlNDFLoad
