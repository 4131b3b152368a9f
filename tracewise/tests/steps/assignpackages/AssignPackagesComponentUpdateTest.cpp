/*
 * These tests cover how a package assignment reaches a component and its subtype pins, and which
 * package names are accepted. An assignment has two stages: assignPackageToComponent only queues
 * it, and updateComponentsFromPackages carries out the queue and empties it, so checks come after
 * the second call. Several tests run the pair repeatedly on the same component, because the result
 * depends on the subtype pins left by the run before. The opened step and the world's boards share
 * one model, so changes made directly to packages and pads are seen by the next update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "app/mdlCalculateExtentsArcs.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// A package with a pin on every pad of the board's land pattern of that name, pins at the pads' places.
std::shared_ptr<clsPackage> packageOn(AssignPackagesWorld& w, const std::string& landPattern, const std::string& name,
                                      const std::string& family) {
    // The package is created even if no land pattern has the given name. It then has no pins,
    // which is why the first test asserts a count of 8 before going on.
    auto pkg = w.project().colPackages()->Add(name, 0, true, family, 0, 0, 0, "", "No Changes", 0, 0, name);
    for (const auto& lp : *w.board("A").colLandPatterns()) {
        if (lp->strName != landPattern) continue;
        int n = 0;
        for (const auto& pad : *lp->colPads())
            pkg->colPins()->Add(pad->strName, ++n, "Rectangle", 10, 5, 0, pad->sglXLocation, pad->sglYLocation, 0, 0,
                                50, family, "", true, 0, 0, "Rectangle", 10, 10, 0, 0, pad->strName);
    }
    return pkg;
}

TEST(AssignPackagesComponentUpdate, SubtypePinsFollowThePackageAtTheirBoardPositions) {
    AssignPackagesWorld w;
    S& s = w.open();
    clsBoard& a = w.board("A");
    clsComponent& u2 = component(a, "U2");
    // A quarter turn on the bottom side makes both the rotation and the mirroring show in the
    // expected positions. At 0 degrees on top, a missing transformation could go unnoticed.
    u2.sglRotation = 90;
    u2.strSurface = "B";
    const auto pkg = packageOn(w, "SO8", "SO8PKG", "GULLWING");
    ASSERT_EQ(pkg->colPins()->Count(), 8);
    s.assignPackageToComponent("U2", "GULLWING", true, "SO8PKG");
    // The component is already queued with GULLWING, so this second request must not replace it.
    // The family check after the update shows which one won.
    s.assignPackageToComponent("U2", "OTHER", true, "SO8PKG");  // the first family stays
    s.assignPackageToComponent("R1", "Res", false, "SO8PKG");   // checked False does nothing
    s.updateComponentsFromPackages(false);
    EXPECT_EQ(s.dictPendingPackages.Count(), 0);
    EXPECT_TRUE(s.blnSubtypePinsChanged);
    EXPECT_EQ(u2.strFamily, "GULLWING");
    EXPECT_TRUE(u2.blnLocked);
    EXPECT_FALSE(component(a, "R1").blnLocked);
    ASSERT_EQ(u2.colSubtypePins()->Count(), 8);
    for (const auto& pin : *pkg->colPins()) {
        const auto sp = u2.colSubtypePins()->Item(pin->strName);
        // The expected place is worked out from the package pin with the same routine and the same
        // value of pi, because the results are compared for exact equality. A more precise pi
        // could change the last digits.
        double x = pin->dblXLocation, y = pin->dblYLocation;
        mdlCalculateExtents::rotateScalePoint(x, y, u2.sglX, u2.sglY, 1.0, 90 * 3.14159265358979 / 180, -1);
        EXPECT_EQ(sp->dblAbsXLoc, x) << pin->strName;
        EXPECT_EQ(sp->dblAbsYLoc, y) << pin->strName;
        EXPECT_EQ(sp->strFamily, "GULLWING");
        EXPECT_EQ(sp->strSubtype, "SO8PKG");
        EXPECT_EQ(sp->intContrast, -1);
        EXPECT_EQ(sp->lngNumber, pin->lngNumber);
        // Bottom side: the pad's sides swap.
        const auto pad = a.colLandPatterns()->Item(std::to_string(u2.intGeometrynumber))->colPads()->Item(pin->strName);
        // Only the first letter of the pad's surface counts, in either case, and an empty surface
        // is treated as not bottom. So "B" or "b" becomes "T", and everything else becomes "B".
        EXPECT_EQ(sp->strSurface, !pad->strInsertedSurface.empty() && (pad->strInsertedSurface[0] == 'B' ||
                                                                         pad->strInsertedSurface[0] == 'b')
                                      ? "T"
                                      : "B");
        // The top flag is taken from the pad's bottom flag, in line with the swapped surface.
        EXPECT_EQ(sp->blnTop, pad->blnBottom);
    }

    // Kept choices stay when the families stay; one changed pin resets only itself.
    u2.colSubtypePins()->Item("1")->strSubtype = "TUNED";
    // Pins 1 and 2 both get their own contrast, but only pin 2 changes family afterwards. Pin 1
    // must keep 7 and "TUNED", while pin 2 falls from 9 to -1.
    u2.colSubtypePins()->Item("1")->intContrast = 7;
    u2.colSubtypePins()->Item("2")->intContrast = 9;
    pkg->colPins()->Item("2")->strFamily = "ORB2";
    // The flag is still set from the first update, so it has to be cleared for the later check to
    // prove anything about this one.
    s.blnSubtypePinsChanged = false;
    s.assignPackageToComponent("U2", "GULLWING", true, "SO8PKG");
    s.updateComponentsFromPackages(false);
    EXPECT_EQ(u2.colSubtypePins()->Item("1")->strSubtype, "TUNED");
    EXPECT_EQ(u2.colSubtypePins()->Item("1")->intContrast, 7);
    EXPECT_EQ(u2.colSubtypePins()->Item("2")->strFamily, "ORB2");
    EXPECT_EQ(u2.colSubtypePins()->Item("2")->intContrast, -1);
    EXPECT_TRUE(s.blnSubtypePinsChanged);

    // Fewer pins: the others go.
    pkg->colPins()->Remove("8");
    s.assignPackageToComponent("U2", "GULLWING", true, "SO8PKG");
    s.updateComponentsFromPackages(false);
    EXPECT_EQ(u2.colSubtypePins()->Count(), 7);
    EXPECT_FALSE(u2.colSubtypePins()->Exists("8"));
}

TEST(AssignPackagesComponentUpdate, NoTestNoLoadAndNoPackage) {
    AssignPackagesWorld w;
    S& s = w.open();
    clsBoard& a = w.board("A");
    packageOn(w, "0603", "CHIPPKG", "Chip");
    // This attribute value overrides the pin's family, so the component ends up as "No Test"
    // although the package pin says "Chip".
    component(a, "R1").colAttributes()->Item("k7r_test_status")->strValue("no test");
    s.assignPackageToComponent("R1", "Res", true, "CHIPPKG");
    s.updateComponentsFromPackages(false);
    const auto& r1 = *component(a, "R1").colSubtypePins();
    EXPECT_EQ(r1.Item("1")->strFamily, "No Test");
    // The subtype records what the pin would have been, as family, package, component and pin. The
    // family is the package pin's "Chip", not the "Res" passed with the assignment.
    EXPECT_EQ(r1.Item("1")->strSubtype, "Chip|CHIPPKG|R1|1");

    // A not-loaded component whose pin family changes keeps no "No Load" pin and takes the pin's own family.
    clsComponent& r2 = component(a, "R2");
    // A new collection makes sure that R2 has just the two "No Load" pins added here.
    r2.colSubtypePins(std::make_shared<colSubtypePins>());
    r2.colSubtypePins()->Add("1", 1, "No Load", "NO LOADCHIP|CHIPPKG|R2|1", 0, 0, 0, 0, "T", "1");
    r2.colSubtypePins()->Add("2", 2, "No Load", "NO LOADCHIP|CHIPPKG|R2|2", 0, 0, 0, 0, "T", "2");
    // Pin 1 stays "Chip" and pin 2 becomes "Res". That one change is enough for both pins to lose
    // "No Load", as the checks on pin 1 and pin 2 show.
    w.project().colPackages()->Item("CHIPPKG")->colPins()->Item("2")->strFamily = "Res";
    s.assignPackageToComponent("R2", "Chip", true, "CHIPPKG");
    s.updateComponentsFromPackages(false);
    EXPECT_EQ(r2.colSubtypePins()->Item("1")->strFamily, "Chip");
    EXPECT_EQ(r2.colSubtypePins()->Item("2")->strFamily, "Res");

    // Choosing no package is also a checked assignment: the component is locked and gets the
    // family "NO PACKAGE", but its package name is stored as empty and not as the "---" passed in.
    s.assignPackageToComponent("C1", "NO PACKAGE", true, "---");
    s.updateComponentsFromPackages(false);
    clsComponent& c1 = component(a, "C1");
    EXPECT_TRUE(c1.blnLocked);
    EXPECT_EQ(c1.strFamily, "NO PACKAGE");
    EXPECT_EQ(c1.strPackageName, "");
    EXPECT_EQ(c1.colSubtypePins()->Count(), 0);
}

TEST(AssignPackagesComponentUpdate, AComponentElsewhereWithoutAMatchingPadIsSkippedAndNamed) {
    AssignPackagesWorld w;
    S& s = w.open();
    const auto pkg = packageOn(w, "SO8", "SO8PKG", "GULLWING");
    clsComponent& u7 = component(w.board("B"), "U7");
    // U7 is on another board but uses the same package and is locked, so updating U2 on board A
    // reaches it as well.
    u7.strPackageName = "SO8PKG";
    u7.blnLocked = true;
    // U7's land pattern lacks pad 8.
    auto lpB = w.board("B").colLandPatterns()->Item(std::to_string(u7.intGeometrynumber));
    lpB->colPads()->Remove("8");
    // The answer is queued before the update, because the message comes up while the update is
    // running.
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.assignPackageToComponent("U2", "GULLWING", true, "SO8PKG");
    s.updateComponentsFromPackages(false);
    EXPECT_EQ(component(w.board("A"), "U2").colSubtypePins()->Count(), 8);
    // One missing pad skips the whole component: U7 gets no subtype pins at all, not the seven
    // that would match.
    EXPECT_EQ(u7.colSubtypePins()->Count(), 0);
    ASSERT_FALSE(w.ui().messages().empty());
    EXPECT_NE(w.ui().messages().back().text.find("U7 (board B, pin 8)"), std::string::npos);
}

TEST(AssignPackagesComponentUpdate, PackageNameRule) {
    AssignPackagesWorld w;
    S& s = w.open();
    packageOn(w, "0603", "CHIPPKG", "Chip");
    std::string e127, e128;
    // The length limit counts characters, not bytes. This name has 127 characters in 254 bytes and
    // passes, while one more character makes it fail with code 2.
    for (int i = 0; i < 127; ++i) e127 += "\xC3\xA9";  // é: 127 characters, 254 bytes
    e128 = e127 + "x";
    struct Case {
        // Code 0 means accepted, 1 that the name exists already (in any case, as "chippkg" shows),
        // and 2 an invalid character or too long a name. 3 and 4 mean that the name is in use
        // elsewhere, here by the land pattern SO8.
        std::string name;
        int test;
    } cases[] = {{"NEW_PKG", 0}, {"chippkg", 1}, {e127, 0}, {e128, 2}, {"A B", 2}, {"A.B", 2},
                 {"A|B", 2},     {"A,B", 2},     {"SO8", 3}};
    const int16_t file = static_cast<int16_t>(w.board("A").intFileNumber);
    for (const Case& c : cases) {
        std::string message;
        const int got = s.checkPackageName(c.name, file, message);
        if (c.name == "SO8")
            EXPECT_TRUE(got == 3 || got == 4) << got;
        else
            EXPECT_EQ(got, c.test) << c.name;
    }
    // The regional decimal symbol "." is in the list a second time.
    std::string message;
    // The space and the dot are both invalid. The message filled in here lists them and is passed
    // on to the prompt below, so the two calls must stay in this order.
    EXPECT_EQ(s.checkPackageName("A B.", file, message), 2);
    EXPECT_EQ(S::packageNamePrompt(2, "A B.", message, false),
              "The package name: A B.\r\n\r\nContains the following invalid characters:\r\n. space . \r\n\r\nPlease "
              "enter another name:");
    EXPECT_EQ(S::packageNamePrompt(1, "X", "", false),
              "The package name: X\r\n\r\nAlready Exists\r\n\r\nPlease enter another name:");
    // With the last argument true the prompt has another wording and a plain line feed after the
    // name, so the line ends are part of what is checked.
    EXPECT_EQ(S::packageNamePrompt(3, "X", "", true),
              "The package name: X\nis already being used (probably by a land pattern or another package).\r\n\r\n"
              "Please enter another package name.");
}

}  // namespace
