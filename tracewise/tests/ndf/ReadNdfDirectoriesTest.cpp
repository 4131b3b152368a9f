// Reading a panel program into the project its converted CAD data built: the
// refusals, project.tracewise, panel.ndf, the side folders and the boards' names.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/TextFile.h"
#include "model/clsAlgSliceFamily.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlgSliceSlices.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSubtypePin.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "ndf/NdfLoadContext.h"
#include "project/mdlNDFLoadImport.h"

namespace {

namespace fs = std::filesystem;

class ReadNdfDirectories : public ::testing::Test {
protected:
    ReadNdfDirectories() : savedSettings_(g_clsPlexora) {
        g_clsPlexora = std::make_shared<clsPlexora>();
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        fx.setPageUnit(1);
        mdlBoardProcesses::glblDictSubtypeNumberMap.RemoveAll();
        folder = fx.root() / "program";
        fs::create_directories(folder);
    }
    ~ReadNdfDirectories() override {
        g_clsPlexora = savedSettings_;
        mdlBoardProcesses::glblDictSubtypeNumberMap.RemoveAll();
    }

    // A converted board "NAME_A1|NAME_B1" with U1 (two pads at x -10 and 10,
    // package P2 of family GULLWING) and the panel with its instance Board_1.
    clsBoard& convertedBoard(const std::string& name, int32_t geometry) {
        clsBoard& board = fx.addBoard(geometry, name + "_A1|" + name + "_B1", 2000, 1000);
        board.lngFilePosition = geometry * 10;
        clsLandPattern& lp = fx.addLandPattern(board, geometry * 10 + 1, "LP2");
        clsPad& p1 = fx.addPad(lp, "1", -10, 0, "Rectangle", 5, 5);
        p1.blnTop = true;
        fx.addPad(lp, "2", 10, 0, "Rectangle", 5, 5).blnBottom = true;
        if (!fx.project().colPackages()->Exists("P2")) {
            clsPackage& package = fx.addPackage("P2");
            package.strFamily = "GULLWING";
            fx.addPin(package, "1", 1, -10, 0, "Rectangle", 5, 5, 20).strFamily = "GULLWING";
            fx.addPin(package, "2", 2, 10, 0, "Rectangle", 5, 5, 20).strFamily = "GULLWING";
        }
        clsComponent& u1 = fx.addComponent(board, "U1", "LP2", "", 1000, 2000, 90, "T");
        u1.intGeometrynumber = geometry * 10 + 1;
        if (fx.project().colPanels()->Count() == 0) fx.addPanel(100, "k7r panel", 9000, 6000);
        clsPanel& panel = *fx.project().colPanels()->Item(1);
        fx.addInstance(panel, "Board_" + std::to_string(panel.colBoardInstances()->Count() + 1), geometry, 0, 0);
        return board;
    }

    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((folder / relative).parent_path());
        twtest::writeFileBytes(folder / relative, text);
    }
    void side(const std::string& dir, const std::string& dirId) { write(dir + "/DIR_ID.DAT", dirId + "\r\n"); }

    bool read() {
        return mdlNDFLoad::readNdfDirectories("DEMO", folder.string(), fx.feedback, mdlNDFLoad::NdfLoadServices{});
    }
    std::string lastBox() const { return fx.feedback.boxes.empty() ? "" : fx.feedback.boxes.back().text; }

    NdfFixture fx;
    fs::path folder;

private:
    std::shared_ptr<clsPlexora> savedSettings_;
};

TEST_F(ReadNdfDirectories, RefusesProgramsWithoutBoardsComponentsOrPads) {
    EXPECT_FALSE(read());
    ASSERT_EQ(fx.feedback.boxes.size(), 1u);
    EXPECT_EQ(fx.feedback.boxes[0].title, "Invalid Program Definition");
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");

    fx.feedback.boxes.clear();
    convertedBoard("B1", 1);
    fx.addBoard(2, "EMPTY_A2|EMPTY_B2", 10, 10);
    EXPECT_FALSE(read());
    ASSERT_EQ(fx.feedback.boxes.size(), 1u);
    EXPECT_EQ(fx.feedback.boxes[0].text,
              "At least one (EMPTY_A2|EMPTY_B2) board defined without components.\r\n\r\n"
              "Project load is cancelled and no project will be loaded.");
    EXPECT_EQ(fx.feedback.boxes[0].title, "Invalid Board Definition");

    fx.feedback.boxes.clear();
    fx.project().colBoards()->Remove("2");
    fx.addLandPattern(*fx.project().colBoards()->Item("1"), 99, "BARE");
    EXPECT_FALSE(read());
    EXPECT_EQ(fx.feedback.boxes.back().title, "LandPattern: BARE has no pads. ");
    // The boards were renamed before the refusal.
    EXPECT_EQ(fx.project().colBoards()->Item("1")->strName, "B1_A1_B1_B1");
}

