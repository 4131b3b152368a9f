#pragma once
// The initial thresholds of one algorithm family, in the project's colThresholdsInitial.
// Held so far by its family name only; the threshold and subtype model adds
// its levels in this class.

#include <string>

class clsThreshInitial {
public:
    std::string strFamilyName;
};
