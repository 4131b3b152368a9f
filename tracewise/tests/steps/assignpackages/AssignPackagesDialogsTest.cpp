// The step's dialogs through ScriptedUi (family selector, refine, the import's
// name conflict, threshold collisions), and the refine run over the fixture's
// grids after an import.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "PackageLibraryBuilder.h"
#include "TestSupport.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colComponents.h"
#include "app/frmPlexoraProgressBar.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"
#include "steps/assignpackages/frmDialogRefineMatches.h"
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// ---- the family selector

struct Picked {
    std::string family;
    std::vector<std::string> entries;
    // -1 is a real result, meaning that no entry is selected. Starting at -2 makes it visible if
    // the dialog never came up and the script did not run.
    int shownIndex = -2;
    std::string caption;
};

// Registers the script for the modal dialog, then calls SelectFamily, which shows the dialog and
// so runs the script. The list, selection and caption are recorded before the script acts, so they
// describe the dialog as it opened.
Picked selectFamily(AssignPackagesWorld& w, const std::string& family, int16_t pins,
                    std::function<void(frmDialogFamilySelector&)> script) {
    Picked p;
    w.ui().onModal(frmDialogFamilySelector::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogFamilySelector&>(f);
        for (int i = 0; i < d.lstFamily.listCount(); ++i) p.entries.push_back(d.lstFamily.list(i));
        p.shownIndex = d.lstFamily.listIndex();
        p.caption = d.caption();
        script(d);
    });
    p.family = family;
    // The family is passed in as the preselection and comes back as the answer in the same
    // variable, so a cancelled dialog overwrites it too.
    frmDialogFamilySelector::SelectFamily(p.family, pins);
    EXPECT_FALSE(frmDialogFamilySelector::instance().isLoaded());
    return p;
}

TEST(FamilySelector, TheListFollowsThePinCount) {
    AssignPackagesWorld w;
    // Cancel is enough here, because the entries are copied before the script is run.
    const auto close = [](frmDialogFamilySelector& d) { d.cmdCancel.user().click(); };
    const Picked two = selectFamily(w, "", 2, close);
    EXPECT_EQ(two.caption, "Family Selector");
    // Two pins add Cap, MelfCap and MelfRes to the twelve families offered for other pin counts.
    EXPECT_EQ(two.entries, (std::vector<std::string>{"BGA", "Cap", "Fiducial", "FlipChip", "Image", "LCC", "MelfCap",
                                                     "MelfRes", "Misc", "Paste", "SMPGA", "SOT", "TAB", "Universal",
                                                     "Universal2D"}));
    const std::vector<std::string> others = {"BGA",   "Fiducial", "FlipChip", "Image", "LCC",       "Misc",
                                             "Paste", "SMPGA",    "SOT",      "TAB",   "Universal", "Universal2D"};
    // The counts on both sides of 2, as well as 0 and a large one, must give the same shorter
    // list, so the extra families depend on exactly two pins.
    for (int16_t pins : {0, 1, 3, 200}) EXPECT_EQ(selectFamily(w, "", pins, close).entries, others) << pins;
}

