// The panel-level slice readers: subtypes.ndf into the subtype-number map,
// the slice-token grammar, slice orders, algorithm records, pruning, and the
// families famalgnm.dat admits.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlMainNewProject.h"
#include "ndf/mdlNDFLoadAlgSlice.h"
#include "ndf/mdlNDFLoadSubtypes.h"

namespace {

using mdlBoardProcesses::glblDictSubtypeNumberMap;

// Each test gets its own project holding one panel, keyed "7", with the subtype-number map empty
// and debug mode off. The readers work on these globals, not on arguments, so what a test sees
// depends on what it sets first, above all intCurrentPanelGeometryNumber before readAlgSliceNdf.
class SliceReaders : public ::testing::Test {
protected:
    // The initialisers take the old globals before the body changes them. Setting any of the three
    // ahead of its save would make the destructor put the test's own value back.
    SliceReaders() : saved_(gProject), savedMap_(glblDictSubtypeNumberMap), savedDebug_(mdlMain::g_blnDebug) {
        gProject = mdlMain::newProjectFromValues({});
        gProject->colPanels()->Add(7, 0, "P", 0, 8, 10, 10, "7");
        glblDictSubtypeNumberMap.RemoveAll();
        mdlMain::g_blnDebug = false;
    }
    // Runs after a failed ASSERT too, since that only returns from the test body, so the next test
    // in the binary finds the globals as they were.
    ~SliceReaders() override {
        gProject = saved_;
        glblDictSubtypeNumberMap = savedMap_;
        mdlMain::g_blnDebug = savedDebug_;
    }

    std::string folder() const { return dir.str() + "/"; }
    // Ends each line with CRLF, so an empty string in the list becomes a blank line. Tests call it
    // again with the same name to put new content in place of the old.
    void write(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        twtest::writeFileBytes(dir / name, text);
    }
    // Key and value are both the family name, spelled as given. A name listed twice would add the
    // same key twice, so list each once.
    static mdlNDFLoad::FamilyList admit(const std::vector<std::string>& names) {
        mdlNDFLoad::FamilyList list;
        for (const auto& n : names) list.Add(n, n);
        return list;
    }
    // Fetched from the project anew on each call. Comparing the pointer with one kept from before
    // a read therefore shows whether the reader installed another tree.
    std::shared_ptr<colAlgSliceFamilies> panelTree() const {
        return gProject->colPanels()->Item("7")->colAlgSliceFamilies();
    }
    // "FAMILY/SUBTYPE pad=N: NAME[ALG,ALG] ..." per subtype, keys in brackets.
    static std::string describe(const colAlgSliceFamilies& tree) {
        // The whole tree becomes one string, so a single comparison checks names, order, flags,
        // pad slice and algorithms together. A family without subtypes still shows, as "PTH:;",
        // while an empty tree gives "".
        std::string out;
        for (const auto& f : tree) {
            out += f->strName + ":";
            for (const auto& s : *f->colAlgSliceSubtypes()) {
                out += " " + s->strName + " pad=" + std::to_string(s->lngPadSlice) + (s->bPinsSingleView ? " one" : "") +
                       (s->bPinsExcViews ? " exc" : "") + " {";
                // Walks by 1-based position because the key is wanted as well as the slice.
                // Showing both is what lets the pruning tests see that the slices left were given
                // new numbers.
                for (int32_t i = 1; i <= s->colAlgSliceSlices()->Count(); ++i) {
                    const auto& slice = s->colAlgSliceSlices()->Item(i);
                    out += " " + s->colAlgSliceSlices()->KeyAt(i) + "=" + slice->strName;
                    for (const auto& a : *slice->colAlgSliceAlgNames()) out += "/" + a->strName;
                }
                out += " }";
            }
            out += ";";
        }
        return out;
    }

