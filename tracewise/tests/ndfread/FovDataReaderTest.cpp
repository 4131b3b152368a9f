// The fov_data.ndf rules: breakpoints into pitch groups, units, package
// records, and the errors a bad field gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "model/mdlMainFovRules.h"
#include "ndf/mdlNDFLoadFovData.h"

namespace {

using mdlNDFLoad::FovDataFile;

// Three groups "D1".."D3" with FOV, snap and resolution 1, 2, 3; UseAdd 0.
compat::Dictionary defaultRuleSet() {
    // From and To hold the markers D1 to D3, which no rebuild writes, so a group that was left
    // alone can be told from a rebuilt one.
    compat::Dictionary ruleSet;
    auto groups = std::make_shared<compat::Collection>();
    for (int i = 1; i <= 3; ++i) {
        auto g = std::make_shared<compat::Dictionary>();
        g->Add("From", compat::Variant("D" + std::to_string(i)));
        g->Add("To", compat::Variant("D" + std::to_string(i)));
        g->Add("FOV", compat::Variant(int16_t(i)));
        g->Add("Snap", compat::Variant(int16_t(i)));
        g->Add("Resolution", compat::Variant(int16_t(i)));
        // The key is the number as text, while groups() fetches by the numbers 1 to 3, so the
        // order of adding matters as well.
        groups->Add(compat::Variant(g), std::to_string(i));
    }
    ruleSet.Add("FOV_Groups", compat::Variant(groups));
    ruleSet.Add("UseAdd", compat::Variant(int32_t(0)));
    return ruleSet;
}

// Takes a test from lines of text to a parsed FovDataFile with read(), and shows the rule set as
// one line of text with groups(). rebuildFovGroups() changes `ruleSet` in place, so groups()
// called after it shows what the rebuild did.
class FovDataReader : public ::testing::Test {
protected:
    FovDataReader() : ruleSet(defaultRuleSet()) {}

    FovDataFile read(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        twtest::writeFileBytes(dir / "fov_data.ndf", text);
        // Page unit mils: inches and millimetres scaled so the unit shows.
        FovDataFile data;
        // Unit 0 multiplies by 1000, unit 2 by 100, and any other unit passes the value through.
        // The round factor 100 keeps the expected pitches whole: 2 under INCHES becomes 2000, 4
        // under MILLIMETERS becomes 400.
        mdlNDFLoad::readFovDataFile(dir / "fov_data.ndf", [](double v, int16_t unit) {
            return unit == 0 ? v * 1000 : unit == 2 ? v * 100 : v;
        }, data);
        return data;
    }
    // "FROM..TO FOV/SNAP/RES | ..." over the three groups.
    std::string groups() const {
        std::string out;
        const auto& list = *ruleSet.Item("FOV_Groups").toCollection();
        for (int32_t i = 1; i <= 3; ++i) {
            const auto& g = *list.Item(i).toDictionary();
            if (i > 1) out += " | ";
            out += g.Item("From").toString() + ".." + g.Item("To").toString() + " " + g.Item("FOV").toString() + "/" +
                   g.Item("Snap").toString() + "/" + g.Item("Resolution").toString();
        }
        return out;
    }

