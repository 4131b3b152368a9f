// The grids, their rules and edits, the slice commands and the Additional
// Options dialog, driven through the controls' user faces.
#include <gtest/gtest.h>

#include "SliceWorld.h"
#include "app/clsPlexora.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/Keys.h"

using namespace slice_test;
using algslice::child;
using algslice::text;

namespace {

// Picks through the user's face of the list, so the editor reacts as it does to a real choice. A
// failure in here ends this helper alone: the calling test is marked as failed but runs on with
// the old family.
void chooseFamily(Editor& e, const std::string& name) {
    for (int i = 0; i < e.cboFamily.listCount(); ++i)
        if (e.cboFamily.list(i) == name) {
            ASSERT_TRUE(e.cboFamily.user().pick(i));
            return;
        }
    FAIL() << "no family " << name;
}

void chooseSubtype(Editor& e, const std::string& name) {
    // This grid has no header row, so the search starts at row 0, where ALL stands. The slice and
    // algorithm grids do have one, and their loops start at 1.
    for (int r = 0; r < e.fgSubType.rows(); ++r)
        if (e.fgSubType.text(r, 0) == name) {
            clickCell(e.fgSubType, r, 0);
            return;
        }
    FAIL() << "no subtype " << name;
}

// The algorithm marks of one slice column, "NAME" for each ticked row.
std::string ticks(Editor& e, int slice) {
    // A slice's number is also its column, as column 0 holds the algorithm names. A ticked cell
    // reads "-1" and a cleared one "0". The names come in the grid's row order, not in the order
    // of ticking, so expected strings must follow the rows.
    std::string out;
    for (int r = 1; r < e.fgSliceAlg.rows(); ++r)
        if (e.fgSliceAlg.text(r, slice) == "-1") out += (out.empty() ? "" : ",") + e.fgSliceAlg.text(r, 0);
    return out;
}

int algRow(Editor& e, const std::string& name) {
    for (int r = 1; r < e.fgSliceAlg.rows(); ++r)
        if (e.fgSliceAlg.text(r, 0) == name) return r;
    return -1;
}

// The empty text stands for no box at all, since back() on an empty list is undefined.
std::string lastBox(SliceWorld& w) { return w.boxes().empty() ? "" : w.boxes().back().text; }

}  // namespace

// A name splits into reference point, height and unit. An "@" means Barrel in Percent, and
// "Barrel@50" gains the sign it lacks, giving +50. A sign without digits stays a bare sign, so
// "Top+" has the height "+", while a name with no height at all gets +0. A name with no known
// reference point reads as Top, as "+-5" and the long run of letters do.
TEST(SliceGrids, SliceNameForms) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Top+0", "Top|+0|Mils"},          {"TOP", "Top|+0|Mils"},           {"Bottom-5", "Bottom|-5|Mils"},
        {"BTM-5", "Bottom|-5|Mils"},       {"Barrel@+50", "Barrel|+50|Percent"}, {"Barrel@50", "Barrel|+50|Percent"},
        {"BRL+10", "Barrel|+10|Mils"},     {"", "Top|+0|Mils"},              {"@", "Barrel|+|Percent"},
        {"Barrel@", "Barrel|+|Percent"},   {"Top+", "Top|+|Mils"},           {"+-5", "Top|-5|Mils"},
        {std::string(10000, 'x'), "Top|+0|Mils"},
    };
    for (const auto& [name, shown] : cases) {
        const Editor::SliceParts p = Editor::readSliceName(name);
        // The name is cut to 20 characters so that the one of 10000 doesn't flood a failure
        // message.
        EXPECT_EQ(p.reference + "|" + p.height + "|" + p.unit, shown) << name.substr(0, 20);
    }
}

