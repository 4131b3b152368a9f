/*
 * Checks date and time texts, day serials and the clock of compat::DateTime against tables of
 * worked cases. The English functions are held to one fixed month-first layout, while the regional
 * ones follow the LocaleSymbols passed in or set for a scope. Most tables are run in both
 * directions, so a change to a writer also has to suit its reader. Locale and clock are shared
 * state, which the tests put back before they end.
 */
#include <string>

#include <gtest/gtest.h>

#include "compat/DateTime.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"

using compat::DateTime;
using compat::LocaleSymbols;

namespace {

// The time defaults to midnight, which is also what the readers must give for a text with a date
// alone.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// The patterns decide the order of the fields, so this also serves the year-first case below. The
// empty designators go with 24-hour time patterns.
LocaleSymbols dayFirst(std::string date, std::string time) {
    LocaleSymbols s;
    s.decimal = ",";
    s.group = ".";
    s.shortDatePattern = std::move(date);
    s.longTimePattern = std::move(time);
    s.amDesignator = "";
    s.pmDesignator = "";
    return s;
}

// The month has no leading zero but the day has two digits, as in "3/05/2004". Hours run from 12
// to 11: hour 0 is written as 12 AM and hour 12 as 12 PM.
TEST(DateTime, EnglishTextHasTheStoredLayout) {
    struct Case {
        DateTime t;
        const char* text;
    } cases[] = {
        {at(2004, 3, 5, 14, 7, 9), "3/05/2004 2:07:09 PM"},
        {at(2000, 1, 1, 0, 0, 0), "1/01/2000 12:00:00 AM"},
        {at(1999, 12, 31, 12, 30, 5), "12/31/1999 12:30:05 PM"},
        {at(2010, 6, 15, 12, 0, 0), "6/15/2010 12:00:00 PM"},
        {at(2010, 6, 15, 11, 59, 59), "6/15/2010 11:59:59 AM"},
        {at(2010, 6, 15, 23, 0, 1), "6/15/2010 11:00:01 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compat::englishDateTimeText(c.t), c.text);
        EXPECT_EQ(compat::parseEnglishDateTime(c.text), c.t) << c.text;
    }
}

// Reading is looser than writing: dashes, outer blanks, missing seconds and two-digit years pass
// ("04" is 2004, "99" is 1999). An hour alone needs AM or PM, so "3/5/04 2 PM" is read and
// "3/5/2004 2" is refused. 1900 was no leap year, so February 29 fails there but passes in 2000.
TEST(DateTime, EnglishReadingIsMonthFirst) {
    struct Case {
        const char* text;
        bool ok;
        DateTime t;
    } cases[] = {
        {"3/5/2004 14:07:09", true, at(2004, 3, 5, 14, 7, 9)},
        {"3/5/2004", true, at(2004, 3, 5)},
        {"  3/5/2004 2:07 pm ", true, at(2004, 3, 5, 14, 7, 0)},
        {"3/5/04 2 PM", true, at(2004, 3, 5, 14)},
        {"3/5/99 0:00:00", true, at(1999, 3, 5)},
        {"3-5-2004 1:02:03", true, at(2004, 3, 5, 1, 2, 3)},
        {"12/31/2003 1:02:03PM", true, at(2003, 12, 31, 13, 2, 3)},
        {"1/1/2000 12:00:00 AM", true, at(2000, 1, 1, 0)},
        {"1/1/2000 12:00:00 PM", true, at(2000, 1, 1, 12)},
        {"2/29/2000", true, at(2000, 2, 29)},
        {"", false, {}},
        {"abc", false, {}},
        {"13/1/2004", false, {}},
        {"2/30/2004", false, {}},
        {"2/29/1900", false, {}},
        {"3/5", false, {}},
        {"3/5/2004 25:00:00", false, {}},
        {"3/5/2004 13:00 PM", false, {}},
        {"3/5/2004 2", false, {}},
        {"3/5/2004x", false, {}},
        {"3/5/2004 2:07:09 PM extra", false, {}},
        {"3/5/20041", false, {}},
        {"3/5/2004 2:60", false, {}},
    };
    for (const auto& c : cases) {
        DateTime t;
        EXPECT_EQ(compat::tryParseEnglishDateTime(c.text, t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t, c.t) << c.text;
        } else {
            // Caught by hand rather than with EXPECT_THROW, since the error must carry the type
            // mismatch number and quote the refused text in its description.
            try {
                compat::parseEnglishDateTime(c.text);
                ADD_FAILURE() << c.text;
            } catch (const compat::Error& e) {
                EXPECT_EQ(e.number, compat::err::TypeMismatch);
                EXPECT_NE(e.description.find(std::string("\"") + c.text + "\""), std::string::npos);
            }
        }
    }
}

// The same moment is written with each set of symbols and read back with the same set. The last
// one uses dots in the time, so separators have to come from the pattern and can't be assumed to
// be colons.
TEST(DateTime, RegionalTextAndReadingFollowThePatterns) {
    const LocaleSymbols us = LocaleSymbols::englishUS();
    const LocaleSymbols german = dayFirst("dd.MM.yyyy", "HH:mm:ss");
    const LocaleSymbols british = dayFirst("dd/MM/yyyy", "HH:mm:ss");
    const LocaleSymbols iso = dayFirst("yyyy-MM-dd", "H.mm.ss");
    struct Case {
        const LocaleSymbols* s;
        DateTime t;
        const char* text;
    } cases[] = {
        {&us, at(2004, 3, 5, 14, 7, 9), "3/5/2004 2:07:09 PM"},
        {&us, at(2000, 1, 1, 0, 0, 0), "1/1/2000 12:00:00 AM"},
        {&us, at(2000, 1, 1, 12, 0, 0), "1/1/2000 12:00:00 PM"},
        {&german, at(2004, 3, 5, 14, 7, 9), "05.03.2004 14:07:09"},
        {&german, at(2000, 1, 1, 0, 0, 0), "01.01.2000 00:00:00"},
        {&british, at(2004, 5, 3, 9, 0, 0), "03/05/2004 09:00:00"},
        {&iso, at(2004, 3, 5, 8, 7, 9), "2004-03-05 8.07.09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compat::regionalDateTimeText(c.t, c.s), c.text);
        EXPECT_EQ(compat::parseRegionalDateTime(c.text, c.s), c.t) << c.text;
    }
    EXPECT_EQ(compat::regionalDateText(at(2004, 3, 5), &german), "05.03.2004");
    EXPECT_EQ(compat::regionalTimeText(at(2004, 3, 5, 7, 5, 0), &us), "7:05:00 AM");
    // A day-first reading of a text in US order gives another day; the English reader does not.
    EXPECT_EQ(compat::parseRegionalDateTime("3/05/2004", &british), at(2004, 5, 3));
    EXPECT_EQ(compat::parseEnglishDateTime("3/05/2004"), at(2004, 3, 5));
    // Month-first symbols make 31 the month; the reader must raise an error and not swap the
    // fields to make the date fit.
    EXPECT_THROW(compat::parseRegionalDateTime("31/12/2004", &us), compat::Error);
    {
        // Calls without a symbols argument use the scoped ones. The reader also takes "5.3.2004",
        // without the leading zeros that the pattern writes.
        compat::ScopedLocaleSymbols scoped(german);
        EXPECT_EQ(compat::regionalDateTimeText(at(2004, 3, 5, 14, 7, 9)), "05.03.2004 14:07:09");
        EXPECT_EQ(compat::parseRegionalDateTime("5.3.2004"), at(2004, 3, 5));
    }
}

// Day 0 is December 30, 1899, and the time is the fraction of a day, so noon adds .5. Before day 0
// the fraction still counts forward in time but is written with the day's sign: 6:00 on day -1 is
// -1.25, not -0.75.
TEST(DateTime, SerialCountsDaysFromTheEpoch) {
    struct Case {
        DateTime t;
        double serial;
    } cases[] = {
        {at(1899, 12, 30), 0.0},
        {at(1900, 1, 1), 2.0},
        {at(2004, 3, 5, 12), 38051.5},
        {at(1899, 12, 29, 6), -1.25},
        {at(100, 1, 1), -657434.0},
        {at(9999, 12, 31), 2958465.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.t.serial(), c.serial);
        EXPECT_EQ(DateTime::fromSerial(c.serial), c.t);
    }
    // 14:07:09 is no exact binary fraction of a day, so this holds only if fromSerial rounds to
    // the whole second.
    EXPECT_EQ(DateTime::fromSerial(at(2004, 3, 5, 14, 7, 9).serial()), at(2004, 3, 5, 14, 7, 9));
    // Far above 2958465, the serial of the last day in the table.
    EXPECT_THROW(DateTime::fromSerial(1e12), compat::Error);
}

TEST(DateTime, NowReadsTheReplaceableClock) {
    DateTime::setClock([] { return at(2004, 3, 5, 14, 7, 9); });
    EXPECT_EQ(DateTime::now(), at(2004, 3, 5, 14, 7, 9));
    // The clock is shared by the whole process; left in place, the fixed time would reach later
    // tests. The real time can't be predicted, so only its validity is checked.
    DateTime::setClock({});
    const DateTime real = DateTime::now();
    EXPECT_TRUE(real.valid());
}

}  // namespace
