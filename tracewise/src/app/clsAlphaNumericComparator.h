#pragma once
// Natural order of texts: letters compare as upper-cased text by character
// code, runs of digits by their value, so R2 comes before R10 and R07 equals R7.
// A digit run may have any length; a text without digits after its prefix
// counts as if it had 0 there (A equals A0).

#include <cstdint>
#include <string_view>

class clsAlphaNumericComparator {
public:
    // -1 when a sorts before b, 0 when they are equal in natural order, 1 when after.
    int16_t compare(std::string_view a, std::string_view b) const;

    // The same on texts that are upper-cased already (the sort engine folds each element once).
    static int16_t compareUpperCased(std::string_view a, std::string_view b) noexcept;
};
