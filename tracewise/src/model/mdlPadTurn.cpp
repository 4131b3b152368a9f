/*
 * Works out in whole degrees whether a pad or a package pin lies across its frame. liesAcross
 * counts the quarter turns, and the pin functions first bring their angles within half a quarter
 * turn. padTurn gives the remainder that serves them as the frame.
 */
#include "model/mdlPadTurn.h"

#include <cmath>

#include "compat/Error.h"

namespace mdlPadTurn {

bool sameAfterAnyTurn(std::string_view shape, double sizeA, double sizeB) {
    return (shape == "Round" || shape == "Circle") && sizeA == sizeB;
}

bool liesAcross(double degrees, double frame) {
    const double quarters = std::nearbyint((std::nearbyint(degrees) - frame) / 90.0);
    // fmod of an infinite or NaN count is NaN, which differs from 0 and would read as across.
    if (!std::isfinite(quarters)) return false;
    return std::fmod(quarters, 2.0) != 0;
}

namespace {

// An angle brought into -45 to under 45 degrees by quarter turns.
double withinHalfAQuarter(double degrees) {
    double a = std::fmod(degrees, 90.0);
    if (a >= 45) a -= 90;
    if (a < -45) a += 90;
    return a;
}

}  // namespace

bool pinLiesAcross(double orientation, double portionTurn, double padRotation) {
    double frame = withinHalfAQuarter(portionTurn);
    // A pad rotation of 44.6 counts as 45 in its pin's orientation, one of 45 as -45.
    if (std::isfinite(padRotation)) {
        const double counted = std::nearbyint(withinHalfAQuarter(padRotation));
        // A portion turn of 45 comes in as -45; with a pad rotation of 44.6 the orientation
        // counted from 45, so the frame moves there and an orientation of 45 is not across.
        if (std::fmod(counted - frame, 90.0) == 0) frame = counted;
    }
    return liesAcross(orientation, frame);
}

bool pinDrawnAcross(double orientation, double padTurn, double padRotation) {
    return pinLiesAcross(orientation, padTurn, padRotation) != liesAcross(orientation, padTurn);
}

double pinDrawnRotation(double orientation, double padRotation) {
    if (!std::isfinite(orientation) || !std::isfinite(padRotation)) return orientation;
    const double counted = std::nearbyint(withinHalfAQuarter(padRotation));
    return orientation - std::remainder(std::nearbyint(orientation) - counted, 90.0);
}

int32_t stackTurnOffGrid(std::string_view shape, double sizeA, double sizeB, double stackRotation) {
    if (!std::isfinite(stackRotation) || sameAfterAnyTurn(shape, sizeA, sizeB)) return 0;
    const double turn = std::fmod(std::nearbyint(stackRotation), 360.0);
    return std::fmod(turn, 90.0) == 0 ? 0 : static_cast<int32_t>(turn);
}

PadTurn padTurn(std::string_view shape, double sizeA, double sizeB, double rotation, double stackRotation) {
    if (!std::isfinite(rotation))
        throw compat::Error(compat::err::Overflow, "mdlPadTurn", "Overflow: the rotation of the pad is not a number");
    PadTurn turn;
    if (!sameAfterAnyTurn(shape, sizeA, sizeB))
        turn.remainder = static_cast<int32_t>(std::fmod(std::nearbyint(rotation), 90.0));
    // A rotation of 100 leaves a remainder of 10, and (100 - 10) / 90 is one quarter turn, so the
    // sizes lie swapped.
    turn.across = liesAcross(rotation + stackRotation, turn.remainder);
    return turn;
}

}  // namespace mdlPadTurn