TEST(FamilySelector, WhatEachWayOutReturns) {
    AssignPackagesWorld w;
    struct Case {
        const char* name;
        const char* given;
        int shownIndex;
        std::function<void(frmDialogFamilySelector&)> script;
        const char* result;
    };
    // Every case runs with two pins, so the indexes refer to the longer list: 1 is Cap, 3 is
    // FlipChip, 6 is MelfCap and 8 is Misc.
    const std::vector<Case> cases = {
        {"listed family, Select", "Misc", 8, [](auto& d) { d.cmdSelect.user().click(); }, "Misc"},
        {"unlisted family, Select without a pick", "Gullwing", -1, [](auto& d) { d.cmdSelect.user().click(); }, ""},
        {"a pick, then Cancel", "Misc", 8,
         [](auto& d) {
             // The pick moves the selection to FlipChip, yet Cancel returns an empty family:
             // neither the pick nor the given "Misc" survives.
             d.lstFamily.user().press(3);
             d.cmdCancel.user().click();
         },
         ""},
        {"double-click", "", -1,
         [](auto& d) {
             // The press selects the entry and the double-click then confirms it, so no button is
             // needed.
             d.lstFamily.user().press(1);
             d.lstFamily.user().doubleClick(1);
         },
         "Cap"},
        {"Enter selects", "Gullwing", -1,
         [](auto& d) {
             // The given family is not in the list, so nothing is selected at first. Enter then
             // acts as Select and returns the entry just picked.
             d.lstFamily.user().press(6);
             d.user().enterKey();
         },
         "MelfCap"},
        {"the case differs: not selected", "misc", -1, [](auto& d) { d.cmdSelect.user().click(); }, ""},
    };
    for (const Case& c : cases) {
        const Picked p = selectFamily(w, c.given, 2, c.script);
        EXPECT_EQ(p.shownIndex, c.shownIndex) << c.name;
        EXPECT_EQ(p.family, c.result) << c.name;
    }
}

// ---- the import's name conflict

struct Conflict {
    // The dialog's codes are 0 for OK, 1 for Cancel, 2 for Skip and 3 for Skip All, so -1 shows
    // that no code was returned.
    int16_t code = -1;
    std::string name;
    std::vector<std::string> refusals;
};

// Runs the dialog once with the given script and collects the code, the name and the texts of the
// messages the dialog put up on the way.
Conflict askConflict(AssignPackagesWorld& w, const std::string& name,
                     std::function<void(frmDialogImportPackageCollisions&)> script) {
    Conflict c;
    c.name = name;
    // The records are cleared first so that the refusals collected below belong to this run and
    // not to an earlier case.
    w.ui().clearRecords();
    w.ui().onModal(frmDialogImportPackageCollisions::kName,
                   [&](ui::Form& f) { script(static_cast<frmDialogImportPackageCollisions&>(f)); });
    // The name goes in as the proposal and comes back as the text of the box, whichever button
    // closes the dialog.
    frmDialogImportPackageCollisions::ImportPackageCollision("The package name: x", c.name, c.code);
    for (const auto& m : w.ui().messages()) c.refusals.push_back(m.text);
    EXPECT_FALSE(frmDialogImportPackageCollisions::instance().isLoaded());
    return c;
}

TEST(ImportNameConflict, TheDialogsOwnChecksAndWhatEachButtonReturns) {
    AssignPackagesWorld w;
    using D = frmDialogImportPackageCollisions;
    struct Case {
        const char* what;
        std::function<void(D&)> script;
        int16_t code;
        const char* name;
        std::vector<std::string> refusals;
    };
    // The dialog itself refuses only an empty box and the old name, compared without regard to
    // case or surrounding blanks. Blanks alone are neither, so they pass and come back unchanged.
    const std::vector<Case> cases = {
        {"blanks only pass with OK", [](D& d) { d.txtNewPackageName.user().replaceText("  "); d.OKButton.user().click(); },
         0, "  ", {}},
        {"the same name in another case, then with blanks, then Skip",
         [](D& d) {
             // Both attempts are refused and the dialog stays open, which is why the script can go
             // on to Skip. The name returned is the last text typed, with its blanks.
             d.txtNewPackageName.user().replaceText("so8pkg");
             d.OKButton.user().click();
             d.txtNewPackageName.user().replaceText(" SO8PKG ");
             d.OKButton.user().click();
             d.cmdSkip.user().click();
         },
         2, " SO8PKG ", {"A new name must be specified.", "A new name must be specified."}},
        {"an empty box, then Enter in the box with a new name",
         [](D& d) {
             d.txtNewPackageName.user().replaceText("");
             d.OKButton.user().click();
             d.txtNewPackageName.user().replaceText("NEW");
             // A carriage return typed in the box works like OK, so the dialog closes with code 0.
             d.txtNewPackageName.user().key(13, 0, U'\r');
         },
         0, "NEW", {"A Package name is required."}},
        {"Escape presses Cancel, which returns the box's text",
         [](D& d) {
             d.txtNewPackageName.user().replaceText("TYPED");
             // The key must be reported as handled, which shows that the dialog has a button for
             // Escape. The typed text is still returned, with code 1 telling the caller that it
             // was cancelled.
             EXPECT_TRUE(d.user().escapeKey());
         },
         1, "TYPED", {}},
        {"Skip All", [](D& d) { d.cmdSkipAll.user().click(); }, 3, "SO8PKG", {}},
    };
    for (const Case& c : cases) {
        bool selected = false;
        // The proposal is given with a leading blank, so the check proves the trimming: "SO8PKG"
        // has 6 characters, all selected.
        const Conflict got = askConflict(w, " SO8PKG", [&](D& d) {
            // The name comes trimmed into the box, all of it selected.
            selected = d.txtNewPackageName.text() == "SO8PKG" && d.txtNewPackageName.selStart() == 0 &&
                       d.txtNewPackageName.selLength() == 6;
            c.script(d);
        });
        EXPECT_TRUE(selected) << c.what;
        EXPECT_EQ(got.code, c.code) << c.what;
        EXPECT_EQ(got.name, c.name) << c.what;
        EXPECT_EQ(got.refusals, c.refusals) << c.what;
    }
}

