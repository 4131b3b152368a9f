#pragma once
// The one crossing between the English form of the program's files ("." as
// decimal symbol, no group separators, "True"/"False", "M/DD/YYYY H:MM:SS AM")
// and the regional form the user sees and types. Writers convert to the
// English form just before writing, readers back to the regional form just
// after reading. The regional symbols are detected again before each number
// conversion.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/RegionalText.h"
#include "compat/DateTime.h"

namespace mdlRegional {

// The regional decimal symbol ("." or ","); empty until the first detection.
extern std::string g_strRegionalDecimal;
// True when the regional decimal symbol is not ".".
extern bool g_blnDecimalIsNotDot;

void detectRegionalSymbols();

// English form of a number or of a regional number text; the conversion error
// (0x80040201) when the value does not read as a number. Under a locale whose
// decimal symbol is not "." every "." of a text is dropped first, as the
// regional group separator it would be there.
std::string getEnglishNumberString(double value);
std::string getEnglishNumberString(const RegionalText& value);
std::string getEnglishNumberString(std::string_view) = delete;

// Regional form of an English number text; the conversion error when it is none.
std::string getRegionalStringFromEng(std::string_view english);
// False with `regional` holding the text with the regional decimal symbol when it is
// no number (a word such as Max comes back unchanged), False with "-1.0" on an internal failure.
bool tryRegionalStringFromEng(std::string_view english, std::string& regional);

std::string getBooleanString(bool value);
// False only for "", "0" and texts beginning with "F" or "f".
bool getBooleanFromString(std::string_view text);
int16_t getIntegerFromBoolean(bool value);
int16_t getLongFromBoolean(bool value);

// "M/DD/YYYY H:MM:SS AM/PM".
std::string getEnglishDateString(const compat::DateTime& moment);
// A stored date text with its separators repaired, read month first and given
// back in a form the regional date parser reads as the same moment; the current
// moment when the text is no date.
std::string getRegionalDateString(std::string_view stored);

}  // namespace mdlRegional