    twtest::TempDir dir;

private:
    // Holds a reference to the earlier project, which keeps it alive while gProject points at the
    // test's own.
    std::shared_ptr<clsProject> saved_;
    mdlBoardProcesses::SubtypeNumberMap savedMap_;
    bool savedDebug_;
};

// Families and names come out in upper case, and a record counts with or without the leading "@".
// Subtype numbers are compared as text: "3" and "03" are two keys, so BGA has two entries, and the
// second "3" leaves FINE in place. A name ends at the first blank or comma even inside quotes, so
// "TWO WORDS" gives TWO and "A,B" gives A.
TEST_F(SliceReaders, SubtypesFileFillsTheMap) {
    write("subtypes.ndf", {"# comment", "@BGA 3 \"FINE\"", "@bga 3 \"coarse\"", "@BGA 03 \"ZERO\"", "Chip 1 Small",
                           "@QFP 2 \"TWO WORDS\"", "@QFP 4 \"A,B\"", ".CHECKSUM: 1234", ""});
    EXPECT_TRUE(mdlNDFLoad::readSubtypesNdf(folder()));
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Item("3"), "FINE");
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Item("03"), "ZERO");
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Count(), 2);
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("CHIP").Item("1"), "SMALL");
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("QFP").Item("2"), "TWO");
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("QFP").Item("4"), "A");

    // Resolving ignores the case of the family. A number the file never named resolves to itself,
    // and afterwards the map holds it under that same text, which is why the entry count is
    // checked before this point.
    EXPECT_EQ(mdlNDFLoad::resolveNdfSubtypeName("bga", "3"), "FINE");
    EXPECT_EQ(mdlNDFLoad::resolveNdfSubtypeName("BGA", "9"), "9");
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Item("9"), "9");
}

TEST_F(SliceReaders, SubtypesFileFailures) {
    // An entry from an earlier read must not outlive a failed one: with no subtypes.ndf in the
    // folder the reader returns false, but the map has been emptied all the same.
    glblDictSubtypeNumberMap["OLD"].Add("1", "X");
    EXPECT_FALSE(mdlNDFLoad::readSubtypesNdf(folder()));
    EXPECT_TRUE(glblDictSubtypeNumberMap.empty());

    mdlMain::g_blnDebug = true;
    // The two bad lines differ in weight. The repeated number 3 is reported and reading goes on,
    // keeping FINE. "@BGA 4" has no name and ends the read, so number 5 is not loaded and the
    // count stays 1.
    write("subtypes.ndf", {"@BGA 3 FINE", "@BGA 3 \"coarse\"", "@BGA 4", "@BGA 5 LATER"});
    NdfReadMessages messages;
    EXPECT_FALSE(mdlNDFLoad::readSubtypesNdf(folder(), &messages));
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Count(), 1);
    // ASSERT, because the lines below index into the list and would run past its end if a message
    // were lacking.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "Duplicate subtype number.\r\nFamily:  BGA\r\nSubtype#:  3\r\nSubtype:  \"COARSE\"\r\nLine #2"
              "\r\n\r\n(This message only appears in debug mode)");
    EXPECT_EQ(messages[1].title, "Unable to parse file.");
    EXPECT_NE(messages[1].text.find("subtypes.ndf\r\n\r\nFailed to interpret line.3.\r\n"), std::string::npos);
}

// One token of a slice order goes in; its normalised name comes back, with two flags. "bare" marks
// a surface without a usable offset, "pad" a token in parentheses that names the pad slice.
TEST_F(SliceReaders, SliceTokenGrammar) {
    struct Case {
        const char* token;
        const char* name;
        bool bare;
        bool pad;
    };
    // Offsets are cut to one decimal and a percent sign is dropped: TOP+2.25 gives TOP+2.2. Text
    // that is no finite number, such as X, NAN or 1E400, counts as no offset, so the token is bare
    // with +0. BTM becomes BOTTOM, but (BTM-5) keeps its spelling. Unknown words and empty or
    // unclosed parentheses come back unchanged with both flags false.
    const Case cases[] = {
        {"TOP", "TOP+0", true, false},          {"BTM-5", "BOTTOM-5", false, false},
        {"(TOP+10)", "TOP+10", false, true},    {"TOP+50%", "TOP+50", false, false},
        {"TOPX", "TOP+0", true, false},         {"TOP+2.25", "TOP+2.2", false, false},
        {"BTM-0.04", "BOTTOM-0", false, false}, {"BOTTOM-0.04", "BOTTOM+0", false, false},
        {"BOTTOM", "BOTTOM+0", true, false},    {"(BTM-5)", "BTM-5", false, true},
        {"(BARREL@50)", "BARREL@50", false, true}, {"(TOP)", "TOP+0", false, true},
        {"MID", "MID", false, false},           {"TOP+1E400", "TOP+0", true, false},
        {"TOPNAN", "TOP+0", true, false},       {"TOP-2.5", "TOP-2.5", false, false},
        {"(", "(", false, false},               {"()", "()", false, false},
    };
    for (const Case& c : cases) {
        // Reset for each token, so that a flag left from the previous case can't pass for a result
        // of this one.
        bool bare = false, pad = false;
        EXPECT_EQ(mdlNDFLoad::sliceTokenName(c.token, bare, pad), c.name) << c.token;
        EXPECT_EQ(bare, c.bare) << c.token;
        EXPECT_EQ(pad, c.pad) << c.token;
    }
}

