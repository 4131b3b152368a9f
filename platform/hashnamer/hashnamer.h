#pragma once
// Short folder names of the panel program: the one hash rule that the desktop
// program (through MakeHashName) and the engine both use, so a name hashed on
// either side gives the same text.
//
// For each modulus 99991, 997 and 947: h = (h * 256 + u(c)) mod m over the
// name's Windows-1252 bytes, with a-z counted as A-Z; each h in base 36
// (0-9, A-Z) without leading zeros; the three joined: 3 to 8 characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace hashnamer {

// Hash of a name given as UTF-8 text: each character counts as its Windows-1252
// byte, a character that has none counts as "?".
std::string hashName(std::string_view utf8Name);
// Hash of a name given as 8-bit bytes, counted as they stand.
std::string hashNameBytes(std::string_view bytes);
// One hash value of the rule.
uint32_t hashModulo(std::string_view bytes, uint32_t modulus);
// Digits of a non-negative number in a base of 2 to 36.
std::string intToBase(uint32_t value, uint32_t base);

}  // namespace hashnamer

// The library's C entry: `name` and `buffer` are zero-terminated 8-bit texts; the
// buffer holds as many blanks as the wanted length. Writes at most that many
// characters of the short name into it and returns how many it wrote.
extern "C" int16_t MakeHashName(const char* name, char* buffer);
