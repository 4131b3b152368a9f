// Alignment groups and points, board-thickness points, groups and pins.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"

namespace {

// Covers two trees: alignment groups with their points, and board-thickness groups with their
// pins. twoPoints() supplies an ordinary pin and a fiducial, both unkeyed, for the alignment
// tests. Adding a group shares the caller's point collection, whereas CopySelf rebuilds every
// level, and the tests prove this by comparing pointers and then changing one side. The thickness
// part adds children that are created on first access, keys renumbered in the copy, and an output
// pointer that changes only on success.
std::shared_ptr<colAlignmentPoints> twoPoints() {
    auto points = std::make_shared<colAlignmentPoints>();
    points->Add("3001", 2, 77, 1.5, 2.5, "A1", "U1", 1.0, 2.0, 3.0, 4.0, 1.0, 1, false, 7, "B1", 45.0f, {});
    points->Add("", 2, 78, 9, 8, "FID1", "FID1", 1.25, 7, 9, 10, 8, 0, true, 0, "", 0, {});
    return points;
}

// The doubles in Add are interchangeable to the compiler, so a swapped pair would go unnoticed
// without this table. Y comes before X in the location, giving 1.5 for dblYLoc and 2.5 for
// dblXLoc, and the limits run XMin, XMax, YMax, YMin, giving 2, 3, 4, 1.
TEST(AlignmentPoints, AddTakesItsArgumentsInTheirOwnOrder) {
    const auto p = twoPoints()->Item(1);
    expectRows({
        {"strBoardId", v(p->strBoardId), "3001"},
        {"intGeometrynumber", v(p->intGeometrynumber), "2"},
        {"lngDataPosition", v(p->lngDataPosition), "77"},
        {"dblYLoc (fourth)", v(p->dblYLoc), "1.5"},
        {"dblXLoc (fifth)", v(p->dblXLoc), "2.5"},
        {"strPin", v(p->strPin), "A1"},
        {"strComponent", v(p->strComponent), "U1"},
        {"dblPitch", v(p->dblPitch), "1"},
        {"dblXMin", v(p->dblXMin), "2"},
        {"dblXMax", v(p->dblXMax), "3"},
        {"dblYMax", v(p->dblYMax), "4"},
        {"dblYMin", v(p->dblYMin), "1"},
        {"intMirror", v(p->intMirror), "1"},
        {"blnFiducial", v(p->blnFiducial), "False"},
        {"lngPinNumber", v(p->lngPinNumber), "7"},
        {"strBoardName", v(p->strBoardName), "B1"},
        {"sglAbsPadRotation", v(p->sglAbsPadRotation), "45"},
    });
}

TEST(AlignmentGroups, AGroupSharesTheCallersPointCollection) {
    colAlignmentGroups groups;
    auto points = twoPoints();
    auto g = groups.Add(points, 10, 20, 650, 123.75, 2, "Group2");
    // Added after the group was made, yet the group then counts 3 points, because it holds the
    // caller's collection and not a copy of it.
    points->Add("", 2, 79, 0, 0, "B2", "U2", 0, 0, 0, 0, 0, 0, false, 2, "", 0, {});
    EXPECT_EQ(g->colAlignmentPoints(), points);
    EXPECT_EQ(groups.Item("GROUP2")->colAlignmentPoints()->Count(), 3);
    // The field keeps its fraction, so it must not be narrowed to an integer type whatever its
    // prefix suggests.
    EXPECT_EQ(g->lngRectDataPosition, 123.75);
}

TEST(AlignmentGroups, CopiesAreDeepUnkeyedAndEqual) {
    colAlignmentGroups groups;
    groups.Add(twoPoints(), 10, 20, 650, 123.75, 2, "1");
    groups.Add(std::make_shared<colAlignmentPoints>(), 30, 40, 0, 0, 0, "2");
    const auto copy = groups.CopySelf();
    ASSERT_EQ(copy->Count(), 2);
    // The copied groups have no keys at all, neither the source's "1" and "2" nor a generated
    // "Group1". They are reachable by position alone, and asking for a key raises InvalidArgument.
    for (const char* key : {"1", "2", "Group1"}) {
        EXPECT_FALSE(copy->Exists(key)) << key;
        EXPECT_EQ(errorOf([&] { copy->Item(key); }).number, compat::err::InvalidArgument) << key;
    }
    const auto g = copy->Item(1);
    EXPECT_EQ(g->lngRectDataPosition, 123.75);
    EXPECT_EQ(g->dblFOV, 650);
    ASSERT_NE(g->colAlignmentPoints(), groups.Item(1)->colAlignmentPoints());
    EXPECT_EQ(g->colAlignmentPoints()->KeyAt(1), "");
    EXPECT_EQ(g->colAlignmentPoints()->Item(2)->strComponent, "FID1");
    // The points themselves are copied too: setting 99 here must leave the source at 2.5.
    g->colAlignmentPoints()->Item(1)->dblXLoc = 99;
    EXPECT_EQ(groups.Item(1)->colAlignmentPoints()->Item(1)->dblXLoc, 2.5);
    EXPECT_EQ(copy->Item(2)->colAlignmentPoints()->Count(), 0);
    EXPECT_EQ(colAlignmentGroups().CopySelf()->Count(), 0);
}

TEST(AlignmentGroups, AGroupWithoutPointsFailsTheCopy) {
    colAlignmentGroups groups;
    // Add accepts a group without points; the copy is what needs them and raises ObjectNotSet
    // under its own tag.
    groups.Add(nullptr, 0, 0, 0, 0, 0, {});
    const auto e = errorOf([&] { groups.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.source.rfind("colAlignmentGroups:CopySelf ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE222.  ", 0), 0u) << e.description;
}

TEST(BoardThicknessPoints, LazyGettersCreateAndKeepOneCollection) {
    clsBoardThicknessPoints set;
    EXPECT_FALSE(set.hasBoardThicknessPoints());
    const auto groups = set.colBoardThicknessGroups();
    ASSERT_NE(groups, nullptr);
    // The second call must return the same object. A getter that built a new collection each time
    // would lose the group added below.
    EXPECT_EQ(set.colBoardThicknessGroups(), groups);
    auto g = groups->Add("U1", "A1,A2", 1.0, -2.5, 40, "Group1");
    const auto pins = g->colBoardThicknessPins();
    ASSERT_NE(pins, nullptr);
    EXPECT_EQ(pins->Count(), 0);
    EXPECT_EQ(g->colBoardThicknessPins(), pins);
    EXPECT_TRUE(set.hasBoardThicknessPoints());
}

TEST(BoardThicknessPoints, DeleteLeavesHeldReferencesTheirOldGroups) {
    clsBoardThicknessPoints set;
    set.intFOV = 650;
    set.strTechnique = "Gradient_Percent";
    const auto old = set.colBoardThicknessGroups();
    old->Add("U1", "A1", 1.0, 0, 1, "Group1");
    // Deleting lets go of the collection instead of emptying it, so the held reference still
    // counts one group. The camera and technique settings of the set survive.
    set.deleteBoardThicknessPoints();
    EXPECT_FALSE(set.hasBoardThicknessPoints());
    EXPECT_EQ(set.intFOV, 650);
    EXPECT_EQ(set.strTechnique, "Gradient_Percent");
    EXPECT_EQ(old->Count(), 1);
    // old is still held here, so its address cannot have been reused and the pointer comparison is
    // reliable.
    EXPECT_NE(set.colBoardThicknessGroups(), old);
}

TEST(BoardThicknessPoints, GroupCopiesAreRenumberedByPositionWithUnkeyedPins) {
    clsBoardThicknessPoints set;
    auto& groups = *set.colBoardThicknessGroups();
    auto g1 = groups.Add("U1", "A1,A2", 1.0, 2.5, 40, "Group1");
    g1->colBoardThicknessPins()->Add("U1", "A1", 1, 2, 0.5, 1.5, 1.5, 2.5, 1, {});
    g1->colBoardThicknessPins()->Add("U1", "A2", 2, 2, 1.5, 1.5, 2.5, 2.5, 2, {});
    // Key Group3 in second place leaves a gap on purpose: the copy numbers by position, so U7
    // comes back as Group2. Its pins were not created before the copy, and the copied group still
    // offers an empty collection.
    groups.Add("U7", "3", 0.5, 0, 12, "Group3");  // its pins never read

    // A second pointer to the initial object shows whether CopySelf replaced out or filled the
    // object it pointed to. It must be replaced.
    auto before = std::make_shared<clsBoardThicknessPoints>();
    std::shared_ptr<clsBoardThicknessPoints> out = before;
    set.CopySelf(out);
    ASSERT_NE(out, before);
    const auto copied = out->colBoardThicknessGroups();
    ASSERT_EQ(copied->Count(), 2);
    EXPECT_EQ(copied->KeyAt(1), "Group1");
    EXPECT_EQ(copied->KeyAt(2), "Group2");
    EXPECT_EQ(copied->Item("Group2")->strComponent, "U7");
    EXPECT_EQ(copied->Item("Group2")->colBoardThicknessPins()->Count(), 0);
    const auto g = copied->Item("Group1");
    expectRows({{"strPins", v(g->strPins), "A1,A2"},
                {"dblPitch", v(g->dblPitch), "1"},
                {"dblDeltaZ", v(g->dblDeltaZ), "2.5"},
                {"intCameraSettings", v(g->intCameraSettings), "40"}});
    const auto pins = g->colBoardThicknessPins();
    ASSERT_NE(pins, g1->colBoardThicknessPins());
    EXPECT_EQ(pins->KeyAt(2), "");
    const auto pin = pins->Item(2);
    expectRows({{"strPin", v(pin->strPin), "A2"},       {"dblX", v(pin->dblX), "2"},
                {"dblYMin", v(pin->dblYMin), "1.5"},    {"dblXMax", v(pin->dblXMax), "2.5"},
                {"lngPinNumber", v(pin->lngPinNumber), "2"}});
}

// A pin collection holding an absent element, as only a damaged tree can.
class DamagedThicknessPins : public colBoardThicknessPins {
public:
    DamagedThicknessPins() { addElement(nullptr, {}); }
};

TEST(BoardThicknessPoints, AFailingPinCopyCarriesTheTags28_579_261) {
    clsBoardThicknessPoints set;
    // The setter form puts the damaged pins in place of the ones the getter has just created. The
    // null element makes the innermost copy fail, and the tags then stack from the set through the
    // groups down to the pins.
    set.colBoardThicknessGroups()->Add("U1", "A1", 1, 0, 1, "Group1")->colBoardThicknessPins(
        std::make_shared<DamagedThicknessPins>());
    auto before = std::make_shared<clsBoardThicknessPoints>();
    std::shared_ptr<clsBoardThicknessPoints> out = before;
    const auto e = errorOf([&] { set.CopySelf(out); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE28.  Error KEYTRACEWISE579.  Error KEYTRACEWISE261.  ", 0), 0u)
        << e.description;
    EXPECT_EQ(e.source.rfind("clsBoardThicknessPoints:CopySelf colBoardThicknesGroups:CopySelf "
                             "colBoardThicknessPins:CopySelf ", 0),
              0u)
        << e.source;
    // After the failure out still points to the initial object, so the caller keeps what it had
    // and sees no half-built copy.
    EXPECT_EQ(out, before);
}

TEST(BoardThicknessPoints, DuplicateKeysAreRefusedInAnyCase) {
    colBoardThicknessGroups groups;
    groups.Add("U1", "", 0, 0, 0, "Group1");
    // "GROUP1" collides with "Group1" although the components differ, because the key alone
    // decides. The first group stays the only one.
    const auto e = errorOf([&] { groups.Add("U2", "", 0, 0, 0, "GROUP1"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colBoardThicknesGroups:Add ", 0), 0u) << e.source;
    EXPECT_EQ(groups.Count(), 1);
}

}  // namespace