    twtest::TempDir dir;
    compat::Dictionary ruleSet;
};

TEST_F(FovDataReader, BreakpointsBecomeGroups) {
    struct Case {
        std::vector<std::string> lines;
        bool rebuilt;
        const char* groups;
    };
    const Case cases[] = {
        {{".FOV: 0 650 10 512 ADD"}, true, "0..Max 650/10/512 | --..-- 2/2/2 | --..Max 3/3/3"},
        {{".FOV: 15.999 650 10 512 ADD", ".FOV: 16 800 20 1024 ADD", ".FOV: 29.999 800 20 1024 ADD",
          ".FOV: 30 1000 30 1024 ADD"},
         true, "0..15.999 650/10/512 | 16..29.999 800/20/1024 | 30..Max 1000/30/1024"},
        // First lines in the order middle, highest, lowest.
        {{".FOV: 16 800 20 1024", ".FOV: 30 1000 30 1024", ".FOV: 5 650 10 512", ".FOV: 20 800 20 1024"},
         true, "0..5 650/10/512 | 16..20 800/20/1024 | 30..Max 1000/30/1024"},
        {{".FOV: 5 650 10 512", ".FOV: 9 650 10 512"}, true, "0..9 650/10/512 | --..-- 2/2/2 | --..Max 3/3/3"},
        // An earlier set holding a later one wholly inside is taken; the reverse crosses.
        {{".FOV: 1 650 10 512", ".FOV: 9 650 10 512", ".FOV: 4 800 20 1024"}, true,
         "0..9 650/10/512 | 4..4 800/20/1024 | --..Max 3/3/3"},
        {{".FOV: 4 800 20 1024", ".FOV: 1 650 10 512", ".FOV: 9 650 10 512"}, false, nullptr},
        {{".FOV: 1 650 10 512", ".FOV: 2 800 10 512", ".FOV: 3 900 10 512", ".FOV: 4 1000 10 512"}, false, nullptr},
        {{"@U1 650 512"}, false, nullptr},
        {{}, false, nullptr},
    };
    // Taken before the first rebuild: a refused file must leave the rule set exactly like this.
    const std::string defaults = groups();
    for (const Case& c : cases) {
        const FovDataFile data = read(c.lines);
        EXPECT_EQ(mdlNDFLoad::rebuildFovGroups(data, ruleSet), c.rebuilt) << c.lines.size();
        EXPECT_EQ(groups(), c.rebuilt ? std::string(c.groups) : defaults) << (c.lines.empty() ? "" : c.lines[0]);
        // A rebuild leaves its limits in the rule set, so without fresh defaults the next case
        // would start from the groups of this one.
        ruleSet = defaultRuleSet();
    }
}

// Four of the five .FOV lines count; the one with pitch 5 has no resolution and is passed over
// without an error. The first line stands before any .UNIT line and keeps its pitch of 1. Of the
// package records, @U3 lacks its second value and is dropped, which leaves two.
TEST_F(FovDataReader, UnitsUseAddAndPackageRecords) {
    const FovDataFile data = read({".FOV: 1 650 10 512", ".UNIT: INCHES", ".FOV: 2 650 10 512 add",
                                   ".FOV: 3 650 10 512 # comment", ".UNIT: MILLIMETERS",
                                   ".FOV: 4 650 10 512 ADD EXTRA", ".FOV: 5 650 10", "@u1 650 512",
                                   "@U2 700 1024 extra # note", "@U1 800 1024", "@U3 900", ".CHECKSUM: 1"});
    ASSERT_EQ(data.rules.size(), 4u);
    EXPECT_EQ(data.rules[0].pitch, 1);
    EXPECT_EQ(data.rules[1].pitch, 2000);
    EXPECT_EQ(data.rules[2].pitch, 3000);
    EXPECT_EQ(data.rules[3].pitch, 400);
    EXPECT_EQ(data.useAdd, 1);
    // All four rules have FOV 650, so there is one distinct value, although the converted pitches
    // differ.
    EXPECT_EQ(data.distinctFovs, 1);
    ASSERT_EQ(data.packages.Count(), 2);
    // @u1 and @U1 are one package, and the later record replaces 650 and 512.
    EXPECT_EQ(data.packages.Item("U1"), (std::pair<std::string, std::string>("800", "1024")));
    EXPECT_EQ(data.packages.Item("U2"), (std::pair<std::string, std::string>("700", "1024")));
    EXPECT_TRUE(mdlNDFLoad::rebuildFovGroups(data, ruleSet));
    EXPECT_EQ(ruleSet.Item("UseAdd").toInteger(), 1);

    // A NOADD after an ADD turns the result to 0. With neither word, useAdd has no value at all,
    // which is not the same as 0.
    EXPECT_EQ(read({".FOV: 1 650 10 512 ADD", ".FOV: 2 650 10 512 NOADD"}).useAdd, 0);
    EXPECT_FALSE(read({".FOV: 1 650 10 512"}).useAdd.has_value());
}

// 70000 and -40000 are valid numbers but lie outside -32768 to 32767, so they get a message of
// their own. 1E400 is too large for a double and is reported as no number.
TEST_F(FovDataReader, BadFieldsNameFileLineAndField) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {".FOV: 1 ABC 10 512", "fov_data.ndf line 2, field FOV: \"ABC\" is no number"},
        {".FOV: 1 70000 10 512", "fov_data.ndf line 2, field FOV: \"70000\" is beyond 16 bits"},
        {".FOV: 1 650 1E400 512", "fov_data.ndf line 2, field snap: \"1E400\" is no number"},
        {".FOV: NAN 650 10 512", "fov_data.ndf line 2, field pitch: \"NAN\" is no number"},
        {".FOV: 1 650 10 -40000", "fov_data.ndf line 2, field resolution: \"-40000\" is beyond 16 bits"},
        {".UNIT INCHES", "fov_data.ndf line 2, field unit: no colon"},
        {".UNIT: FURLONGS", "fov_data.ndf line 2, field unit: \"FURLONGS\" is none of INCHES, MILS and MILLIMETERS"},
    };
    for (const Case& c : cases) {
        const compat::Error e = twtest::catchError([&] { read({"# fov", c.line}); });
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    const compat::Error e = twtest::catchError([&] { read({".FOV: " + std::string(400, '9') + " 650 10 512"}); });
    EXPECT_NE(std::string(e.what()).find("line 1, field pitch"), std::string::npos);
    // Lines that form no complete record are skipped, whatever their length or bytes, even a .FOV:
    // with no fields. A .UNIT line without its colon is an error instead, as the cases above show.
    EXPECT_NO_THROW(read({std::string(100000, 'x'), "\xff\xfe@", "@", ".FOV:"}));
}

}  // namespace