// ---- the threshold collisions

TEST(ThresholdCollisions, OkWithNoTickReturnsNothingAndMarkSelectedTicksEveryRow) {
    AssignPackagesWorld w;
    auto& d = frmDialogThreshSubCollisions::instance();
    std::vector<std::string> ticked;
    int selectedAfter = -1;
    w.ui().onModal(frmDialogThreshSubCollisions::kName, [&](ui::Form&) {
        // Rows 1 to 3 are selected one after another, and row 4 is left out to show that marking
        // affects selected rows only.
        d.fgSubtypes.user().click(1, 2);
        d.fgSubtypes.user().click(2, 2, 2);
        d.fgSubtypes.user().click(3, 2, 2);
        // The choice from the popup menu has to be queued before the press that opens the menu.
        w.ui().answerPopup("mnuPopupMarkSelected");
        d.fgSubtypes.user().press(3, 2, 2);
        d.fgSubtypes.user().release(3, 2, 2);
        // Row 0 holds the headings, so the data starts at row 1.
        for (int r = 1; r < d.fgSubtypes.rows(); ++r)
            if (d.fgSubtypes.checked(r, 1)) ticked.push_back(d.fgSubtypes.text(r, 2) + "/" + d.fgSubtypes.text(r, 3));
        // Marking also clears the selection, so the count is expected to be 0.
        selectedAfter = d.fgSubtypes.selectedCount();
        d.OKButton.user().click();
    });
    // Loading comes before the rows are added, and showing the dialog comes last. The results are
    // read after it closes but before it is unloaded.
    d.load();
    // The first two pairs both read "ABC" when joined without a separator. They must still count
    // as two entries, which the size of 3 below confirms.
    d.addItemToGrid("A", "BC");
    d.addItemToGrid("AB", "C");
    d.addItemToGrid("ORB2", "BGA9");
    d.addItemToGrid("GULLWING", "SO8");
    d.show(ui::Modal);
    EXPECT_EQ(ticked, (std::vector<std::string>{"A/BC", "AB/C", "ORB2/BGA9"}));
    EXPECT_EQ(selectedAfter, 0);
    EXPECT_EQ(d.retVal, 1);
    EXPECT_EQ(d.retDictSubtypes.size(), 3u);
    d.unload();

    // The second round starts from a fresh load with one row that is never ticked, so results left
    // from the first round would show.
    w.ui().onModal(frmDialogThreshSubCollisions::kName, [&](ui::Form&) { d.OKButton.user().click(); });
    d.load();
    d.addItemToGrid("A", "BC");
    // A freshly loaded dialog holds 2, and OK turns it into 1. OK without a tick is therefore told
    // apart by the empty result and not by the code.
    EXPECT_EQ(d.retVal, 2);
    d.show(ui::Modal);
    EXPECT_EQ(d.retVal, 1);
    EXPECT_TRUE(d.retDictSubtypes.empty());
    d.unload();
}

