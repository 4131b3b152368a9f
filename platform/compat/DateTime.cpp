/*
 * Converts civil dates and times to and from day serials and text. Writing goes through
 * formatPattern, except for the fixed English form; reading goes through readDateTime, steered by
 * a ReadRules that is either the English one or built from the locale's patterns. The try
 * functions report failure as false, and the parse functions turn that into a type mismatch error.
 * The replaceable clock is shared between callers and sits behind a mutex.
 */
#include "compat/DateTime.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Text.h"

namespace compat {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day comes last and one formula gives the month
    // starts. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 is 0.
    y -= m <= 2;
    // Integer division truncates toward zero; taking off 399 first makes a negative year round
    // down to its era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1
// January 1970.
void civilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kSerialEpoch = -25569;  // 1899-12-30 in days from 1970-01-01

// Needs m in 1 to 12, since it indexes the table unchecked; valid() tests the month before it
// calls this. February has 29 days in 2000 but 28 in 1900.
int daysInMonth(int32_t y, int32_t m) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[static_cast<size_t>(m - 1)];
}

DateTime systemNow() {
    const time_t t = ::time(nullptr);
    struct tm tm {};
    ::localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second
    return d;
}

std::mutex g_clockMutex;
std::function<DateTime()> g_clock;

const LocaleSymbols& symbolsOr(const LocaleSymbols* s) { return s ? *s : localeSymbols(); }

void appendNumber(std::string& out, int32_t v, bool twoDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
    out += buf;
}

int hour12(int32_t h) { return h % 12 == 0 ? 12 : h % 12; }

