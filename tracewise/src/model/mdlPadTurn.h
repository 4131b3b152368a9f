#pragma once
// How a pad lies after its turn in its land pattern: the one rule the CAD
// import, the land-pattern editor, the NDF split and the NDF writers share.
// A pad keeps the part of its rotation off the 90-degree grid as a turn of its
// own (its NDF portion is turned by it); its two sizes are held as they lie in
// the frame so turned: swapped when the quarter turns between that frame and
// the pad are odd. A round pad of two equal sizes is the same after any turn
// and keeps no turn of its own.

#include <cstdint>
#include <string_view>

namespace mdlPadTurn {

struct PadTurn {
    int32_t remainder = 0;  // whole degrees, -89 to 89, with the sign of the pad's rotation
    bool across = false;    // the sizes lie swapped in the frame turned by the remainder
};

// `rotation`: the pad's own rotation in its land pattern (the insert's, as
// clsPad.sglRotation holds it); `stackRotation`: what its pad stack adds (the
// aperture's insert and the aperture). The remainder is that of the pad's own
// rotation rounded to whole degrees (halves to even), of a division by 90,
// with the sign of the rotation. A rotation that is not a number throws.
PadTurn padTurn(std::string_view shape, double sizeA, double sizeB, double rotation, double stackRotation = 0);

// A round pad ("Round" or "Circle") whose two sizes are equal.
bool sameAfterAnyTurn(std::string_view shape, double sizeA, double sizeB);

// The turn a pad stack gives its pad (`stackRotation`), in whole degrees from
// -359 to 359, when it is off the 90-degree grid and the pad is not the same
// after any turn; else 0. The pad keeps only its own turn: the stack's is
// given at the nearest quarter turn.
int32_t stackTurnOffGrid(std::string_view shape, double sizeA, double sizeB, double stackRotation);

// True when an outline turned by `degrees` (rounded to whole degrees) lies
// across in a frame turned by `frame` degrees: the quarter turns between them,
// to the nearest (halves to even), are odd. False for a value that is not a number.
bool liesAcross(double degrees, double frame);

// True when a package pin's length lies across the frame of its portion,
// turned by `portionTurn` (a pad's remainder): a pin's orientation is its
// quarter turns on its pad plus its pad's rotation brought into -45 to under
// 45 degrees and then rounded (as the package editor, a library and the NDF
// import give it), and its length and width lie in its pad's frame, so the
// quarter turns are counted from the portion's turn brought into that range.
// At a turn of 45 either way the pin's `padRotation` (clsPin.dblPadRotation)
// tells which end of the range its orientation counted from.
bool pinLiesAcross(double orientation, double portionTurn, double padRotation);

// True when a package pin drawn at its `orientation` with its length along it
// would lie across its pad, whose own turn is `padTurn` (its remainder): the
// pin's length and width lie in that frame, a quarter turn off the -45 to under
// 45 degrees its orientation counts for a turn of 45 to 89 degrees either way.
bool pinDrawnAcross(double orientation, double padTurn, double padRotation);

// The rotation a package pin is drawn at over its pad: its `orientation` less
// the part of it off the quarter turns of `padRotation` (clsPin.dblPadRotation
// brought into -45 to under 45 degrees and rounded, as the pin's orientation
// counts it). A pin made on its pad has none; one read from a program keeps
// the turn of its portion in its orientation while its pad lies in the
// portion's frame, unturned. The orientation as it is when either is not a number.
double pinDrawnRotation(double orientation, double padRotation);

}  // namespace mdlPadTurn
