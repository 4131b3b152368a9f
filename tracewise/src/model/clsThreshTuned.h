#pragma once
// The tuned thresholds of one algorithm family, in the project's colThresholdsTuned
// (keyed by the family name in upper case).
// Held so far by its family name only; the threshold and subtype model adds
// its levels in this class.

#include <string>

class clsThreshTuned {
public:
    std::string strFamilyName;
};
