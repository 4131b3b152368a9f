#pragma once
// One package pin drawn over the CAD data: a pad shape of the pin's shape and
// size (an aperture named after them, made or found by the viewer) and the
// project's pin-orientation marker, both inserted at the pin's place, marked
// with the program's own class 16777216 and coloured (green pad, marker
// 255, 0, 128). Redrawing is the caller's business.

#include <cstdint>
#include <string>

class clsPin;

namespace mdlTokenCheck {

// The aperture is "REC" A "X" B for "Rectangle", else "RND" A, the sizes in the
// user's decimal symbol.
void drawPackagePinShapes(int16_t geometry, const std::string& pinName, const std::string& shape, double sizeA,
                          double sizeB, double x, double y, double rotation);

// `pin` at its place and viewer orientation, lying along its pad: its length and
// width lie in the frame of its pad's own turn (mdlPadTurn::pinDrawnAcross), and
// it is turned as its pad is (mdlPadTurn::pinDrawnRotation).
void drawPackagePinShapes(int16_t geometry, const clsPin& pin);

}  // namespace mdlTokenCheck