TEST_F(ReadNdfDirectories, ProjectSettingsKeepTheirCaseAndStatesBecomeDisabled) {
    convertedBoard("B1", 1);
    convertedBoard("B2", 2);
    fx.project().intStateSetProjectOptions = 3;
    fx.project().intStatePanelization = 3;
    fx.project().intMiddleRailOption = 0;
    write("project.tracewise",
          ".tracewiseVersion: 1.2.3\r\n"
          ".MachineSeries: CragW\r\n"
          ".Description:   a board   with text: kept\r\n"
          ".StageSpeed: 2.5\r\n"
          ".DefectAnalyzer: TRUE\r\n"
          ".StateSetProjectOptions: 3\r\n"
          ".StatePanelization:\r\n"
          ".StateOptExplodePanel: 2\r\n"
          ".MiddleRailOption: 1\r\n"
          ".DefaultProjectSaveDirectory: /elsewhere\r\n"
          ".BoardNameMapping: Cpu B1_A1|B1_B1 Other\r\n"
          ".BoardNameMapping: Second B1_A1|B1_B1 io b2_a1|b2_b1\r\n"
          ".CHECKSUM: 1234\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const clsProject& p = fx.project();
    EXPECT_EQ(p.strMachineSeries, "CragW");
    EXPECT_EQ(p.strDescription, "a board with text: kept");
    EXPECT_EQ(p.intStageSpeed, 2);
    EXPECT_EQ(p.intDefectAnalyzer, 1);
    EXPECT_EQ(p.intStateSetProjectOptions, 0);
    EXPECT_EQ(p.intStatePanelization, 3);
    EXPECT_EQ(p.intStateOptExplodePanel, 2);
    EXPECT_EQ(p.strDefaultProjectSaveDirectory, mdlMain::g_strPanelsRoot);
    EXPECT_TRUE(p.colPanels()->Item("100")->blnNDFDualPanel);
    EXPECT_EQ(p.intMiddleRailOption, 0);
    // The first pair of a name wins; a key differing in case does not apply.
    EXPECT_EQ(p.colBoards()->Item("1")->strName, "Cpu");
    EXPECT_EQ(p.colBoards()->Item("2")->strName, "B2_A1_B2_B1");
    // No THRSHLDS.NDF: the application's default threshold file.
    EXPECT_EQ(p.strDefaultThresholdFile, g_clsPlexora->getDefaultThresholdFile());
    EXPECT_EQ(p.strSolderThicknessTable, "Backwards Compatible");
}

TEST_F(ReadNdfDirectories, PanelMaterialsKeepTheSolderTableNamesCase) {
    convertedBoard("B1", 1);
    write("project.tracewise", ".SolderThicknessTable: 6337_cu\r\n");
    write("panel.ndf", ".UNIT: MILS\r\n.materials:   6337_cu\r\n");
    ASSERT_TRUE(read()) << lastBox();
    EXPECT_EQ(fx.project().strSolderThicknessTable, "6337_cu");
    // panel.ndf's name stands, as written.
    write("panel.ndf", ".UNIT: MILS\r\n.MATERIALS: Tin Lead_b\r\n");
    ASSERT_TRUE(read()) << lastBox();
    EXPECT_EQ(fx.project().strSolderThicknessTable, "Tin Lead_b");
}

TEST_F(ReadNdfDirectories, ABadSliceOrderLineIsShownAndTheOtherFamiliesAreRead) {
    convertedBoard("B1", 1);
    fs::create_directories(mdlMain::g_strVozRoot);
    twtest::writeFileBytes(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat", ".FAMILY: ORB2 1 Y\r\n.FAMILY: PTH 2 Y\r\n");
    write("algslice.ndf", ".SLICE_ORDER: ORB2 1 TOP\r\n.SLICE_ORDER: PTH\r\n@ORB2 ALL ORB2_VOID 1\r\n");
    ASSERT_TRUE(read()) << lastBox();
    bool shown = false;
    for (const auto& box : fx.feedback.boxes)
        shown = shown || box.text.find("algslice.ndf, line 2: The slice order of PTH names no subtype.") != std::string::npos;
    EXPECT_TRUE(shown) << lastBox();
    const auto& tree = fx.project().colPanels()->Item("100")->colAlgSliceFamilies();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->Exists("ORB2"));
    EXPECT_FALSE(tree->Exists("PTH"));
}

// The import takes an ORB2 slice order with slices that run algorithms without
// SPC as it stands, and says which, and what the editor and the compiler make of it.
TEST_F(ReadNdfDirectories, Orb2SliceOrdersWithoutSpcAreNamedInOneBox) {
    convertedBoard("B1", 1);
    fs::create_directories(mdlMain::g_strVozRoot);
    twtest::writeFileBytes(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat", ".FAMILY: ORB2 1 Y\r\n.FAMILY: PTH 2 Y\r\n");
    write("algslice.ndf",
          ".SLICE_ORDER: ORB2 7 TOP\r\n"          // replaced by the ALL below
          ".SLICE_ORDER: ORB2 ALL (TOP) TOP+10\r\n"
          ".SLICE_ORDER: ORB2 1 (TOP) TOP+10 TOP+20 TOP+30\r\n"
          ".SLICE_ORDER: ORB2 2 (TOP) TOP+10\r\n"
          ".SLICE_ORDER: PTH 1 (BTM)\r\n"
          "@ORB2 ALL ORB2_Locator 1\r\n"
          "@ORB2 ALL ORB2_SPC 1\r\n"
          "@ORB2 ALL ORB2_Open 2\r\n"
          "@ORB2 1 ORB2_Short 2\r\n"           // slice 3 runs nothing: pruned, not named
          "@ORB2 1 ORB2_SPC 4\r\n"
          "@ORB2 2 ORB2_SPC 1 2\r\n"
          "@PTH 1 PTH_Short 1\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const std::string path = fs::canonical(folder / "algslice.ndf").string();
    std::vector<std::string> shown;
    for (const auto& box : fx.feedback.boxes)
        if (box.title == "ORB2 slices without SPC") shown.push_back(box.text);
    ASSERT_EQ(shown.size(), 1u) << lastBox();
    EXPECT_EQ(shown[0], "These ORB2 slice orders run algorithms without SPC:\r\n" + path +
                            ", line 2: subtype ALL, slice 2\r\n" + path + ", line 3: subtype 1, slices 1, 2\r\n\r\n"
                            "Setup Algorithms turns SPC on for every ORB2 slice, and the export writes the slice orders "
                            "so (the NDF compiler refuses an ORB2 slice that runs algorithms without SPC).");
    // Taken as it stands.
    const auto& orb2 = *fx.project().colPanels()->Item("100")->colAlgSliceFamilies()->Item("ORB2");
    EXPECT_FALSE(orb2.colAlgSliceSubtypes()->Item("1")->colAlgSliceSlices()->Item("SLICE1")->colAlgSliceAlgNames()->Exists("SPC"));
}

// A slice order of more than five slices (after pruning) keeps its first five,
// with their algorithms; an algorithm its family runs on the last slice only
// (ORB2's, as the slice editor leaves them) moves to the fifth, and the import
// names each order in one box with the slices left out and what else they ran
// (the reader takes the names in capitals).
TEST_F(ReadNdfDirectories, SliceOrdersOfMoreThanFiveSlicesKeepFiveAndAreNamed) {
    convertedBoard("B1", 1);
    fs::create_directories(mdlMain::g_strVozRoot);
    twtest::writeFileBytes(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat", ".FAMILY: ORB2 1 Y\r\n.FAMILY: PTH 2 Y\r\n");
    const std::string lastOnly[] = {"Open", "Insufficient", "Excess", "Misalignment", "Shape"};
    std::string lastSlice;
    for (const std::string& a : lastOnly)
        lastSlice += "@ORB2 1 ORB2_" + a + " 6\r\n@ORB2 2 ORB2_" + a + " 7\r\n@ORB2 3 ORB2_" + a + " 12\r\n";
    write("algslice.ndf",
          ".SLICE_ORDER: ORB2 ALL TOP TOP+10 TOP+20 TOP+30 TOP+40 TOP+50\r\n"  // slice 6 runs nothing: pruned
          ".SLICE_ORDER: ORB2 1 TOP+10 TOP+20 TOP+30 TOP+40 TOP+50 (TOP+60)\r\n"
          ".SLICE_ORDER: ORB2 2 TOP TOP+5 TOP+10 TOP+15 TOP+20 TOP+25 TOP+30\r\n"
          ".SLICE_ORDER: ORB2 3 (TOP) TOP+1 TOP+2 TOP+3 TOP+4 TOP+5 TOP+6 TOP+7 TOP+8 TOP+9 TOP+10 TOP+11\r\n"
          ".SLICE_ORDER: PTH 1 (BTM) BTM+10 BTM+20 BTM+30 BTM+40 BTM+50 BTM+60\r\n"
          "@ORB2 ALL ORB2_SPC 1 2 3 4 5\r\n"
          "@ORB2 1 ORB2_SPC 1 2 3 4 5 6\r\n"
          "@ORB2 2 ORB2_SPC 1 2 3 4 5 6 7\r\n"
          "@ORB2 2 ORB2_Short 6 7\r\n"
          "@ORB2 3 ORB2_SPC 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
          "@ORB2 3 ORB2_Voiding 1 2 3 4 5 6 7 8 9 10 11 12\r\n" +
              lastSlice +
              "@PTH 1 PTH_Short 1 2 3 4 5 6 7\r\n"
              "@PTH 1 PTH_Open 7\r\n");  // PTH runs it on any slice
    ASSERT_TRUE(read()) << lastBox();
    const std::string path = fs::canonical(folder / "algslice.ndf").string();
    std::vector<std::string> shown;
    for (const auto& box : fx.feedback.boxes) {
        if (box.title == "Slice orders of more than five slices") shown.push_back(box.text);
        EXPECT_NE(box.title, "ORB2 slices without SPC") << box.text;
    }
    ASSERT_EQ(shown.size(), 1u) << lastBox();
    const std::string moved = "OPEN, INSUFFICIENT, EXCESS, MISALIGNMENT, SHAPE now on ";
    EXPECT_EQ(shown[0], "These slice orders have more than five slices:\r\n" + path +
                            ", line 2: ORB2 subtype 1, slices left out: TOP+60 (SPC); " + moved + "TOP+50\r\n" + path +
                            ", line 3: ORB2 subtype 2, slices left out: TOP+25 (SPC, SHORT), TOP+30 (SPC, SHORT); " +
                            moved + "TOP+20\r\n" + path +
                            ", line 4: ORB2 subtype 3, slices left out: TOP+5 (SPC, VOIDING), TOP+6 (SPC, VOIDING), "
                            "TOP+7 (SPC, VOIDING), TOP+8 (SPC, VOIDING), TOP+9 (SPC, VOIDING), TOP+10 (SPC, VOIDING), "
                            "TOP+11 (SPC, VOIDING); " + moved + "TOP+4\r\n" + path +
                            ", line 5: PTH subtype 1, slices left out: BOTTOM+50 (SHORT), BOTTOM+60 (SHORT, "
                            "OPEN)\r\n\r\n"
                            "The project keeps the first five slices of each, with their algorithms, and the export "
                            "writes those (the NDF compiler refuses a subtype of more than five slices). An algorithm "
                            "its family runs on the last slice runs on the fifth; the algorithms named in brackets "
                            "with a slice left out are not run.");
    const auto& tree = *fx.project().colPanels()->Item("100")->colAlgSliceFamilies();
    const struct {
        const char* family;
        const char* subtype;
        std::vector<const char*> slices;
        std::vector<std::vector<const char*>> algorithms;  // of each slice kept, in order
        int32_t padSlice;
    } kept[] = {
        {"ORB2", "ALL", {"TOP+0", "TOP+10", "TOP+20", "TOP+30", "TOP+40"},
         {{"SPC"}, {"SPC"}, {"SPC"}, {"SPC"}, {"SPC"}}, 1},
        {"ORB2", "1", {"TOP+10", "TOP+20", "TOP+30", "TOP+40", "TOP+50"},
         {{"SPC"}, {"SPC"}, {"SPC"}, {"SPC"}, {"SPC", "OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"}}, 0},
        {"ORB2", "2", {"TOP+0", "TOP+5", "TOP+10", "TOP+15", "TOP+20"},
         {{"SPC"}, {"SPC"}, {"SPC"}, {"SPC"}, {"SPC", "OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"}}, 1},
        {"ORB2", "3", {"TOP+0", "TOP+1", "TOP+2", "TOP+3", "TOP+4"},
         {{"SPC", "VOIDING"}, {"SPC", "VOIDING"}, {"SPC", "VOIDING"}, {"SPC", "VOIDING"},
          {"SPC", "VOIDING", "OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"}}, 1},
        {"PTH", "1", {"BTM+0", "BOTTOM+10", "BOTTOM+20", "BOTTOM+30", "BOTTOM+40"},
         {{"SHORT"}, {"SHORT"}, {"SHORT"}, {"SHORT"}, {"SHORT"}}, 1},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(std::string(k.family) + " " + k.subtype);
        const auto& subtype = *tree.Item(k.family)->colAlgSliceSubtypes()->Item(k.subtype);
        const auto& slices = *subtype.colAlgSliceSlices();
        ASSERT_EQ(slices.Count(), 5);
        for (int32_t i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slices.Item(i)->strName, k.slices[i - 1]);
            EXPECT_EQ(slices.Item(i)->strKeyword, "SLICE" + std::to_string(i));
            std::vector<std::string> names;
            for (const auto& a : *slices.Item(i)->colAlgSliceAlgNames()) names.push_back(a->strName);
            EXPECT_EQ(names, std::vector<std::string>(k.algorithms[i - 1].begin(), k.algorithms[i - 1].end()));
        }
        EXPECT_EQ(subtype.lngPadSlice, k.padSlice);
    }
}

// Empty slices first, in the middle, next to the last and two before the last
// of eight: every slice that runs an algorithm is kept with its algorithms,
// keyed SLICE1, SLICE2, ... by position, its pad slice at its slice; a slice
// order that runs nothing on any slice is named in a box, its subtype left out.
TEST_F(ReadNdfDirectories, EmptySlicesAnywhereLeaveEveryOtherSliceKeyedByPosition) {
    convertedBoard("B1", 1);
    fs::create_directories(mdlMain::g_strVozRoot);
    twtest::writeFileBytes(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat", ".FAMILY: ORB2 1 Y\r\n.FAMILY: PTH 2 Y\r\n");
    write("algslice.ndf",
          ".SLICE_ORDER: ORB2 1 (TOP) TOP+5 TOP+10\r\n"       // the middle slice empty
          ".SLICE_ORDER: ORB2 2 TOP-5 (TOP) TOP+10 TOP+20\r\n"  // the first empty
          ".SLICE_ORDER: ORB2 3 (TOP) TOP+5 TOP+10 TOP+20\r\n"  // the next to last empty
          ".SLICE_ORDER: ORB2 4 (TOP) TOP+2 TOP+4 TOP+5 TOP+10 TOP+15 TOP+20 TOP+25\r\n"  // 2 and 3 of 8 empty
          ".SLICE_ORDER: ORB2 5 (TOP) TOP+10\r\n"             // nothing on any slice
          ".SLICE_ORDER: PTH 1 (BTM) BTM+10 BTM+20\r\n"       // the middle slice empty, another family
          "@ORB2 1 ORB2_SPC 1 3\r\n@ORB2 1 ORB2_Open 3\r\n"
          "@ORB2 2 ORB2_SPC 2 3 4\r\n@ORB2 2 ORB2_Open 4\r\n"
          "@ORB2 3 ORB2_SPC 1 2 4\r\n@ORB2 3 ORB2_Open 4\r\n"
          "@ORB2 4 ORB2_SPC 1 4 5 6 7 8\r\n@ORB2 4 ORB2_Open 8\r\n"
          "@PTH 1 PTH_Short 1 3\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const std::string path = fs::canonical(folder / "algslice.ndf").string();
    std::vector<std::string> named, fiveOf;
    for (const auto& box : fx.feedback.boxes) {
        if (box.title == "Slice orders without algorithms") named.push_back(box.text);
        if (box.title == "Slice orders of more than five slices") fiveOf.push_back(box.text);
    }
    ASSERT_EQ(named.size(), 1u) << lastBox();
    EXPECT_EQ(named[0], "These slice orders run no algorithm on any slice:\r\n" + path +
                            ", line 5: ORB2 subtype 5\r\n\r\nThe project leaves them out: their subtypes take the "
                            "slices Setup Algorithms gives their family (its ALL slice order, else the family's "
                            "defaults), and the export writes those.");
    ASSERT_EQ(fiveOf.size(), 1u) << lastBox();
    EXPECT_NE(fiveOf[0].find(", line 4: ORB2 subtype 4, slices left out: TOP+25 (SPC); OPEN now on TOP+20\r\n"),
              std::string::npos)
        << fiveOf[0];
    const auto& tree = *fx.project().colPanels()->Item("100")->colAlgSliceFamilies();
    const struct {
        const char* family;
        const char* subtype;
        std::vector<const char*> slices;
        std::vector<std::vector<const char*>> algorithms;
        int32_t padSlice;
    } kept[] = {
        {"ORB2", "1", {"TOP+0", "TOP+10"}, {{"SPC"}, {"SPC", "OPEN"}}, 1},
        {"ORB2", "2", {"TOP+0", "TOP+10", "TOP+20"}, {{"SPC"}, {"SPC"}, {"SPC", "OPEN"}}, 1},
        {"ORB2", "3", {"TOP+0", "TOP+5", "TOP+20"}, {{"SPC"}, {"SPC"}, {"SPC", "OPEN"}}, 1},
        {"ORB2", "4", {"TOP+0", "TOP+5", "TOP+10", "TOP+15", "TOP+20"},
         {{"SPC"}, {"SPC"}, {"SPC"}, {"SPC"}, {"SPC", "OPEN"}}, 1},
        {"PTH", "1", {"BTM+0", "BOTTOM+20"}, {{"SHORT"}, {"SHORT"}}, 1},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(std::string(k.family) + " " + k.subtype);
        const auto& subtype = *tree.Item(k.family)->colAlgSliceSubtypes()->Item(k.subtype);
        const auto& slices = *subtype.colAlgSliceSlices();
        ASSERT_EQ(slices.Count(), static_cast<int32_t>(k.slices.size()));
        for (int32_t i = 1; i <= slices.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slices.Item(i)->strName, k.slices[i - 1]);
            EXPECT_EQ(slices.KeyAt(i), "SLICE" + std::to_string(i));
            EXPECT_EQ(slices.Item(i)->strKeyword, "SLICE" + std::to_string(i));
            std::vector<std::string> names;
            for (const auto& a : *slices.Item(i)->colAlgSliceAlgNames()) names.push_back(a->strName);
            EXPECT_EQ(names, std::vector<std::string>(k.algorithms[i - 1].begin(), k.algorithms[i - 1].end()));
        }
        EXPECT_EQ(subtype.lngPadSlice, k.padSlice);
    }
    EXPECT_FALSE(tree.Item("ORB2")->colAlgSliceSubtypes()->Exists("5"));
}

TEST_F(ReadNdfDirectories, BadValuesEndWithTheGeneralErrorNamingFileLineAndField) {
    convertedBoard("B1", 1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"project.tracewise", ".MachineSeries: X\r\n.StageSpeed: fast\r\n"},
        {"project.tracewise", ".DecimalPlaces: 40000\r\n"},
        {"project.tracewise", ".OriginOn: maybe\r\n"},
        {"panel.ndf", ".UNIT: MILS\r\n.DIMENSIONS: 40000 100 10\r\n"},
        {"panel.ndf", ".DIMENSIONS: 9000 100\r\n@B1_A1 TOP TRUE nan 0 0 B1_B1 0 0 0\r\n"},
    };
    const std::vector<std::string> places = {"project.tracewise, line 2, .STAGESPEED: \"fast\"",
                                             "project.tracewise, line 1, .DECIMALPLACES: \"40000\"",
                                             "project.tracewise, line 1, .ORIGINON: \"maybe\"", "",
                                             "panel.ndf, line 2, X location: \"NAN\""};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].second);
        fs::remove(folder / "project.tracewise");
        fs::remove(folder / "panel.ndf");
        fx.feedback.boxes.clear();
        write(cases[i].first, cases[i].second);
        EXPECT_FALSE(read());
        ASSERT_EQ(fx.feedback.boxes.size(), 1u);
        const std::string& text = fx.feedback.boxes[0].text;
        EXPECT_EQ(text.rfind("The panel program you selected is malformed.\r\n", 0), 0u);
        EXPECT_NE(text.find("Project load is cancelled and no project will be loaded.\r\n\r\n"), std::string::npos);
        if (!places[i].empty()) { EXPECT_NE(text.find(places[i]), std::string::npos) << text; }
    }
}