TEST(SliceGrids, FillsButtonsAndSubtypeSwitches) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    EXPECT_EQ(SliceWorld::rows(e.fgSubType, 0), (Strings{"ALL", "S1", "S2"}));
    // Each row is its cells joined by "|", the header first. The -1 in the second column is the
    // tick that makes slice 1 the pad slice.
    EXPECT_EQ(SliceWorld::rows(e.fgSlice, 4), (Strings{"Slice #|Pad Slice|Reference Point|Height|Units", "1|-1|Top|+0|Mils"}));
    EXPECT_EQ(e.lblMaxSlice.caption(), "Maximum slices for this family:  5");
    EXPECT_TRUE(e.cmdAddSlice.enabled());
    // The last remaining slice can't be deleted, so the button is off with a single slice. The
    // algorithm grid likewise shows column 1 alone and hides the columns of slices that don't
    // exist.
    EXPECT_FALSE(e.cmdDeleteSlice.enabled());
    EXPECT_FALSE(e.fgSliceAlg.colHidden(1));
    EXPECT_TRUE(e.fgSliceAlg.colHidden(2));
    EXPECT_EQ(algRow(e, "SOLDERBALL"), -1);  // flagged N

    // An edit in S1 is stored into S1 when another subtype is chosen.
    chooseSubtype(e, "S1");
    typeCell(e.fgSlice, 1, 3, "5");
    chooseSubtype(e, "S2");
    EXPECT_EQ(text(child(child(child(child(e.sliceTree(), "ORB2"), "SUBTYPECOLLECTION"), "S1"), "SLICE1"), "SLICENAME"),
              "Top+5");
    EXPECT_EQ(e.currentSubtype(), "S2");
    // S1 now has a slice of its own and is coloured as overriding ALL. S2 was only looked at, so
    // it must stay white: showing a subtype may not store anything in it.
    EXPECT_EQ(e.fgSubType.cellBackColor(1, 0), Editor::kOverride);
    EXPECT_EQ(e.fgSubType.cellBackColor(2, 0), Editor::kWhite);
    // A family switch selects ALL of the new family.
    chooseFamily(e, "PTH");
    EXPECT_EQ(e.currentFamily(), "PTH");
    EXPECT_EQ(e.fgSubType.row(), 0);
    EXPECT_EQ(e.currentSubtype(), "ALL");
}

TEST(SliceGrids, TypedHeights) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    // Each pair is the typed text and the cell afterwards, or "refused: " with the text of the
    // message box. Accepted heights are rewritten with a sign and without a needless decimal, so
    // "5.0" becomes "+5", and zero is always "+0". 1e309 is too large for a double and counts as
    // not numeric.
    const std::vector<std::pair<std::string, std::string>> top = {
        {"5", "+5"}, {"-5", "-5"}, {"+2.5", "+2.5"}, {"5.0", "+5"}, {"-0", "+0"}, {"+0.0", "+0"},
        {"2.55", "refused: Height must be to the nearest decimal."},
        {"abc", "refused: Please enter a numeric value for the height."},
        {"1e309", "refused: Please enter a numeric value for the height."},
        {std::string(30, '7'), "refused: Please enter a numeric value for the height."},
        {"5+3", "refused: Please enter a numeric value for the height."},
        {"5-3", "+53"},  // without a leading sign every "-" goes
        {"+-5", "refused: Please enter a numeric value for the height."},
    };
    for (const auto& [typed, expected] : top) {
        // The cell carries over from one entry to the next, so a refusal is checked against the
        // value just before the typing and not against a fixed one.
        const std::string before = e.fgSlice.text(1, 3);
        const size_t boxes = w.boxes().size();
        typeCell(e.fgSlice, 1, 3, typed);
        // The prefix "refused: " is 9 characters long, and what follows it must match the box
        // exactly. A refusal shows one box and no more, an accepted height none.
        if (expected.rfind("refused: ", 0) == 0) {
            EXPECT_EQ(e.fgSlice.text(1, 3), before) << typed;
            ASSERT_EQ(w.boxes().size(), boxes + 1) << typed;
            EXPECT_EQ(lastBox(w), expected.substr(9)) << typed;
        } else {
            EXPECT_EQ(e.fgSlice.text(1, 3), expected) << typed;
            EXPECT_EQ(w.boxes().size(), boxes) << typed;
        }
    }
    chooseFamily(e, "PTH");
    // Slice 1 of PTH takes no negative height: the sign is dropped without a message, so -5 and +5
    // both end as "+5". Slice 2, at Bottom, does keep a minus, as the next test shows.
    for (const char* typed : {"-5", "+5"}) {
        typeCell(e.fgSlice, 1, 3, typed);
        EXPECT_EQ(e.fgSlice.text(1, 3), "+5") << typed;
    }
}

