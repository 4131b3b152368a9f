/*
 * Builds the position key in one reserved string; X comes first, so swapped coordinates give
 * another key.
 */
#include "model/clsXRayPoint.h"

#include "compat/Numbers.h"

std::string clsXRayPoint::positionKey(double dblX, double dblY) {
    std::string key;
    key.reserve(2 * compat::kGeneralNumberMax + 1);
    compat::appendGeneralNumberText(key, dblX);
    key.push_back(',');
    compat::appendGeneralNumberText(key, dblY);
    return key;
}
