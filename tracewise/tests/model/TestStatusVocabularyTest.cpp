// The test-status attribute vocabulary.

#include <gtest/gtest.h>

#include <string>

#include "app/mdlFormatDataNames.h"
#include "app/mdlTestStatusVocabulary.h"

namespace {

using namespace mdlTestStatus;

// Checks how test statuses are read and written: stored texts in any case, the pin text that keeps
// the former family and subtype, and the flags of the component file, which hold less than a
// status does.
TEST(TestStatusVocabulary, WrittenFormsReadInAnyCase) {
    struct Case {
        const char* stored;
        std::optional<TestStatus> status;
    };
    const Case cases[] = {{"Tested", TestStatus::Tested},   {"TESTED", TestStatus::Tested},
                          {"sampled", TestStatus::Sampled}, {"No Test", TestStatus::NoTest},
                          {"NO LOAD", TestStatus::NoLoad},  {"NoTest", std::nullopt},
                          {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(readTestStatus(c.stored), c.status) << c.stored;
    EXPECT_EQ(statusText(TestStatus::NoLoad), "No Load");
    EXPECT_EQ(statusUpperText(TestStatus::Sampled), "SAMPLED");
    EXPECT_TRUE(isNotInspectedFamily("no test"));
    EXPECT_TRUE(isNotInspectedFamily("NO LOAD"));
    EXPECT_FALSE(isNotInspectedFamily("Gullwing"));
}

TEST(TestStatusVocabulary, NotInspectedPinsCarryTheirFormerPair) {
    // The status stands directly before the family with no bar between them. The split is
    // therefore given the status as well, so that it can take NO TEST off the front and return
    // GULLWING.
    const std::string text = notInspectedSubtype(TestStatus::NoTest, "GULLWING", "SOIC8", "U5", "1");
    EXPECT_EQ(text, "NO TESTGULLWING|SOIC8|U5|1");
    std::string family, subtype;
    mdlFormatData::splitSubtypeName("No Test", text, family, subtype);
    EXPECT_EQ(family, "GULLWING");
    EXPECT_EQ(subtype, "SOIC8");
}

TEST(TestStatusVocabulary, ComponentFileFlags) {
    // A true first argument gives FALSE whatever the status says.
    EXPECT_EQ(componentFileFlag(true, "SAMPLED"), "FALSE");
    EXPECT_EQ(componentFileFlag(false, "Sampled"), "PARTIAL");
    EXPECT_EQ(componentFileFlag(false, "No Load"), "TRUE");  // the pins decide the not-inspected flag
    EXPECT_EQ(componentFileFlag(false, ""), "TRUE");
    // The way back is not exact: FALSE reads as No Test, so No Load cannot be recovered, and the
    // true flag yields no status.
    EXPECT_EQ(statusOfComponentFileFlag("FALSE"), TestStatus::NoTest);
    EXPECT_EQ(statusOfComponentFileFlag("PARTIAL"), TestStatus::Sampled);
    EXPECT_EQ(statusOfComponentFileFlag("true"), std::nullopt);
    EXPECT_EQ(defaultStatusColours()[2].name, "No Test");
    EXPECT_EQ(defaultStatusColours()[2].green, 0);
}

}  // namespace