TEST(SliceGrids, ReferencePointToBarrelAndBack) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "PTH");
    typeCell(e.fgSlice, 2, 3, "-3");
    EXPECT_EQ(e.fgSlice.text(2, 3), "-3");
    // A barrel height is a percentage and can't be negative, so -3 Mils turns into +3 Percent.
    // Going back to Bottom restores the unit but not the sign, which was lost on the way: the
    // height stays +3.
    pickCell(e.fgSlice, 2, 2, "Barrel");
    EXPECT_EQ(SliceWorld::rows(e.fgSlice, 4)[2], "2|0|Barrel|+3|Percent");
    pickCell(e.fgSlice, 2, 2, "Bottom");
    EXPECT_EQ(SliceWorld::rows(e.fgSlice, 4)[2], "2|0|Bottom|+3|Mils");  // PTH may have no pad slice
    // PTH: slice 1 keeps its reference point while others exist.
    clickCell(e.fgSlice, 1, 2);
    EXPECT_FALSE(e.fgSlice.editing());
}

TEST(SliceGrids, ClashesBlockFinishAndTheFamilyList) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    // The new slice comes in at Top +0, just like slice 1, so adding it is enough to cause the
    // clash. Until the heights differ, both Finish and the family list are disabled, which keeps
    // the user from leaving the family with two equal slices.
    e.cmdAddSlice.user().click();
    ASSERT_EQ(e.fgSlice.rows(), 3);
    EXPECT_EQ(e.fgSlice.cellBackColor(2, 3), Editor::kRed);
    EXPECT_FALSE(e.cmdFinish.enabled());
    EXPECT_FALSE(e.cboFamily.enabled());
    EXPECT_EQ(e.lblDisabledDescription.caption(), Editor::kUniqueHeights);
    // Slice 2 goes to +5 first, which ends the first clash, and slice 1 then follows it to the
    // same height to make a second one.
    typeCell(e.fgSlice, 2, 3, "+5.0");
    typeCell(e.fgSlice, 1, 3, "+5");
    // "+5" and "+5" clash as texts; the typed "+5.0" became "+5".
    EXPECT_EQ(e.fgSlice.cellBackColor(2, 3), Editor::kRed);
    typeCell(e.fgSlice, 2, 3, "10");
    EXPECT_NE(e.fgSlice.cellBackColor(2, 3), Editor::kRed);
    EXPECT_TRUE(e.cmdFinish.enabled());
    EXPECT_TRUE(e.cboFamily.enabled());
    EXPECT_EQ(e.lblDisabledDescription.caption(), "");
}