// The pad slice is a 1-based position chosen in steps. A token in parentheses wins, so (TOP+10)
// gives 3 although a bare TOP stands first. Next comes a bare TOP, wherever it is: BTM TOP gives
// 2. With neither, BGA falls back to 1, even with no slices at all, while ORB2 and PTH get 0,
// meaning none.
TEST_F(SliceReaders, SliceOrderPadSlice) {
    struct Case {
        const char* line;
        const char* tree;
    };
    // Number 3 has a name and shows in the tree as FINE; number 1 has none and stays "1".
    glblDictSubtypeNumberMap["BGA"].Add("3", "FINE");
    const Case cases[] = {
        {".SLICE_ORDER: BGA 3 TOP BTM-5 (TOP+10)", "BGA: FINE pad=3 { SLICE1=TOP+0 SLICE2=BOTTOM-5 SLICE3=TOP+10 };"},
        {".SLICE_ORDER: BGA 1 TOP+5 TOP BTM", "BGA: 1 pad=2 { SLICE1=TOP+5 SLICE2=TOP+0 SLICE3=BOTTOM+0 };"},
        {".SLICE_ORDER: BGA 1 BTM TOP", "BGA: 1 pad=2 { SLICE1=BOTTOM+0 SLICE2=TOP+0 };"},
        {".SLICE_ORDER: BGA 1 TOP+5 BTM-3", "BGA: 1 pad=1 { SLICE1=TOP+5 SLICE2=BOTTOM-3 };"},
        {".SLICE_ORDER: ORB2 1 TOP+5 BTM-3", "ORB2: 1 pad=0 { SLICE1=TOP+5 SLICE2=BOTTOM-3 };"},
        {".SLICE_ORDER: PTH 1 TOP+5 BTM-3", "PTH: 1 pad=0 { SLICE1=TOP+5 SLICE2=BOTTOM-3 };"},
        {".SLICE_ORDER: BGA 1", "BGA: 1 pad=1 { };"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each line, since several cases use BGA 1 and a later order would
        // replace the earlier one.
        colAlgSliceFamilies tree;
        EXPECT_TRUE(mdlNDFLoad::parseSliceOrder(c.line, tree, admit({"BGA", "ORB2", "PTH"}))) << c.line;
        EXPECT_EQ(describe(tree), c.tree) << c.line;
    }
}

TEST_F(SliceReaders, SliceOrderReplacesAndSkips) {
    colAlgSliceFamilies tree;
    const auto families = admit({"BGA", "NOTINTABLE"});
    // A family that is not admitted, an order with no family and another keyword are all passed
    // over: the result is false and the tree stays empty.
    EXPECT_FALSE(mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: QFP 1 TOP", tree, families));
    EXPECT_FALSE(mdlNDFLoad::parseSliceOrder(".SLICE_ORDER:", tree, families));
    EXPECT_FALSE(mdlNDFLoad::parseSliceOrder(".OTHER: BGA 1 TOP", tree, families));
    EXPECT_EQ(tree.Count(), 0);
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA 1 TOP", tree, families);
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA 2 TOP", tree, families);
    // A second order for subtype 1 drops the first and goes to the end, which is why 2 now comes
    // before 1 in the tree.
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA 1 BTM BTM-2 BTM-4 BTM-6 BTM-8 BTM-10", tree, families);
    EXPECT_EQ(describe(tree),
              "BGA: 2 pad=1 { SLICE1=TOP+0 } 1 pad=1 { SLICE1=BOTTOM+0 SLICE2=BOTTOM-2 SLICE3=BOTTOM-4 "
              "SLICE4=BOTTOM-6 SLICE5=BOTTOM-8 SLICE6=BOTTOM-10 };");
    // The maximum is a figure kept on the family, not a limit applied here: the subtype above
    // holds six slices against a maximum of 5.
    EXPECT_EQ(tree.Item("BGA")->lngMaxSlices, 5);
    // ALL clears out the family's subtypes 1 and 2 and stands alone. A numbered order that follows
    // is then added beside it and does not remove it.
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA ALL TOP", tree, families);
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA 4 TOP", tree, families);
    EXPECT_EQ(describe(tree), "BGA: ALL pad=1 { SLICE1=TOP+0 } 4 pad=1 { SLICE1=TOP+0 };");

    // Being admitted is enough to enter the tree; a family with no known maximum gets 0.
    mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: NOTINTABLE 1 TOP", tree, families);
    EXPECT_EQ(tree.Item("NOTINTABLE")->lngMaxSlices, 0);

    // A family without a subtype raises an error, unlike the orders above that merely return
    // false. readAlgSliceNdf turns this error into a message and reads on.
    const compat::Error e =
        twtest::catchError([&] { mdlNDFLoad::parseSliceOrder(".SLICE_ORDER: BGA", tree, families); });
    EXPECT_NE(std::string(e.what()).find("names no subtype"), std::string::npos);
}

// Reads a whole file with only BGA admitted, so the QFP lines leave no trace. VOID names slices 1,
// 2 and 4, and the 4 is passed over as no subtype has it. The second SHORT record replaces the
// first, so SHORT ends on slice 2 alone, and once despite the repeated 2. OPEN without slices,
// QFP_OPEN under BGA, and numbers that are huge, negative or not numeric add nothing. The flag
// lines for BGA, with ALL or no subtype, reach all three subtypes.
TEST_F(SliceReaders, AlgSliceFileToPanel) {
    write("algslice.ndf", {
                              "# algorithm slices",
                              ".DEFINE_PIN_1_AS_WHOLE_DEVICE: BGA 1",
                              ".SLICE_ORDER: BGA 1 TOP (BTM-5) BTM",
                              ".SLICE_ORDER: BGA 2 TOP\tBTM",
                              ".SLICE_ORDER: BGA 3 TOP BTM",
                              ".SLICE_ORDER: QFP 1 TOP",
                              ".PLACE_ALL_PADS_IN_ONE_VIEW: BGA",
                              ".DO_NOT_MERGE_WITH_OTHER_PINTYPES: BGA ALL # comment",
                              ".DO_NOT_MERGE_WITH_OTHER_PINTYPES:",
                              ".DO_NOT_MERGE_WITH_OTHER_PINTYPES: QFP 1",
                              "@BGA ALL BGA_VOID 1 2 4",
                              "@BGA ALL BGA_SHORT 1 2",
                              "@BGA ALL BGA_SHORT 2 2",
                              "@BGA ALL BGA_OPEN",
                              "@BGA ALL QFP_OPEN 1",
                              "@QFP ALL QFP_OPEN 1",
                              "@BGA ALL BGA_ALL 99999999999999999999999999 nan -1",
                              "garbage \xff line with \"quotes\"",
                              ".CHECKSUM: 1234",
                          });
    // A known tree is put in place first, so the pointer check after the read proves that a new
    // one was installed and the old one not filled.
    auto before = std::make_shared<colAlgSliceFamilies>();
    gProject->colPanels()->Item("7")->colAlgSliceFamilies(before);
    // The reader finds its target panel by this number, so it has to be set before the call.
    gProject->intCurrentPanelGeometryNumber = 7;
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder()));
    ASSERT_NE(panelTree(), before);
    // SLICE3 of subtype 1 gets no algorithm and goes; its pad slice (BTM-5) stays second.
    EXPECT_EQ(describe(*panelTree()),
              "BGA: 1 pad=2 one exc { SLICE1=TOP+0/VOID SLICE2=BTM-5/VOID/SHORT } 2 pad=1 one exc { "
              "SLICE1=TOP+0/VOID SLICE2=BOTTOM+0/VOID/SHORT } 3 pad=1 one exc { SLICE1=TOP+0/VOID "
              "SLICE2=BOTTOM+0/VOID/SHORT };");
}

