// The two files, the working tree, the lifecycle and the commit, through the real form.
#include <gtest/gtest.h>

#include "SliceWorld.h"
#include "WholeProjectFile.h"
#include "app/DirectoryUtilk7rState.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoards.h"
#include "model/clsBoard.h"
#include "model/mdlKeyedStrings.h"
#include "ndf/mdlNDFLoadAlgSlice.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "steps/algslice/AlgSliceTree.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using namespace slice_test;
using algslice::child;
using algslice::keys;
using algslice::text;

namespace {

// "FAMILY: SUB(pad[,S]) name/ALG,ALG name/...; ..." of a tree.
std::string describe(const Editor::Col& tree) {
    // Walks the tree in its own key order, so a comparison also pins the order of families,
    // subtypes and algorithms. ORB2 with a bare ALL, and S1 holding SPC on its one slice TOP,
    // comes out as "ORB2: ALL() S1(1) TOP/SPC; ". Empty brackets are a subtype whose pad number
    // has no text.
    std::string out;
    for (const std::string& f : keys(tree)) {
        out += f + ":";
        const auto subtypes = child(child(tree, f), "SUBTYPECOLLECTION");
        for (const std::string& s : keys(subtypes)) {
            const auto sub = child(subtypes, s);
            out += " " + s + "(" + text(sub, "PADSLICENUMBER") +
                   (algslice::value(sub, "PINSINSINGLEVIEW").toBoolean() ? ",S" : "") + ")";
            // Slices are numbered from 1 and the loop ends at the first missing number, so a slice
            // behind a gap would not show up in the text.
            for (int n = 1; algslice::has(sub, algslice::sliceKey(n)); ++n) {
                const auto slice = child(sub, algslice::sliceKey(n));
                out += " " + text(slice, "SLICENAME") + "/";
                bool first = true;
                // A slice keeps its name under SLICENAME beside its algorithms, so every other key
                // is taken as an algorithm.
                for (const std::string& k : keys(slice))
                    if (k != "SLICENAME") {
                        out += (first ? "" : ",") + k;
                        first = false;
                    }
            }
        }
        out += "; ";
    }
    return out;
}

// Title and text become one string, so that a single comparison checks both against parseBox or
// openBox.
std::string boxText(const ui::MessageBoxRequest& m) { return m.title + " | " + m.text; }

// Repeats the reader's message character for character, path included, so a new wording in the
// reader has to be made here too.
std::string parseBox(const fs::path& path, int line) {
    return "Unable to parse file. | Error reading " + path.string() +
           "\r\n\r\nFailed to interpret line." + std::to_string(line) + ".\r\nPlease check the file for formatting errors.";
}
std::string openBox(const fs::path& path) {
    return "Unable to load necessary file. | Error opening " + path.string() +
           "\r\n\r\nPlease make sure the file exists in the correct location.\r\nAlso make sure the file is not opened "
           "by another program.";
}

}  // namespace