TEST_F(ReadNdfDirectories, PanelRecordsSetInstancesAndRegisterSides) {
    convertedBoard("B1", 1);
    convertedBoard("B2", 2);
    convertedBoard("B3", 3);
    // The runtime folder of the second record exists (the export's key of the instance).
    const std::string hash = mdlMain::getHashName("B2_A2,000,TOP,NONE,000,8900,-200", 8);
    fs::create_directories(fs::path(mdlMain::g_strRtfRoot) / "program" / hash);
    write("panel.ndf",
          ".UNIT: MILS\r\n"
          ".DIMENSIONS: 9000 6000 31\r\n"
          ".ROTATION: 90\r\n"
          ".SURFACE_MAP_ALIGNMENT_VIEWS: TRUE\r\n"
          ".CONTAINS_DIVIDED_BRD: true\r\n"
          "@B1_A1 TOP TRUE 0 0 0 B1_B1 0 0 0\r\n"
          "@B2_A2 TOP TRUE 0 0 0 NONE 0 0\r\n"
          "@B2_A2 TOP TRUE 100 200 0 NONE 0 0 0 CENTER\r\n"
          "@B3_A3 TOP TRUE 0 0 0 B3_B3 0 0 0 LEFT\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const clsProject& p = fx.project();
    const clsPanel& panel = *p.colPanels()->Item("100");
    EXPECT_EQ(p.dblPanelThickness, 31);
    EXPECT_EQ(panel.intNDFRotation, 90);
    EXPECT_TRUE(panel.blnSurfaceMapBeforeAligning);
    EXPECT_TRUE(p.blnContainsDividedBoard);
    const colBoardInstances& instances = *panel.colBoardInstances();
    // The 9-field record counted nothing: the CENTER record describes Board_2.
    EXPECT_EQ(instances.Item("Board_2")->strRTFHashDirectories, "program\\" + hash);
    EXPECT_EQ(instances.Item("Board_2")->strPipSensor, "");
    EXPECT_EQ(instances.Item("Board_3")->strPipSensor, "LEFT");
    EXPECT_EQ(instances.Item("Board_1")->strRTFHashDirectories, "");
}

TEST_F(ReadNdfDirectories, ComponentRecordsPlaceSubtypePinsOnTheirSide) {
    clsBoard& board = convertedBoard("B1", 1);
    clsComponent& u2 = fx.addComponent(board, "U2", "LP2", "", 1000, 2000, 90, "B");
    u2.intGeometrynumber = 11;
    clsComponent& u7 = fx.addComponent(board, "U7", "LP2", "", 0, 0, 0, "T");
    u7.intGeometrynumber = 11;
    fx.addComponent(board, "U8", "LP2", "", 0, 0, 0, "T").intGeometrynumber = 11;
    clsPackage& suffixed = fx.addPackage("Q9_K7RPKG");
    suffixed.strFamily = "CHIP";
    fx.addPin(suffixed, "1", 1, -10, 0, "Round", 5, 5, 20).strFamily = "CHIP";
    fx.addPin(suffixed, "2", 2, 10, 0, "Round", 5, 5, 20).strFamily = "CHIP";
    write("subtypes.ndf", "@GULLWING 5 \"S5\"\r\n");
    side("side_b", "  b1_b1 ");
    side("side_a", "B1_A1");
    side("stray", "OTHER");
    write("nodirid/componen.ndf", "@U1 FALSE P2 TH 5\r\n");
    write("side_a/componen.ndf",
          "# comment\r\n"
          "@u1 TRUE P2 SM 5  # trailing\r\n"
          "@U7 FALSE P2 SM 5\r\n"
          "@U8 TRUE Q9 TH\r\n"
          "@U9 TRUE P2 SM 5\r\n"
          "@U1 TRUE\r\n");
    write("side_b/componen.ndf", "@U2 PARTIAL p2 SM 7\r\n");
    write("side_a/camera.ndf",
          ".DEFAULT_FG_INDEX: 3X2\r\n"
          "@U1 4x3\r\n"
          "@U7 5 1 NOPIN\r\n");
    write("side_b/camera.ndf", ".DEFAULT_FG_INDEX: 6\r\n");
    write("side_a/exclzone.ndf", "@U1 Z1 1 2\r\n@U7 Z2\r\n@U8\r\n");
    ASSERT_TRUE(read()) << lastBox();

    const clsSubtypePin& top1 = *fx.project().colBoards()->Item("1")->colComponents()->Item("U1")->colSubtypePins()->Item("1");
    EXPECT_NEAR(top1.dblAbsXLoc, 1000, 1e-9);
    EXPECT_NEAR(top1.dblAbsYLoc, 1990, 1e-9);
    EXPECT_EQ(top1.strFamily, "GULLWING");
    EXPECT_EQ(top1.strSubtype, "S5");
    EXPECT_EQ(top1.intContrast, -1);
    EXPECT_TRUE(top1.blnTop);
    EXPECT_FALSE(top1.blnBottom);
    const clsComponent& u1 = *board.colComponents()->Item("U1");
    EXPECT_EQ(u1.colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
    EXPECT_EQ(u1.strPackageName, "P2");
    EXPECT_TRUE(u1.blnSMD);
    EXPECT_EQ(u1.intContrast, 4);
    EXPECT_EQ(u1.intIntegrations, 3);
    EXPECT_TRUE(u1.blnThisCameraForAllPins);

    // Bottom side: mirrored before the turn, pad sides crossed, subtype by its number.
    const clsSubtypePin& bottom1 = *u2.colSubtypePins()->Item("1");
    EXPECT_NEAR(bottom1.dblAbsXLoc, 1000, 1e-9);
    EXPECT_NEAR(bottom1.dblAbsYLoc, 2010, 1e-9);
    EXPECT_EQ(bottom1.strSubtype, "7");
    EXPECT_FALSE(bottom1.blnTop);
    EXPECT_TRUE(bottom1.blnBottom);
    EXPECT_EQ(u2.colAttributes()->Item("k7r_test_status")->strValue(), "Sampled");

    const clsSubtypePin& noTest = *u7.colSubtypePins()->Item("2");
    EXPECT_EQ(noTest.strFamily, "No Test");
    EXPECT_EQ(noTest.strSubtype, "GULLWING|S5|U7|2");
    EXPECT_FALSE(u7.blnThisCameraForAllPins);
    EXPECT_EQ(noTest.intContrast, -1);

    const clsComponent& u8 = *board.colComponents()->Item("U8");
    EXPECT_EQ(u8.strPackageName, "Q9_K7RPKG");
    EXPECT_EQ(u8.colSubtypePins()->Item("1")->strSubtype, "0");
    EXPECT_FALSE(u8.blnSMD);

    EXPECT_EQ(board.intTopContrast, 3);
    EXPECT_EQ(board.intTopIntegrations, 2);
    EXPECT_EQ(board.intBottomContrast, 6);
    EXPECT_EQ(board.intBottomIntegrations, 1);

    const colExclusionZones& zones = *board.colExclusionZones();
    ASSERT_EQ(zones.Count(), 2);
    EXPECT_EQ(zones.Item(1)->strZone, "Z1");
    EXPECT_EQ(zones.Item(1)->strSurface, "T");
    EXPECT_EQ(zones.Item(1)->colExclusionPins()->Count(), 2);
    EXPECT_EQ(zones.Item(2)->colExclusionPins()->Count(), 0);
}

TEST_F(ReadNdfDirectories, AnUnknownTestFlagIsTestedAndLogged) {
    convertedBoard("B1", 1);
    side("a", "B1_A1");
    write("a/componen.ndf", "@U1 FALSE P2 SM 0\r\n@U1 MAYBE P2 SM 0\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const clsComponent& u1 = *fx.project().colBoards()->Item("1")->colComponents()->Item("U1");
    EXPECT_EQ(u1.colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
    EXPECT_EQ(u1.colSubtypePins()->Item("1")->strFamily, "GULLWING");
    const std::string log = compat::readTextFile(FileUtilk7r::getErrorLogPath());
    EXPECT_NE(log.find("componen.ndf, line 2: the test flag \"MAYBE\""), std::string::npos);
}

TEST_F(ReadNdfDirectories, CameraRecordOfAMissingComponentIsTheGeneralError) {
    convertedBoard("B1", 1);
    side("a", "B1_A1");
    write("a/camera.ndf", "@U5 3\r\n");
    EXPECT_FALSE(read());
    EXPECT_NE(lastBox().find("camera.ndf, line 1: the board B1_A1|B1_B1 has no component U5."), std::string::npos)
        << lastBox();
}

TEST_F(ReadNdfDirectories, AnUnreadableBoardNdfEndsWithTheGeneralError) {
    convertedBoard("B1", 1);
    side("a", "B1_A1");
    write("a/board.ndf", ".UNIT: MILS\r\n.THICKNESS_PADS: 1 x 10 650 X U1 1\r\n");
    EXPECT_FALSE(read());
    EXPECT_NE(lastBox().find("board.ndf, line 2, camera settings: \"X\""), std::string::npos) << lastBox();
}

TEST_F(ReadNdfDirectories, PinsNdfIsReadFromTheFolderOfEachRegisteredSide) {
    convertedBoard("B1", 1);
    write("panel.ndf", "@B1_A1 TOP TRUE 0 0 0 B1_B1 0 0 0\r\n");
    side("a", "B1_A1");
    side("b", "B1_B1");
    write("a/componen.ndf", "@U1 TRUE P2 SM 0\r\n");
    write("a/pins.ndf", "@U1 2 \"C\"\r\n");
    write("b/pins.ndf", "@U1 1 \"D\"\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const clsComponent& u1 = *fx.project().colBoards()->Item("1")->colComponents()->Item("U1");
    EXPECT_TRUE(u1.colSubtypePins()->Exists("C"));
    EXPECT_TRUE(u1.colSubtypePins()->Exists("D"));
    EXPECT_FALSE(u1.colSubtypePins()->Exists("1"));
}

TEST_F(ReadNdfDirectories, SubtypeNumbersFromTheMapSkipAllAndRepeats) {
    convertedBoard("B1", 1);
    write("subtypes.ndf", "@GULLWING 1 \"S1\"\r\n@GULLWING ALL \"EVERY\"\r\n@GULLWING 2 \"s1\"\r\n@CHIP 3 \"C3\"\r\n");
    ASSERT_TRUE(read()) << lastBox();
    const colSubtypeNameNumbers& families = *fx.project().colSubtypeNameNumbers();
    ASSERT_TRUE(families.Exists("GULLWING"));
    const colSubtypes& gullwing = *families.Item("GULLWING")->colSubtypes();
    EXPECT_EQ(gullwing.Count(), 1);
    EXPECT_EQ(gullwing.Item("S1")->intSubtypeNumber, 1);
    EXPECT_EQ(families.Item("CHIP")->colSubtypes()->Item("C3")->intSubtypeNumber, 3);
}

}  // namespace
