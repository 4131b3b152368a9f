/*
 * These tests drive the clean-up that runs when the step is finished. They give board A
 * components, packages, a thickness group and alignment points, then call actionFinishStep and
 * read back what is left. All input is written into the model before the step is opened, and the
 * results are read from the same model objects, so pointers taken earlier stay usable. The state
 * numbers on the boards show whether dependent data was touched: a 3 becomes 4, while a 2 is left
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "steps/assignpackages/frmStepAssignPackages.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// Every component of board A gets a package of pins on its pads ("Rectangle" on SO8, "Round" elsewhere), checked.
void assignAll(AssignPackagesWorld& w) {
    // The packages must exist before the components are walked, because a component gets its
    // package name only if that package is already in the project.
    clsBoard& a = w.board("A");
    for (const auto& lp : *a.colLandPatterns()) {
        // A land pattern without pads gets no package, so its components keep their old package
        // name although they are still marked as checked.
        if (lp->colPads()->Count() == 0) continue;
        auto pkg = w.project().colPackages()->Add(lp->strName + "PKG", 0, true, "F", 0, 0, 0, "", "No Changes", 0, 0,
                                                  lp->strName + "PKG");
        for (const auto& pad : *lp->colPads())
            pkg->colPins()->Add(pad->strName, pad->lngNumber, lp->strName == "SO8" ? "Rectangle" : "Round", 10, 10, 0,
                                0, 0, 0, 0, 50, "F", "", true, 0, 0, "Rectangle", 10, 10, 0, 0, pad->strName);
    }
    for (const auto& c : *a.colComponents()) {
        const std::string name = c->strLandPatternName + "PKG";
        if (w.project().colPackages()->Exists(name)) c->strPackageName = name;
        c->blnLocked = true;
    }
}

// Builds the points first and then adds them as one group, all on board "A" whatever board owns
// the collection. An empty list gives a group with no points, which one test below relies on.
std::shared_ptr<clsAlignmentGroup> group(colAlignmentGroups& groups, int32_t geom, double fov,
                                         const std::vector<std::pair<std::string, std::string>>& points) {
    auto pts = std::make_shared<colAlignmentPoints>();
    for (const auto& [comp, pin] : points)
        pts->Add("A", geom, 0, 0, 0, pin, comp, 30, 0, 0, 0, 0, 0, comp == "FID1", 1, "A", 0, "");
    return groups.Add(pts, 0, 0, fov, 0, geom, "");
}

// Flattens a group to "component.pin" in stored order, so a comparison checks both which points
// survived and their order. A point without a pin reads as "FID1.".
std::vector<std::string> pointsOf(const clsAlignmentGroup& g) {
    std::vector<std::string> out;
    for (const auto& p : *g.colAlignmentPoints()) out.push_back(p->strComponent + "." + p->strPin);
    return out;
}

TEST(AssignPackagesCleanUp, NoPackageComponentsLoseTheirDependentDataAndPointsAreChecked) {
    AssignPackagesWorld w;
    clsBoard& a = w.board("A");
    assignAll(w);
    a.intStateOptEditCameraFile = 3;
    a.intStateSelectAlignmentPoints = 3;
    a.intStateBoardThickness = 3;
    a.intStateSubtypeComponents = 3;
    // R1: no package, with per-pin camera exceptions, a thickness group and alignment points.
    clsComponent& r1 = component(a, "R1");
    r1.strFamily = "NO PACKAGE";
    r1.strPackageName.clear();
    r1.blnUseBoardCamera = false;
    r1.blnThisCameraForAllPins = false;
    r1.colSubtypePins()->Add("1", 1, "Res", "X", 5, 6, 0, 0, "T", "1");
    auto thickness = std::make_shared<clsBoardThicknessPoints>();
    a.clsBoardThicknessPoints(thickness);
    thickness->colBoardThicknessGroups()->Add("R1", "1", 0, 0, 0, "");
    // U2 sits on SO8, whose package has pins 1 to 8. Pin 1 is therefore kept and pin 9 is dropped,
    // and the group itself survives because one pin remains.
    auto u2Group = thickness->colBoardThicknessGroups()->Add("U2", "1 9", 0, 0, 0, "");
    u2Group->colBoardThicknessPins()->Add("U2", "1", 0, 0, 0, 0, 0, 0, 1, "");
    u2Group->colBoardThicknessPins()->Add("U2", "9", 0, 0, 0, 0, 0, 0, 9, "");
    component(a, "U2").sglRotation = 45;  // rectangular pins off the square angles
    component(a, "U1").sglRotation = 45;  // round pins: no angle test
    auto& groups = *a.colAlignmentGroups();
    const int32_t geom = a.intGeometrynumber;
    // One group starts with a field of view of 100 and the other with 0, so the second shows that
    // a missing value is filled in.
    auto g1 = group(groups, geom, 100, {{"R1", "1"}, {"C1", "1"}});
    // Four outcomes in one group: U1.A1 stays because round pins are not tested for angle, U2.1
    // goes because its rectangular pin is turned by 45 degrees, C1.9 goes because the package has
    // no such pin, and FID1 stays without a pin or a package.
    auto g2 = group(groups, geom, 0, {{"U1", "A1"}, {"U2", "1"}, {"C1", "9"}, {"FID1", ""}});
    w.useBoard("A");
    S& s = w.open();
    s.blnSubtypePinsChanged = true;
    ASSERT_TRUE(s.actionFinishStep());

    EXPECT_TRUE(r1.blnUseBoardCamera);
    EXPECT_FALSE(r1.blnThisCameraForAllPins);
    // The contrast was 5 before, so -1 proves that the pin's own camera setting was reset along
    // with the component's flags.
    EXPECT_EQ(r1.colSubtypePins()->Item("1")->intContrast, -1);
    EXPECT_EQ(a.intStateOptEditCameraFile, 4);
    EXPECT_EQ(a.intStateSubtypeComponents, 4);
    // R1's group goes; U2 keeps pin 1 only (its package has no pin 9).
    ASSERT_EQ(thickness->colBoardThicknessGroups()->Count(), 1);
    EXPECT_EQ(thickness->colBoardThicknessGroups()->Item(1)->colBoardThicknessPins()->Count(), 1);
    EXPECT_EQ(a.intStateBoardThickness, 4);
    EXPECT_EQ(pointsOf(*g1), std::vector<std::string>{"C1.1"});
    EXPECT_EQ(pointsOf(*g2), (std::vector<std::string>{"U1.A1", "FID1."}));
    EXPECT_NE(g2->dblFOV, 0);
    EXPECT_EQ(a.intStateSelectAlignmentPoints, 4);
}

TEST(AssignPackagesCleanUp, AnEmptyGroupCountsAsChangedAndOtherBoardsAreJudgedByTheirOwn) {
    AssignPackagesWorld w;
    clsBoard& a = w.board("A");
    clsBoard& b = w.board("B");
    assignAll(w);
    a.intStateSelectAlignmentPoints = 3;
    b.intStateSelectAlignmentPoints = 3;
    group(*a.colAlignmentGroups(), a.intGeometrynumber, 0, {});
    // Board B's points stay valid only with packages of their own: none, so they go.
    b.intStateSelectAlignmentPoints = 2;
    // C5 names a component for which no package was assigned, since assignAll only works on board
    // A.
    group(*b.colAlignmentGroups(), b.intGeometrynumber, 0, {{"C5", "1"}});
    w.useBoard("A");
    S& s = w.open();
    ASSERT_TRUE(s.actionFinishStep());
    // The group had nothing to lose, yet the state still moves from 3 to 4.
    EXPECT_EQ(a.intStateSelectAlignmentPoints, 4);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 2);  // 2 stays 2
    EXPECT_EQ(b.colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(), 0);
}

}  // namespace