// Writes `t` by the pattern tokens d dd M MM yy yyyy h hh H HH m mm s ss t tt;
// text in single quotes and every other character is copied.
std::string formatPattern(const DateTime& t, std::string_view pattern, const LocaleSymbols& s) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        const bool two = n >= 2;
        switch (c) {
            case 'd': appendNumber(out, t.day, two); break;
            case 'M': appendNumber(out, t.month, two); break;
            case 'y':
                // One or two letters give the year within its century, zero-padded: 2005 becomes
                // "05".
                if (n <= 2)
                    appendNumber(out, t.year % 100, true);
                else
                    appendNumber(out, t.year, false);
                break;
            case 'h': appendNumber(out, hour12(t.hour), two); break;
            case 'H': appendNumber(out, t.hour, two); break;
            case 'm': appendNumber(out, t.minute, two); break;
            case 's': appendNumber(out, t.second, two); break;
            case 't': {
                const std::string& d = t.hour < 12 ? s.amDesignator : s.pmDesignator;
                out += two ? d : d.substr(0, 1);
                break;
            }
            // Quoted text moves i by itself and skips the i += n below. A quote that is not closed
            // copies the rest of the pattern, and an empty pair adds nothing.
            case '\'': {
                const size_t close = pattern.find('\'', i + 1);
                const size_t stop = close == std::string_view::npos ? pattern.size() : close;
                out.append(pattern.substr(i + 1, stop - i - 1));
                i = stop == pattern.size() ? stop : stop + 1;
                continue;
            }
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Reading

struct ReadRules {
    std::array<char, 3> order{};  // 'M', 'd', 'y' in the order the date is written
    std::string dateSeparators;
    std::string timeSeparators;
    std::vector<std::string> am, pm;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads forward over a view of the text, which must outlive it. i_ never passes the end, and the
// subtraction in word() relies on that. A failed number() may already have moved i_, so callers
// give up rather than try another reading.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    size_t skipBlanks() {
        const size_t from = i_;
        while (!atEnd() && isBlank(s_[i_])) ++i_;
        return i_ - from;
    }
    // Up to `maxDigits` digits; false when none or too many.
    bool number(size_t maxDigits, int32_t& v, size_t& digits) {
        digits = 0;
        v = 0;
        while (!atEnd() && isDigit(s_[i_])) {
            if (++digits > maxDigits) return false;
            v = v * 10 + (s_[i_++] - '0');
        }
        return digits > 0;
    }
    // One or more characters of `set`.
    bool separators(std::string_view set) {
        const size_t from = i_;
        while (!atEnd() && set.find(s_[i_]) != std::string_view::npos) ++i_;
        return i_ > from;
    }
    // Moves only on a match. It does not ask for a word end, so leftover letters are caught by the
    // caller's atEnd() test.
    bool word(const std::string& w) {
        if (w.empty() || s_.size() - i_ < w.size() || !equalsIgnoreCase(s_.substr(i_, w.size()), w)) return false;
        i_ += w.size();
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// One- and two-digit years fall in 1930 to 2029: 29 is 2029, 30 is 1930. The digits typed decide,
// not the value, so "0029" stays 29 and later fails valid().
int32_t windowYear(int32_t y, size_t digits) {
    if (digits > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// Reads three numbers in the order of the rules, then an optional time after a blank. out is
// written only at the very end, so a failure leaves the caller's value unchanged.
bool readDateTime(std::string_view text, const ReadRules& r, DateTime& out) {
    Cursor c(text);
    c.skipBlanks();
    int32_t month = 0, day = 0, year = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0 && !c.separators(r.dateSeparators)) return false;
        int32_t v = 0;
        size_t digits = 0;
        if (!c.number(r.order[k] == 'y' ? 4 : 2, v, digits)) return false;
        if (r.order[k] == 'M') month = v;
        else if (r.order[k] == 'd') day = v;
        else year = windowYear(v, digits);
    }
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = t.minute = t.second = 0;

    const bool blank = c.skipBlanks() > 0;
    if (!c.atEnd()) {
        if (!blank) return false;
        size_t digits = 0;
        int32_t hour = 0, minute = 0, second = 0;
        if (!c.number(2, hour, digits)) return false;
        bool hasMinutes = false;
        if (c.separators(r.timeSeparators)) {
            if (!c.number(2, minute, digits)) return false;
            hasMinutes = true;
            // Seconds may be missing, but a separator after the minutes commits to them: "10:30:"
            // fails.
            if (c.separators(r.timeSeparators) && !c.number(2, second, digits)) return false;
        }
        c.skipBlanks();
        int designator = 0;  // 1 AM, 2 PM
        for (const auto& w : r.am)
            if (!designator && c.word(w)) designator = 1;
        for (const auto& w : r.pm)
            if (!designator && c.word(w)) designator = 2;
        c.skipBlanks();
        if (!c.atEnd()) return false;
        if (designator) {
            // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17, while "13:00 PM" is refused.
            if (hour > 12) return false;
            if (designator == 1 && hour == 12) hour = 0;
            if (designator == 2 && hour < 12) hour += 12;
        } else if (!hasMinutes) {
            return false;  // a lone number is no time of day
        }
        t.hour = hour;
        t.minute = minute;
        t.second = second;
    }
    // So far only the digit counts were limited; this turns down 30 February or hour 24.
    if (!t.valid()) return false;
    out = t;
    return true;
}

// Separators of a pattern: what stands between its tokens.
std::string literalsOf(std::string_view pattern, std::string_view tokens) {
    std::string out;
    for (char ch : pattern)
        if (tokens.find(ch) == std::string_view::npos && out.find(ch) == std::string::npos) out.push_back(ch);
    return out;
}

ReadRules englishRules() {
    return ReadRules{{'M', 'd', 'y'}, "/-.", ":", {"AM"}, {"PM"}};
}

ReadRules regionalRules(const LocaleSymbols& s) {
    ReadRules r;
    size_t k = 0;
    for (char ch : s.shortDatePattern) {
        // Only the first occurrence of each letter counts, so "dd.MM.yyyy" gives d, M, y and k
        // cannot pass 3.
        if ((ch == 'd' || ch == 'M' || ch == 'y') && std::find(r.order.begin(), r.order.begin() + k, ch) == r.order.begin() + k) {
            if (k < 3) r.order[k++] = ch;
        }
    }
    if (k != 3) r.order = {'M', 'd', 'y'};
    r.dateSeparators = literalsOf(s.shortDatePattern, "dMy'") + "/-.";
    // Blanks are listed as tokens to keep them out of the separators. Otherwise the blank in
    // "10:30 PM" would count as one and the reader would demand seconds after it.
    r.timeSeparators = literalsOf(s.longTimePattern, "hHmst' \t") + ":";
    r.am = {"AM"};
    r.pm = {"PM"};
    if (!s.amDesignator.empty()) r.am.insert(r.am.begin(), s.amDesignator);
    if (!s.pmDesignator.empty()) r.pm.insert(r.pm.begin(), s.pmDesignator);
    return r;
}

[[noreturn]] void throwNotADate(std::string_view text) {
    throw Error(err::TypeMismatch, "compat", "Type mismatch: \"" + std::string(text) + "\" is not a date");
}

}  // namespace

DateTime DateTime::now() {
    std::function<DateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        // The copy is called after the lock is released, so a clock may itself call setClock()
        // without deadlock, and replacing it meanwhile does not destroy the one running.
        clock = g_clock;
    }
    return clock ? clock() : systemNow();
}