// ---- the refine dialog

struct Criteria {
    // The equality operator lets a test compare all three boxes at once, and so notice a change in
    // one it did not mean to touch.
    bool pad = true, name = false, family = false;
    bool operator==(const Criteria&) const = default;
};

// Passes the three criteria by reference, so the caller sees whether the dialog changed them. The
// return value is true only when the dialog was accepted.
bool refine(AssignPackagesWorld& w, Criteria& c, std::function<void(frmDialogRefineMatches&)> script) {
    w.ui().onModal(frmDialogRefineMatches::kName,
                   [&](ui::Form& f) { script(static_cast<frmDialogRefineMatches&>(f)); });
    const bool accepted = frmDialogRefineMatches::RefineMatches(c.pad, c.name, c.family);
    EXPECT_FALSE(frmDialogRefineMatches::instance().isLoaded());
    return accepted;
}

TEST(RefineMatchesDialog, BoxesFollowTheCriteriaAndOnlyOkChangesThem) {
    AssignPackagesWorld w;
    // The boxes start as ticked, clear and ticked. One click on each of the two that can be
    // changed then gives ticked, ticked and clear.
    Criteria c{true, false, true};
    std::vector<int> shown;
    std::string caption;
    EXPECT_TRUE(refine(w, c, [&](frmDialogRefineMatches& d) {
        shown = {d.chkPadLayout.value(), d.chkLandPatName.value(), d.chkFamily.value()};
        caption = d.caption();
        EXPECT_FALSE(d.chkPadLayout.enabled());
        // Pad Layout cannot be changed.
        EXPECT_FALSE(d.chkPadLayout.user().click());
        d.chkLandPatName.user().click();
        d.chkFamily.user().click();
        d.cmdOK.user().click();
    }));
    EXPECT_EQ(caption, "Refine Matches");
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(c, (Criteria{true, true, false}));

    // Cancel, and Enter while a box has the focus, leave the criteria.
    EXPECT_FALSE(refine(w, c, [](frmDialogRefineMatches& d) {
        d.chkFamily.user().click();
        d.cmdCancel.user().click();
    }));
    EXPECT_FALSE(refine(w, c, [](frmDialogRefineMatches& d) {
        d.chkFamily.user().click();
        // Enter with the focus on a check box does not act as OK: the dialog reports that it was
        // not accepted and the toggled box is ignored.
        d.chkFamily.setFocus();
        d.user().enterKey();
    }));
    EXPECT_EQ(c, (Criteria{true, true, false}));
}

// ---- the refine run

int rowOf(const ui::Grid& g, int col, const std::string& text) {
    // The search skips the heading row and returns the first match, or -1. Tests using the result
    // as a row assert first that it is above 0, or rely on the fixture having such a row.
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, col) == text) return r;
    return -1;
}

// Joins family, tick and package into one text, so a single comparison covers the cells that a
// refine run may fill.
std::string rowText(const ui::Grid& g, int r) {
    return g.text(r, S::colFamily) + "|" + (g.checked(r, S::colChkd) ? "checked" : "unchecked") + "|" +
           g.text(r, S::colPackage);
}

