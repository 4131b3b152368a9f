#pragma once
// Text helpers of the machine's utility library.

#include <string>

class StringUtil {
public:
    static std::string intToString(long value);
    // The number a decimal text holds, read as atoi does: leading blanks, a
    // sign, digits up to the first other character; 0 when none.
    static int stringToInt(const std::string& text);
    static bool equalsIgnoreCase(const std::string& a, const std::string& b);
    static std::string getUpperCase(const std::string& text);
    static std::string getLowerCase(const std::string& text);
    // One length byte (at most maxLength) followed by that many characters.
    static std::string cppStringToPascalString(const std::string& text, int maxLength);
    // The text of a length-prefixed field.
    static std::string pascalToCString(const unsigned char* field);
};