void DateTime::setClock(std::function<DateTime()> clock) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

bool DateTime::valid() const {
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

double DateTime::serial() const {
    // 1970-01-01 is day 0 and so has serial 25569. Before the epoch serials do not sort by time:
    // 29 December 1899 is -1 at midnight but -1.25 at 06:00.
    const double days = static_cast<double>(daysFromCivil(year, month, day) - kSerialEpoch);
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the time still counts forward from midnight: -1.25 is 29 Dec 1899 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

DateTime DateTime::fromSerial(double serial) {
    // NaN would pass both comparisons, hence the isfinite test. The lower bound is 1 January 100;
    // the upper one, itself excluded, is 1 January 10000.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        throw Error(err::Overflow, "compat", "Overflow: the date serial is out of the date range");
    // Cutting toward zero keeps the date in the whole part on both sides of the epoch: -1.25
    // splits into day -1 and 0.25, which is 21600 seconds or 06:00.
    double whole = serial < 0 ? std::ceil(serial) : std::floor(serial);
    auto seconds = static_cast<int64_t>(std::llround(std::fabs(serial - whole) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += serial < 0 ? -1 : 1;
    }
    DateTime t;
    civilFromDays(static_cast<int64_t>(whole) + kSerialEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int32_t>(seconds / 3600);
    t.minute = static_cast<int32_t>(seconds / 60 % 60);
    t.second = static_cast<int32_t>(seconds % 60);
    return t;
}

std::string englishDateTimeText(const DateTime& t) {
    char buf[64];
    // 5 March 2024 00:07:09 becomes "3/05/2024 12:07:09 AM", which the English reader takes back
    // to hour 0.
    std::snprintf(buf, sizeof buf, "%d/%02d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12(t.hour), t.minute,
                  t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::string regionalDateText(const DateTime& t, const LocaleSymbols* symbols) {
    const LocaleSymbols& s = symbolsOr(symbols);
    return formatPattern(t, s.shortDatePattern, s);
}

std::string regionalTimeText(const DateTime& t, const LocaleSymbols* symbols) {
    const LocaleSymbols& s = symbolsOr(symbols);
    return formatPattern(t, s.longTimePattern, s);
}

std::string regionalDateTimeText(const DateTime& t, const LocaleSymbols* symbols) {
    const LocaleSymbols& s = symbolsOr(symbols);
    // With a two-digit year in the short-date pattern the century is lost: 1925 is written "25"
    // and would be read back as 2025.
    return formatPattern(t, s.shortDatePattern, s) + " " + formatPattern(t, s.longTimePattern, s);
}

bool tryParseEnglishDateTime(std::string_view text, DateTime& out) { return readDateTime(text, englishRules(), out); }

DateTime parseEnglishDateTime(std::string_view text) {
    DateTime t;
    if (!tryParseEnglishDateTime(text, t)) throwNotADate(text);
    return t;
}

bool tryParseRegionalDateTime(std::string_view text, DateTime& out, const LocaleSymbols* symbols) {
    return readDateTime(text, regionalRules(symbolsOr(symbols)), out);
}

DateTime parseRegionalDateTime(std::string_view text, const LocaleSymbols* symbols) {
    DateTime t;
    if (!tryParseRegionalDateTime(text, t, symbols)) throwNotADate(text);
    return t;
}

}  // namespace compat
