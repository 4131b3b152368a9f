#pragma once
// Conversions of the values the import's readers take from a panel program's
// lines. A value that does not convert raises error 13 whose description names
// the file, the line and the keyword or field, which the import's general
// error shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mdlNDFLoad {

// Where a value was read: the file's name and the line's number (from 1).
struct NdfPlace {
    std::string file;
    int32_t line = 0;
};

// A finite number with "." as decimal symbol.
double numberValue(std::string_view text, const NdfPlace& at, std::string_view field);
// A number rounded to the nearest whole number (halves to even) in 16 bits.
int16_t int16Value(std::string_view text, const NdfPlace& at, std::string_view field);
// "TRUE", "FALSE" (any case) or a number, 0 being False.
bool booleanValue(std::string_view text, const NdfPlace& at, std::string_view field);
// True when the text is a finite number with "." as decimal symbol.
bool isNumberText(std::string_view text);

// The fields of a line split at single blanks (the line normalised before).
std::vector<std::string> blankFields(std::string_view line);

}  // namespace mdlNDFLoad