TEST(SliceGrids, Orb2LocksAndTheClickDistance) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    // Every added slice starts at +0, so each gets its own height before the next one is added.
    // Otherwise the two would clash.
    e.cmdAddSlice.user().click();
    typeCell(e.fgSlice, 2, 3, "10");
    e.cmdAddSlice.user().click();
    typeCell(e.fgSlice, 3, 3, "20");
    ASSERT_EQ(e.fgSlice.rows(), 4);
    EXPECT_EQ(ticks(e, 1), "LOCATOR,SPC");
    EXPECT_EQ(ticks(e, 3), "LOCATOR,SPC");
    const int open = algRow(e, "OPEN"), spc = algRow(e, "SPC"), locator = algRow(e, "LOCATOR");
    struct Click {
        int row, col;
        std::string after;  // the cell afterwards
    };
    // The clicks run in this order on one grid. OPEN can be ticked only on the last slice, here 3,
    // so slices 1 and 2 stay "0". SPC on slice 3 is clicked after OPEN went on there and stays
    // ticked. LOCATOR keeps its tick on slice 1, can't be set on slice 2 and can be cleared on
    // slice 3.
    for (const Click& c : std::vector<Click>{{open, 1, "0"}, {open, 2, "0"}, {open, 3, "-1"}, {spc, 3, "-1"},
                                             {locator, 1, "-1"}, {locator, 2, "0"}, {locator, 3, "0"}}) {
        clickCell(e.fgSliceAlg, c.row, c.col);
        EXPECT_EQ(e.fgSliceAlg.text(c.row, c.col), c.after) << e.fgSliceAlg.text(c.row, 0) << " " << c.col;
    }
    // Stored into ALL at once.
    EXPECT_TRUE(algslice::has(child(child(child(child(e.sliceTree(), "ORB2"), "SUBTYPECOLLECTION"), "ALL"), "SLICE3"),
                              "OPEN"));
    const int shortRow = algRow(e, "SHORT");
    // The last two arguments are the mouse position. A release 80 away from the press is no click
    // and leaves the mark alone. The second pair moves 79 along both axes, about 112 in a straight
    // line, and still counts, so the limit applies to each axis by itself.
    e.fgSliceAlg.user().press(shortRow, 2, 1, 0, 100, 100);
    e.fgSliceAlg.user().release(shortRow, 2, 1, 0, 180, 100);
    EXPECT_EQ(e.fgSliceAlg.text(shortRow, 2), "0");
    e.fgSliceAlg.user().press(shortRow, 2, 1, 0, 100, 100);
    e.fgSliceAlg.user().release(shortRow, 2, 1, 0, 179, 179);
    EXPECT_EQ(e.fgSliceAlg.text(shortRow, 2), "-1");
}

TEST(SliceGrids, GullwingSpcFollowsOpen) {
    SliceWorld w;
    Editor& e = w.open();
    // No family is chosen here because the editor opens on Gullwing.
    const int open = algRow(e, "OPEN"), spc = algRow(e, "SPC");
    clickCell(e.fgSliceAlg, open, 1);
    EXPECT_EQ(ticks(e, 1), "LOCATOR,SPC,OPEN");
    clickCell(e.fgSliceAlg, spc, 1);
    EXPECT_EQ(e.fgSliceAlg.text(spc, 1), "-1");  // locked while OPEN is on
    // Clearing OPEN only unlocks SPC and leaves it ticked. It takes the second click to clear it,
    // after which LOCATOR alone remains.
    clickCell(e.fgSliceAlg, open, 1);
    clickCell(e.fgSliceAlg, spc, 1);
    EXPECT_EQ(ticks(e, 1), "LOCATOR");
}

TEST(SliceCommands, AddDeleteAndReset) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    // OPEN is ticked while slice 1 is still the last one, so that adding a slice has a mark to
    // move: it belongs to the last slice and goes along to the new one.
    clickCell(e.fgSliceAlg, algRow(e, "OPEN"), 1);
    e.cmdAddSlice.user().click();
    EXPECT_EQ(ticks(e, 2), "LOCATOR,SPC,OPEN");
    EXPECT_EQ(ticks(e, 1), "LOCATOR,SPC");  // OPEN left slice 1, no longer the last
    typeCell(e.fgSlice, 2, 3, "10");
    e.cmdAddSlice.user().click();
    typeCell(e.fgSlice, 3, 3, "20");
    // SHORT is ticked on slice 3 alone, so that finding it on slice 2 after the deletion proves
    // that the marks moved with their slice.
    clickCell(e.fgSliceAlg, algRow(e, "SHORT"), 3);
    // Delete slice 2: the old slice 3 moves up with its marks.
    e.fgSlice.setRow(2);
    clickCell(e.fgSlice, 2, 0);
    EXPECT_TRUE(e.cmdDeleteSlice.enabled());
    e.cmdDeleteSlice.user().click();
    // The remaining second row has the height +20 of the old slice 3 and the new number 2. Slice 1
    // is untouched and is still the pad slice.
    EXPECT_EQ(SliceWorld::rows(e.fgSlice, 4), (Strings{"Slice #|Pad Slice|Reference Point|Height|Units",
                                                       "1|-1|Top|+0|Mils", "2|0|Top|+20|Mils"}));
    EXPECT_EQ(ticks(e, 2), "LOCATOR,SPC,OPEN,SHORT");
    EXPECT_TRUE(e.fgSliceAlg.colHidden(3));
    EXPECT_EQ(e.fgSlice.row(), 2);
    // Every slice selected.
    e.fgSlice.setRowSelected(1, true);
    e.fgSlice.setRowSelected(2, true);
    e.cmdDeleteSlice.setEnabled(true);
    e.cmdDeleteSlice.user().click();
    EXPECT_EQ(lastBox(w), "One slice must remain to complete a deletion.");
    EXPECT_EQ(e.fgSlice.rows(), 3);
    // Reset on S1 after an edit: S1 follows ALL again.
    chooseSubtype(e, "S1");
    typeCell(e.fgSlice, 1, 3, "7");
    EXPECT_EQ(e.fgSubType.cellBackColor(1, 0), Editor::kOverride);
    e.cmdReset.user().click();
    const auto s1 = child(child(child(e.sliceTree(), "ORB2"), "SUBTYPECOLLECTION"), "S1");
    // After the reset S1 holds nothing but its name. With no slices of its own it shows those of
    // ALL again, which is why the height returns to +0 and the override colour goes.
    EXPECT_EQ(Editor::colGetCollectionKeys(s1), "SUBTYPENAME");
    EXPECT_EQ(e.fgSlice.text(1, 3), "+0");
    EXPECT_EQ(e.fgSubType.cellBackColor(1, 0), Editor::kWhite);
}

