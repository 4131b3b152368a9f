/*
 * Pins the rules for names and subtype texts under a controlled set of regional symbols. One
 * helper strips refused characters, one words the complaint and offers a cleaned name, one vets
 * subtype names, and one recovers family and subtype from a longer text. The decimal symbol
 * belongs to the refused characters, so a test that installs another locale calls
 * detectRegionalSymbols again before using the helpers. Many outputs start as "old", so that one
 * left unwritten shows up.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestLocales.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"

namespace {

// Under English-US, with the decimal symbol read the way start-up leaves it.
class NameRules : public ::testing::Test {
protected:
    // The locale member is constructed before SetUp runs, so detection reads the English symbols.
    void SetUp() override { mdlRegional::detectRegionalSymbols(); }
    compat::ScopedLocaleSymbols english_{compat::LocaleSymbols::englishUS()};
};

const std::string kCrLf = "\r\n";
const std::string kThirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";

}  // namespace

TEST_F(NameRules, RemoveInvalidCharacters) {
    // True means the name was already acceptable. A name over the limit comes back untouched: "A-B
    // @x" has 6 characters against 3 and keeps even its blank. Literals such as "a\x01" "b" are
    // split because a hex escape would otherwise take in the following b.
    struct Case {
        std::string name;
        bool stripDash;
        int32_t maxLength;
        bool result;
        std::string cleaned;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVW", true, 22, false, "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"A-1 B", true, 22, false, "A1B"},
        {"A-1 B", false, 22, false, "A-1B"},
        {"A-B @x", false, 3, false, "A-B @x"},  // too long: unchanged
        {"Board_1", true, 22, true, "Board_1"},
        {"ABCDEFGHIJKLMNOPQRSTUV", true, 22, true, "ABCDEFGHIJKLMNOPQRSTUV"},
        {"ééééééééééééééééééééé", true, 22, true, "ééééééééééééééééééééé"},  // counted in characters
        {"a\nb", true, 22, false, "ab"},
        {"a\x01" "b\x1f" "c\x7f", true, 22, false, "abc"},
        {"a\tb", true, 22, false, "ab"},
        {"@#,.:'`\"|;<>/\\x", true, 22, false, "x"},
        {"", true, 0, true, ""},
    };
    for (const Case& c : cases) {
        std::string cleaned = "old";
        EXPECT_EQ(mdlFormatData::removeInvalidCharacters(c.name, cleaned, c.stripDash, c.maxLength), c.result)
            << c.name;
        EXPECT_EQ(cleaned, c.cleaned) << c.name;
    }
}

TEST_F(NameRules, RemoveInvalidCharactersTakesTheRegionalDecimal) {
    compat::LocaleSymbols odd;
    // The English list of invalid names does not hold this symbol, so removing it depends on the
    // detection below.
    odd.decimal = "~";
    compat::ScopedLocaleSymbols scope(odd);
    mdlRegional::detectRegionalSymbols();
    std::string cleaned;
    EXPECT_FALSE(mdlFormatData::removeInvalidCharacters("A~1", cleaned, true, 16));
    EXPECT_EQ(cleaned, "A1");
}

TEST_F(NameRules, DescribeInvalidCharacters) {
    const std::string names = mdlFormatData::invalidNameList();
    // The list holds items parted by "0", the last argument of the call. Matches are named in list
    // order, not name order: "a\tb|c" reports the bar before the tab. An item may be longer than
    // one character, so "ab0cd" takes "ab" and "cd" whole out of "xabcdx".
    struct Case {
        // The name with a zero byte needs its explicit length of 4, since a plain C string would
        // end there. Its literal is split so that "\0" does not read on into the digit 1.
        std::string name, list;
        int16_t maxLength;
        bool result;
        // Excess length alone gives an empty cleaned name. With an invalid character as well, the
        // cleaned text is offered although it still has 30 characters against 26.
        std::string message, cleaned;
    } cases[] = {
        {"My Board", names, 26, false,
         "My Board" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "space ", "MyBoard"},
        // Under English the list holds "." as itself and as the decimal symbol.
        {"My.Board", names, 26, false,
         "My.Board" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + ". . ", "MyBoard"},
        {"a\tb|c", names, 26, false,
         "a<U+0009>b|c" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "| tab ", "abc"},
        // Control bytes are refused whatever the list, each named by its code, the name quoted visibly.
        {"U\x7F" "1", names, 26, false,
         "U<U+007F>1" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "<U+007F> ", "U1"},
        {std::string("U\0" "1\x01", 4), "x", 26, false,
         "U<U+0000>1<U+0001>" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf +
             "<U+0000> <U+0001> ",
         "U1"},
        {"U\t1", "x", 26, false,
         "U<U+0009>1" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "tab ", "U1"},
        {kThirty, names, 26, false,
         kThirty + kCrLf + kCrLf + "Has 30 characters." + kCrLf + "The maximum number of characters is 26.", ""},
        {kThirty + " ", names, 26, false,
         kThirty + " " + kCrLf + kCrLf + "Contains the following invalid characters: space " + kCrLf + kCrLf +
             "It also has 31 characters." + kCrLf + "The maximum number of characters is 26.",
         kThirty},
        {kThirty, names, 0, true, "", ""},  // 0 switches the length check off
        {"Board1", names, 26, true, "", ""},
        {"axb", "x", 26, false, "axb" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "x ",
         "ab"},
        {"axb", "", 26, true, "", ""},
        {"axb", "00", 26, true, "", ""},  // empty items name no character
        {"xabcdx", "ab0cd", 26, false,
         "xabcdx" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + "ab cd ", "xx"},
    };
    for (const Case& c : cases) {
        std::string message = "old", cleaned = "old";
        EXPECT_EQ(mdlFormatData::describeInvalidCharacters(c.name, c.list, message, c.maxLength, cleaned, "0"),
                  c.result)
            << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(cleaned, c.cleaned) << c.name;
    }
}

TEST_F(NameRules, ListsFollowTheDecimalSymbol) {
    EXPECT_EQ(mdlFormatData::invalidNameList(), "@0#0.0,0:0'0`0|0;0<0>0/0\\0 0.0\"0\t");
    // Passing false drops the second "." item, the one that stands for the decimal symbol, and
    // keeps the fixed one.
    EXPECT_EQ(mdlFormatData::invalidNameList(false), "@0#0.0,0:0'0`0|0;0<0>0/0\\0 0\"0\t");
    EXPECT_EQ(mdlFormatData::keyFilterList(), "/0 0\\0:0?0*0\"0<0>0|0.");
    compat::ScopedLocaleSymbols comma(commaLocale());
    mdlRegional::detectRegionalSymbols();
    EXPECT_EQ(mdlFormatData::keyFilterList(), "/0 0\\0:0?0*0\"0<0>0|0,");
    std::string message, cleaned;
    // With a comma as the decimal symbol the list holds "." once, so the message names it once and
    // not twice as under English.
    EXPECT_FALSE(mdlFormatData::describeInvalidCharacters("A.B", mdlFormatData::invalidNameList(), message, 26,
                                                          cleaned, mdlFormatData::kListDelimiter));
    EXPECT_EQ(message, "A.B" + kCrLf + kCrLf + "Contains the following invalid characters:" + kCrLf + ". ");
}

TEST_F(NameRules, ValidateSubtypeName) {
    const std::string invalid = " contains one or more invalid characters." + kCrLf +
                                "Spaces, tabs, single quotes, double quotes, less-than, greater-than, hashes, and "
                                "vertical bars are invalid characters.";
    const std::string clone = "'CLONE' is a reserved letter combination and cannot be used within a subtype name.";
    const auto controlled = [](const std::string& code) {
        return "The subtype name holds the control character " + code + ". Control characters are invalid characters.";
    };
    // An empty expected message also stands for a true result. Reserved words match in any mix of
    // case seen here, with a tab read as a blank, so "no\tload" is refused as 'no load'. CLONE is
    // refused inside a longer name too. A tab gets the general message, the other control
    // characters one with their code, and the bytes of an accented letter lie above that range.
    struct Case {
        std::string name, message;
    } cases[] = {
        {"", "A subtype name must be entered."},
        {"all", "'all' is a reserved word and cannot be used as a subtype name."},
        {"No Test", "'No Test' is a reserved word and cannot be used as a subtype name."},
        {"no\tload", "'no load' is a reserved word and cannot be used as a subtype name."},
        {"Zoom To Component(s)", "'Zoom To Component(s)' is a reserved word and cannot be used as a subtype name."},
        {"Clone1", clone},
        {"myclone", clone},
        {"a\tb", "a b" + invalid},
        {"a'b", "a'b" + invalid},
        {"x#", "x#" + invalid},
        {"<x>", "<x>" + invalid},
        {"a|b", "a|b" + invalid},  // "|" joins the parts of the subtype tree's keys
        {"Subtype_1", ""},
        {"Subtypes", ""},
        // The panel program's files cannot carry them, and the project file would save them as "_".
        {"A\x01" "B", controlled("U+0001")},
        {std::string("A\0B", 3), controlled("U+0000")},
        {"\x1F", controlled("U+001F")},
        {"AB\x7F", controlled("U+007F")},
        {"A\xC3\xA9" "B", ""},
    };
    for (const Case& c : cases) {
        std::string message = "old";
        EXPECT_EQ(mdlFormatData::validateSubtypeName(c.name, message), c.message.empty()) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(NameRules, SplitSubtypeName) {
    // For the No Test family the text runs marker, family, bar, subtype, bar: "NO
    // TESTCHIP|R0603|R5|" gives CHIP and R0603. Another family is kept as passed, and its subtype
    // is what follows the first upper-case CLONE, so "XCLONEABCLONE" gives "ABCLONE" while
    // "cloneAB" stays whole.
    struct Case {
        std::string family, subtype, baseFamily, baseSubtype;
    } cases[] = {
        {"no test", "NO TESTCHIP|R0603|R5|", "CHIP", "R0603"},
        {"No Load", "NO LOADRES|R1|C5|", "RES", "R1"},
        {"NO TEST", "xCLONECHIP|S|", "CHIP", "S"},
        {"No Test", "CHIP|R1|", "CHIP", "R1"},
        {"No Test", "NO TEST|R1|", "", "R1"},
        {"No Test", "NO TESTCHIP||", "CHIP", ""},
        {"CHIP", "CLONEAB", "CHIP", "AB"},
        {"CHIP", "AB", "CHIP", "AB"},
        {"CHIP", "cloneAB", "CHIP", "cloneAB"},
        {"CHIP", "XCLONEABCLONE", "CHIP", "ABCLONE"},
        {"CHIP", "", "CHIP", ""},
    };
    for (const Case& c : cases) {
        std::string family, subtype;
        mdlFormatData::splitSubtypeName(c.family, c.subtype, family, subtype);
        EXPECT_EQ(family, c.baseFamily) << c.family << " / " << c.subtype;
        EXPECT_EQ(subtype, c.baseSubtype) << c.family << " / " << c.subtype;
    }
}

TEST_F(NameRules, SplitSubtypeNameRefusesADamagedNoTestText) {
    // The first two texts lack the second bar that ends the subtype, the third has a bar ahead of
    // the marker, and the last is empty.
    for (std::string damaged : {"NO TESTCHIP", "NO TESTCHIP|R0603", "A|NO TESTCHIP|R0603|", ""}) {
        std::string family = "old", subtype = "old";
        try {
            mdlFormatData::splitSubtypeName("No Test", damaged, family, subtype);
            ADD_FAILURE() << "no error for " << damaged;
        } catch (const compat::Error& e) {
            EXPECT_EQ(e.number, compat::err::InvalidArgument);
            EXPECT_NE(e.description.find("\"" + damaged + "\""), std::string::npos) << e.description;
        }
        // Neither output is touched when the split throws, so a caller that catches the error
        // still holds its earlier values.
        EXPECT_EQ(family, "old");
        EXPECT_EQ(subtype, "old");
    }
}
