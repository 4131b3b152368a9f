// Short's test regions per EXCLUDE_REGIONS, a learned value, and the
// Locator's snap back, on the unit fixture's board of four joints.

#include <map>
#include <string>

#include "Orb2UnitFixture.h"
#include "ShortProfiles.h"

namespace {

using namespace orb2;
using orb2test::Options;

// Runs Short, the learned value helper and the Locator's snap back on known input and compares the
// outcome. The regions Short tests are not returned to the caller, so that test switches on
// diagnostic text and infers them from the side names written to the machine. The snap back test
// writes pad locations joint by joint, runs one pass over the subview and reads every joint back.
constexpr uint32_t writeText = 0x80;
constexpr uint32_t excludeRegionsRow = 8;
constexpr const char* right = "Right Side (with respect to orientation)\n";
constexpr const char* left = "Left Side (with respect to orientation)\n";
constexpr const char* head = "Head Side (with respect to orientation)\n";
constexpr const char* tail = "Tail Side (with respect to orientation)\n";

class Regions : public orb2test::Orb2Unit {
protected:
    Regions() : Orb2Unit(Options{4, 1, {}}) {}
};

TEST_F(Regions, ShortSidesPerExcludeRegions) {
    // Keys are EXCLUDE_REGIONS values, and the sides are listed in the order in which the text is
    // searched below. 16 adds the left side, 32 the tail and 48 both, but 24 tests the same sides
    // as 0 and also writes the warning counted below.
    const std::map<int, std::vector<const char*>> cases{
        {0, {right, head}},
        {16, {right, left, head}},
        {32, {right, head, tail}},
        {48, {right, left, head, tail}},
        {24, {right, head}},
    };
    if (thresholds(algShort)->count == 0) ShortEntry(nullptr, nullptr, 0, 0);  // the copies of message 0
    ASSERT_GT(thresholds(algShort)->count, excludeRegionsRow);
    diagnostics(algShort, writeText);
    for (const auto& [exclude, sides] : cases) {
        // The text has to belong to this pass alone, otherwise a side named for an earlier value
        // would be found again.
        h_.machine()->clear();
        setThreshold(algShort, excludeRegionsRow, static_cast<float>(exclude));
        ShortEntry(&at(1, 0, algShort), &b_.frame(), 0, 17);
        const std::string text = machineText();
        std::string tested;
        for (const char* side : {right, left, head, tail})
            if (text.find(side) != std::string::npos) tested += side;
        std::string expected;
        for (const char* side : sides) expected += side;
        EXPECT_EQ(tested, expected) << exclude;
        const std::string warning = "LeftOff and ForceLeftOn both specified. Using LeftOff.";
        std::size_t count = 0;
        for (auto at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1)) ++count;
        EXPECT_EQ(count, exclude == 24 ? 1u : 0u) << exclude;
    }
}

TEST(Orb2LearnedValue, WholePartPlusFractionOver255) {
    uint8_t whole[1] = {100}, fraction[1] = {127};
    const t_ShortLearnedView v{whole, fraction, 0.0f, 0, 1, 0};
    // 100 + 127 / 255 is about 100.498; a divisor of 256 would give about 100.496 and fail.
    EXPECT_FLOAT_EQ(learnedValue(v, 0), 100.0f + 127.0f / 255.0f);
}

TEST_F(Regions, SnapBackToTheSubviewAverage) {
    // Joint 1 locked 10 pixels along the pad, the others on CAD: the average
    // offset is 10 / 4 = 2; joint 1 moves to CAD + 2, the others (2 pixels
    // from the average, within the default 3) stay.
    b_.algorithm(3, algLocator).message(16);
    b_.subview(0, 0);
    std::vector<t_CenterRegion> cad;
    for (int32_t j = 0; j < 4; ++j) {
        ASSERT_EQ(SetJointNum(&c(), j), j);
        t_CenterRegion r = PadCAD_C(&c());
        cad.push_back(r);
        if (j == 1) r.cx = static_cast<int16_t>(r.cx + 10);
        // All three slots get the same region, so joint 1 starts with its lock 10 pixels off in
        // each of them.
        for (int32_t slot = 0; slot < 3; ++slot) SetPadLocMultiPos_C(&c(), &r, slot);
    }
    c().message = 16;
    SetJointNum(&c(), -1);
    TemplateLocatorSnapBack(&c(), descriptor(algLocator), &b_.frame(), 0, 10, 0);
    for (int32_t j = 0; j < 4; ++j) {
        ASSERT_EQ(SetJointNum(&c(), j), j);
        const t_CenterRegion l = PadLoc_C(&c());
        EXPECT_EQ(l.cx, cad[j].cx + (j == 1 ? 2 : 0)) << j;
        EXPECT_EQ(l.cy, cad[j].cy) << j;
        EXPECT_EQ(PadLocOrig_C(&c()).cx, cad[j].cx + (j == 1 ? 10 : 0)) << j;  // slot 1 keeps the lock
    }
}

}  // namespace