TEST(SliceCommands, MaximaAndPressFitConnector) {
    SliceWorld w;
    w.writeFamilyFile(std::string(kFamilyFile) + ".FAMILY: PressFitConnector 12 Y\n@Locator 1 Y\n@SPC 2 Y\n");
    clsBoard& b = *w.fx->project().colBoards()->Item(1);
    w.fx->addPart(b, "P1", 31, "PF2", "PF2", "T", {NdfFixture::PartPin{"1", 1, "PressFitConnector", "PF"}});
    w.fx->project().colPackages()->Item("PF2")->strFamily = "PressFitConnector";
    Editor& e = w.open();
    // Gullwing allows one slice: Add does nothing.
    e.cmdAddSlice.setEnabled(true);
    e.cmdAddSlice.user().click();
    EXPECT_EQ(e.fgSlice.rows(), 2);
    chooseFamily(e, "PRESSFITCONNECTOR");
    // For this family a second slice is refused with a message while slice 1 is at Top. Once slice
    // 1 is at Bottom, the same click adds a slice at Top +0.
    e.cmdAddSlice.user().click();
    ASSERT_FALSE(w.boxes().empty());
    EXPECT_EQ(w.boxes().back().title, "Error Adding Slice");
    EXPECT_EQ(e.fgSlice.rows(), 2);
    pickCell(e.fgSlice, 1, 2, "Bottom");
    e.cmdAddSlice.user().click();
    EXPECT_EQ(SliceWorld::rows(e.fgSlice, 4).back(), "2|0|Top|+0|Mils");
    EXPECT_EQ(ticks(e, 2), "SPC");
    // Picking Top for slice 1 is accepted even though slice 2 is at Top as well. The conflict is
    // caught only at the next click on the cell.
    pickCell(e.fgSlice, 1, 2, "Top");
    // The click on slice 1 with two slices and slice 1 at Top forces Bottom, marked as a change.
    clickCell(e.fgSlice, 1, 2);
    EXPECT_EQ(w.boxes().back().title, "Error With Slice Information");
    EXPECT_EQ(e.fgSlice.text(1, 2), "Bottom");
    EXPECT_FALSE(e.fgSlice.editing());
    // Leaving ALL for another subtype writes its slices to the tree, so the forced Bottom can be
    // read there as "Bottom+0".
    chooseSubtype(e, "PF");
    EXPECT_EQ(text(child(child(child(child(e.sliceTree(), "PRESSFITCONNECTOR"), "SUBTYPECOLLECTION"), "ALL"), "SLICE1"),
                   "SLICENAME"),
              "Bottom+0");
    // Row 2's click starts no edit, and heights stay editable afterwards.
    chooseSubtype(e, "ALL");
    clickCell(e.fgSlice, 2, 2);
    EXPECT_FALSE(e.fgSlice.editing());
    typeCell(e.fgSlice, 2, 3, "4");
    EXPECT_EQ(e.fgSlice.text(2, 3), "+4");
}

