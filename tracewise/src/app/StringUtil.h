#pragma once
// Tests of the beginning and end of texts and the reading of pin numbers, as
// the pin-file reader uses them. Pin numbers are read with the regional number
// parse and must be whole numbers from 1 to 32767.

#include <cstdint>
#include <string_view>

namespace StringUtil {

// Case counts; an empty prefix or suffix gives True.
bool startsWith(std::string_view s, std::string_view prefix);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

// True for a regional number text that is a whole number from 1 to 32767 ("12", "012", "1.0").
bool isPositiveNonZeroInteger(std::string_view s);
// The pin number of `s`; asserts that it is one. A text that cannot be read is
// reported to the error logger, and the result is then 0.
int16_t convertToPositiveNonZeroInteger(std::string_view s);

}  // namespace StringUtil