// Records select a subtype by number, through the map: 3 reaches FINE, while a record that says
// FINE adds nothing. Numbers 4 and 9 have no slice order and are passed over, also inside the list
// "3,9", where 3 still takes its flag. OPEN sits only on slice 2 of FINE, so TOP is pruned, BOTTOM
// becomes SLICE1, and the pad slice, which was TOP, falls to 0.
TEST_F(SliceReaders, NumberedRecordsFindTheirSubtype) {
    glblDictSubtypeNumberMap["BGA"].Add("3", "FINE");
    glblDictSubtypeNumberMap["BGA"].Add("4", "NOSLICES");
    write("algslice.ndf", {".SLICE_ORDER: BGA 3 TOP BTM", ".SLICE_ORDER: BGA 5 TOP", "@BGA 3 BGA_OPEN 2",
                           "@BGA 5 BGA_OPEN 1", "@BGA 9 BGA_X 1", "@BGA 4 BGA_X 1", "@BGA FINE BGA_X 1",
                           ".PLACE_ALL_PADS_IN_ONE_VIEW: BGA 3,9", ".DO_NOT_MERGE_WITH_OTHER_PINTYPES: BGA 5",
                           ".DO_NOT_MERGE_WITH_OTHER_PINTYPES: BGA 3"});
    gProject->intCurrentPanelGeometryNumber = 7;
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder()));
    EXPECT_EQ(describe(*panelTree()),
              "BGA: FINE pad=0 one exc { SLICE1=BOTTOM+0/OPEN } 5 pad=1 exc { SLICE1=TOP+0/OPEN };");
}

