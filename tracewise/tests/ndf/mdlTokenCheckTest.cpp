#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/DateTime.h"
#include "ndf/mdlTokenCheck.h"

namespace fs = std::filesystem;

namespace {

// Rules, log and a fixed clock for one test; the log is closed at the end.
class NdfTokenCheck : public ::testing::Test {
protected:
    NdfTokenCheck() {
        compat::DateTime::setClock([] { return compat::DateTime{2024, 3, 5, 14, 7, 9}; });
    }
    ~NdfTokenCheck() override {
        mdlTokenCheck::closeIdentifierLog();
        compat::DateTime::setClock({});
    }

    fs::path rules(const std::string& text) {
        const fs::path p = dir_ / "k7r.chk";
        twtest::writeFileBytes(p, text);
        return p;
    }
    std::string log() const { return twtest::readFileBytes(dir_ / "logchk.dat"); }

    twtest::TempDir dir_;
};

const char* const kHeader = "; Created by Plexora II v. 1 . 0 . 0 3/05/2024 2:07:09 PM\r\n;\r\n;\r\n\r\n";

const char* const kRules =
    "; identifier rules\r\n"
    ".x:c:c \"+\" \"_\"\r\n"
    ".s:c:c \"ABC\" \"A+C\"\r\n"
    ".s:g:g  \"LONGLANDPATTERN\"   \"LP\"\r\n"
    "#.v:c 1 \"\" no\r\n"
    ".V:c 1 \"\" ignored\r\n"
    ".v:c 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" C\r\n"
    ".v:G 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" G\r\n"
    ".v:i 10 \"\" P\r\n"
    ".v:e 4 \"AB\\\\\" E\r\n"
    ".v:e 99 \"X\" Z\r\n";

}  // namespace

TEST_F(NdfTokenCheck, RulesAreAppliedAndEachChangeIsLoggedOnce) {
    mdlTokenCheck::openIdentifierLog(dir_.path());
    mdlTokenCheck::loadIdentifierRules(rules(kRules));
    ASSERT_EQ(mdlTokenCheck::substitutionRules().size(), 3u);
    ASSERT_EQ(mdlTokenCheck::validityRules().size(), 5u);
    EXPECT_EQ(mdlTokenCheck::validityRules()[3].legalCharacters, "AB\\");

    struct {
        const char* type;
        const char* name;
        const char* result;
    } cases[] = {
        {"c", "R+1", "R_1"},                // x rule, then legal
        {"C", "ABC", "A_C"},                // s rule, then x rule on its result
        {"c", "r1", "r1"},                  // legal characters compared in capitals
        {"c", "R-1", "C1"},                 // illegal character: generated name
        {"c", "R-2", "C2"},                 // the next number
        {"c", "R-1", "C1"},                 // asked again: the same name, not logged again
        {"g", "LONGLANDPATTERN", "G1"},     // the incoming length counts, not the substituted one
        {"G", "SO8", "SO8"},
        {"i", "PKG", "P1"},                 // empty legal set: every non-empty name is bad
        {"i", "", ""},
        {"e", "A\\B", "A\\B"},              // a doubled backslash stands for one
        {"E", "AC", "E1"},                  // the first rule of the type counts
        {"e", "ABABA", "E2"},               // too long
        {"c", "ABCDEFGH+", "C3"},           // too long although only the first 8 characters are examined
    };
    for (const auto& c : cases)
        EXPECT_EQ(mdlTokenCheck::checkIdentifier(c.type, c.name), c.result) << c.type << " " << c.name;

    const compat::Error e = twtest::catchError([] { mdlTokenCheck::checkIdentifier("z", "x"); });
    EXPECT_NE(e.description.find("\"z\""), std::string::npos) << e.description;
    EXPECT_NE(e.description.find("k7r.chk"), std::string::npos) << e.description;

    mdlTokenCheck::closeIdentifierLog();
    EXPECT_EQ(log(), std::string(kHeader) +
                         ".s:c:c \"R+1\" \"R_1\"\r\n"
                         ".s:c:c \"ABC\" \"A_C\"\r\n"
                         ".s:c:c \"R-1\" \"C1\"\r\n"
                         ".s:c:c \"R-2\" \"C2\"\r\n"
                         ".s:g:g \"LONGLANDPATTERN\" \"G1\"\r\n"
                         ".s:i:i \"PKG\" \"P1\"\r\n"
                         ".s:e:e \"AC\" \"E1\"\r\n"
                         ".s:e:e \"ABABA\" \"E2\"\r\n"
                         ".s:c:c \"ABCDEFGH+\" \"C3\"\r\n");

    // Without rules every name comes back unchanged.
    EXPECT_EQ(mdlTokenCheck::checkIdentifier("c", "R-1"), "R-1");

    // The next export numbers from 1 again.
    mdlTokenCheck::openIdentifierLog(dir_.path());
    mdlTokenCheck::loadIdentifierRules(rules(kRules));
    EXPECT_EQ(mdlTokenCheck::checkIdentifier("c", "R-9"), "C1");
    mdlTokenCheck::closeIdentifierLog();
    EXPECT_EQ(log(), std::string(kHeader) + ".s:c:c \"R-9\" \"C1\"\r\n");
}