// Each case opens the editor on its own pair of files and expects either the parsed defaults tree
// and no box, or exactly one box and a form that did not load.
TEST(SliceFiles, DefaultsTreeOrTheReadersBox) {
    // One offered family with three algorithms; a case that needs a further family appends its
    // lines to this text.
    const std::string base = ".FAMILY: ORB2 3 Y\n@Locator 1 Y\n@SPC 2 Y\n@Open 3 Y\n";
    struct Case {
        const char* name;
        std::string family;
        std::string defaults;
        // An algorithm line counts for the subtype of the last order, so ALL's line under S1's
        // order leaves ALL empty without a box, and slice 1 named twice gives SPC once. A second
        // order for S1 starts it afresh, so the LOCATOR set under the first is gone.
        std::string tree;  // expected defaults tree, or "" when a box is expected
        int parseLine;     // the defaults file's parse-error line; -1 for its open box, 0 none
    };
    // The number in brackets is the pad slice. A position in parentheses sets it, and so does a
    // plain TOP or TOP+0, the later one winning: TOP+0 (BOTTOM-10) and (BOTTOM-10) TOP+0 both give
    // 2, while BOTTOM-10 BARREL@50 gives 0. Commas and blanks both split fields, so "TOP,, BTM"
    // makes four slices, two of them without a name.
    const std::vector<Case> cases = {
        {"pad slice marked last", base, ".SLICE_ORDER: ORB2 S1 TOP+0 (BOTTOM-10)\n",
         "ORB2: ALL() S1(2) TOP+0/ BOTTOM-10/; ", 0},
        {"pad slice TOP+0 after the parentheses", base, ".SLICE_ORDER: ORB2 S1 (BOTTOM-10) TOP+0\n",
         "ORB2: ALL() S1(2) BOTTOM-10/ TOP+0/; ", 0},
        {"no pad slice", base, ".SLICE_ORDER: orb2 s1 BOTTOM-10 BARREL@50\n", "ORB2: ALL() S1(0) BOTTOM-10/ BARREL@50/; ",
         0},
        {"a second order replaces the first with its algorithms", base,
         ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 ORB2_Locator 1\n.SLICE_ORDER: ORB2 S1 TOP BOTTOM-5\n@ORB2 S1 ORB2_Open 2\n",
         "ORB2: ALL() S1(1) TOP/ BOTTOM-5/OPEN; ", 0},
        {"ALL's line while S1 is current, blank and comment lines", base,
         "# c\n\n   \n.SLICE_ORDER: ORB2 S1 TOP\n@ORB2 ALL ORB2_Open 1\n@orb2 s1 ORB2_Spc 1 1\n",
         "ORB2: ALL() S1(1) TOP/SPC; ", 0},
        {"a family flagged N: its lines are passed over", base + ".FAMILY: Cap 8 N\n@Locator 1 Y\n",
         ".SLICE_ORDER: CAP ALL TOP\n@CAP ALL CAP_Locator 9\n", "ORB2: ALL(); ", 0},
        {"Sot views all pins in one view", base + ".family: Sot 9 y\n", ".SLICE_ORDER: Sot ALL TOP\n",
         "ORB2: ALL(); SOT: ALL(1,S) TOP/; ", 0},
        {"fields made of commas", base, ".SLICE_ORDER: ORB2 S1 TOP,, BTM\n", "ORB2: ALL() S1(1) TOP/ / / BTM/; ", 0},
        {"more than five slices", base, ".SLICE_ORDER: ORB2 S1 T1 T2 T3 T4 T5 T6\n",
         "ORB2: ALL() S1(0) T1/ T2/ T3/ T4/ T5/ T6/; ", 0},
        {"an algorithm line before any order", base, "@ORB2 ALL ORB2_Open 1\n", "", 1},
        {"slice 0", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 ORB2_Open 0\n", "", 2},
        {"slice -1", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 ORB2_Open -1\n", "", 2},
        {"slice 40000", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 ORB2_Open 40000\n", "", 2},
        {"slice 1e3", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 ORB2_Open 1e3\n", "", 2},
        {"slice beyond the order", base, ".SLICE_ORDER: ORB2 S1 TOP\n#\n@ORB2 S1 ORB2_Open 2\n", "", 3},
        {"a token without _", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1 Open 1\n", "", 2},
        {"no token", base, ".SLICE_ORDER: ORB2 S1 TOP\n@ORB2 S1\n", "", 2},
        {"an order without fields", base, "\n.SLICE_ORDER:\n", "", 2},
        {"an offered family without subtype", base, ".SLICE_ORDER: ORB2\n", "", 1},
        {"the defaults file missing", base, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliceWorld w;
        w.writeFamilyFile(c.family);
        // The constructor has already written a defaults file, so the missing-file case has to
        // delete it, and before open() reads it.
        if (c.parseLine == -1) fs::remove(w.defaultsPath());
        else w.writeDefaultsFile(c.defaults);
        Editor& e = w.open();
        if (c.parseLine == 0) {
            EXPECT_TRUE(w.boxes().empty()) << (w.boxes().empty() ? "" : boxText(w.boxes()[0]));
            EXPECT_EQ(describe(e.defaultTree()), c.tree);
            continue;
        }
        ASSERT_EQ(w.boxes().size(), 1u);
        EXPECT_EQ(boxText(w.boxes()[0]), c.parseLine < 0 ? openBox(w.defaultsPath()) : parseBox(w.defaultsPath(), c.parseLine));
        EXPECT_EQ(w.boxes()[0].icon, ui::MsgIcon::Exclamation);
        // After a failed read the user can still leave by Cancel or Finish but has nothing to edit
        // with. The negated "or" below holds only if all three controls are disabled.
        EXPECT_FALSE(e.loaded());
        EXPECT_TRUE(e.cmdCancel.enabled() && e.cmdFinish.enabled());
        EXPECT_FALSE(e.cmdAddSlice.enabled() || e.cboFamily.enabled() || e.fgSlice.enabled());
    }
}

// The family file fails with the same two boxes as the defaults file. Two odd contents are
// accepted without a box: an empty file, and one with a NUL, a high byte and a very long line.
TEST(SliceFiles, FamilyFileFailuresAndBadBytes) {
    struct Case {
        const char* name;
        std::string family;  // "<folder>": a folder in its place; "<none>": missing
        std::string box;     // "" none, "open", or the parse line
    };
    // 1 << 20 makes 1048576 characters in a single comment line. The NUL of the last case is added
    // as a std::string of length 1, because a string literal converted to std::string would end at
    // it.
    const std::string bigComment = "# " + std::string(1 << 20, 'x') + "\n";
    const std::vector<Case> cases = {
        {"missing", "<none>", "open"},
        {"a folder", "<folder>", "open"},
        {"empty", "", ""},
        {"an algorithm before any family", "@Locator 1 Y\n.FAMILY: ORB2 3 Y\n", "1"},
        {"an algorithm without blank", ".FAMILY: ORB2 3 Y\n@Locator\n", "2"},
        {"a family line without name", ".FAMILY:\n", "1"},
        {"NUL, high bytes and a 1 MB line", bigComment + ".FAMILY: ORB2 3 Y\n@Lo\xE9" + std::string(1, '\0') + " 1 Y\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliceWorld w;
        // Removes the constructor's file first, so that the folder and missing cases do not find
        // it.
        fs::remove(w.familyPath());
        if (c.family == "<folder>") fs::create_directories(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat");
        else if (c.family != "<none>") w.writeFamilyFile(c.family);
        Editor& e = w.open();
        if (c.box.empty()) {
            EXPECT_TRUE(w.boxes().empty());
            continue;
        }
        ASSERT_EQ(w.boxes().size(), 1u);
        // With no readable file the box gives the name in lower case, while a file that was read
        // is named as familyPath() spells it. The comparison is exact, so the case of the letters
        // matters.
        const fs::path path = c.family == "<folder>" ? fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat"
                              : c.family == "<none>" ? fs::path(mdlMain::g_strVozRoot + "/famalgnm.dat")
                                                     : w.familyPath();
        EXPECT_EQ(boxText(w.boxes()[0]), c.box == "open" ? openBox(path) : parseBox(path, std::stoi(c.box)));
        EXPECT_FALSE(e.loaded());
    }
}

// Holds the two real files against each other instead of the small test texts: each algorithm that
// the defaults put on the first three slices of ORB2's ALL must exist in the family's table and be
// switched on there.
TEST(SliceFiles, ShippedDefaultsReadWithTheEnginesOrb2Block) {
    SliceWorld w;
    w.writeFamilyFile(twtest::readFileBytes(twtest::sourceDir() / "vexar/tests/orb2/golden/FAMALGNM_ORB2.txt"));
    w.writeDefaultsFile(twtest::readFileBytes(twtest::sourceDir() / "tracewise/config/defaults/algorithmSlice.defaults"));
    Editor& e = w.open();
    EXPECT_TRUE(w.boxes().empty());
    const auto orb2 = child(e.defaultTree(), "ORB2");
    const auto algorithms = child(orb2, "ALGORITHMCOLLECTION");
    const auto all = child(child(orb2, "SUBTYPECOLLECTION"), "ALL");
    // The loop below reads slices 1 to 3, so the third must exist for it to test what it is meant
    // to.
    ASSERT_TRUE(algslice::has(all, "SLICE3"));
    for (int n = 1; n <= 3; ++n)
        for (const std::string& k : keys(child(all, algslice::sliceKey(n))))
            if (k != "SLICENAME") {
                ASSERT_TRUE(algslice::has(algorithms, k)) << k;
                // The entry's text ends with the flag from the family file, and the defaults must
                // not use an algorithm flagged N.
                EXPECT_EQ(text(algorithms, k).back(), 'Y') << k;
            }
}

// Opens and cancels the editor on a project whose stored slices do not match its boards, and
// checks what the opening changes by itself. Cancel does not bring back the subtype and the family
// that the opening dropped.
TEST(SliceLoad, FamiliesSubtypesAndTheStoredSlices) {
    SliceWorld w;
    steps_test::addSecondBoardType(w.fx->project());
    // Taken after the second board type is added and before the editor opens, so the comparison
    // further down shows just what opening and cancelling did.
    const steps_test::WholeProjectFile saved;
    Editor& e = w.open();
    EXPECT_TRUE(e.loaded());
    // Natural order; Res and Cap are not offered, Sot is not on the boards.
    ASSERT_EQ(e.cboFamily.listCount(), 3);
    EXPECT_EQ(e.cboFamily.list(0), "GULLWING");
    EXPECT_EQ(e.cboFamily.list(1), "ORB2");
    EXPECT_EQ(e.cboFamily.list(2), "PTH");
    EXPECT_EQ(e.cboFamily.text(), "GULLWING");
    // The tree also holds the families that are not offered, and is not sorted: the stored ORB2
    // comes first, then the ones met on the parts, then PTH from the inspection zones.
    EXPECT_EQ(mdlKeyedStrings::colGetCollectionKeys(e.sliceTree()), "ORB2,GULLWING,RES,CAP,PTH");
    // No pin has S3 as its plain subtype; it comes out of the text of U2's NO TEST pin.
    EXPECT_EQ(mdlKeyedStrings::colGetCollectionKeys(child(child(e.sliceTree(), "GULLWING"), "SUBTYPECOLLECTION")),
              "ALL,G1,S3");
    EXPECT_EQ(mdlKeyedStrings::colGetCollectionKeys(child(child(e.sliceTree(), "PTH"), "SUBTYPECOLLECTION")),
              "ALL,Z1,Z2");
    EXPECT_EQ(text(child(e.sliceTree(), "ORB2"), "FAMILYMAXSLICE"), "5");
    // S9 is not in use and CHIP has no "ALL": both left the panel at once.
    EXPECT_EQ(w.panelSlices(), "ORB2[ORB2] 5: ALL[ALL] 1 -- {SLICE1=Top+0/LOCATOR,SPC}; ");
    EXPECT_EQ(SliceWorld::rows(e.fgSubType, 0), (Strings{"ALL", "G1", "S3"}));
    EXPECT_EQ(e.lblMaxSlice.caption(), "Maximum slices for this family:  1");
    // Item selection is off while the editor is open and has to be on again once it has closed.
    EXPECT_FALSE(vxeditor::instance().document().display.itemSelection);

    // Queued before the call, because cancelProcess asks for confirmation and the answer must be
    // waiting.
    w.box.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(e.cancelProcess());
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance(),
                                  {"the opening drops the slices of subtypes not in use at once",
                                   R"re( *<AlgSliceSubtype name="S9"[\s\S]*?</AlgSliceSubtype>)re"},
                                  {"the opening drops a family without an ALL subtype at once",
                                   R"re( *<AlgSliceFamily name="CHIP"[\s\S]*?</AlgSliceFamily>)re"}}));
    EXPECT_EQ(SliceWorld::editor(), nullptr);
    EXPECT_TRUE(vxeditor::instance().document().display.itemSelection);
    EXPECT_EQ(w.panelSlices(), "ORB2[ORB2] 5: ALL[ALL] 1 -- {SLICE1=Top+0/LOCATOR,SPC}; ");
    EXPECT_EQ(w.fx->project().intStateOptAlgsliceEditor, 1);
}

// Each state has its own block, so that the destructor of one SliceWorld unloads its forms before
// the next world is built.
TEST(SliceLoad, StatesReadyEmptyAndFailedEnableTheirControls) {
    {
        SliceWorld w;
        Editor& e = w.open();
        for (ui::Control* c : std::vector<ui::Control*>{&e.fraSliceDef, &e.fraAssignSliceAlg, &e.cmdAdvanced, &e.cmdFinish,
                                                      &e.cmdReset, &e.fgSubType, &e.fgSlice, &e.fgSliceAlg, &e.cboFamily, &e.cmdCancel})
            EXPECT_TRUE(c->enabled()) << c->name();
    }
    {
        SliceWorld w;
        // Sot is the one offered family and no part uses it, so the load succeeds with nothing to
        // choose. Unlike a failed load, this state disables Finish and leaves Cancel as the way
        // out.
        w.writeFamilyFile(".FAMILY: Sot 9 Y\n");  // nothing on the boards is offered
        Editor& e = w.open();
        EXPECT_TRUE(e.loaded());
        EXPECT_TRUE(e.cmdCancel.enabled());
        for (ui::Control* c : std::vector<ui::Control*>{&e.fraSliceDef, &e.fraAssignSliceAlg, &e.cmdAddSlice, &e.cmdAdvanced,
                                                      &e.cmdFinish, &e.cmdDeleteSlice, &e.cmdReset, &e.fgSubType,
                                                      &e.fgSlice, &e.fgSliceAlg, &e.cboFamily})
            EXPECT_FALSE(c->enabled()) << c->name();
    }
    {
        SliceWorld w;
        fs::remove(w.defaultsPath());
        Editor& e = w.open();
        EXPECT_FALSE(e.loaded());
        EXPECT_TRUE(e.cmdCancel.enabled() && e.cmdFinish.enabled());
        // Cleared so that the false value checked below shows that finishing after a failed load
        // does not ask for a save. The step's state also stays at the fixture's 1, where a real
        // commit sets 3.
        g_clsPlexora->blnSave = false;
        EXPECT_TRUE(e.finishProcess());
        EXPECT_EQ(SliceWorld::editor(), nullptr);
        EXPECT_EQ(w.fx->project().intStateOptAlgsliceEditor, 1);
        EXPECT_FALSE(g_clsPlexora->blnSave);
        EXPECT_TRUE(vxeditor::instance().document().display.itemSelection);
    }
}

// The two expected texts are those of a single load, so an opening has to begin its log afresh and
// drop what the first opening and its cancel wrote.
TEST(SliceLoad, OpeningTwiceLogsOnlyTheSecondOpening) {
    SliceWorld w;
    w.open();
    w.box.ui().answerMessage(ui::MsgResult::Ok);
    SliceWorld::editor()->cancelProcess();
    w.open();
    EXPECT_EQ(SliceWorld::logTexts(), (Strings{"Start Algslice Form Load", "End Algslice Form Load"}));
}

// This commit runs behind another form, so the active form, item selection, save flag and step
// state must be as before when it returns, and the editor must be unloaded.
TEST(SliceCommit, SaveOutDefaultsRebuildsThePanelUnseen) {
    SliceWorld w;
    g_clsPlexora->strActiveForm = "frmStepExportCompileData";
    g_clsPlexora->blnSave = false;
    SliceWorld::form().saveOutDefaults();
    EXPECT_EQ(SliceWorld::editor(), nullptr);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmStepExportCompileData");
    EXPECT_FALSE(g_clsPlexora->blnSave);
    EXPECT_TRUE(vxeditor::instance().document().display.itemSelection);
    EXPECT_EQ(w.fx->project().intStateOptAlgsliceEditor, 1);
    // Subtypes never shown keep no slices of their own (the export takes their family's ALL).
    EXPECT_EQ(w.panelSlices(),
              "ORB2[ORB2] 5: ALL[ALL] 1 -- {SLICE1=Top+0/LOCATOR,SPC} S1[S1] 0 -- {} S2[S2] 0 -- {}; "
              "GULLWING[GULLWING] 1: ALL[ALL] 1 -- {SLICE1=Top+0/LOCATOR} G1[G1] 0 -- {} S3[S3] 0 -- {}; "
              "RES[RES] 1: ALL[ALL] 0 -- {} R[R] 0 -- {}; CAP[CAP] 1: ALL[ALL] 0 -- {} C[C] 0 -- {}; "
              "PTH[PTH] 5: ALL[ALL] 2 -- {SLICE1=Barrel@+50/LOCATOR,VOIDING SLICE2=Bottom+0/SHORT} Z1[Z1] 0 -- {} "
              "Z2[Z2] 0 -- {}; ");
}

// A family absent from the table is still stored, with an empty ALL, and noted in the log. A
// subtype with a comma brings up a box that names it. A NO TEST pin whose text names no family is
// logged by part and pin, here "X2 1".
TEST(SliceCommit, FamilyOutsideTheTableAndSubtypesWithCommas) {
    SliceWorld w;
    using Pin = NdfFixture::PartPin;
    clsBoard& b = *w.fx->project().colBoards()->Item(1);
    w.fx->addPart(b, "X1", 21, "XPKG", "XPKG", "T", {Pin{"1", 1, "Wizard", "W1"}, Pin{"2", 2, "Gullwing", "A,B"}});
    w.fx->addPart(b, "X2", 22, "YPKG", "YPKG", "T", {Pin{"1", 1, "NO TEST", "NO TEST|"}});
    w.box.ui().answerMessage(ui::MsgResult::Ok);
    SliceWorld::form().saveOutDefaults();
    ASSERT_EQ(w.boxes().size(), 1u);
    EXPECT_NE(w.boxes()[0].text.find("GULLWING/A,B"), std::string::npos) << w.boxes()[0].text;
    EXPECT_NE(w.panelSlices().find("WIZARD[WIZARD] 1: ALL[ALL] 0 -- {} W1[W1] 0 -- {}; "), std::string::npos);
    const std::string log = twtest::readFileBytes(fs::path(mdlMain::g_strRelRoot) / "log/tracewise.log");
    EXPECT_NE(log.find("\"WIZARD\" is not in the family table"), std::string::npos);
    EXPECT_NE(log.find("X2 1"), std::string::npos);
}

// No board uses these three families, yet they stay, because each has an ALL subtype; a family
// without one is dropped on opening.
TEST(SliceCommit, FinishReportsTheStepAndKeepsTheOrderOfTheTree) {
    SliceWorld w;
    auto families = std::make_shared<colAlgSliceFamilies>();
    for (const char* f : {"A", "B", "C"}) {
        auto subtypes = std::make_shared<colAlgSliceSubtypes>();
        subtypes->Add("ALL", "ALL", 0, false, false, std::make_shared<colAlgSliceSlices>(), "ALL");
        families->Add(f, f, 1, subtypes, f);
    }
    w.panel().colAlgSliceFamilies(families);
    Editor& e = w.open();
    // The tree takes the stored families in reverse, so A, B, C reads C, B, A. Five characters
    // cover these three; the families of the boards come after them.
    EXPECT_EQ(mdlKeyedStrings::colGetCollectionKeys(e.sliceTree()).substr(0, 5), "C,B,A");
    g_clsPlexora->blnSave = false;
    EXPECT_TRUE(e.finishProcess());
    EXPECT_EQ(w.fx->project().intStateOptAlgsliceEditor, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    // The commit stores the families in the order of the tree, so C is now first and A third.
    EXPECT_EQ(w.panel().colAlgSliceFamilies()->Item(1)->strKeyword, "C");
    EXPECT_EQ(w.panel().colAlgSliceFamilies()->Item(3)->strKeyword, "A");
    EXPECT_FALSE(fs::exists(fs::path(DirectoryUtilk7r::getProgramStateDirectory()) / "AlgSliceStructure.log"));
    EXPECT_EQ(SliceWorld::logTexts().back(), "End Algslice Finish");
}

// Keeps the order of an export: the unseen commit fills the panel, prepareExport follows, and the
// writer comes last. A deliberate change to the fixture's slices or to the file format needs a new
// golden file.
TEST(SliceCommit, ExportWritesTheEditorsSlicesIntoAlgsliceNdf) {
    SliceWorld w;
    SliceWorld::form().saveOutDefaults();
    ASSERT_TRUE(w.fx->prepareExport());
    ASSERT_TRUE(mdlNDFWrite::writeAlgSliceNdf(w.fx->panelFolder()));
    EXPECT_TRUE(twtest::matchesGolden("tracewise/tests/steps/algslice/golden/algslice.ndf",
                                      twtest::readFileBytes(w.fx->panelFolder() / "algslice.ndf")));
}

TEST(SliceCommit, FinishInADebugModeWritesTheDump) {
    SliceWorld w;
    Editor& e = w.open();
    // Set after the opening, so the dump belongs to the finish, and reset before the checks, since
    // the flag is global and would carry over into later tests.
    mdlMain::g_blnDebug = true;
    EXPECT_TRUE(e.finishProcess());
    mdlMain::g_blnDebug = false;
    const std::string dump =
        twtest::readFileBytes(fs::path(DirectoryUtilk7r::getProgramStateDirectory()) / "AlgSliceStructure.log");
    EXPECT_NE(dump.find("|-FAMILY: GULLWING\tKEY: GULLWING\tMAXSLICES: 1"), std::string::npos) << dump;
}

// The error has to reach the caller, yet what the unseen run changed for its own time must be put
// back, just as after a run that succeeds.
TEST(SliceCommit, SaveOutDefaultsPutsSelectionAndActiveFormBackOnAnError) {
    SliceWorld w;
    g_clsPlexora->strActiveForm = "frmStepExportCompileData";
    w.fx->project().intCurrentPanelGeometryNumber = 999;  // no such panel: the commit fails
    EXPECT_ANY_THROW(SliceWorld::form().saveOutDefaults());
    EXPECT_EQ(SliceWorld::editor(), nullptr);
    EXPECT_TRUE(vxeditor::instance().document().display.itemSelection);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmStepExportCompileData");
}

// Seven slices go in as Top+1 to Top+7, two more than the editor shows. The commit must store the
// shown five first and then the sixth and seventh, still under their own names and keys.
TEST(SliceCommit, SlicesBeyondTheFifthStayAfterTheShownOnes) {
    SliceWorld w;
    auto slices = std::make_shared<colAlgSliceSlices>();
    for (int n = 1; n <= 7; ++n) {
        auto names = std::make_shared<colAlgSliceAlgNames>();
        names->Add("LOCATOR", "LOCATOR", "LOCATOR", "LOCATOR");
        slices->Add("Top+" + std::to_string(n), "SLICE" + std::to_string(n), names, "SLICE" + std::to_string(n));
    }
    w.panel().colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->colAlgSliceSlices(slices);
    SliceWorld::form().saveOutDefaults();
    // Looked up after the commit, so that it refers to the subtype the commit left in the panel.
    const auto& all = *w.panel().colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL");
    ASSERT_EQ(all.colAlgSliceSlices()->Count(), 7);
    EXPECT_EQ(all.colAlgSliceSlices()->Item(5)->strName, "Top+5");
    EXPECT_EQ(all.colAlgSliceSlices()->Item(6)->strName, "Top+6");
    EXPECT_EQ(all.colAlgSliceSlices()->Item(7)->strKeyword, "SLICE7");
}

// A slice order the NDF import took without SPC on two of its ORB2 slices:
// the editor shows SPC on every slice, and what it shows is what Finish stores
// and what the export's unseen run writes, whether or not the subtype was shown.
TEST(SliceCommit, AnImportedOrb2SliceOrderWithoutSpcIsStoredAndExportedAsShown) {
    // The import gives the three slices LOCATOR, then SHORT, then SPC,OPEN. The commit adds SPC to
    // the first two, and the names in a slice follow the family table, where SPC is 2 and Short is
    // 4, hence SPC before SHORT.
    const std::string expected = "S1[S1] 1 -- {SLICE1=Top+0/LOCATOR,SPC SLICE2=Top+10/SPC,SHORT SLICE3=Top+20/SPC,OPEN}";
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown, Finish" : "never shown, the export");
        SliceWorld w;
        const fs::path program = w.fx->root() / "program";
        fs::create_directories(program);
        twtest::writeFileBytes(program / "algslice.ndf",
                               ".SLICE_ORDER: ORB2 ALL (TOP)\r\n"
                               "@ORB2 ALL ORB2_Locator 1\r\n"
                               "@ORB2 ALL ORB2_SPC 1\r\n"
                               ".SLICE_ORDER: ORB2 S1 (TOP) TOP+10 TOP+20\r\n"
                               "@ORB2 S1 ORB2_Locator 1\r\n"
                               "@ORB2 S1 ORB2_Short 2\r\n"
                               "@ORB2 S1 ORB2_SPC 3\r\n"
                               "@ORB2 S1 ORB2_Open 3\r\n");
        mdlNDFLoad::FamilyList families;
        families.Add("ORB2", "ORB2");
        ASSERT_TRUE(mdlNDFLoad::readAlgSliceNdf(families, program.string() + "/"));
        // Makes sure that the import left SPC off slices 1 and 2. Had it added SPC itself, the
        // later check would pass without the editor doing anything.
        ASSERT_NE(w.panelSlices().find("S1[S1] 1 -- {SLICE1=TOP+0/LOCATOR SLICE2=TOP+10/SHORT SLICE3=TOP+20/SPC,OPEN}"), std::string::npos)
            << w.panelSlices();
        if (shown) {
            Editor& e = w.open();
            // GULLWING is the family shown first, so ORB2 is looked up by name and picked as a
            // user would.
            for (int i = 0; i < e.cboFamily.listCount(); ++i)
                if (e.cboFamily.list(i) == "ORB2") {
                    ASSERT_TRUE(e.cboFamily.user().pick(i));
                }
            ASSERT_EQ(SliceWorld::rows(e.fgSubType, 0), (Strings{"ALL", "S1", "S2"}));
            // Row 1 is S1, as the check above ensures; this grid has no heading row.
            clickCell(e.fgSubType, 1, 0);
            int spc = 1;
            while (spc < e.fgSliceAlg.rows() && e.fgSliceAlg.text(spc, 0) != "SPC") ++spc;
            // A cell that reads -1 is ticked. Columns 1 to 3 are the slices, so SPC shows on each
            // of them before Finish is pressed.
            for (int n = 1; n <= 3; ++n) EXPECT_EQ(e.fgSliceAlg.text(spc, n), "-1") << n;
            ASSERT_TRUE(e.cmdFinish.user().click());
            EXPECT_EQ(SliceWorld::editor(), nullptr);
        } else {
            SliceWorld::form().saveOutDefaults();
        }
        EXPECT_NE(w.panelSlices().find(expected), std::string::npos) << w.panelSlices();
        ASSERT_TRUE(w.fx->prepareExport());
        ASSERT_TRUE(mdlNDFWrite::writeAlgSliceNdf(w.fx->panelFolder()));
        const std::string written = twtest::readFileBytes(w.fx->panelFolder() / "algslice.ndf");
        const size_t order = written.find(".SLICE_ORDER: ORB2 ");
        ASSERT_NE(order, std::string::npos) << written;
        // ALL was imported with one slice, so an ORB2 line with three slice numbers comes from S1.
        // Each number but the last fills eleven columns here, a digit and ten blanks.
        EXPECT_NE(written.find("ORB2_SPC 1          2          3"), std::string::npos) << written;
    }
}
