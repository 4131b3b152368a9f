#pragma once
// The value kinds of the program's XML files (project file, component backup,
// component changes) in both directions, and the two attribute lookups.
//
// Written: `text` escaped (mdlSaveLoad::EscapeInvalidXMLCharacter), `integer`
// plain digits, `decimal` the general number text with "." (15 significant
// digits, or 16 or 17 where 15 would read back as another double; 7 for a
// Single), `regional decimal` the 15 digits with the user's decimal
// symbol, `flag` "1" or "0", `date` "M/DD/YYYY H:MM:SS AM". None reads the C
// library's locale; a value that is not finite is error 6.
//
// Read: an `integer` is an optional sign and digits, checked against the
// field's 16- or 32-bit range (error 13 for another text, 6 out of range); a
// `decimal` is the English number form only (no comma, no "nan", "inf" or hex;
// 13, or 6 beyond the double range); a `regional decimal` takes "," or "." as
// its decimal symbol; a `flag` is False for "", "0" and texts beginning with F
// or f; a `date` is read month first after the stored text's separators are
// repaired, the current moment when it is no date.

#include <cstdint>
#include <string>
#include <string_view>

#include "compat/DateTime.h"
#include "saxxml/Attributes.h"

namespace mdlXMLValues {

// ---- writing: each appends the value's text to `out` ----------------------
void appendText(std::string& out, std::string_view utf8);
void appendInteger(std::string& out, int32_t value);
void appendDecimal(std::string& out, double value);
void appendSingle(std::string& out, float value);
void appendRegionalDecimal(std::string& out, double value);
void appendFlag(std::string& out, bool value);
void appendDate(std::string& out, const compat::DateTime& value);

// True when the value fits the 16-bit field it belongs to.
bool fitsInteger16(int32_t value);

// ---- reading ------------------------------------------------------------------
int32_t readInteger16(std::string_view text);
int32_t readInteger32(std::string_view text);
double readDecimal(std::string_view text);
float readSingle(std::string_view text);
double readRegionalDecimal(std::string_view text);
bool readFlag(std::string_view text);
compat::DateTime readDate(std::string_view text);
// True when the text reads as a `decimal`.
bool isNumeric(std::string_view text);

// ---- lookups --------------------------------------------------------------------
// Strict: a missing attribute is error 5 naming the element and the attribute.
const std::string& strictAttribute(const saxxml::Attributes& attributes, std::string_view name);
// Strict, without a copy: valid as long as the attributes are.
std::string_view strictView(const saxxml::Attributes& attributes, std::string_view name);
// Tolerant: the empty text for a missing attribute.
std::string_view tolerantAttribute(const saxxml::Attributes& attributes, std::string_view name);

}  // namespace mdlXMLValues