TEST_F(NdfTokenCheck, SubstitutionOnlyAndIgnoredValidityLines) {
    mdlTokenCheck::openIdentifierLog(dir_.path());
    // The ".v" line ends in a blank and is ignored, so no validity rule is in force.
    mdlTokenCheck::loadIdentifierRules(rules(".v:c 8 \"ABC\" C \r\n.x:c:c \"  \" \"_\"\r\n"));
    EXPECT_TRUE(mdlTokenCheck::validityRules().empty());
    ASSERT_EQ(mdlTokenCheck::substitutionRules().size(), 1u);
    // Runs of blanks are collapsed inside the quotes too.
    EXPECT_EQ(mdlTokenCheck::substitutionRules()[0].from, " ");
    EXPECT_EQ(mdlTokenCheck::checkIdentifier("c", "R 1  2"), "R_1__2");
    EXPECT_EQ(mdlTokenCheck::checkIdentifier("e", "pin 1"), "pin 1");
}

TEST_F(NdfTokenCheck, SubstitutionLineFields) {
    mdlTokenCheck::openIdentifierLog(dir_.path());
    mdlTokenCheck::parseSubstitutionRule(".s:i:c  \"A  B\"   \"C\" trailing \"ignored\"");
    const auto& r = mdlTokenCheck::substitutionRules().at(0);
    EXPECT_EQ(r.kind, "s");
    EXPECT_EQ(r.spare, "i");
    EXPECT_EQ(r.type, "c");
    EXPECT_EQ(r.from, "A B");
    EXPECT_EQ(r.to, "C");
}

TEST_F(NdfTokenCheck, FaultyRulesFilesNameTheFileLineAndFault) {
    struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"; rules\r\n.s:c:c \"A\" \"B\r\n", "line 2: the substitution rule has fewer than four double quotes"},
        {".x:c:c \"A\"\r\n", "line 1: the substitution rule"},
        {"\r\n\r\n.v:c 8.5 \"A\" P\r\n", "line 3: the length \"8.5\""},
        {".v:c x \"A\" P\r\n", "line 1: the length \"x\""},
        {".v:c 40000 \"A\" P\r\n", "line 1: the length \"40000\""},
        {".v:c 8 \" P\r\n", "line 1: the legal characters \"\"\""},
    };
    for (const auto& c : cases) {
        mdlTokenCheck::openIdentifierLog(dir_.path());
        const fs::path path = rules(std::string(".v:e 4 \"A\" E\r\n") + c.text);
        const compat::Error e = twtest::catchError([&] { mdlTokenCheck::loadIdentifierRules(path); });
        EXPECT_NE(e.description.find(path.string()), std::string::npos) << e.description;
        // The file's first line is the valid ".v:e" rule, so every line number is one more.
        std::string expected = c.fault;
        const size_t n = expected.find("line ") + 5;
        expected.replace(n, 1, std::to_string(std::stoi(expected.substr(n, 1)) + 1));
        EXPECT_NE(e.description.find(expected), std::string::npos) << e.description << " / " << expected;
        // Nothing of a faulty file is kept.
        EXPECT_TRUE(mdlTokenCheck::validityRules().empty());
        EXPECT_TRUE(mdlTokenCheck::substitutionRules().empty());
    }
    const compat::Error e = twtest::catchError([&] { mdlTokenCheck::loadIdentifierRules(dir_ / "missing.chk"); });
    EXPECT_NE(e.description.find("missing.chk"), std::string::npos) << e.description;
}

