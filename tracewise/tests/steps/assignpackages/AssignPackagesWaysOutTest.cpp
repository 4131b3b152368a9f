/*
 * Drives the package assignment step through its exits (Close, Finish, Cancel, the automatic run
 * and an opening that fails) and checks what each leaves in the model, the backup file, the log
 * and the CAD view. A test builds an AssignPackagesWorld, shapes boards and packages through the
 * helpers, opens the step and then acts on the form it gets back. Message and input answers are
 * queued on the scripted UI before the click or call that raises the question. A null
 * AssignPackagesWorld::step() is how the tests tell that the step has been left. Cancel tests also
 * take a WholeProjectFile before opening and compare against it afterwards, letting through only
 * the differences listed in kCancelAllowances.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxFrame.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// Hands out a reference to the board's own component, so tests both write to the model and read it
// back through it. The component must exist, since the looked-up pointer is dereferenced
// unchecked.
clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// A package of `pins` pins, each of that pitch (page units).
std::shared_ptr<clsPackage> addPackage(clsProject& p, const std::string& name, int pins, double pitch,
                                       bool singlePin = false, double singlePitch = 0) {
    auto pkg = p.colPackages()->Add(name, 0, true, "GULLWING", 0, 0, 0, "", "No Changes", 0, 0, name);
    // Pins are named "1" up to the pin count. Pin 1 ends up with an x location of 1, a value
    // CancelPutsBackOnlyWhatChanged expects to get back.
    for (int i = 1; i <= pins; ++i)
        pkg->colPins()->Add(std::to_string(i), i, "Rectangle", 10, 5, 0, i, 0, 0, 0, pitch, "GULLWING", "", true, 0,
                            0, "Rectangle", 10, 10, 0, 0, std::to_string(i));
    pkg->blnSinglePin = singlePin;
    // singlePitch is ignored unless singlePin is set. The pins keep the pitch they were given, so
    // a test can make the two values disagree.
    if (singlePin) pkg->dblSinglePinPitch(singlePitch);
    return pkg;
}

// Every component of board A with a package, checked; U2 on `so8`.
void assignAll(AssignPackagesWorld& w, const std::string& so8) {
    // Only names are written here; no package is created. A test that wants Finish to succeed must
    // add CHIPPKG and the so8 package itself, and one that wants a dangling name simply leaves it
    // out.
    clsBoard& a = w.board("A");
    for (const auto& c : *a.colComponents()) {
        // The land pattern decides the name: components on SO8 get so8, all others get CHIPPKG.
        c->strPackageName = c->strLandPatternName == "SO8" ? so8 : "CHIPPKG";
        c->blnLocked = true;
    }
}

// Cancel puts the packages back under new geometry numbers; the control panel's view
// applied on the way back is recorded by its key.
const std::vector<steps_test::CancelAllowance> kCancelAllowances = {
    {"packages that existed at opening come back with new geometry numbers",
     R"((<Package name="[^"]*") geometry_number="-?\d+")"},
    steps_test::shownFormAllowance(),
};

TEST(AssignPackagesWaysOut, CloseStoresTheGridsAndMarksTheStepInProgress) {
    AssignPackagesWorld w;
    clsBoard& a = w.board("A");
    // A value of 3 is planted so the test can show that Close leaves the subtype state alone.
    // After a successful Finish the same field is expected to be 1.
    a.intStateSubtypeComponents = 3;
    S& s = w.open();
    // The backup lives as long as the step does: it is there once the form is open and must be
    // gone after Close.
    EXPECT_TRUE(fs::exists(mdlSaveLoad::componentBackupPath()));
    // R1 shown as "Res" and unchecked, no package: Close writes that into the model.
    s.cmdClose.user().click();
    EXPECT_EQ(AssignPackagesWorld::step(), nullptr);
    EXPECT_EQ(component(a, "R1").strFamily, "Res");
    EXPECT_EQ(component(a, "R1").strPackageName, "");
    EXPECT_FALSE(component(a, "R1").blnLocked);
    // The state reads 1 where the step was not completed, 2 after Close and 3 after Finish.
    EXPECT_EQ(a.intStateAssignPackages, 2);
    EXPECT_EQ(a.intStateSubtypeComponents, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(g_clsPlexora->strActiveForm, frmPlexoraControlPanel::kName);
    EXPECT_FALSE(fs::exists(mdlSaveLoad::componentBackupPath()));
    // Reopening in state 2 shows what Close stored.
    w.useBoard("A");
    S& again = w.open();
    EXPECT_EQ(again.fgRefDes.text(3, S::colFamily), "Res");
}

// The limit is 780, the largest FOV of 800 less the snap margin of 20, and a pitch must be
// strictly below it: 780 is refused and 779.999 passes. With unit 0 the same limit is 0.780, so
// 0.8 is refused and 0.75 passes. For a single-pin package the single pitch is what counts: pins
// at 900 with a single pitch of 100 finish, while pins at 10 with a single pitch of 780 do not.
TEST(AssignPackagesWaysOut, FinishPitchRuleAndSuccess) {
    struct Case {
        int16_t unit;
        double pitch;
        bool singlePin;
        double singlePitch;
        bool finishes;
    } cases[] = {{1, 780, false, 0, false},     {1, 779.999, false, 0, true}, {0, 0.8, false, 0, false},
                 {0, 0.75, false, 0, true},     {1, 900, true, 100, true},    {1, 10, true, 780, false}};
    for (const Case& c : cases) {
        AssignPackagesWorld w(c.unit);
        addPackage(w.project(), "SO8PKG", 8, c.pitch, c.singlePin, c.singlePitch);
        // The chip package gets a small pitch in the unit of the case (0.06 or 60), so only SO8PKG
        // can decide the outcome.
        addPackage(w.project(), "CHIPPKG", 2, c.unit == 0 ? 0.06 : 60);
        assignAll(w, "SO8PKG");
        w.useBoard("A");
        S& s = w.open();
        // Finish must be enabled even for the bad pitches, because the pitch rule is applied when
        // Finish runs and not when the button is enabled.
        ASSERT_TRUE(s.cmdFinish.enabled()) << c.pitch;
        // Only a refused Finish shows a message, so an answer is queued just for those cases.
        if (!c.finishes) w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_EQ(s.actionFinishStep(), c.finishes) << c.unit << " " << c.pitch;
        if (c.finishes) {
            EXPECT_EQ(AssignPackagesWorld::step(), nullptr);
            EXPECT_EQ(w.board("A").intStateAssignPackages, 3);
            EXPECT_EQ(w.board("A").intStateSubtypeComponents, 1);
            EXPECT_FALSE(fs::exists(mdlSaveLoad::componentBackupPath()));
        } else {
            // A refusal must leave the form loaded and enabled, so the user can correct the pitch
            // and try again.
            EXPECT_TRUE(s.isLoaded() && s.enabled());
            EXPECT_EQ(w.board("A").intStateAssignPackages, 1);
        }
    }
}

TEST(AssignPackagesWaysOut, PitchWarningTextWithAndWithoutTheUnitParagraph) {
    // The pitch of 800 lies above both forms of the limit, so both passes are refused and only the
    // wording differs.
    for (int32_t units : {1, 0}) {
        AssignPackagesWorld w;
        w.project().intUnitsOfMeasurement = units;
        // Three decimals give the limit its printed form, "780.000" with units 1 and "0.780" with
        // units 0.
        w.project().intDecimalPlaces = 3;
        addPackage(w.project(), "SO8PKG", 8, 800);
        addPackage(w.project(), "CHIPPKG", 2, 60);
        assignAll(w, "SO8PKG");
        // U7 on board B is not shown; U2 and the chips: the SO8 package once.
        w.useBoard("A");
        S& s = w.open();
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_FALSE(s.actionFinishStep());
        const std::string text = w.ui().messages().back().text;
        const std::string unitParagraph =
            units == 1 ? ""
                       : "Both the FOV and snap margin are always represented in mils.\nThis means the maximum pitch "
                         "allowed based on the current display units must be less than 0.780.\n\n";
        const std::string m = units == 1 ? "780.000" : "0.780";
        // The whole message is compared, line ends included, so any change to its wording has to
        // be made here as well. SO8PKG appearing once also shows that a package is listed once and
        // that CHIPPKG, at 60, is left out.
        EXPECT_EQ(text,
                  "There are one or more packages with a pitch greater than the largest available FOV.\n\n"
                  "The largest FOV in the current project is 800\n"
                  "Any pitch in this project must be less than the largest FOV minus the snap margin.\n"
                  "The snap margin used for this calculation is 20.\n\n" +
                      unitParagraph + "If the pitch cannot be set below " + m +
                      " then the pin cannot be tested and must be deleted.\n\n"
                      "The following packges have viloated the maximum pitch rules:\n\nSO8PKG\r\n\r\n"
                      "You must correct the excessive pitch for these packages before \"Finish\" can be completed.");
    }
}

// A library package whose pins carry a pitch of 0 (coincident contacts, a one-pin package).
TEST(AssignPackagesWaysOut, FinishRefusesAPackageWithAPitchNotAboveZero) {
    for (const bool singlePin : {false, true}) {
        SCOPED_TRACE(singlePin);
        AssignPackagesWorld w;
        // Two routes lead to the same refusal: eight pins with a pitch of 0, or pins at 60 in a
        // single-pin package whose single pitch is 0. In the second case the good pin pitch does
        // not help, as the single pitch is the one that is judged.
        addPackage(w.project(), "EDGEPKG", 8, singlePin ? 60 : 0, singlePin, 0);
        addPackage(w.project(), "CHIPPKG", 2, 60);
        assignAll(w, "EDGEPKG");
        w.useBoard("A");
        S& s = w.open();
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_FALSE(s.actionFinishStep());
        EXPECT_EQ(w.ui().messages().back().text,
                  "These packages have a pin whose pitch is not above 0, which the panel program cannot hold:\r\n\r\n"
                  "EDGEPKG\r\n\r\nSet a pitch above 0 for their pins before \"Finish\" can be completed.");
        EXPECT_TRUE(s.isLoaded());
        EXPECT_EQ(w.board("A").intStateAssignPackages, 1);
    }
}

TEST(AssignPackagesWaysOut, FinishRefusesARowNamingNoPackage) {
    AssignPackagesWorld w;
    addPackage(w.project(), "CHIPPKG", 2, 60);
    // No package called GONE is added, so U2 is checked and has a package name that leads nowhere.
    assignAll(w, "GONE");
    w.useBoard("A");
    S& s = w.open();
    w.ui().answerMessage(ui::MsgResult::Ok);
    EXPECT_FALSE(s.actionFinishStep());
    // The message has to name both the component and the missing package; the rest of its wording
    // is left open.
    EXPECT_NE(w.ui().messages().back().text.find("U2"), std::string::npos);
    EXPECT_NE(w.ui().messages().back().text.find("GONE"), std::string::npos);
    EXPECT_TRUE(s.isLoaded());
}

TEST(AssignPackagesWaysOut, CancelPutsComponentsCandidatesPadDefaultsAndPackagesBack) {
    AssignPackagesWorld w;
    clsBoard& a = w.board("A");
    addPackage(w.project(), "CHIPPKG", 2, 60);
    // Picks the land pattern named 0603, or the first one if the board has none of that name. The
    // pointer is kept for the whole test, so the checks after Cancel look at the same object that
    // was changed.
    const auto chip = [&] {
        for (const auto& l : *a.colLandPatterns())
            if (l->strName == "0603") return l;
        return a.colLandPatterns()->Item(1);
    }();
    // Read before the step opens, because opening already overwrites the pad's default family with
    // "Chip". Read any later, the test would compare against the changed value.
    const std::string padFamily = chip->colPads()->Item(1)->strDefaultFamily;
    // Taken after CHIPPKG is added and before the step opens, so it holds exactly the state Cancel
    // has to return to.
    const steps_test::WholeProjectFile saved;
    S& s = w.open();
    EXPECT_EQ(chip->colPads()->Item(1)->strDefaultFamily, "Chip");
    // Changes made during the step.
    component(a, "R1").strPackageName = "NEWPKG";
    chip->colPackageLibraries()->Add("NEWPKG", "0603", "Res", "NEWPKG");
    addPackage(w.project(), "NEWPKG", 2, 60);
    w.ui().answerMessage(ui::MsgResult::Ok);  // lose changes?
    s.cmdCancel.user().click();
    EXPECT_EQ(AssignPackagesWorld::step(), nullptr);
    EXPECT_EQ(component(a, "R1").strPackageName, "");
    EXPECT_EQ(chip->colPackageLibraries()->Count(), 0);
    EXPECT_EQ(chip->colPads()->Item(1)->strDefaultFamily, padFamily);
    EXPECT_FALSE(w.project().colPackages()->Exists("NEWPKG"));
    // CHIPPKG was there before the step opened and must survive, while NEWPKG, added during the
    // step, must go.
    EXPECT_TRUE(w.project().colPackages()->Exists("CHIPPKG"));
    EXPECT_EQ(a.intStateAssignPackages, 1);
    EXPECT_TRUE(saved.unchanged(kCancelAllowances));
    const std::vector<std::string> log = AssignPackagesWorld::logLines();
    // The size is checked first because log.size() - 3 is unsigned and would wrap round on a
    // shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "End Assign Packages Cancel");
}

// The grid row of that prefix and land pattern, shown in the package editor (another row first).
void showRow(S& s, const std::string& prefix, const std::string& landPattern) {
    ui::Grid& p = s.fgPrefix;
    int row = -1;
    // Row 0 is never matched, so a row still at -1 means nothing was found. If several rows match,
    // the last one wins.
    for (int r = 1; r < p.rows(); ++r)
        if (p.text(r, S::colPrefix) == prefix && p.text(r, S::colLandPattern) == landPattern) row = r;
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_GT(row, 0) << prefix << " " << landPattern;
    // Another row is clicked first so that the second click is a real change of row. For row 1 the
    // clicks go to 2 and then 1, for row 5 to 1 and then 5. The grid therefore needs at least two
    // data rows.
    p.user().click(row == 1 ? 2 : 1, S::colLandPattern);
    p.user().click(row, S::colLandPattern);
}

// Packages belong to the project and not to a board, so an edit made while working on board A also
// alters components on board B that use the package. Cancel has to undo both.
TEST(AssignPackagesWaysOut, CancelPutsBackEveryBoardThePackageEditsReached) {
    struct Case {
        const char* what;
        std::function<void(AssignPackagesWorld&, S&)> edit;
        std::string u7Package;  // board B's U7 after the edit
        int u7Pins;
    };
    const std::vector<Case> cases = {
        {"pin 8 deleted",
         [](AssignPackagesWorld&, S& s) {
             // Selecting a cell in the column of pin 8 is what lets the delete button be used,
             // hence the check that it is enabled before the click.
             s.fgPackageDetails.user().click(6, s.fgPackageDetails.colIndex("8"));
             ASSERT_TRUE(s.cmdDeletePins.enabled());
             s.cmdDeletePins.user().click();
         },
         "SO8_U", 7},
        {"the package renamed",
         [](AssignPackagesWorld& w, S& s) {
             // The new name is queued first because the rename asks for it during the click.
             w.ui().answerInput("SO8_NEW");
             s.cmdRenamePackage.user().click();
         },
         "SO8_NEW", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPackagesWorld w;
        // A first session makes SO8_U on board A; board B's U7 is locked on it, with a subtype pin per pin.
        {
            // The inner scope ends this reference together with the first session; the later
            // session gets its own from w.open().
            S& s = w.open();
            showRow(s, "U", "SO8");
            s.cmdCreatePackage.user().click();
            ASSERT_TRUE(w.project().colPackages()->Exists("SO8_U"));
            s.cmdClose.user().click();
        }
        clsComponent& u7 = component(w.board("B"), "U7");
        u7.strPackageName = "SO8_U";
        u7.strFamily = "Gullwing";
        u7.blnLocked = true;
        auto pins = std::make_shared<colSubtypePins>();
        // One subtype pin per package pin, so deleting a package pin should take the count here
        // from 8 to 7.
        for (int i = 1; i <= 8; ++i)
            pins->Add(std::to_string(i), i, "Gullwing", "SO8_U", 0, 0, 10.0 * i, 20.0, "T", std::to_string(i));
        u7.colSubtypePins(pins);
        // Land patterns are looked up by their geometry number written as text.
        const auto so8B = w.board("B").colLandPatterns()->Item(std::to_string(u7.intGeometrynumber));
        so8B->colPackageLibraries()->Add("SO8_U", "SO8", "Gullwing", "SO8_U");
        // Taken after the first session and the changes to U7, so creating SO8_U counts as part of
        // the state to return to, not as something to undo.
        const steps_test::WholeProjectFile saved;
        S& s = w.open();
        showRow(s, "U", "SO8");
        c.edit(w, s);
        // Proves that the edit really reached board B. Without this, the checks after Cancel could
        // pass simply because nothing had changed.
        ASSERT_EQ(u7.strPackageName, c.u7Package);
        ASSERT_EQ(u7.colSubtypePins()->Count(), c.u7Pins);
        w.ui().answerMessage(ui::MsgResult::Ok);  // lose changes?
        s.cmdCancel.user().click();
        ASSERT_EQ(AssignPackagesWorld::step(), nullptr);
        // u7 and so8B were obtained before Cancel and are read again here, so the checks rely on
        // Cancel restoring these objects in place and not swapping them for new ones.
        EXPECT_EQ(u7.strPackageName, "SO8_U");
        EXPECT_TRUE(w.project().colPackages()->Exists(u7.strPackageName));
        EXPECT_EQ(u7.colSubtypePins()->Count(), 8);
        // The library candidates of board B's land pattern are not saved: they come back too.
        EXPECT_TRUE(so8B->colPackageLibraries()->Exists("SO8_U"));
        EXPECT_EQ(so8B->colPackageLibraries()->Count(), 1);
        EXPECT_TRUE(saved.unchanged(kCancelAllowances));
        EXPECT_TRUE(w.ui().failures().empty());
    }
}

// Cancel puts back only what the step changed: a package left as it was keeps
// its object and geometry, an edited one comes back from the backup; the
// components come back whether the backup file was left alone or edited.
TEST(AssignPackagesWaysOut, CancelPutsBackOnlyWhatChanged) {
    for (const bool fileEdited : {false, true}) {
        SCOPED_TRACE(fileEdited ? "backup file edited" : "backup file as written");
        AssignPackagesWorld w;
        clsBoard& a = w.board("A");
        // The pointers are kept to compare identity after Cancel. Holding `edited` also keeps the
        // old package alive, so its replacement cannot land at the same address and make the two
        // look equal.
        const auto kept = addPackage(w.project(), "KEEP", 2, 60);
        const auto edited = addPackage(w.project(), "EDIT", 2, 60);
        component(a, "R1").strFamily = "Res";
        const steps_test::WholeProjectFile saved;
        S& s = w.open();
        // Pin 1 of EDIT moves from 1 to 99, which makes EDIT the only package that differs from
        // the backup; KEEP is not touched.
        edited->colPins()->Item("1")->dblXLocation = 99;
        component(a, "R1").strFamily = "Changed";
        component(a, "R1").colSubtypePins()->Add("X", 9, "F", "S", 0, 0, 1, 2, "T", "X");
        const std::string file = mdlSaveLoad::componentBackupPath();
        if (fileEdited) {
            std::string text = twtest::readFileBytes(file);
            const std::string from = "reference_name=\"R1\" family=\"Res\"";
            // The text must be present before it is replaced, since replace throws when given npos
            // as its position.
            ASSERT_NE(text.find(from), std::string::npos);
            text.replace(text.find(from), from.size(), "reference_name=\"R1\" family=\"FromTheFile\"");
            // Write permission is added first, so the overwrite works even if the backup is
            // read-only.
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
            twtest::writeFileBytes(file, text);
        }
        w.ui().answerMessage(ui::MsgResult::Ok);  // lose changes?
        s.cmdCancel.user().click();
        ASSERT_EQ(AssignPackagesWorld::step(), nullptr);
        EXPECT_FALSE(fs::exists(file));
        // Same pointer for KEEP, a different one for EDIT: the untouched package keeps its object,
        // and the edited one is built anew with its old pin location and a geometry number above
        // 0.
        EXPECT_EQ(w.project().colPackages()->Item("KEEP"), kept);
        EXPECT_NE(w.project().colPackages()->Item("EDIT"), edited);
        EXPECT_EQ(w.project().colPackages()->Item("EDIT")->colPins()->Item("1")->dblXLocation, 1);
        EXPECT_GT(w.project().colPackages()->Item("EDIT")->intGeometrynumber, 0);
        EXPECT_EQ(component(a, "R1").colSubtypePins()->Exists("X"), false);
        if (fileEdited) {
            // This family exists nowhere but in the edited file, so finding it in the model proves
            // that Cancel read the components from there.
            EXPECT_EQ(component(a, "R1").strFamily, "FromTheFile");
        } else {
            EXPECT_EQ(component(a, "R1").strFamily, "Res");
            // Compared only when the file was left as written; the edited one brings in a family
            // that the project did not have at opening.
            EXPECT_TRUE(saved.unchanged(kCancelAllowances));
        }
    }
}

TEST(AssignPackagesWaysOut, CancelDeclinedOrWithoutBackupKeepsTheStepOpen) {
    AssignPackagesWorld w;
    S& s = w.open();
    // Declining the question about losing changes must end the Cancel there, with the step still
    // open.
    w.ui().answerMessage(ui::MsgResult::Cancel);
    s.cmdCancel.user().click();
    EXPECT_TRUE(s.isLoaded());
    std::vector<std::string> log = AssignPackagesWorld::logLines();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[log.size() - 5], "End Clear Other Data");

    // Added to show that a Cancel which fails does not undo half the work: the package must still
    // be there at the end.
    addPackage(w.project(), "NEWPKG", 2, 60);
    fs::permissions(mdlSaveLoad::componentBackupPath(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove(mdlSaveLoad::componentBackupPath());
    // Answers are used in the order they are queued, first for the question and then for the
    // message about the unreadable backup.
    w.ui().answerMessage(ui::MsgResult::Ok);  // lose changes?
    w.ui().answerMessage(ui::MsgResult::Ok);  // the backup cannot be read
    s.cmdCancel.user().click();
    // The form must be enabled again as well as loaded, or the user would be stuck in a step that
    // takes no input.
    EXPECT_TRUE(s.isLoaded() && s.enabled());
    EXPECT_TRUE(w.project().colPackages()->Exists("NEWPKG"));
}

TEST(AssignPackagesWaysOut, CancelAfterALandPatternEditIsRefused) {
    AssignPackagesWorld w;
    S& s = w.open();
    // The flag is set directly, which stands for a finished land pattern edit without running one.
    // One answer is enough, because the refusal is the message shown last.
    s.blnLandPatternWasFinished = true;
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdCancel.user().click();
    EXPECT_TRUE(s.isLoaded());
    EXPECT_EQ(w.ui().messages().back().text,
              "Cancel is not available because one or more Land Patterns have been edited.\r\n\r\nSelect Close to "
              "save your work or complete package assignments and select Finish.");
}

}  // namespace

namespace {

TEST(AssignPackagesWaysOut, AutoStepFinishesACheckedBoardAndStopsAtAnUncheckedRow) {
    for (bool allChecked : {true, false}) {
        AssignPackagesWorld w;
        addPackage(w.project(), "SO8PKG", 8, 50);
        addPackage(w.project(), "CHIPPKG", 2, 60);
        assignAll(w, "SO8PKG");
        // R2 stays locked but loses its package name, and that alone must be enough to stop the
        // run.
        if (!allChecked) w.board("A").colComponents()->Item("R2")->strPackageName.clear();
        w.useBoard("A");
        frmPlexoraControlPanel::instance().macroAutomatedStepping();
        // A fully checked board is finished by the run and reaches 3. With R2 lacking a package
        // the state stays at 1, and the step is left open with Finish disabled.
        EXPECT_EQ(w.board("A").intStateAssignPackages, allChecked ? 3 : 1) << allChecked;
        // The run never reached board B.
        EXPECT_EQ(w.board("B").intStateAssignPackages, 1) << allChecked;
        if (!allChecked) {
            S* s = AssignPackagesWorld::step();
            ASSERT_NE(s, nullptr);
            EXPECT_FALSE(s->cmdFinish.enabled());
        }
    }
}

TEST(AssignPackagesWaysOut, AFailedOpeningIsShownAndGoesBackToTheControlPanel) {
    AssignPackagesWorld w;
    // A component whose land pattern the board does not hold.
    w.board("A").colComponents()->Item("R1")->intGeometrynumber = 9999;
    w.useBoard("A");
    // Opened by the control panel's own button, so that the way back to the panel after the
    // failure is tested too.
    frmPlexoraControlPanel::instance().cmdAssignPackages.user().click();
    EXPECT_EQ(AssignPackagesWorld::step(), nullptr);
    EXPECT_EQ(g_clsPlexora->strActiveForm, frmPlexoraControlPanel::kName);
    EXPECT_EQ(w.board("A").intStateAssignPackages, 1);
    ASSERT_FALSE(w.ui().messages().empty());
    // The message has to name the routine in which the opening failed.
    EXPECT_NE(w.ui().messages().back().text.find("frmStepAssignPackages.Form_Load"), std::string::npos);
}

}  // namespace

namespace {

// Whether the board's file is shown with a component of it in the CAD view.
bool componentInSight(const clsBoard& board) {
    const vxeditor::VxDocument& doc = vxeditor::instance().document();
    const vxeditor::VxFile* f = doc.file(board.lngFilePosition);
    // A file that is not found or not shown gives no geometry, and the answer is then false.
    const vxeditor::VxGeometry* g = f && f->shown ? doc.geometry(f->geometry) : nullptr;
    if (!g) return false;
    const vxeditor::VxBox seen = doc.display.viewport.visibleBox();
    // Insert boxes are in the file's own coordinates, so each goes through the frame before it is
    // compared with the visible box. Without that, a file placed away from the origin would be
    // judged at the wrong spot.
    const vxeditor::VxFrame frame = vxeditor::VxFrame::ofFile(*f);
    // Overlapping the view is enough; the component need not lie wholly inside it. Null entities
    // are skipped.
    for (const auto& e : g->entities)
        if (e && e->isInsert() && e->insertType == 3 && frame.apply(doc.insertBox(*e)).intersects(seen)) return true;
    return false;
}

}  // namespace

// The step leaves the view on its last row's land pattern; the control panel
// it goes back to shows the board's components, whichever way it is left.
TEST(AssignPackagesWaysOut, EveryWayOutShowsTheBoardsComponents) {
    // Each way queues just the answers it needs: Cancel asks about losing changes, while Close and
    // Finish are expected to ask nothing.
    const std::vector<std::pair<const char*, std::function<void(AssignPackagesWorld&, S&)>>> ways = {
        {"Close", [](AssignPackagesWorld&, S& s) { s.cmdClose.user().click(); }},
        {"Cancel",
         [](AssignPackagesWorld& w, S& s) {
             w.ui().answerMessage(ui::MsgResult::Ok);  // lose changes?
             s.cmdCancel.user().click();
         }},
        {"Finish", [](AssignPackagesWorld&, S& s) { EXPECT_TRUE(s.actionFinishStep()); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        AssignPackagesWorld w;
        // Both pitches are above 0 and well below 780, so Finish can succeed; the other ways share
        // the same setup.
        addPackage(w.project(), "SO8PKG", 8, 50);
        addPackage(w.project(), "CHIPPKG", 2, 60);
        assignAll(w, "SO8PKG");
        w.useBoard("A");
        S& s = w.open();
        s.fgPrefix.user().click(1, S::colLandPattern);
        // The click on row 1 must first have taken the components out of view. If they were still
        // visible, the check after leaving would prove nothing.
        ASSERT_FALSE(componentInSight(w.board("A")));
        leave(w, s);
        ASSERT_EQ(AssignPackagesWorld::step(), nullptr);
        EXPECT_TRUE(componentInSight(w.board("A")));
    }
}
