/*
 * Checks the conversion of numbers, booleans and dates between a fixed English form, used for
 * stored text, and the form of the current locale. The tests swap in locale symbols for a scope
 * and call the same functions again, so each result depends on the symbols in force at the call.
 * Text that is no number raises a conversion error or, in the trying variant, returns false, while
 * an unreadable date is replaced by the current time, which the fixture fixes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "TestLocales.h"
#include "app/mdlRegional.h"
#include "compat/DateTime.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"

namespace {

using compat::DateTime;

// Runs under English-US unless a test scopes other symbols; the clock stands at a fixed moment.
class Regional : public ::testing::Test {
protected:
    // The clock is global, so the destructor passes an empty function to undo the replacement for
    // later tests.
    Regional() { DateTime::setClock([] { return kNow; }); }
    ~Regional() override { DateTime::setClock({}); }

    static constexpr DateTime kNow{2024, 7, 9, 16, 5, 3};
    compat::ScopedLocaleSymbols english_{compat::LocaleSymbols::englishUS()};
};

struct NumberCase {
    double number;
    std::string english;
};
struct TextCase {
    std::string text, result;
};

// Compares the error number with the constant and with its literal value, so a change of the
// constant itself is noticed too. A call that does not throw is reported as a failure without
// ending the test.
void expectConversionError(const std::function<void()>& fn, const std::string& source, const std::string& description) {
    try {
        fn();
        ADD_FAILURE() << "no error; expected " << description;
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, compat::err::Conversion);
        EXPECT_EQ(e.number, -2147220991);
        EXPECT_EQ(e.source, source);
        EXPECT_EQ(e.description, description);
    }
}

}  // namespace

// The globals are filled by the detecting call, so it is repeated after the locale changes.
TEST_F(Regional, DetectsTheDecimalSymbol) {
    mdlRegional::detectRegionalSymbols();
    EXPECT_EQ(mdlRegional::g_strRegionalDecimal, ".");
    EXPECT_FALSE(mdlRegional::g_blnDecimalIsNotDot);
    compat::ScopedLocaleSymbols comma(commaLocale());
    mdlRegional::detectRegionalSymbols();
    EXPECT_EQ(mdlRegional::g_strRegionalDecimal, ",");
    EXPECT_TRUE(mdlRegional::g_blnDecimalIsNotDot);
}

// Numbers carry at most 15 significant digits: one third ends after fifteen threes, and
// 123456789012345 is still written out while 1e15 needs an exponent. Small values switch between
// 0.0001 and 1E-05, the exponent has at least two digits, and negative zero loses its sign.
TEST_F(Regional, NumbersToEnglishUnderDot) {
    const NumberCase numbers[] = {
        {0.5, "0.5"},   {2.50, "2.5"},     {1.0 / 3, "0.333333333333333"}, {1e15, "1E+15"},
        {1e-5, "1E-05"}, {-0.0, "0"},      {123456789012345.0, "123456789012345"}, {-1234.5, "-1234.5"},
        {0.0001, "0.0001"}, {1e300, "1E+300"},
    };
    for (const NumberCase& c : numbers) EXPECT_EQ(mdlRegional::getEnglishNumberString(c.number), c.english);
    // RegionalText marks text in the form of the locale. The text is read as a number and written
    // anew, so leading zeros, blanks and group separators disappear.
    const TextCase texts[] = {
        {"0.5", "0.5"}, {"007", "7"}, {"1,000", "1000"}, {"1.5E3", "1500"}, {" 2 ", "2"}, {"-1e-7", "-1E-07"},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(mdlRegional::getEnglishNumberString(RegionalText(c.text)), c.result) << c.text;
}

// A number gives the same English text as under the dot, while text is read by the comma rules:
// "1.234,5" is 1234.5.
TEST_F(Regional, NumbersToEnglishUnderComma) {
    compat::ScopedLocaleSymbols comma(commaLocale());
    const NumberCase numbers[] = {{0.5, "0.5"}, {2.50, "2.5"}, {1e15, "1E+15"}, {1e-5, "1E-05"}, {-0.0, "0"}};
    for (const NumberCase& c : numbers) EXPECT_EQ(mdlRegional::getEnglishNumberString(c.number), c.english);
    const TextCase texts[] = {
        {"0,5", "0.5"}, {"1.234,5", "1234.5"}, {"1,50", "1.5"},
        {"1.5", "15"},  // the dot is taken as a group separator
        {"1,5E3", "1500"}, {"007", "7"},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(mdlRegional::getEnglishNumberString(RegionalText(c.text)), c.result) << c.text;
}

// The input is in English form in both halves; only the output follows the locale, so "2.50"
// becomes "2.5" and then "2,5".
TEST_F(Regional, EnglishToRegional) {
    const TextCase dot[] = {
        {"0.5", "0.5"}, {"2.50", "2.5"}, {"007", "7"}, {"1,000", "1000"}, {"1E+20", "1E+20"}, {"1e-5", "1E-05"},
    };
    for (const TextCase& c : dot) EXPECT_EQ(mdlRegional::getRegionalStringFromEng(c.text), c.result) << c.text;
    compat::ScopedLocaleSymbols comma(commaLocale());
    const TextCase commaCases[] = {
        {"0.5", "0,5"}, {"2.50", "2,5"}, {"007", "7"}, {"1.5E-7", "1,5E-07"}, {"-1234.5", "-1234,5"},
    };
    for (const TextCase& c : commaCases)
        EXPECT_EQ(mdlRegional::getRegionalStringFromEng(c.text), c.result) << c.text;
}

// The trying variant returns false instead of throwing and still fills the output. Words such as
// Max come back unchanged, so callers can show them as they are.
TEST_F(Regional, WordsAndBadNumbers) {
    std::string regional;
    EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng("Max", regional));
    EXPECT_EQ(regional, "Max");
    // Both this and the 400 nines are well formed but too large for a double, and count as
    // failures.
    EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng("1e999", regional));
    EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng(std::string(400, '9'), regional));
    EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng("", regional));
    EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng("Min", regional));
    EXPECT_EQ(regional, "Min");
    {
        compat::ScopedLocaleSymbols comma(commaLocale());
        EXPECT_FALSE(mdlRegional::tryRegionalStringFromEng("1.5.5", regional));
        // Even a failed text has its dots exchanged for the decimal symbol.
        EXPECT_EQ(regional, "1,5,5");
    }

    // The message quotes the text as given, and the source names the function called. A double
    // that is not a number takes the same path and is quoted as NaN.
    expectConversionError([] { mdlRegional::getEnglishNumberString(RegionalText("abc")); },
                          "mdlRegional:getEnglishNumberString",
                          "Could not successfully convert abc to english decimal format.");
    expectConversionError([] { mdlRegional::getEnglishNumberString(std::numeric_limits<double>::quiet_NaN()); },
                          "mdlRegional:getEnglishNumberString",
                          "Could not successfully convert NaN to english decimal format.");
    expectConversionError([] { mdlRegional::getEnglishNumberString(RegionalText("1e999")); },
                          "mdlRegional:getEnglishNumberString",
                          "Could not successfully convert 1e999 to english decimal format.");
    expectConversionError([] { mdlRegional::getRegionalStringFromEng("abc"); },
                          "mdlRegional:getRegionalStringFromEng",
                          "Could not successfully convert abc to regional decimal format.");
    // Group separators are accepted in "1,000" but not after the decimal point, as in "1.5,3".
    // Currency signs, hexadecimal and brackets for negatives are refused.
    for (const char* bad : {"", "  ", "-", ".", "1.2.3", "1.5,3", "$5", "0x10", "(1)"})
        EXPECT_THROW(mdlRegional::getEnglishNumberString(RegionalText(bad)), compat::Error) << bad;
}

// False are the empty text, exactly "0", and text starting with f or F. Anything else is true,
// which includes "no", "0.0" and " False" with its leading blank.
TEST_F(Regional, Booleans) {
    EXPECT_EQ(mdlRegional::getBooleanString(true), "True");
    EXPECT_EQ(mdlRegional::getBooleanString(false), "False");
    struct {
        std::string text;
        bool value;
    } cases[] = {
        {"", false},    {"0", false},    {"false", false}, {"f", false},    {"False", false}, {"FALSE", false},
        {"Fx", false},  {"1", true},     {"-1", true},     {"no", true},    {"No", true},     {"0.0", true},
        {" False", true}, {"True", true}, {"00", true},    {" ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(mdlRegional::getBooleanFromString(c.text), c.value) << "'" << c.text << "'";
    // True becomes 1 in both integer forms, not -1.
    EXPECT_EQ(mdlRegional::getIntegerFromBoolean(true), 1);
    EXPECT_EQ(mdlRegional::getIntegerFromBoolean(false), 0);
    EXPECT_EQ(mdlRegional::getLongFromBoolean(true), 1);
    EXPECT_EQ(mdlRegional::getLongFromBoolean(false), 0);
}

// The month has no leading zero but the day has two digits. On the 12-hour clock both midnight and
// noon show 12, told apart by AM and PM.
TEST_F(Regional, EnglishDates) {
    struct {
        DateTime moment;
        std::string text;
    } cases[] = {
        {DateTime{2004, 3, 5, 14, 7, 9}, "3/05/2004 2:07:09 PM"},
        {DateTime{2000, 1, 1, 0, 0, 0}, "1/01/2000 12:00:00 AM"},
        {DateTime{1999, 12, 31, 12, 30, 5}, "12/31/1999 12:30:05 PM"},
        {DateTime{2010, 6, 15, 12, 0, 0}, "6/15/2010 12:00:00 PM"},
        {DateTime{2010, 6, 15, 23, 59, 59}, "6/15/2010 11:59:59 PM"},
        {DateTime{2010, 6, 15, 11, 0, 0}, "6/15/2010 11:00:00 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(mdlRegional::getEnglishDateString(c.moment), c.text);
}

// Separators are repaired before reading: dots or dashes in the date become "/", dots in the time
// become ":". What still cannot be read, including the impossible 30 February, gives the fixed
// current time.
TEST_F(Regional, StoredDatesUnderEnglish) {
    const std::string now = "7/09/2024 4:05:03 PM";
    const TextCase cases[] = {
        {"3/05/2004 2:07:09 PM", "3/05/2004 2:07:09 PM"},
        {"12.31.2003 1.02.03 PM", "12/31/2003 1:02:03 PM"},
        {"  3-05-2004 2.07.09 PM ", "3/05/2004 2:07:09 PM"},
        {"3/05/2004  2:07:09 PM", "3/05/2004  2:07:09 PM"},  // time part counted as the third part
        {"12.31.2003  1.02.03 PM", now},                       // so its dots stay and it reads as no date
        {"", now},
        {"word", now},
        {"2/30/2004 1:00:00 AM", now},
    };
    for (const TextCase& c : cases) EXPECT_EQ(mdlRegional::getRegionalDateString(c.text), c.result) << c.text;
}

// The stored text is month first, so 3/05 is 5 March and must be shown as 05/03 with a 24-hour
// time.
TEST_F(Regional, StoredDatesUnderDayFirst) {
    compat::ScopedLocaleSymbols dayFirst(dayFirstLocale());
    const TextCase cases[] = {
        {"3/05/2004 2:07:09 PM", "05/03/2004 14:07:09"},
        {"12/31/2003 1:02:03 PM", "31/12/2003 13:02:03"},
        {"12.12.2003 1.02.03 AM", "12/12/2003 1:02:03 AM"},  // reads the same either way
        {"", "09/07/2024 16:05:03"},
    };
    for (const TextCase& c : cases) {
        const std::string shown = mdlRegional::getRegionalDateString(c.text);
        EXPECT_EQ(shown, c.result) << c.text;
        DateTime english, regional;
        // Reading the shown text back by the regional rules must give the same moment, which would
        // catch a swapped day and month. Texts that are no English date, such as the empty one,
        // are skipped.
        if (compat::tryParseEnglishDateTime(c.text, english)) {
            ASSERT_TRUE(compat::tryParseRegionalDateTime(shown, regional)) << shown;
            EXPECT_EQ(regional, english) << c.text;
        }
    }
}
