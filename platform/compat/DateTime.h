#pragma once
// Local civil date and time without zone, to the second. now() reads a
// replaceable clock so tests can fix the moment.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace compat {

struct LocaleSymbols;

struct DateTime {
    int32_t year = 1899, month = 12, day = 30;
    int32_t hour = 0, minute = 0, second = 0;

    static DateTime now();
    // Replaces the clock behind now(); an empty function restores the system clock.
    static void setClock(std::function<DateTime()> clock);

    bool valid() const;
    // Days since 1899-12-30 plus the fraction of the day (the runtime's date serial).
    double serial() const;
    static DateTime fromSerial(double serial);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// "M/DD/YYYY H:MM:SS AM" (English-US, the form stored in files): month and hour
// without leading zero, day, minutes and seconds with two digits, twelve-hour clock.
std::string englishDateTimeText(const DateTime& t);
// Text in the short-date and long-time patterns of the symbols in force.
std::string regionalDateTimeText(const DateTime& t, const LocaleSymbols* symbols = nullptr);
std::string regionalDateText(const DateTime& t, const LocaleSymbols* symbols = nullptr);
std::string regionalTimeText(const DateTime& t, const LocaleSymbols* symbols = nullptr);

// The one US-order reader: month first, then day and year, time optional with
// AM/PM optional (24-hour accepted). Error 13 when the text is no such date.
DateTime parseEnglishDateTime(std::string_view text);
bool tryParseEnglishDateTime(std::string_view text, DateTime& out);
// Reads a date in the regional short-date order, time optional. Error 13.
DateTime parseRegionalDateTime(std::string_view text, const LocaleSymbols* symbols = nullptr);
bool tryParseRegionalDateTime(std::string_view text, DateTime& out, const LocaleSymbols* symbols = nullptr);

}  // namespace compat
