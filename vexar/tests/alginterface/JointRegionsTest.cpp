// The CAD and located regions of the current joint: the flag-checked getters
// and their fall-backs, the pad and pin setters, the look-ahead to other pins
// and the exclusion zones around the located pad.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using algtest::JointContextBuilder;

// Shape, centre and size must all match exactly; there is no tolerance, so a result that is one
// pixel off fails.
bool same(const t_CenterRegion& a, const t_CenterRegion& b) {
    return a.shape == b.shape && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h;
}
bool same(const t_BorderRegion& a, const t_BorderRegion& b) {
    return a.shape == b.shape && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
// Goes through the library's own conversion, so a comparison with it shows which slot a getter
// converted, whatever rounding the conversion applies.
t_BorderRegion bounds(const t_CenterRegion& r) {
    t_BorderRegion b;
    ConvertRegion_CtoB(&r, &b);
    return b;
}

// Joints of two records each: joint 0 plain, joint 1 through-hole, joint 2
// with next-pad data and joint 3 with both (component 0, pins 1 to 4).
RuntimeBoard flaggedBoard(int32_t angle = 0) {
    RuntimeBoard b = JointContextBuilder::board(4, 2);
    // The flags and the exclusion mask go on the first record of each joint only. 0x10 opens the
    // hole regions and 0x08 the next-pad and next-pin regions.
    const uint16_t flags[4] = {0, 0x10, 0x08, 0x18};
    for (int j = 0; j < 4; ++j) {
        auto& records = b.views[0].subviews[0].joints[static_cast<std::size_t>(j)].records;
        records[0].flags = flags[j];
        // Zone n is bit n - 1: zone 5 is 1 << 4 = 0x10 and zone 9 is 1 << 8 = 0x100.
        records[0].exclusionMask = 0x10 | 0x100;  // zones 5 and 9
        // With two records per joint, each record's value is 100 plus its index in the CAD list:
        // joint 1 has 102 and 103 at records 2 and 3. A returned value therefore tells which
        // record was read.
        records[0].lookahead = 100 + 2 * j;
        records[1].lookahead = 101 + 2 * j;
    }
    b.views[0].subviews[0].angle = angle;
    return b;
}

class JointRegions : public ::testing::Test {
protected:
    // Message 16 is one during which moving between joints is allowed; at() depends on that.
    JointRegions() : b(flaggedBoard()) { b.image(640, 480).message(16).build(); }
    // Makes a joint current and returns the one shared context. A reference kept from an earlier
    // call follows the move, so finish with one joint before asking for the next.
    JointContext& at(int32_t joint) {
        EXPECT_EQ(SetJointNum(&b.context(), joint), joint);
        return b.context();
    }
    // Every slot of a location record with a centre column of its own.
    void number(t_LocationRecord& l) {
        // The position in this list sets the centre: padCad, at 0, gets x = 5 and nextPinLoc, at
        // 10, gets x = 105. The table test tells slots apart by these columns.
        t_CenterRegion* slots[] = {&l.padCad, &l.pinCad, &l.holeCad, &l.nextPadCad, &l.padLoc, &l.padLocOrig,
                                   &l.padLocRinger, &l.pinLoc, &l.holeLoc, &l.nextPadLoc, &l.nextPinLoc};
        for (int16_t i = 0; i < 11; ++i) *slots[i] = t_CenterRegion{static_cast<int16_t>(i % 2), static_cast<int16_t>(10 * i + 5), 40, 6, 4};
    }
    JointContextBuilder b;
};

TEST_F(JointRegions, FlagCheckedGettersFallBackWithTheirTexts) {
    for (t_LocationRecord& l : b.locations()) number(l);
    const t_LocationRecord& l = b.locations()[0];
    struct Case {
        const char* name;
        uint16_t flag;
        // A std::function rather than a plain pointer, because the adapters made by viaBounds
        // carry a captured function.
        std::function<t_CenterRegion(const JointContext*)> get;
        const t_CenterRegion* slot;
        // Read only when a text is given; it may be null for the getters that need no flag.
        const t_CenterRegion* fallBack;
        const char* text;  // null: no flag needed
        // The expected error mark of the log entry: true for an error, false for a warning.
        bool critical;
    };
    // Turns a getter of bounds into one of centre form by converting its result back, so that one
    // table can check both forms. The function pointer is captured by value because the returned
    // lambda outlives this call.
    auto viaBounds = [](t_BorderRegion (*f)(const JointContext*)) {
        return [f](const JointContext* c) {
            const t_BorderRegion r = f(c);
            t_CenterRegion out;
            ConvertRegion_BtoC(&r, &out);
            return out;
        };
    };
    // The two forms of a getter need not agree: without its flag NextPadCAD_C falls back to the
    // CAD pad and logs an error, while NextPadCAD_B falls back to the CAD pin and only warns. The
    // texts are compared whole, so their capitals and the getter they name count too. Keep each
    // row separate when changing one form.
    const Case table[] = {
        {"PadCAD_C", 0, PadCAD_C, &l.padCad, nullptr, nullptr, false},
        {"PadCAD_B", 0, viaBounds(PadCAD_B), &l.padCad, nullptr, nullptr, false},
        {"PinCAD_C", 0, PinCAD_C, &l.pinCad, nullptr, nullptr, false},
        {"PinCAD_B", 0, viaBounds(PinCAD_B), &l.pinCad, nullptr, nullptr, false},
        {"PadLoc_C", 0, PadLoc_C, &l.padLoc, nullptr, nullptr, false},
        {"PadLoc_B", 0, viaBounds(PadLoc_B), &l.padLoc, nullptr, nullptr, false},
        {"PadLocOrig_C", 0, PadLocOrig_C, &l.padLocOrig, nullptr, nullptr, false},
        {"PadLocRinger_C", 0, PadLocRinger_C, &l.padLocRinger, nullptr, nullptr, false},
        {"PinLoc_C", 0, PinLoc_C, &l.pinLoc, nullptr, nullptr, false},
        {"PinLoc_B", 0, viaBounds(PinLoc_B), &l.pinLoc, nullptr, nullptr, false},
        {"HoleCAD_C", 0x10, HoleCAD_C, &l.holeCad, &l.pinCad, "Error - illegal call of HoleCad for non-Thruhole device\n", false},
        {"HoleCAD_B", 0x10, viaBounds(HoleCAD_B), &l.holeCad, &l.pinCad, "Error - illegal call of HoleCad for non-Thruhole device\n", false},
        {"NextPadCAD_C", 0x08, NextPadCAD_C, &l.nextPadCad, &l.padCad, "Error - illegal call of NextPad for non-pinonewholedevice\n", true},
        {"NextPadCAD_B", 0x08, viaBounds(NextPadCAD_B), &l.nextPadCad, &l.pinCad, "Error - illegal call of NextPad for non-PinOneWholeDevice\n", false},
        {"HoleLoc_C", 0x10, HoleLoc_C, &l.holeLoc, &l.pinLoc, "Error - illegal call of HoleCad for non-Thruhole device\n", false},
        {"HoleLoc_B", 0x10, viaBounds(HoleLoc_B), &l.holeLoc, &l.pinLoc, "Error - illegal call of HoleLoc for non-Thruhole device\n", false},
        {"NextPadLoc_C", 0x08, NextPadLoc_C, &l.nextPadLoc, &l.padLoc, "Error - illegal call of NextPadLoc for non-pinonewholedevice\n", false},
        {"NextPadLoc_B", 0x08, viaBounds(NextPadLoc_B), &l.nextPadLoc, &l.pinLoc, "Error - illegal call of NextPadLoc for non-PinOneWholeDevice\n", false},
        {"NextPinLoc_C", 0x08, NextPinLoc_C, &l.nextPinLoc, &l.pinLoc, "Error - illegal call of NextPinLoc for non-pinonewholedevice\n", false},
        {"NextPinLoc_B", 0x08, viaBounds(NextPinLoc_B), &l.nextPinLoc, &l.pinLoc, "Error - illegal call of NextPadLoc for non-PinOneWholeDevice\n", false},
    };
    // The joint number, a blank and a line end follow this head, which is why the check below adds
    // "0 \n" before the text.
    const std::string head = "** Message from algorithm Image_Locator in View: 0, Joint: ";
    for (const Case& k : table) {
        SCOPED_TRACE(k.name);
        // Joint 0 has no flags: the fall-back, and the text as a warning or an error.
        CxLog::clear();
        t_LocationRecord& own = b.locations()[0];
        EXPECT_TRUE(same(k.get(&at(0)), k.text ? *k.fallBack : *k.slot));
        const std::vector<CxLogEntry> log = CxLog::entries();
        if (!k.text) {
            EXPECT_TRUE(log.empty());
            // A getter that needs no flag is done here; the check on joint 3 is only for those
            // that depend on one.
            continue;
        }
        // Stops the test unless there is exactly one entry, since the next lines index it.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].text, head + "0 \n" + k.text);
        EXPECT_EQ(log[0].error, k.critical);
        // Joint 3 has both flags: its own slot, silently.
        CxLog::clear();
        // The slot pointers of the table point into joint 0's record. Their byte distance from its
        // start, added to the start of joint 3's record, gives the same slot there, because both
        // records have the same type.
        const std::ptrdiff_t offset = reinterpret_cast<const char*>(k.slot) - reinterpret_cast<const char*>(&own);
        const auto* slot3 = reinterpret_cast<const t_CenterRegion*>(reinterpret_cast<const char*>(&b.locations()[3]) + offset);
        EXPECT_TRUE(same(k.get(&at(3)), *slot3));
        EXPECT_TRUE(CxLog::entries().empty());
    }
    // The bounds form is the converted slot.
    EXPECT_TRUE(same(PinCAD_B(&at(0)), bounds(l.pinCad)));
}

TEST_F(JointRegions, SetPadLocMovesPinHoleAndNextPadOnce) {
    JointContext& c = at(3);
    t_LocationRecord& l = b.locations()[3];
    // A copy, not a reference: the setter writes into the record, and the checks need the values
    // from before.
    const t_LocationRecord before = l;
    // The pad is found 3 to the right of its CAD centre and 2 up in y. The size of 99 x 99 is
    // there to show that it is not taken over.
    const t_CenterRegion located{1, static_cast<int16_t>(before.padCad.cx + 3), static_cast<int16_t>(before.padCad.cy - 2), 99, 99};
    SetPadLoc_C(&c, &located);
    const std::pair<const t_CenterRegion*, const t_CenterRegion*> slots[] = {
        {&l.padLoc, &before.padLoc}, {&l.padLocOrig, &before.padLocOrig}, {&l.padLocRinger, &before.padLocRinger}};
    for (const auto& [slot, was] : slots) {
        EXPECT_EQ(slot->cx, located.cx);
        EXPECT_EQ(slot->cy, located.cy);
        EXPECT_EQ(slot->w, was->w);  // only the centre moves
        EXPECT_EQ(slot->shape, was->shape);
    }
    // The pin is placed by the pad's shift from CAD, added to the pin's own CAD centre: pinCad.cx
    // + (located.cx - padCad.cx). Its earlier located position plays no part.
    EXPECT_EQ(l.pinLoc.cx, before.pinCad.cx + 3);
    EXPECT_EQ(l.pinLoc.cy, before.pinCad.cy - 2);
    // Joint 3 has the through-hole flag, so the hole is put on the centre of the pin.
    EXPECT_EQ(l.holeLoc.cx, l.pinLoc.cx);
    EXPECT_EQ(l.holeLoc.cy, l.pinLoc.cy);
    EXPECT_EQ(l.nextPadLoc.cx, before.nextPadCad.cx + 3);  // by the shift once, not three times
    EXPECT_EQ(l.nextPadLoc.cy, before.nextPadCad.cy - 2);
    EXPECT_EQ(l.located, 1);
    EXPECT_EQ(JointIsLocated(&c), 1);

    // A joint without the flags keeps its hole and next-pad locations.
    JointContext& plain = at(0);
    t_LocationRecord& p = b.locations()[0];
    const t_LocationRecord plainBefore = p;
    const t_BorderRegion box{0, 10, 20, 20, 30};  // centre (15, 25)
    SetPadLoc_B(&plain, &box);
    EXPECT_EQ(p.padLocRinger.cx, 15);
    // The same shift rule, now with the centre x of 15 that comes from the box.
    EXPECT_EQ(p.pinLoc.cx, plainBefore.pinCad.cx + 15 - plainBefore.padCad.cx);
    EXPECT_TRUE(same(p.holeLoc, plainBefore.holeLoc));
    EXPECT_TRUE(same(p.nextPadLoc, plainBefore.nextPadLoc));

    CxLog::clear();
    const t_CenterRegion other{0, 50, 60, 1, 1};
    // Type 3 is reported as wrong, yet padLoc still takes the new centre x of 50. The ringer slot
    // is left alone and keeps the 15 of the call before.
    SetPadLocMultiPos_C(&plain, &other, 3);
    EXPECT_TRUE(CxLog::contains("Error - illegal call of SetPadLoc: wrong type\n"));
    EXPECT_EQ(p.padLoc.cx, 50);
    EXPECT_EQ(p.padLocRinger.cx, 15);
    // Setting the pin directly moves its centre without going through the pad's shift; the width
    // of 1 in the argument is ignored.
    SetPinLoc_C(&plain, &other);
    EXPECT_EQ(p.pinLoc.cx, 50);
    EXPECT_EQ(p.pinLoc.cy, 60);
    EXPECT_EQ(p.pinLoc.w, plainBefore.pinLoc.w);
}

TEST_F(JointRegions, LookaheadFromPinOneReachesTheComponentsOtherPins) {
    // Rotation works within a frame, so its size has to be the same here for the call under test
    // and for the expected region.
    t_FBRec frame{};
    frame.width = 640;
    frame.height = 480;
    t_CenterRegion pad{}, pin{};
    int32_t value = 0;
    // Pin 1, index 3: the CAD record three records on (joint 1's second record), turned by -90.
    EXPECT_EQ(CADLookahead_C(&at(0), &frame, 90, 3, &pad, &pin, &value), 0);
    const JointListRecord& target = b.cadRecords()[3];
    // The five numbers of a CAD region are shape, centre x, centre y, width and height, in that
    // order.
    t_CenterRegion cadPad{target.firstRegion[0], target.firstRegion[1], target.firstRegion[2], target.firstRegion[3],
                          target.firstRegion[4]},
        expected;
    RotateRegion_C(&frame, &cadPad, -90, &expected);
    EXPECT_TRUE(same(pad, expected));
    // Record 3 is the second of joint 1, so its value is 101 + 2 * 1 = 103.
    EXPECT_EQ(value, 103);
    // An index beyond the component's pins, or pin 2: the current joint's own regions.
    EXPECT_EQ(CADLookahead_C(&at(0), &frame, 0, 4, &pad, &pin, &value), 1);
    EXPECT_EQ(value, 100);
    // Only pin 1 can look ahead. From joint 1, which is pin 2, even index 1 returns 1 and gives
    // the data of its own first record: 100 + 2 * 1 = 102.
    EXPECT_EQ(CADLookahead_C(&at(1), &frame, 0, 1, &pad, &pin, &value), 1);
    EXPECT_EQ(value, 102);
    // With an angle of 0 in the call and in the subview nothing is turned, so the regions equal
    // the CAD numbers directly.
    EXPECT_EQ(pad.cx, b.cadRecords()[2].firstRegion[1]);
    EXPECT_EQ(pin.cy, b.cadRecords()[2].secondRegion[2]);
}

// Builds its own board because the fixture's subview has an angle of 0.
TEST(JointRegionsAngle, LookaheadTurnsByTheSubviewsOddAngle) {
    JointContextBuilder b(flaggedBoard(45));
    JointContext& c = b.image(640, 480).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    t_FBRec frame{};
    frame.width = 640;
    frame.height = 480;
    t_CenterRegion pad{}, pin{}, expected{};
    int32_t value = 0;
    // The angle argument is 0 and index 0 is the joint itself, so the turn by -45 can only come
    // from the subview.
    EXPECT_EQ(CADLookahead_C(&c, &frame, 0, 0, &pad, &pin, &value), 0);
    const JointListRecord& r = b.cadRecords()[0];
    const t_CenterRegion cadPin{r.secondRegion[0], r.secondRegion[1], r.secondRegion[2], r.secondRegion[3], r.secondRegion[4]};
    RotateRegion_C(&frame, &cadPin, -45, &expected);
    EXPECT_TRUE(same(pin, expected));
}

// Going by the table, zone 1 lies at smaller x, 3 at larger y, 5 at larger x and 7 at smaller y;
// 2, 4, 6 and 8 are the corners between them, and 9 is the pad itself.
TEST_F(JointRegions, ExclusionZonesAroundTheLocatedPad) {
    JointContext& c = at(0);
    // A reference into the joint's record, so assigning to it changes the pad that the zone
    // functions read.
    t_CenterRegion& pad = b.locations()[0].padLoc;
    struct Case {
        t_CenterRegion pad;
        int32_t x, y, zone;
    };
    // The points sit near the borders. For the round pad of radius 10, (107, 107) is about 9.9
    // from the centre and still zone 9. The rectangle reaches 20 in x and 10 in y, so (119, 109)
    // is inside and (125, 100) is zone 5. The one-pixel pad gives zone 5 at x = 101 already.
    const t_CenterRegion round{1, 100, 100, 20, 20}, rect{0, 100, 100, 40, 20}, oval{1, 100, 100, 40, 20},
        other{7, 100, 100, 20, 20}, tiny{0, 100, 100, 1, 1};
    const Case table[] = {
        {round, 100, 95, 9},  {round, 100, 80, 7},  {round, 100, 120, 3}, {round, 130, 100, 5},
        {round, 70, 100, 1},  {round, 130, 70, 6},  {round, 110, 60, 7},  {round, 70, 70, 8},
        {round, 70, 130, 2},  {round, 130, 130, 4}, {round, 90, 140, 3},  {round, 107, 107, 9},
        {other, 130, 70, 6},  {rect, 125, 100, 5},  {rect, 100, 115, 3},  {rect, 130, 80, 6},
        {rect, 119, 109, 9},  {rect, 60, 80, 8},    {rect, 60, 130, 2},   {oval, 100, 85, 7},
        {tiny, 100, 100, 9},  {tiny, 101, 100, 5},  {tiny, 99, 99, 8},
    };
    for (const Case& k : table) {
        pad = k.pad;
        // The result is a single bit, not the zone number: zone 5 comes back as 16.
        EXPECT_EQ(CalculatedExclusionZone(&c, k.x, k.y, 0), 1 << (k.zone - 1))
            << "pad shape " << k.pad.shape << " " << k.pad.w << " x " << k.pad.h << " at (" << k.x << ", " << k.y << ")";
    }
    pad = round;
    // The calculated bit is tested against the joint's mask 0x110: zone 5 gives 0x10 and is
    // excluded, whereas zone 1 gives 0x1 and is not.
    EXPECT_EQ(ExcludedZone(&c, 130, 100, 0), 1);  // zone 5 is excluded
    EXPECT_EQ(ExcludedZone(&c, 100, 100, 0), 1);  // and the pad itself
    EXPECT_EQ(ExcludedZone(&c, 70, 100, 0), 0);
}

}  // namespace
