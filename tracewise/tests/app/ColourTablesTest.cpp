/*
 * Checks the colour number and its three parts, and the keyed tables of processes in which such
 * colours are kept. A colour number packs red in the lowest byte, green in the next and blue in
 * the third. The tables are found by key or by position from 1, and the last test copies the
 * default settings and then changes the copy to show that the two share no objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ScopedDirectories.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"

TEST(clsColor, ColourNumberGivesItsParts) {
    struct Case {
        double number;
        int red, green, blue;
    };
    // 33023 is 0x80FF, so red is 0xFF = 255 and green is 0x80 = 128. Bits above the third byte are
    // dropped: 16777216 is 0x1000000 and gives three zeros. A negative number is a case of its
    // own, since -1 gives plain red and not white.
    const Case cases[] = {{33023, 255, 128, 0}, {2048, 0, 8, 0},  {255, 255, 0, 0},       {0, 0, 0, 0},
                          {16777216, 0, 0, 0},   {-1, 255, 0, 0}, {16777215, 255, 255, 255}, {0x123456, 0x56, 0x34, 0x12},
                          {0x7F0000AB, 0xAB, 0, 0}};
    for (const Case& c : cases) {
        clsColor color;
        color.lngHexColor(static_cast<int32_t>(c.number));
        EXPECT_EQ(color.lngHexColor(), static_cast<int32_t>(c.number));
        EXPECT_EQ((std::vector<int>{color.intRed(), color.intGreen(), color.intBlue()}),
                  (std::vector<int>{c.red, c.green, c.blue}))
            << c.number;
    }
}

TEST(clsColor, SetColorsKeepsThePartsAndChecksTheRange) {
    clsColor color;
    color.setColors(300, 1, 2);
    // The sum is 131628, whose low byte is 44, yet red still reads 300: the parts are kept as
    // given and not worked out again from the number.
    EXPECT_EQ(color.lngHexColor(), 300 + 256 + 2 * 65536);
    EXPECT_EQ(color.intRed(), 300);
    // 32767 * (1 + 256 + 65536) is 2155839231, above the 32-bit limit of 2147483647.
    const compat::Error e = twtest::catchError([&] { color.setColors(32767, 32767, 32767); });
    EXPECT_EQ(e.number, compat::err::Overflow);
    EXPECT_EQ(e.source.rfind("clsColor:setColors ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE43.  ", 0), 0u);
    // The refused call leaves the earlier parts in place.
    EXPECT_EQ(color.intRed(), 300);
}

TEST(colProcesses, KeysWithoutCaseDuplicatesTagged) {
    colProcesses set;
    auto p = set.Add("frmStepPanelization", "", "frmStepPanelization");
    p->colColors()->Add("Do Next", 65280, "Do Next");
    EXPECT_EQ(set.Item("FRMSTEPPANELIZATION"), p);
    EXPECT_EQ(p->colColors()->Item("do next")->lngHexColor(), 65280);
    EXPECT_TRUE(set.Exists("frmstepPanelization"));
    EXPECT_FALSE(set.Exists("other"));
    const compat::Error dup = twtest::catchError([&] { set.Add("x", "", "FRMSTEPPANELIZATION"); });
    EXPECT_EQ(dup.number, compat::err::DuplicateKey);
    EXPECT_EQ(dup.source.rfind("colProcesses:Add ", 0), 0u);
    const compat::Error missing = twtest::catchError([&] { p->colColors()->Item("Invalid"); });
    EXPECT_EQ(missing.description.rfind("Error KEYTRACEWISE288.  ", 0), 0u);
}

TEST(colProcesses, CopyOfTheDefaultsHasTheTablesInOrderAndIsIndependent) {
    ScopedDirectories dirs;
    ScopedDirectories::useRoot("k7r");
    clsPlexora settings;
    settings.GetPlexoraSettingsDefault();
    const auto source = settings.colProcesses();
    const auto copy = source->CopySelf();

    const std::vector<int> expectedCounts = {4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 16, 3, 4};
    ASSERT_EQ(copy->Count(), 23);
    std::vector<int> counts;
    for (int32_t i = 1; i <= copy->Count(); ++i) {
        const auto a = source->Item(i);
        const auto b = copy->Item(i);
        EXPECT_NE(a, b);
        EXPECT_NE(a->colColors(), b->colColors());
        EXPECT_EQ(a->strProcess, b->strProcess);
        // The key of each entry in the copy is its process name.
        EXPECT_EQ(copy->KeyAt(i), a->strProcess);
        EXPECT_EQ(b->strHelpHTMLFile, "");
        counts.push_back(b->colColors()->Count());
        for (int32_t j = 1; j <= b->colColors()->Count(); ++j) {
            EXPECT_EQ(b->colColors()->Item(j)->strProperty, a->colColors()->Item(j)->strProperty);
            EXPECT_EQ(b->colColors()->Item(j)->lngHexColor(), a->colColors()->Item(j)->lngHexColor());
        }
    }
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_EQ(copy->Item(1)->strProcess, "frmPlexoraControlPanel");
    EXPECT_EQ(copy->Item(23)->strProcess, "FOVColor");
    // 128 * 256 + 255 * 65536 is 16744448: no red, half green, full blue.
    EXPECT_EQ(copy->Item("LayerColorSettings")->colColors()->Item("Pins All")->lngHexColor(), 0 + 128 * 256 + 255 * 65536);

    // Written through the copy only; the source keeps 255, so the copy reaches down to the single
    // colour objects.
    copy->Item("frmPlexoraControlPanel")->colColors()->Item("Invalid")->lngHexColor(1);
    EXPECT_EQ(source->Item("frmPlexoraControlPanel")->colColors()->Item("Invalid")->lngHexColor(), 255);
}
