#include "ndf/NdfText.h"

#include <charconv>

namespace NdfText {

void appendNumber(std::string& out, double v) {
    // A value of at most three decimals (every rounded length, every angle and
    // count) is written from its whole thousandths: the double nearest to a
    // decimal of at most 15 digits reads back as that decimal, so this is the
    // general form without its slower conversion.
    const double k = nearestWhole(v * 1000.0);
    if (!(std::fabs(k) < 1e15) || k / 1000.0 != v) {
        compat::appendGeneralNumberText(out, v);
        return;
    }
    const long long thousandths = static_cast<long long>(k);
    const unsigned long long a = static_cast<unsigned long long>(thousandths < 0 ? -thousandths : thousandths);
    if (a == 0) {
        out.push_back('0');  // also for -0
        return;
    }
    // The text is built in place and appended once.
    char buf[32];
    char* p = buf;
    if (thousandths < 0) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, a / 1000).ptr;
    const unsigned f = static_cast<unsigned>(a % 1000);
    if (f != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + f / 100);
        *p++ = static_cast<char>('0' + f / 10 % 10);
        *p++ = static_cast<char>('0' + f % 10);
        while (p[-1] == '0') --p;
    }
    out.append(buf, static_cast<size_t>(p - buf));
}

std::string singleLine(std::string_view text) {
    std::string r(text);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

std::string quoted(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    r.push_back('"');
    for (char c : text) r.push_back(c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c);
    r.push_back('"');
    return r;
}

int16_t field16(int32_t value, std::string_view field) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw compat::Error(
            compat::err::Overflow, "mdlNDFWrite",
            "The " + std::string(field) + " " + std::to_string(value) + " is beyond the 16-bit range -32768 to 32767.");
    return static_cast<int16_t>(value);
}

}  // namespace NdfText
