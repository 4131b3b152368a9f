// Values a caller may get wrong: 16-bit conversions in Add, empty and duplicate
// names, children set absent, and large collections and names.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "app/AssertRecorder.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionZones.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"

namespace {

// Feeds the model collections what a careless caller might pass and checks that each refusal
// carries the right error number and tag and leaves the counts unchanged. The list here starts one
// step outside the signed 16-bit range of -32768 to 32767, then adds a huge value, a NaN and an
// infinity. Later tests use empty names, names differing only in case, and children set to null.
// The last two cover replacing an element by key and very large collections and names.
const double badSixteenBit[] = {32768, -32769, 1e10, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};

TEST(BadInput, SixteenBitConversionsInAddFailTaggedAndAddNothing) {
    for (double bad : badSixteenBit) {
        SCOPED_TRACE(bad);
        colBoards boards;
        // The bad value sits in a different position for each collection. Conversion has to happen
        // before the element is stored, or the count would not stay 0 after the error.
        compat::Error e = errorOf([&] { boards.Add(1, 0, "B", bad, 1, 0, 0, "1"); });
        EXPECT_EQ(e.number, compat::err::Overflow);
        EXPECT_EQ(e.source.rfind("colBoards:Add ", 0), 0u);
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE11.  ", 0), 0u);
        EXPECT_EQ(boards.Count(), 0);

        colPanels panels;
        e = errorOf([&] { panels.Add(1, 0, "P", bad, 8, 0, 0, "1"); });
        EXPECT_EQ(e.number, compat::err::Overflow);
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE239.  ", 0), 0u);
        EXPECT_EQ(panels.Count(), 0);

        colBoardInstances instances;
        e = errorOf([&] { instances.Add("B1", 1, 2, 0, 0, 0, bad, "B1"); });
        EXPECT_EQ(e.number, compat::err::Overflow);
        EXPECT_EQ(e.source.rfind("colBoardInstances:Add ", 0), 0u);
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE521.  ", 0), 0u);
        EXPECT_EQ(instances.Count(), 0);
    }
    colBoardInstances instances;
    // A half rounds to the even neighbour, so 2.5 gives 2 and not 3. The next line takes the
    // lowest 16-bit value, which is still accepted.
    EXPECT_EQ(instances.Add("B1", 1, 2, 0, 0, 0, 2.5, "B1")->intMirror, 2);
    EXPECT_EQ(instances.Add("B2", 1, 2, 0, 0, 0, -32768, "B2")->intMirror, -32768);
}

TEST(BadInput, EmptyNamesFailTheAssertionAndAddNothing) {
    // The recorder has to exist before the calls, as it collects the places of the failed
    // assertions. They are compared in call order, so reordering the three adds means reordering
    // the expected list.
    AssertRecorder asserts;
    colPins pins;
    pins.addPin(std::make_shared<clsPin>());
    colSubtypePins subtypePins;
    subtypePins.addPin(std::make_shared<clsSubtypePin>());
    colPads pads;
    pads.addPad(std::make_shared<clsPad>());
    const std::vector<std::string> expected{"colPins.addPin()", "colSubtypePins.addPin()", "colPads.addPad()"};
    EXPECT_EQ(asserts.places, expected);
    EXPECT_EQ(pins.Count() + subtypePins.Count() + pads.Count(), 0);
}

TEST(BadInput, DuplicateNamesInAnyCaseAreRefused) {
    colComponents components;
    components.Add("é1", 1, 0, "LP", 0, 0, 0, "T", true, "é1");
    // Case is ignored beyond ASCII as well, so "É1" matches "é1". A plain ASCII lower-casing of
    // keys would let both in.
    compat::Error e = errorOf([&] { components.Add("É1", 1, 0, "LP", 0, 0, 0, "T", true, "É1"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE173.  ", 0), 0u);
    auto twin = std::make_shared<clsComponent>();
    // The twin has no name of its own; the key passed beside it is enough to cause the collision.
    e = errorOf([&] { components.AddComponentObject(twin, "É1"); });
    EXPECT_EQ(e.source.rfind("colComponents:AddComponentObject ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE174.  ", 0), 0u);
    EXPECT_EQ(components.Count(), 1);

    colSubtypePins pins;
    pins.Add("ä", 1, "", "", -1, -1, 0, 0, "T", "ä");
    auto other = std::make_shared<clsSubtypePin>();
    other->strName = "Ä";
    // addPin gets no separate key and uses strName, so "Ä" meets the pin stored under "ä".
    e = errorOf([&] { pins.addPin(other); });
    EXPECT_EQ(e.source.rfind("colSubtypePins:addPin ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE359.  ", 0), 0u);
    EXPECT_EQ(pins.Count(), 1);
}

TEST(BadInput, AbsentChildrenRaise91TaggedByTheMemberThatMetThem) {
    colBoards boards;
    auto board = boards.Add(2, 0, "B", 0, 1, 0, 0, "2");
    // Called with an argument, the member named like the child is its setter, and null is
    // accepted. The error comes later, from whichever member first needs the child.
    board->clsBoardThicknessPoints(nullptr);
    board->colComponents(nullptr);
    EXPECT_EQ(errorOf([&] { board->hasBoardThicknessPoints(); }).number, compat::err::ObjectNotSet);
    EXPECT_EQ(errorOf([&] { board->deleteBoardThicknessPoints(); }).number, compat::err::ObjectNotSet);
    EXPECT_EQ(errorOf([&] { board->hasComponent("U1"); }).number, compat::err::ObjectNotSet);

    colExclusionZones zones;
    zones.Add("U2", "1", "T", {})->colExclusionPins(nullptr);
    const compat::Error e = errorOf([&] { zones.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE318.  ", 0), 0u);

    colComponents components;
    EXPECT_EQ(errorOf([&] { components.AddComponentObject(nullptr, "U1"); }).number, compat::err::ObjectNotSet);
    EXPECT_EQ(components.Count(), 0);
    // The null replacement must be refused before the old element is removed, so the board is
    // still found under "2" afterwards.
    EXPECT_EQ(errorOf([&] { boards.setItem("2", nullptr); }).number, compat::err::ObjectNotSet);
    EXPECT_EQ(boards.Item("2"), board);
}

TEST(BadInput, ReplaceFormOfBoardItem) {
    colBoards boards;
    auto first = boards.Add(1, 0, "A", 0, 1, 0, 0, "1");
    boards.Add(2, 0, "B", 0, 1, 0, 0, "2");
    auto replacement = std::make_shared<clsBoard>();
    // Replacing removes the old element and appends the new one under the same key. The count
    // stays 2, but the replacement moves from position 1 to position 2, so positions read earlier
    // no longer hold.
    boards.setItem("1", replacement);
    EXPECT_EQ(boards.Count(), 2);
    EXPECT_EQ(boards.Item(2), replacement);
    EXPECT_EQ(boards.Item("1"), replacement);
    // An unknown key has nothing to replace, so the board is added at the end as the third
    // element.
    boards.setItem("7", first);
    EXPECT_EQ(boards.Count(), 3);
    EXPECT_EQ(boards.Item(3), first);
}

TEST(BadInput, HundredThousandElementsAndLongNames) {
    colComponents components;
    auto c = components.Add(std::string(10000, 'U'), 1, 0, "LP", 0, 0, 0, "T", true, std::string(10000, 'U'));
    auto& pins = *c->colSubtypePins();
    for (int32_t i = 1; i <= 100000; ++i)
        pins.Add("P" + std::to_string(i), i, "ORB2", "Default", -1, -1, 0, 0, "T", "P" + std::to_string(i));
    EXPECT_EQ(pins.Count(), 100000);
    // Key and pin number are looked up near the end of the list, where an off-by-one or a 16-bit
    // counter would show.
    EXPECT_EQ(pins.Item("p99999")->lngNumber, 99999);
    EXPECT_EQ(c->getPinByPinNumber(100000)->strName, "P100000");
    auto copy = components.CopySelf();
    EXPECT_EQ(copy->Item(1)->colSubtypePins()->Count(), 100000);
    EXPECT_TRUE(copy->Exists(std::string(10000, 'u')));

    const std::string longName = std::string(9999, 'x') + "Y";
    // The rename goes by position and keeps the same component object, now found under the new key
    // in any case. The REFNAME attribute must follow with all 10000 characters in their original
    // spelling.
    EXPECT_NE(components.ChangeComponentKeyName(1, longName), nullptr);
    EXPECT_EQ(components.Item(std::string(9999, 'X') + "y"), c);
    EXPECT_EQ(c->colAttributes()->Item("REFNAME")->strValueAsStored(), longName);
}

}  // namespace
