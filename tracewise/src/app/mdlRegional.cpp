/*
 * Converts numbers, booleans and dates between the fixed English form and the user's regional
 * form. Number conversions first refresh the two globals that describe the decimal symbol, and the
 * helpers then read them, so detectRegionalSymbols has to run before a helper. A number text is
 * parsed to a double and formatted again, so the result need not keep the input's spelling. Stored
 * dates have their separators repaired, are parsed as English and are then checked against the
 * regional parser.
 */
#include "app/mdlRegional.h"

#include <cmath>
#include <exception>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"

namespace mdlRegional {

std::string g_strRegionalDecimal;
bool g_blnDecimalIsNotDot = false;

namespace {

std::string replaceAll(std::string_view s, std::string_view what, std::string_view with) {
    std::string out;
    // An empty search text would match at every position without advancing, and the loop below
    // would not end.
    if (what.empty()) return std::string(s);
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(what, from);
        if (at == std::string_view::npos) break;
        out.append(s, from, at - from).append(with);
        from = at + what.size();
    }
    out.append(s, from);
    return out;
}

[[noreturn]] void throwNotEnglish(std::string_view shown) {
    throw compat::Error(compat::err::Conversion, "mdlRegional:getEnglishNumberString",
                        "Could not successfully convert " + std::string(shown) + " to english decimal format.");
}

// The private worker: `regional` read under the regional format and written in the English form.
bool tryEnglishNumberString(std::string regional, std::string& english) {
    // With "," as decimal symbol "1.234,5" becomes "1234,5". A text already in English form must
    // not come here: "1.5" would turn into "15".
    if (g_blnDecimalIsNotDot) regional = replaceAll(regional, ".", "");
    double x = 0;
    if (!compat::tryParseRegionalNumber(regional, x)) return false;
    english = replaceAll(compat::regionalNumberText(x), g_strRegionalDecimal, ".");
    return true;
}

// One character of UTF-8 text: a lead byte and its continuation bytes.
size_t characterLength(std::string_view s, size_t at) {
    size_t n = 1;
    // ASCII and stray continuation bytes count as one character, so the length is at least 1 and
    // the caller's loop always advances.
    if (static_cast<unsigned char>(s[at]) >= 0xC0)
        while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Date part: digits and "/", time part: digits and ":", later parts as they stand.
std::string repairSeparators(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);

    std::string r;
    int part = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = characterLength(s, i);
        const char c = s[i];
        // A space ends the date part, and the next one the time part: "3-7-2024 5.30.00 PM"
        // becomes "3/7/2024 5:30:00 PM".
        if (!r.empty() && c == ' ') {
            ++part;
            r.push_back(' ');
        } else if (part >= 2) {
            r.append(s.substr(i, n));
        } else if (c >= '0' && c <= '9') {
            r.push_back(c);
        } else {
            // A separator of several bytes still gives one sign, because i moves on by the whole
            // character.
            r.push_back(part == 0 ? '/' : ':');
        }
        i += n;
    }
    return r;
}

// `candidate` when the regional parser reads it as `moment`, else the regional text of `moment`.
std::string regionallyReadable(const std::string& candidate, const compat::DateTime& moment) {
    compat::DateTime regional;
    // Parsing alone is not enough: a day-first locale may accept "3/7/2024" but read it as another
    // day, so the moments are compared too.
    if (compat::tryParseRegionalDateTime(candidate, regional) && regional == moment) return candidate;
    return compat::regionalDateTimeText(moment);
}

}  // namespace

void detectRegionalSymbols() {
    const std::string t = compat::regionalNumberText(0.1);
    g_blnDecimalIsNotDot = t.find('.', 1) == std::string::npos;
    // Dropping the first and last characters leaves the symbol: "0,1" gives ",".
    g_strRegionalDecimal = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string();
}

std::string getEnglishNumberString(double value) {
    detectRegionalSymbols();
    std::string regional;
    try {
        regional = compat::regionalNumberText(value);
    } catch (const compat::Error&) {
        // A value that cannot be formatted has no regional text to show, so the message names it
        // by kind and sign.
        throwNotEnglish(std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity"));
    }
    std::string english;
    if (!tryEnglishNumberString(regional, english)) throwNotEnglish(regional);
    return english;
}

std::string getEnglishNumberString(const RegionalText& value) {
    detectRegionalSymbols();
    std::string english;
    if (!tryEnglishNumberString(value.text, english)) throwNotEnglish(value.text);
    return english;
}

bool tryRegionalStringFromEng(std::string_view english, std::string& regional) {
    try {
        detectRegionalSymbols();
        // Written to the output before parsing, so a caller still gets this text when it turns out
        // to be no number.
        regional = replaceAll(english, ".", g_strRegionalDecimal);
        double x = 0;
        if (!compat::tryParseRegionalNumber(regional, x)) return false;
        regional = compat::regionalNumberText(x);
        return true;
    } catch (const std::exception&) {
        regional = "-1.0";
        return false;
    }
}

std::string getRegionalStringFromEng(std::string_view english) {
    std::string regional;
    // Both kinds of failure of the try form end in the same conversion error, and the text it left
    // is dropped.
    if (tryRegionalStringFromEng(english, regional)) return regional;
    throw compat::Error(compat::err::Conversion, "mdlRegional:getRegionalStringFromEng",
                        "Could not successfully convert " + std::string(english) + " to regional decimal format.");
}

std::string getBooleanString(bool value) { return value ? "True" : "False"; }

bool getBooleanFromString(std::string_view text) {
    // The empty text has to be handled before text[0] is read. "-1" and "no" both count as true.
    if (text.empty() || text == "0") return false;
    return text[0] != 'F' && text[0] != 'f';
}

int16_t getIntegerFromBoolean(bool value) { return value ? 1 : 0; }

int16_t getLongFromBoolean(bool value) { return value ? 1 : 0; }

std::string getEnglishDateString(const compat::DateTime& moment) { return compat::englishDateTimeText(moment); }

std::string getRegionalDateString(std::string_view stored) {
    try {
        const std::string repaired = repairSeparators(stored);
        compat::DateTime moment;
        if (compat::tryParseEnglishDateTime(repaired, moment)) return regionallyReadable(repaired, moment);
        // One clock reading serves both the text and the comparison; a second reading could differ
        // from the text.
        moment = compat::DateTime::now();
        return regionallyReadable(getEnglishDateString(moment), moment);
    } catch (const std::exception&) {
        return getEnglishDateString(compat::DateTime::now());
    }
}

}  // namespace mdlRegional