// Slices without an algorithm go, and those left are numbered from 1 again. In subtype 1, VOID on
// 1 and 3 removes BTM-2, so BTM-5 moves from third to second and the pad slice follows it from 3
// to 2. PTH has no algorithm at all: its subtype goes, but the family stays.
TEST_F(SliceReaders, PruningNumbersTheSlicesLeftAndMovesThePadSlice) {
    write("algslice.ndf", {".SLICE_ORDER: BGA 1 TOP BTM-2 (BTM-5)", ".SLICE_ORDER: BGA 2 (TOP) BTM-2 BTM-5",
                           ".SLICE_ORDER: BGA 3 TOP", ".SLICE_ORDER: PTH 1 TOP", "@BGA ALL BGA_VOID 1 3"});
    gProject->intCurrentPanelGeometryNumber = 7;
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA", "PTH"}), folder()));
    EXPECT_EQ(describe(*panelTree()),
              "BGA: 1 pad=2 { SLICE1=TOP+0/VOID SLICE2=BTM-5/VOID } 2 pad=1 { SLICE1=TOP+0/VOID "
              "SLICE2=BOTTOM-5/VOID } 3 pad=1 { SLICE1=TOP+0/VOID };PTH:;");

    // Here the pad slice itself is pruned, so nothing is left to point at and the number becomes 0
    // instead of moving to a neighbour.
    write("algslice.ndf", {".SLICE_ORDER: BGA 1 TOP BTM-2 (BTM-5)", "@BGA ALL BGA_VOID 1"});
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder()));
    EXPECT_EQ(describe(*panelTree()), "BGA: 1 pad=0 { SLICE1=TOP+0/VOID };");
}