// Imports a small library into an opened step and looks up the rows the tests work on. Each test
// sets family cells, calls run with the wanted criteria and then checks colours, cells and
// components.
class RefineRun : public ::testing::Test {
protected:
    RefineRun() {
        // SO8 gets three candidates: P1 and P2 (SO8, Gullwing), P3 (library land pattern SO8X, Chip).
        const std::string lib = (dir / "Lib.mdb").string();
        {
            // The inner block ends the builder's life before the import starts, so the library
            // file is finished and released by then.
            PackageLibraryBuilder b(lib);
            const clsBoard& a = w.board("A");
            b.landPatternFrom(a, "SO8");
            b.packageFor(a, "SO8", "SO8", "P1", "Gullwing");
            b.packageFor(a, "SO8", "SO8", "P2", "Gullwing");
            // The same pads are stored under a second name. P3 therefore fits SO8 by its pads but
            // not by its land pattern name, which separates the two criteria.
            b.landPatternFrom(a, "SO8", "SO8X");
            b.packageFor(a, "SO8", "SO8X", "P3", "Chip");
            b.done();
        }
        S& step = w.open();
        s = &step;
        EXPECT_TRUE(s->importLibrary(lib));
        u2 = rowOf(s->fgRefDes, S::colRefDes, "U2");
        prefix = rowOf(s->fgPrefix, S::colLandPattern, "SO8");
        j1 = rowOf(s->fgRefDes, S::colRefDes, "J1");
    }
    // Runs Refine Matches with the boxes set as given (OK) or cancelled.
    void run(bool name, bool family, bool ok = true) {
        // The handler copies its values, so it does not depend on the arguments of run still being
        // there. It sets the boxes outright instead of clicking them, since what they show depends
        // on the run before.
        w.ui().onModal(frmDialogRefineMatches::kName, [=](ui::Form& f) {
            auto& d = static_cast<frmDialogRefineMatches&>(f);
            d.chkLandPatName.setValue(name ? 1 : 0);
            d.chkFamily.setValue(family ? 1 : 0);
            (ok ? d.cmdOK : d.cmdCancel).user().click();
        });
        s->cmdRefineMatches.user().click();
    }
    clsComponent& component(const std::string& refDes) { return *w.board("A").colComponents()->Item(refDes); }

    AssignPackagesWorld w;
    twtest::TempDir dir;
    // The step is not owned here. The pointer is set in the constructor once the world has opened
    // the step.
    S* s = nullptr;
    int u2 = -1, prefix = -1, j1 = -1;
};

// Two cancelled runs with different boxes: the first checks the criteria, row and colour, the
// second that the work did not even start.
TEST_F(RefineRun, CancelChangesNothing) {
    ASSERT_GT(u2, 0);
    const std::string before = rowText(s->fgRefDes, u2);
    // Light yellow marks a row with more than one candidate, here the three packages that fit by
    // pads after the import.
    EXPECT_EQ(s->fgRefDes.cellBackColor(u2, 0), 0xC0FFFF);
    run(true, true, false);
    EXPECT_FALSE(s->blnMatchLandPatternName);
    EXPECT_FALSE(s->blnMatchFamily);
    EXPECT_EQ(rowText(s->fgRefDes, u2), before);
    EXPECT_EQ(s->fgRefDes.cellBackColor(u2, 0), 0xC0FFFF);
    w.ui().clearRecords();
    run(true, false, false);
    // The progress bar belongs to the run itself, so it must not appear among the shown windows
    // when the dialog was cancelled.
    for (const auto& c : w.ui().calls("show")) EXPECT_NE(c.args.at(0), "frmPlexoraProgressBar");
    EXPECT_EQ(component("U2").strPackageName, "");
}

