// Lookups by name and number of boards, land patterns, packages and
// components, and the remove, rename, add pattern that moves an element to the end.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "app/AssertRecorder.h"
#include "fixtures/SmallProject.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"

namespace {

// Tests how boards, land patterns, components and packages find their children by name or number,
// and how pads and pins are taken out and put back. The helper here builds the sample project once
// and hands out a copy of its board, so a test may change the board without affecting the others.
// Package tests build a project of their own instead. Where an assertion is expected to fail, an
// AssertRecorder notes its place and lets the call go on, so what comes after it can be checked
// too.
std::shared_ptr<clsBoard> smallBoard() {
    static const auto project = makeSmallProject();
    return project->colBoards()->Item("2")->CopySelf();
}

TEST(Lookups, LandPatternByNameFirstMatchWithoutCase) {
    auto board = smallBoard();
    // Adds a second pattern whose name differs from that of number 12 in case alone. It stands
    // later in the collection, so the lookup must still return number 12.
    board->colLandPatterns()->Add(20, "chip0603", false, "20");
    EXPECT_EQ(board->getLandPattern("Chip0603"), board->colLandPatterns()->Item("12"));
    EXPECT_EQ(board->getLandPattern("qfp32_lp")->intGeometrynumber, 11);
    EXPECT_EQ(board->getLandPattern("NONE"), nullptr);

    // Created after the lookups above, so the single place it is expected to hold belongs to the
    // next call.
    AssertRecorder asserts;
    board->getLandPattern("");
    ASSERT_EQ(asserts.places.size(), 1u);
    EXPECT_EQ(asserts.places[0], "clsBoard.getLandPatternName()");
}

TEST(Lookups, ComponentByDesignatorWithoutCase) {
    auto board = smallBoard();
    EXPECT_TRUE(board->hasComponent("u2"));
    EXPECT_FALSE(board->hasComponent("U9"));
    // Compares pointers: the lookup returns the board's own element, not a copy.
    EXPECT_EQ(board->getComponent("r1"), board->colComponents()->Item("R1"));
}

// Number lookups of the three records that hold numbered children.
TEST(Lookups, ByNumberFirstMatchOrNone) {
    auto board = smallBoard();
    auto landPattern = board->colLandPatterns()->Item("11");
    // Gives two pads the number 3. The one keyed "3" comes first and is the expected match, which
    // also shows that the number, not the key, is searched.
    landPattern->colPads()->Item("9")->lngNumber = 3;
    EXPECT_TRUE(landPattern->hasPadNumber(3));
    EXPECT_EQ(landPattern->getPadByPadNumber(3), landPattern->colPads()->Item("3"));
    EXPECT_FALSE(landPattern->hasPadNumber(33));
    EXPECT_EQ(landPattern->getPadByPadNumber(33), nullptr);

    auto component = board->colComponents()->Item("R1");
    EXPECT_TRUE(component->hasPinNumber(2));
    EXPECT_EQ(component->getPinByPinNumber(7), nullptr);
    EXPECT_TRUE(component->hasPinName("1"));

    auto package = makeSmallProject()->colPackages()->Item("BGA16");
    // The 16 pins run through the rows in fours, so number 5 is the first pin of row B and 17 is
    // one past the end.
    EXPECT_EQ(package->getPinByPinNumber(5)->strName, "B1");
    EXPECT_EQ(package->getPinByPinNumber(17), nullptr);
    EXPECT_TRUE(package->hasPinName("d4"));
    EXPECT_EQ(package->getPinByPinName("d4")->strName, "D4");
}

TEST(Lookups, NumbersOfZeroOrLessFailTheirAssertion) {
    auto board = smallBoard();
    auto landPattern = board->colLandPatterns()->Item("10");
    auto component = board->colComponents()->Item("U1");
    auto package = makeSmallProject()->colPackages()->Item("BGA16");
    // Recording starts after the records have been fetched, so the list holds the six calls below
    // and nothing from the setup.
    AssertRecorder asserts;
    landPattern->hasPadNumber(0);
    landPattern->getPadByPadNumber(-1);
    component->hasPinNumber(0);
    component->getPinByPinNumber(0);
    package->hasPinNumber(0);
    package->getPinByPinNumber(-5);
    // The order and the exact text both count, including the component places, which are written
    // without parentheses.
    const std::vector<std::string> expected{
        "clsLandPattern.hasPadNumber()", "clsLandPattern.getPadByPadNumber()", "clsComponent.hasPinNumber",
        "clsComponent.getPinByPinNumber", "clsPackage.hasPinNumber()", "clsPackage.getPinByPinNumber()"};
    EXPECT_EQ(asserts.places, expected);
}

// Remove, a new name, add: the same object, last in the collection.
TEST(Lookups, RemoveRenameAddMovesToTheEnd) {
    auto board = smallBoard();
    auto landPattern = board->colLandPatterns()->Item("12");
    auto pad = landPattern->colPads()->Item("1");
    // The pad leaves under its old name and returns under the new one, so "1" is no longer found
    // and "k" is. With two pads in the pattern, it moves from position 1 to 2.
    landPattern->removePad(pad);
    pad->strName = "K";
    landPattern->addPad(pad);
    EXPECT_EQ(landPattern->colPads()->Count(), 2);
    EXPECT_FALSE(landPattern->hasPadName("1"));
    EXPECT_TRUE(landPattern->hasPadName("k"));
    EXPECT_EQ(landPattern->colPads()->Item(2), pad);

    auto component = board->colComponents()->Item("U2");
    auto pin = component->colSubtypePins()->Item("4");
    component->removePin(pin);
    pin->strName = "4A";
    component->addPin(pin);
    // The component has 32 pins, so pin 4 taken out and added again as 4A is found at position 32.
    EXPECT_EQ(component->colSubtypePins()->Item(32), pin);
    EXPECT_EQ(component->getPinByPinName("4a"), pin);

    auto package = makeSmallProject()->colPackages()->Item("QFP32");
    auto packagePin = package->colPins()->Item("1");
    package->removePin(packagePin);
    packagePin->strName = "1A";
    package->addPin(packagePin);
    EXPECT_EQ(package->colPins()->Item(32), packagePin);
    EXPECT_FALSE(package->hasPinName("1"));
}

TEST(Lookups, AddingANameThatIsThereInAnyCaseChangesNothing) {
    auto board = smallBoard();
    auto landPattern = board->colLandPatterns()->Item("10");
    // A separate object that shares only its name, apart from case, with pad A1 of the pattern.
    auto twin = std::make_shared<clsPad>();
    twin->strName = "a1";
    AssertRecorder asserts;
    // Two checks meet here: the land pattern's assertion is recorded first, then the pad
    // collection raises its own tagged duplicate error, which is why the two places differ.
    const compat::Error e = errorOf([&] { landPattern->addPad(twin); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colPads:addPad ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE29.  ", 0), 0u);
    // Stops the test if nothing was recorded, as the next line reads the first entry.
    ASSERT_FALSE(asserts.places.empty());
    EXPECT_EQ(asserts.places[0], "clsLandPattern.addPad()");
    EXPECT_EQ(landPattern->colPads()->Count(), 16);
}

TEST(Lookups, AbsentPadOrPinObjectsRaise91Untagged) {
    auto board = smallBoard();
    auto landPattern = board->colLandPatterns()->Item("10");
    auto component = board->colComponents()->Item("U1");
    // The five calls run before the loop body starts, in the order written. The last one goes to
    // the pad collection directly and must fail in the same way as the calls made through the land
    // pattern.
    for (const auto& e : {errorOf([&] { landPattern->addPad(nullptr); }), errorOf([&] { landPattern->removePad(nullptr); }),
                          errorOf([&] { component->addPin(nullptr); }), errorOf([&] { component->removePin(nullptr); }),
                          errorOf([&] { landPattern->colPads()->addPad(nullptr); })}) {
        EXPECT_EQ(e.number, compat::err::ObjectNotSet);
        EXPECT_EQ(e.description.find("KEYTRACEWISE"), std::string::npos);
    }
    // Neither the failed additions nor the failed removal changed the 16 pads.
    EXPECT_EQ(landPattern->colPads()->Count(), 16);
}

}  // namespace