TEST(SliceOptions, AdditionalOptionsDialog) {
    SliceWorld w;
    clsBoard& b = *w.fx->project().colBoards()->Item(1);
    w.fx->addPart(b, "Q1", 32, "SOT3", "SOT3", "T", {NdfFixture::PartPin{"1", 1, "Sot", "T1"}});
    w.fx->project().colPackages()->Item("SOT3")->strFamily = "Sot";
    Editor& e = w.open();
    chooseFamily(e, "SOT");
    chooseSubtype(e, "T1");
    // The checks inside the handler run only if the dialog opens. Without this flag the test would
    // pass even if the button did nothing.
    bool ran = false;
    // The handler stands in for the user while the dialog is modal, so it has to be set before the
    // button is clicked, and its click on OK is what closes the dialog.
    w.box.ui().onModal(frmPanelOptAlgSliceEditorAdvOpt::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(f);
        ran = true;
        EXPECT_EQ(d.lblFamSub.caption(), "Current family/subtype:  SOT/T1");
        EXPECT_EQ(d.chkSingleView.value(), 1);
        EXPECT_FALSE(d.chkSingleView.enabled());
        EXPECT_EQ(d.chkExclusiveView.value(), 0);
        EXPECT_TRUE(d.cmdOK.enabled());
        EXPECT_EQ(g_clsPlexora->strActiveForm, frmPanelOptAlgSliceEditorAdvOpt::kName);
        d.cmdOK.user().click();
    });
    e.cmdAdvanced.user().click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_clsPlexora->strActiveForm, Editor::kName);
    // The options missing from T1 are stored as shown, a change.
    const auto t1 = child(child(child(e.sliceTree(), "SOT"), "SUBTYPECOLLECTION"), "T1");
    // OK stores both options even though neither was touched: T1 had no values of its own, and
    // writing the ones shown counts as a change to the project.
    EXPECT_TRUE(algslice::value(t1, "PINSINSINGLEVIEW").toBoolean());
    EXPECT_FALSE(algslice::value(t1, "PINSINEXCLUSIVEVIEWS").toBoolean());
    EXPECT_TRUE(e.localProjectHasChanged());

    chooseSubtype(e, "ALL");
    w.box.ui().onModal(frmPanelOptAlgSliceEditorAdvOpt::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(f);
        // The box is off when the dialog opens and this click ticks it, so the stored option for
        // ALL must be true afterwards.
        d.chkExclusiveView.user().click();
        d.cmdOK.user().click();
    });
    e.cmdAdvanced.user().click();
    const auto all = child(child(child(e.sliceTree(), "SOT"), "SUBTYPECOLLECTION"), "ALL");
    EXPECT_TRUE(algslice::value(all, "PINSINEXCLUSIVEVIEWS").toBoolean());

    // The keys that press a button (Space, Enter) open the dialog when released
    // on it, as its click does; any other key released there opens nothing.
    struct Release {
        const char* name;
        int keyCode;
        bool opens;
    };
    for (const Release& r : {Release{"Space", ui::keys::Space, true}, Release{"Enter", ui::keys::Return, true},
                             Release{"Escape", ui::keys::Escape, false}, Release{"a letter", 'A', false},
                             Release{"Delete", ui::keys::Delete, false}, Release{"Tab", ui::keys::Tab, false}}) {
        SCOPED_TRACE(r.name);
        int openings = 0;
        // The handler is set anew in each round because it counts into that round's own variable.
        // It presses OK at once, so the key release below can return.
        w.box.ui().onModal(frmPanelOptAlgSliceEditorAdvOpt::kName, [&](ui::Form& f) {
            ++openings;
            static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(f).cmdOK.user().click();
        });
        // The release is reported as delivered for every key, including those that open nothing,
        // so the result alone doesn't tell whether the dialog appeared. The counter does.
        EXPECT_TRUE(e.cmdAdvanced.user().keyRelease(r.keyCode));
        EXPECT_EQ(openings, r.opens ? 1 : 0);
        EXPECT_TRUE(e.cmdAdvanced.hasFocus());
    }
}