TEST_F(NdfTokenCheck, FuzzedRulesAndNamesGiveResultsOrClearErrors) {
    std::mt19937 rng(3);
    const std::string pieces[] = {".s", ".x", ".v", ":", "\"", " ", "  ", "\\\\", "c", "e", "8", "-1", "\xC3\xA9", "+"};
    const auto randomText = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += rng() % 3 ? pieces[rng() % std::size(pieces)] : std::string(1, char(rng()));
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        mdlTokenCheck::openIdentifierLog(dir_.path());
        std::string text;
        for (int i = 0; i < 5; ++i) text += pieces[rng() % 3] + randomText(static_cast<int>(rng() % 12)) + "\r\n";
        try {
            mdlTokenCheck::loadIdentifierRules(rules(text));
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find("k7r.chk"), std::string::npos) << e.description;
        }
        for (int i = 0; i < 5; ++i) {
            try {
                mdlTokenCheck::checkIdentifier(std::string(1, "cegi"[rng() % 4]), randomText(static_cast<int>(rng() % 6)));
            } catch (const compat::Error& e) {
                EXPECT_FALSE(e.description.empty());
            }
        }
        mdlTokenCheck::closeIdentifierLog();
    }
}

// Every identifier type refuses a name the panel program's files cannot carry
// or whose field a tab would split, with the rules loaded or not, before any
// rule renames it: the refusal quotes the name whole, its bytes in their
// visible form, with the true reason; the log takes nothing of it.
TEST_F(NdfTokenCheck, EveryTypeRefusesControlBytesAndTabsQuotingThemVisibly) {
    const struct {
        std::string byte, shown, why;
    } bytes[] = {
        {std::string(1, '\0'), "<U+0000>", "U+0000 in it is a control character"},
        {"\x01", "<U+0001>", "U+0001 in it is a control character"},
        {"\t", "<U+0009>", "U+0009 in it is a tab, which would split its field"},
        {"\x1F", "<U+001F>", "U+001F in it is a control character"},
        {"\x7F", "<U+007F>", "U+007F in it is a control character"},
        {"\u0081", "<U+0081>", "U+0081 in it has no form in Windows-1252"},
    };
    const std::pair<const char*, const char*> types[] = {
        {"i", "package"}, {"g", "land pattern"}, {"c", "component"}, {"e", "pin"}};
    for (const bool loaded : {false, true}) {
        mdlTokenCheck::openIdentifierLog(dir_.path());
        if (loaded) mdlTokenCheck::loadIdentifierRules(rules(kRules));
        for (const auto& [type, word] : types)
            for (const auto& b : bytes) {
                SCOPED_TRACE(std::string(type) + " " + b.shown + (loaded ? " loaded" : ""));
                const compat::Error e = twtest::catchError([&] { mdlTokenCheck::checkIdentifier(type, "U" + b.byte + "1"); });
                EXPECT_EQ(e.description, "The " + std::string(word) + " name \"U" + b.shown +
                                             "1\" cannot be written to the panel program: the character " + b.why +
                                             e.description.substr(e.description.find(b.why) + b.why.size()));
                EXPECT_NE(e.description.find(b.why), std::string::npos) << e.description;
                EXPECT_EQ(std::string(e.what()), e.description);
            }
        mdlTokenCheck::closeIdentifierLog();
        EXPECT_EQ(log(), kHeader);
    }
}