TEST_F(SliceReaders, AlgSliceFailuresKeepThePanelTree) {
    auto before = std::make_shared<colAlgSliceFamilies>();
    gProject->colPanels()->Item("7")->colAlgSliceFamilies(before);
    gProject->intCurrentPanelGeometryNumber = 7;
    mdlMain::g_blnDebug = true;
    NdfReadMessages messages;
    // No algslice.ndf has been written yet. The reader answers false without a message, even in
    // debug mode.
    EXPECT_FALSE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder(), &messages));
    EXPECT_TRUE(messages.empty());

    // A current panel the project does not hold.
    write("algslice.ndf", {".SLICE_ORDER: BGA 1 TOP", "@BGA ALL BGA_VOID 1"});
    gProject->intCurrentPanelGeometryNumber = 8;
    EXPECT_FALSE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder()));
    EXPECT_EQ(panelTree(), before);

    // A byte no line of the program may hold (the writers refuse it), DEL among them.
    gProject->intCurrentPanelGeometryNumber = 7;
    // One such byte refuses the whole file, valid lines included, whereas the \xff in
    // AlgSliceFileToPanel only costs its own line. A hex escape runs on over every hex digit after
    // it, so the blank behind \x7F also serves to end it.
    for (const char* line : {".SLICE_ORDER: BGA 1 TOP\x01", ".SLICE_ORDER: BGA 1\x7F TOP"}) {
        write("algslice.ndf", {line, "@BGA ALL BGA_VOID 1"});
        EXPECT_FALSE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA"}), folder())) << line;
        EXPECT_EQ(panelTree(), before) << line;
    }
}

TEST_F(SliceReaders, ASliceOrderWithoutSubtypeIsLeftOutAndReported) {
    gProject->intCurrentPanelGeometryNumber = 7;
    write("algslice.ndf", {".SLICE_ORDER: BGA 1 TOP", ".SLICE_ORDER: PTH", ".SLICE_ORDER: PTH 2 BTM",
                           "@BGA ALL BGA_VOID 1", "@PTH ALL PTH_FILL 1"});
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        mdlMain::g_blnDebug = debug;
        // Declared inside the loop so that the count of one holds for each pass by itself.
        NdfReadMessages messages;
        EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA", "PTH"}), folder(), &messages));
        EXPECT_EQ(describe(*panelTree()), "BGA: 1 pad=1 { SLICE1=TOP+0/VOID };PTH: 2 pad=1 { SLICE1=BOTTOM+0/FILL };");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find("algslice.ndf, line 2: The slice order of PTH names no subtype."),
                  std::string::npos)
            << messages[0].text;
    }
}

// Only families marked Y are admitted, in either case of keyword, name and mark, so QFP with N
// stays out. The repeated BGA, the "@" record and the empty .FAMILY: line change nothing.
TEST_F(SliceReaders, FamilyNamesFileAdmitsFamilies) {
    write("subtypes.ndf", {"@BGA 3 FINE"});
    write("algslice.ndf", {".SLICE_ORDER: BGA 3 TOP", ".SLICE_ORDER: QFP 1 TOP", ".SLICE_ORDER: CHIP 1 TOP",
                           "@BGA ALL BGA_VOID 1", "@QFP ALL QFP_VOID 1", "@CHIP ALL CHIP_VOID 1"});
    write("famalgnm.dat", {"# families", ".family: bga 1 Y", ".FAMILY: QFP 2 N", ".FAMILY: BGA 1 Y",
                           "@BGA VOID Y", ".FAMILY: CHIP 3 y", ".FAMILY:"});
    // One call does the chain: the map from subtypes.ndf, the admitted families, then the panel's
    // tree from algslice.ndf. The test sets no current panel; the reader does, as the next check
    // shows.
    EXPECT_TRUE(mdlNDFLoad::readFamAlgNm(folder(), (dir / "famalgnm.dat").string()));
    EXPECT_EQ(gProject->intCurrentPanelGeometryNumber, 7);
    EXPECT_EQ(glblDictSubtypeNumberMap.Item("BGA").Item("3"), "FINE");
    EXPECT_EQ(describe(*panelTree()), "BGA: FINE pad=1 { SLICE1=TOP+0/VOID };CHIP: 1 pad=1 { SLICE1=TOP+0/VOID };");

    // Admitting no family is no failure. The read succeeds and an empty tree takes the place of
    // the last one.
    write("famalgnm.dat", {".FAMILY: BGA 1 N"});
    EXPECT_TRUE(mdlNDFLoad::readFamAlgNm(folder(), (dir / "famalgnm.dat").string()));
    EXPECT_EQ(describe(*panelTree()), "");
}

