/*
 * Compares two texts piece by piece, on each pass a stretch without digits and then a run of
 * digits. The first piece that differs decides, and texts that run out together are equal. compare
 * folds both texts to upper case for compareUpperCased, which does no folding itself.
 */
#include "app/clsAlphaNumericComparator.h"

#include <algorithm>
#include <string>

#include "compat/Error.h"
#include "compat/Text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t endOfPrefix(std::string_view s, size_t from) {
    while (from < s.size() && !isDigit(s[from])) ++from;
    return from;
}

size_t endOfDigits(std::string_view s, size_t from) {
    while (from < s.size() && isDigit(s[from])) ++from;
    return from;
}

// The comparison of views promises only the sign of its result, while the sort engine tests for
// exactly -1.
int16_t sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Digit runs by value: leading zeros stripped, then the shorter run is smaller,
// then the digits decide. An empty run is 0.
int16_t compareDigitRuns(std::string_view a, std::string_view b) {
    // In a run that is empty or all zeros the search gives npos; the smaller of that and the size
    // strips the run completely, so "" and "000" are equal.
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

}  // namespace

int16_t clsAlphaNumericComparator::compareUpperCased(std::string_view a, std::string_view b) noexcept {
    size_t i = 0, j = 0;
    for (;;) {
        const size_t prefixEndA = endOfPrefix(a, i);
        const size_t prefixEndB = endOfPrefix(b, j);
        // Byte order of UTF-8 is the order of the character codes.
        const int byPrefix = a.substr(i, prefixEndA - i).compare(b.substr(j, prefixEndB - j));
        if (byPrefix != 0) return sign(byPrefix);

        const size_t runEndA = endOfDigits(a, prefixEndA);
        const size_t runEndB = endOfDigits(b, prefixEndB);
        // For R2 and R10 the prefixes match and the runs 2 and 10 arrive here; 2 is shorter, so
        // the result is -1.
        const int16_t byValue = compareDigitRuns(a.substr(prefixEndA, runEndA - prefixEndA),
                                                 b.substr(prefixEndB, runEndB - prefixEndB));
        if (byValue != 0) return byValue;

        i = runEndA;
        j = runEndB;
        // When just one text is used up, the next pass compares an empty piece with the rest of
        // the other, so A1 comes before A1B.
        if (i == a.size() && j == b.size()) return 0;
    }
}

int16_t clsAlphaNumericComparator::compare(std::string_view a, std::string_view b) const {
    return compat::trap("clsAlphaNumericSortComparator:compare ", 6,
                        [&] { return compareUpperCased(compat::upperCase(a), compat::upperCase(b)); });
}