// A key released on Delete Slice opens and closes the finish-trigger bracket and
// touches nothing else.
TEST(SliceCommands, AKeyReleasedOnDeleteSliceOnlyBracketsTheFinishTrigger) {
    SliceWorld w;
    Editor& e = w.open();
    chooseFamily(e, "ORB2");
    clickCell(e.fgSliceAlg, algRow(e, "OPEN"), 1);
    e.cmdAddSlice.user().click();
    // Slice 2 is selected and the button is enabled, so a release wrongly handled as a click would
    // really delete a slice and show in the row count.
    e.fgSlice.setRow(2);
    clickCell(e.fgSlice, 2, 0);
    ASSERT_TRUE(e.cmdDeleteSlice.enabled());
    const int slices = e.fgSlice.rows();
    const bool finished = e.codeFinished();
    // The bracket raises and lowers this depth, so an equal value before and after means that it
    // was closed again.
    const int32_t depth = e.codeDepth();
    const bool changed = e.localProjectHasChanged();
    EXPECT_TRUE(e.cmdDeleteSlice.user().keyRelease(46));
    EXPECT_EQ(e.fgSlice.rows(), slices);
    EXPECT_EQ(e.codeFinished(), finished);
    EXPECT_EQ(e.codeDepth(), depth);
    EXPECT_EQ(e.localProjectHasChanged(), changed);
}

TEST(SliceCommit, EmptiedFamilyRemovedByPositionAndDroppedPadSlice) {
    SliceWorld w;
    // The panel gets two families before the editor opens. Gullwing has only a subtype that the
    // project doesn't use, and ORB2 has ALL.
    auto families = std::make_shared<colAlgSliceFamilies>();
    auto gw = std::make_shared<colAlgSliceSubtypes>();
    gw->Add("UNUSED", "UNUSED", 1, false, false, std::make_shared<colAlgSliceSlices>(), "UNUSED");
    families->Add("Gullwing", "GW", 1, gw, "GW");
    auto orb2 = std::make_shared<colAlgSliceSubtypes>();
    orb2->Add("ALL", "ALL", 1, false, false, std::make_shared<colAlgSliceSlices>(), "ALL");
    families->Add("ORB2", "ORB2", 5, orb2, "ORB2");
    w.panel().colAlgSliceFamilies(families);
    Editor& e = w.open();
    // Opening the editor drops Gullwing. Positions count from 1 and ORB2 was second, so finding it
    // at 1 shows that the right family went and the other moved up.
    EXPECT_EQ(w.panel().colAlgSliceFamilies()->Count(), 1);
    EXPECT_EQ(w.panel().colAlgSliceFamilies()->Item(1)->strKeyword, "ORB2");
    // PTH ALL: the pad slice 2 (Bottom +0) loses its one algorithm.
    chooseFamily(e, "PTH");
    // Slice 2 is the pad slice and SHORT is its only algorithm. The click clears that tick and
    // leaves the slice with nothing to do, the state that finishing has to clean up.
    ASSERT_EQ(e.getPadSliceRow(), 2);
    clickCell(e.fgSliceAlg, algRow(e, "SHORT"), 2);
    ASSERT_EQ(ticks(e, 2), "");
    // The answer is set beforehand because finishing shows its message box and waits for a reply
    // inside the call.
    w.box.ui().answerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(e.finishProcess());
    const auto& sub = *w.panel().colAlgSliceFamilies()->Item("PTH")->colAlgSliceSubtypes()->Item("ALL");
    // The slice without algorithms isn't saved, so one of the two remains. As it was the pad
    // slice, the stored pad slice number must fall to 0, meaning none, instead of pointing at a
    // slice that is gone.
    EXPECT_EQ(sub.colAlgSliceSlices()->Count(), 1);
    EXPECT_EQ(sub.lngPadSlice, 0);
    EXPECT_EQ(w.boxes().back().text,
              "Slices without algorithms assigned were removed from\r\none or more subtypes in the PTH family.");
}
