#pragma once
// Case folding of the program: a-z and the lower-case letters of Windows-1252
// (à-þ except ÷, š, œ, ž, ÿ) on UTF-8 text. It is the only case rule used for
// keys, name lookups and upper-cased names; every other character is kept.
// And the UTF-8 form of one character, and the test for well-formed UTF-8.
// And the one set of control bytes of every name and file line of the system,
// with the form a message shows them in.

#include <string>
#include <string_view>

namespace compat {

std::string upperCase(std::string_view s);
// The character's UTF-8 bytes appended.
void appendUtf8(std::string& out, char32_t c);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// True when `s` is well-formed UTF-8 as XML readers take it: shortest forms only,
// no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view s);

// The control bytes: 0x00 to 0x1F and 0x7F (DEL). No name the system gives
// holds one, and no line of its files holds one but the tab between fields;
// every writer, reader and name check of the program, the tools and the
// engine asks this one test.
inline bool isControlByte(unsigned char b) { return b < 0x20 || b == 0x7F; }
// How a message names a character: "U+0041".
std::string characterCode(char32_t c);
// The text (UTF-8) as a message quotes it: every control byte, and every C1
// control character (U+0080 to U+009F), shown as its code in angle brackets
// ("U<U+0000>1", "A<U+0009>B"), so that a quoted name can neither cut a
// message short nor break or hide a character in it.
std::string visibleText(std::string_view text);

}  // namespace compat
