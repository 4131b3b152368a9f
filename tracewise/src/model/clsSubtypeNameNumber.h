#pragma once
// The subtype names and numbers of one algorithm family, in the project's
// colSubtypeNameNumbers.
// Held so far by its family name only; the threshold and subtype model adds
// its levels in this class.

#include <string>

class clsSubtypeNameNumber {
public:
    std::string strFamilyName;
};
