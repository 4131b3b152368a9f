#include "model/mdlPadTurn.h"

#include <cmath>

#include "compat/Error.h"

namespace mdlPadTurn {

bool sameAfterAnyTurn(std::string_view shape, double sizeA, double sizeB) {
    return (shape == "Round" || shape == "Circle") && sizeA == sizeB;
}

bool liesAcross(double degrees, double frame) {
    const double quarters = std::nearbyint((std::nearbyint(degrees) - frame) / 90.0);
    if (!std::isfinite(quarters)) return false;
    return std::fmod(quarters, 2.0) != 0;
}

bool pinLiesAcross(double orientation, double portionTurn) {
    double frame = std::fmod(portionTurn, 90.0);
    if (frame >= 45) frame -= 90;
    if (frame < -45) frame += 90;
    return liesAcross(orientation, frame);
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
    turn.across = liesAcross(rotation + stackRotation, turn.remainder);
    return turn;
}

}  // namespace mdlPadTurn