// Of the three candidates only P3 has the family Chip, so the U2 row is filled and ticked and
// turns light green. The SO8 prefix row asks for Gullwing and still has P1 and P2.
TEST_F(RefineRun, FamilyLeavesOneCandidateWhichTheRowAndItsComponentReceive) {
    ASSERT_GT(u2, 0);
    ASSERT_GT(prefix, 0);
    // The family cells as the family lists would leave them.
    s->fgRefDes.setText(u2, S::colFamily, "Chip");
    s->fgPrefix.setText(prefix, S::colFamily, "Gullwing");
    run(false, true);
    EXPECT_TRUE(s->blnMatchFamily);
    EXPECT_FALSE(s->blnMatchLandPatternName);
    EXPECT_EQ(rowText(s->fgRefDes, u2), "Chip|checked|P3");
    for (int c = 0; c < s->fgRefDes.cols(); ++c) EXPECT_EQ(s->fgRefDes.cellBackColor(u2, c), 0xC0FFC0) << c;
    // A filled component row is carried over to the model at once, so the component has the
    // package without any further step.
    EXPECT_EQ(component("U2").strPackageName, "P3");
    EXPECT_EQ(component("U2").strFamily, "Chip");
    // Two Gullwing candidates: light yellow, nothing assigned.
    EXPECT_EQ(s->fgPrefix.cellBackColor(prefix, 0), 0xC0FFFF);
    EXPECT_EQ(s->fgPrefix.text(prefix, S::colPackage), S::kNotAssigned);
    // A row without candidates keeps the window background.
    EXPECT_EQ(s->fgRefDes.cellBackColor(j1, 0), ui::colours::WindowBackground);
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    EXPECT_EQ(w.ui().mousePointer(), ui::MousePointer::Default);
}

// The families are the other way round from the test before: now the prefix row finds P3 alone. It
// fills its own cells, but U2 keeps two Gullwing candidates and stays unassigned.
TEST_F(RefineRun, APrefixRowFilledByRefineChangesNoComponent) {
    s->fgRefDes.setText(u2, S::colFamily, "Gullwing");
    s->fgPrefix.setText(prefix, S::colFamily, "Chip");
    run(false, true);
    EXPECT_EQ(rowText(s->fgPrefix, prefix), "Chip|checked|P3");
    EXPECT_EQ(s->fgPrefix.cellBackColor(prefix, 0), 0xC0FFC0);
    EXPECT_EQ(s->fgRefDes.text(u2, S::colPackage), S::kNotAssigned);
    EXPECT_EQ(component("U2").strPackageName, "");
}

// Three runs on the same row: family alone assigns P3, name and family together find nothing, and
// name alone finds two. The colour follows each new count, while the package assigned first stays.
TEST_F(RefineRun, AnAssignedRowKeepsItsPackageAndACountOfNoneRepaintsIt) {
    s->fgRefDes.setText(u2, S::colFamily, "Chip");
    run(false, true);
    ASSERT_EQ(rowText(s->fgRefDes, u2), "Chip|checked|P3");
    // Name and family: P3's library land pattern is SO8X, so nothing counts.
    run(true, true);
    EXPECT_EQ(s->fgRefDes.cellBackColor(u2, 0), ui::colours::WindowBackground);
    EXPECT_EQ(rowText(s->fgRefDes, u2), "Chip|checked|P3");
    // Name alone: P1 and P2.
    run(true, false);
    EXPECT_EQ(s->fgRefDes.cellBackColor(u2, 0), 0xC0FFFF);
    // The component in the model keeps P3 as well, although P3 is not among the two candidates
    // found by name.
    EXPECT_EQ(component("U2").strPackageName, "P3");
}

// Gives J1 a geometry number that no land pattern has, so the run fails part of the way through
// its rows.
TEST_F(RefineRun, ARowNamingNoLandPatternIsLoggedAndTheStepStaysUsable) {
    s->fgRefDes.setText(j1, S::colGeoNum, "9999");
    w.ui().clearRecords();
    run(false, true);
    const auto messages = w.ui().messages();
    // One failing row gives one message, and the size is asserted first because the next line
    // reads that message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Error in frmStepAssignPackages.cmdRefineMatches_Click"), std::string::npos)
        << messages[0].text;
    // The clean-up has to happen on the error path too: the progress bar is gone, the pointer is
    // back to normal and the step is still loaded.
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    EXPECT_EQ(w.ui().mousePointer(), ui::MousePointer::Default);
    EXPECT_TRUE(s->isLoaded());
}

}  // namespace