TEST_F(SliceReaders, FamilyNamesFileFailures) {
    write("algslice.ndf", {".SLICE_ORDER: BGA 3 TOP", "@BGA ALL BGA_VOID 1"});
    auto before = std::make_shared<colAlgSliceFamilies>();
    gProject->colPanels()->Item("7")->colAlgSliceFamilies(before);
    mdlMain::g_blnDebug = true;
    NdfReadMessages messages;
    const std::string missing = (dir / "famalgnm.dat").string();
    // Without the family list nothing is read into the panel, although a good algslice.ndf lies in
    // the folder.
    EXPECT_FALSE(mdlNDFLoad::readFamAlgNm(folder(), missing, &messages));
    EXPECT_EQ(panelTree(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Unable to load necessary file.");
    // rfind with position 0 tests for a prefix: only the start of the message is pinned, not the
    // text after the blank line.
    EXPECT_EQ(messages[0].text.rfind("Error opening " + missing + "\r\n\r\n", 0), 0u);

    // With the only panel gone there is no target for a tree, so the call fails although its files
    // can be read.
    gProject->colPanels()->Remove("7");
    gProject->intCurrentPanelGeometryNumber = 0;
    write("famalgnm.dat", {".FAMILY: BGA 1 Y"});
    EXPECT_FALSE(mdlNDFLoad::readFamAlgNm(folder(), (dir / "famalgnm.dat").string()));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

TEST_F(SliceReaders, DebugModeDumpsTheTreeReadOverTheLastDump) {
    // Points the state folder into the temporary directory, so the dump lands beside the test's
    // files and not in the user's own state folder.
    twtest::ScopedEnv state("XDG_STATE_HOME", dir.str());
    const fs::path dump = dir.path() / "tracewise/AlgSliceStructure.log";
    gProject->intCurrentPanelGeometryNumber = 7;
    write("algslice.ndf", {".SLICE_ORDER: BGA 1 TOP BTM", ".SLICE_ORDER: QFP 2 TOP", "@BGA ALL BGA_VOID 1", "@QFP ALL"});
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA", "QFP"}), folder()));
    // The same read with debug off must leave no file, or the check after the second read would
    // prove nothing about debug mode.
    EXPECT_FALSE(fs::exists(dump));
    mdlMain::g_blnDebug = true;
    EXPECT_TRUE(mdlNDFLoad::readAlgSliceNdf(admit({"BGA", "QFP"}), folder()));
    // Compared byte for byte, with tabs, CRLF and spelling as written. The dump shows the tree
    // after pruning: BTM is gone, and QFP, whose record names no algorithm, keeps only its family
    // line.
    EXPECT_EQ(twtest::readFileBytes(dump),
              "|\r\n|-FAMILY: BGA\tKEY: BGA\tMAXSLICES: 5\r\n"
              "|\t|-SUBTYPE: 1\tKEY: 1\tPADSLICE: 1\tEXLUSIVEVIEWS: False\tSINGLEVIEW: False\r\n"
              "|\t|\t|-SLICE: TOP+0\tKEY: SLICE1\r\n"
              "|\t|\t|\t|-ALG: VOID\tKEY: VOID\tVALUE: VOID\r\n"
              "|\r\n|-FAMILY: QFP\tKEY: QFP\tMAXSLICES: 0\r\n");
    // A missing file leaves the panel's tree, which a direct dump shows again.
    fs::remove(dir.path() / "algslice.ndf");
    gProject->colPanels()->Item("7")->colAlgSliceFamilies(std::make_shared<colAlgSliceFamilies>());
    // An empty tree gives an empty file, which shows that a dump replaces the last one and does
    // not append to it.
    mdlNDFLoad::dumpAlgSliceStructure();
    EXPECT_EQ(twtest::readFileBytes(dump), "");
}

}  // namespace
