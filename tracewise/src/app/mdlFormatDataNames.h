#pragma once
// Rules for the names the user types: finding invalid characters (cleaning a
// name silently, or explaining the problem in a message), validating a new
// subtype name, and reading back the family and subtype that a "No Test" or
// "No Load" subtype text or a "CLONE" subtype text carries. Messages use CR LF.

#include <cstdint>
#include <string>
#include <string_view>

#include "compat/Text.h"

namespace mdlFormatData {

// Maximum lengths and lists the naming forms pass.
inline constexpr int16_t kProjectNameMaxLength = 26;  // also panel names and the key filter
inline constexpr int16_t kPackageNameMaxLength = 127;
inline constexpr int32_t kBoardNameMaxLength = 22;        // dash removed
inline constexpr int32_t kLandPatternNameMaxLength = 16;  // dash removed
inline constexpr std::string_view kListDelimiter = "0";

// "@#.,:'`|;<>/\", the blank, the regional decimal symbol (unless left out), the double quote and the tab, joined by "0".
std::string invalidNameList(bool withRegionalDecimal = true);
// "/", the blank, "\:?*", the double quote, "<>|" and the regional decimal symbol, joined by "0".
std::string keyFilterList();

// The bytes no name may hold, which the panel program's files cannot carry
// either: the control bytes, 0x00 to 0x1F and 0x7F.
inline bool isControlCharacter(char c) { return compat::isControlByte(static_cast<unsigned char>(c)); }

// Deletes the fixed set of invalid characters (the dash too when asked) and every
// control character; True when the name was unchanged and not longer than
// maxLength. A name that is too long comes back unchanged.
bool removeInvalidCharacters(std::string_view name, std::string& cleaned, bool stripDash, int32_t maxLength);

// Finds the items of `list` (split at `delimiter`), and every control byte, in
// the name and explains what is wrong in `message`, which quotes the name and
// the control bytes in their visible form ("U<U+007F>1"); `cleaned` gets the
// name without the items found. A maxLength of 0 or less switches the length
// check off. True when valid.
bool describeInvalidCharacters(std::string_view name, std::string_view list, std::string& message,
                               int16_t maxLength, std::string& cleaned, std::string_view delimiter);

// True when the name may be used for a new subtype; else `message` says why.
bool validateSubtypeName(std::string_view name, std::string& message);

// The family and subtype a subtype text stands for. A "No Test" or "No Load"
// text must hold the real family, "|", the real subtype and "|" after its
// marker; a damaged one raises error 5 quoting it.
void splitSubtypeName(std::string_view family, std::string_view subtype, std::string& baseFamily,
                      std::string& baseSubtype);

}  // namespace mdlFormatData
