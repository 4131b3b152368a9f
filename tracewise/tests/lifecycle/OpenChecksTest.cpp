// The checks of Open: the project folder and its files, the version rule, the
// checksums of the panel program with the three answers, the thresholds, a
// board without extents and the general failure with its debug question.

#include <gtest/gtest.h>

#include <filesystem>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshInitial.h"
#include "model/colThreshTuned.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "lifecycle/frmDialogNdfFailCrc.h"
#include "shell/main/mdiPlexora.h"

namespace fs = std::filesystem;

namespace {

// Expected when either of the project's two files is absent from its folder. Its line breaks are
// bare \n, while kF5 uses \r\n, so the two texts cannot be built from a common pattern.
const char* const kIncomplete = "The referenced project does not contain a complete set of data files\n\nIt cannot be loaded";
// The general failure text. The tests expect it for an unreadable version line, a truncated
// project file and a pin without its marks; in debug mode the same text is the start of a longer
// question.
const char* const kF5 =
    "The referenced project is either invalid, corrupted,\r\nor contains an incomplete set of data files.\r\n\r\n"
    "Project load aborted, and no project loaded.";

// Every test starts with a saved project OP that is also the open one, which is why some tests use
// gProject before their first open(). Answers to boxes and dialogs have to be registered before
// the open() that raises them.
class OpenChecks : public ::testing::Test {
protected:
    OpenChecks() {
        box.savedProject("OP");
        folder = box.projectFolder("OP");
        ndf = box.ndfFolder("OP");
    }
    // The panel program of the project: every file's trailer holds.
    void writePanelProgram() {
        // This file switches the checksum check on: once it is removed, even tampered files raise
        // no question.
        writeNdfFile(ndf / "project.tracewise", {".PROJECT: OP"});
        writeNdfFile(ndf / "panel.ndf", {"# panel", ".UNIT: MILS"});
        // One family with an initial row and one tuned row, so that after loading both collections
        // hold GULLWING and the tuned entry has exactly one subtype, SUB1.
        writeNdfFile(ndf / "THRSHLDS.NDF",
                     {"# thresholds", "@GULLWING_HEEL 0 MIN_LEN 11 \"\" \"\" \"INITIAL\"",
                      "@GULLWING_HEEL 1 MIN_LEN 13 \"SUB1\" \"tuned\" \"TUNED\""});
        writeNdfFile(ndf / "version.ndf", {"2.0"});
        writeNdfFile(ndf / "algo_thr.ndf", {"# algorithms"});
        twtest::writeFileBytes(ndf / "xout.ndf", "# x-outs\r\n@1 0\r\n");
        writeNdfFile(ndf / "SIDEA1/board.ndf", {"# board"});
        writeNdfFile(ndf / "SIDEA1/algo_thr.ndf", {"# algorithms"});
        writeNdfFile(ndf / "SIDEA1/xout.ndf", {"# board x-outs"});
        writeNdfFile(ndf / "BACKUP/board.ndf", {"# an older board"});
    }
    // Swaps everything before the first \r\n for firstLine and leaves the rest of the file alone,
    // so it can be called again and again on the same file. The file must contain a \r\n; without
    // one the whole text would be replaced.
    void setVersion(const std::string& firstLine) {
        const fs::path k7r = folder / "OP.k7r";
        std::string text = twtest::readFileBytes(k7r);
        text.replace(0, text.find("\r\n"), firstLine);
        twtest::writeFileBytes(k7r, text);
    }
    bool open() { return mdlSaveLoad::OpenTracewiseProject(folder.string()); }
    // The checksum question answered `answer`; `listed` receives its list.
    void answerChecksumQuestion(int16_t answer, std::vector<std::string>* listed = nullptr) {
        // The handler runs later, inside open(), so a vector passed as `listed` must live until
        // that call has returned.
        box.ui().onModal(frmDialogNdfFailCrc::kName, [answer, listed](ui::Form& f) {
            auto& d = static_cast<frmDialogNdfFailCrc&>(f);
            EXPECT_TRUE(d.cmdNDFLoad.visible());
            if (listed)
                for (int i = 0; i < d.cboList.listCount(); ++i) listed->push_back(d.cboList.list(i));
            (answer == frmDialogNdfFailCrc::kContinue ? d.cmdContinue
             : answer == frmDialogNdfFailCrc::kLoadNdf ? d.cmdNDFLoad
                                                       : d.cmdCancel)
                .user()
                .click();
        });
    }

    LifecycleSandbox box;
    fs::path folder, ndf;
};

TEST_F(OpenChecks, AFolderWithoutItsTwoFilesIsIncomplete) {
    for (const char* missing : {"OP.k7r", "OP.VX"}) {
        SCOPED_TRACE(missing);
        // The file is parked outside the project folder and moved back at the end of the pass, so
        // the second pass lacks only OP.VX.
        const fs::path moved = box.root() / missing;
        fs::rename(folder / missing, moved);
        box.ui().answerMessage(ui::MsgResult::Ok, std::string(kIncomplete));
        EXPECT_FALSE(open());
        // OP was open before the first attempt. An incomplete folder therefore leaves no project
        // open, unlike a cancelled checksum question, which keeps the current one.
        EXPECT_EQ(gProject, nullptr);
        fs::rename(moved, folder / missing);
    }
}

TEST_F(OpenChecks, TheVersionRule) {
    struct Case {
        const char* line;
        // Worked from the table: 2.0.5 still opens, 2.1 is newer, and a plain "2" without a dot
        // gets the same answer as a newer version. Missing quotes, a word for the number, or
        // 99999999999, which exceeds a 32-bit integer, count as unreadable and not as newer.
        int outcome;  // 0 opens, 1 newer, 2 unreadable
    } cases[] = {
        {"<TRACE_WISE version=\"1.0\">", 0},   {"<TRACE_WISE version=\"2.0\">", 0},
        {"<TRACE_WISE version=\"0.9\">", 0},   {"<TRACE_WISE version=\"2.0.5\">", 0},
        {"<TRACE_WISE version=\"2.1\">", 1},   {"<TRACE_WISE version=\"10.0\">", 1},
        {"<TRACE_WISE version=\"2\">", 1},     {"<TRACE_WISE version=2.0>", 2},
        {"<TRACE_WISE version=\"two.0\">", 2}, {"<TRACE_WISE version=\"99999999999.0\">", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        setVersion(c.line);
        if (c.outcome == 1)
            box.ui().answerMessage(ui::MsgResult::Ok, std::nullopt, std::string("K7R Tracewise - Unable to open project"));
        if (c.outcome == 2) box.ui().answerMessage(ui::MsgResult::Ok, std::string(kF5));
        EXPECT_EQ(open(), c.outcome == 0);
        EXPECT_EQ(gProject != nullptr, c.outcome == 0);
    }
}

TEST_F(OpenChecks, TheProjectFileNamedAfterTheFolderCounts) {
    // AAA.k7r sorts before OP.k7r, so a search that took the first project file by name would pick
    // the copy.
    fs::copy_file(folder / "OP.k7r", folder / "AAA.k7r");
    setVersion("<TRACE_WISE version=\"1.0\">");
    std::string other = twtest::readFileBytes(folder / "AAA.k7r");
    // Version 3.0 would be refused as newer. A successful open therefore shows that OP.k7r, at
    // 1.0, was the file read.
    other.replace(0, other.find("\r\n"), "<TRACE_WISE version=\"3.0\">");
    twtest::writeFileBytes(folder / "AAA.k7r", other);
    EXPECT_TRUE(open());
}

TEST_F(OpenChecks, FoldersOutsideTheRootOrWithoutAProjectNameAreRefused) {
    fs::create_directories(box.root() / "ELSEWHERE");
    fs::copy(folder, box.root() / "ELSEWHERE/OP");
    fs::create_directories(box.panels() / "A B");
    fs::copy(folder, box.panels() / "A B", fs::copy_options::recursive);
    // Three ways to fail: a folder outside the root, a path that begins under the panels folder
    // but leaves it through "..", and a folder inside the root whose name holds a space.
    for (const fs::path& path : {box.root() / "ELSEWHERE/OP", box.panels() / "OP/../../ELSEWHERE/OP",
                                 box.panels() / "A B"}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(mdlSaveLoad::OpenTracewiseProject(path.string()));
        ASSERT_FALSE(box.boxTexts().empty());
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        // The message must quote the path exactly as passed, ".." included; the reason after it is
        // not compared.
        EXPECT_EQ(box.boxTexts().back().rfind("The project folder " + path.string() + " cannot be opened", 0), 0u)
            << box.boxTexts().back();
    }
}

// Save builds the project's paths from the name the project file gives: a
// name that is no project name, or not its folder's, refuses the open.
TEST_F(OpenChecks, AProjectNameThatIsNotItsFoldersOwnRefusesTheOpen) {
    const fs::path k7r = folder / "OP.k7r";
    const std::string saved = twtest::readFileBytes(k7r);
    const std::string field = "<Project name=\"OP\"";
    // The loop replaces at the position find returns, and std::string::replace throws when that is
    // npos, so the field must be there first.
    ASSERT_NE(saved.find(field), std::string::npos);
    struct Case {
        const char* attribute;
        const char* name;  // as read
    };
    // The message shows the name after XML decoding, so "O&#9;P" is reported with a real tab. "op"
    // differs from the folder name only in case and is still refused, as is an empty name.
    const Case cases[] = {
        {"../esc/evil2", "../esc/evil2"}, {"..", ".."}, {"O/P", "O/P"}, {"O&#9;P", "O\tP"},
        {"OTHER", "OTHER"},               {"op", "op"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Each case starts from the saved text, because the field searched for is gone once a name
        // has been replaced.
        std::string text = saved;
        text.replace(text.find(field), field.size(), "<Project name=\"" + std::string(c.attribute) + "\"");
        twtest::writeFileBytes(k7r, text);
        EXPECT_FALSE(open());
        EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
        ASSERT_FALSE(box.boxTexts().empty());
        EXPECT_EQ(box.boxTexts().back().rfind("The project file " + k7r.string() +
                                                  " cannot be opened: the attribute \"name\" of its element Project "
                                                  "holds \"" + c.name + "\", ",
                                              0),
                  0u)
            << box.boxTexts().back();
    }
    // The first name points out of the project folder through "..": refusing it must not leave a
    // folder behind.
    EXPECT_FALSE(fs::exists(box.root() / "esc"));
    // With the original bytes back the same folder opens, which shows that the name alone caused
    // the refusals.
    twtest::writeFileBytes(k7r, saved);
    EXPECT_TRUE(open());
}

TEST_F(OpenChecks, ATamperedBoardFileBringsTheQuestion) {
    writePanelProgram();
    tamperNdfFile(ndf / "SIDEA1/board.ndf");
    // Another project is made current so that the cancelled open has something to keep.
    ASSERT_TRUE(box.newProject("KEPT"));
    const auto kept = gProject;

    std::vector<std::string> listed;
    answerChecksumQuestion(frmDialogNdfFailCrc::kCancel, &listed);
    EXPECT_FALSE(open());
    EXPECT_EQ(listed, std::vector<std::string>{(ndf / "SIDEA1/board.ndf").string()});
    EXPECT_EQ(gProject, kept);

    answerChecksumQuestion(frmDialogNdfFailCrc::kContinue);
    EXPECT_TRUE(open());
    EXPECT_EQ(gProject->strName, "OP");

    answerChecksumQuestion(frmDialogNdfFailCrc::kLoadNdf);
    EXPECT_FALSE(open());
    // Load NDF makes open() return false, since the work goes to the import and read commands
    // instead. The list holds just these two calls, so the cancelled and continued opens before it
    // added none.
    EXPECT_EQ(box.commands.calls, (std::vector<std::string>{"import " + ndf.string() + "/", "read OP"}));
}

TEST_F(OpenChecks, FilesTheCheckLeavesOutBringNoQuestion) {
    writePanelProgram();
    tamperNdfFile(ndf / "xout.ndf");
    tamperNdfFile(ndf / "version.ndf");
    tamperNdfFile(ndf / "algo_thr.ndf");
    tamperNdfFile(ndf / "SIDEA1/algo_thr.ndf");
    tamperNdfFile(ndf / "BACKUP/board.ndf");
    EXPECT_TRUE(open());
    // A failing xout.ndf of a board side is checked.
    tamperNdfFile(ndf / "SIDEA1/xout.ndf");
    std::vector<std::string> listed;
    // The five files tampered above stay that way, yet the list must name only the board side's
    // xout.ndf.
    answerChecksumQuestion(frmDialogNdfFailCrc::kCancel, &listed);
    EXPECT_FALSE(open());
    EXPECT_EQ(listed, std::vector<std::string>{(ndf / "SIDEA1/xout.ndf").string()});
    // Without project.tracewise nothing is checked at all.
    fs::remove(ndf / "project.tracewise");
    EXPECT_TRUE(open());
}

TEST_F(OpenChecks, ThePanelProgramsThresholdsAndXoutsAreRead) {
    writePanelProgram();
    EXPECT_TRUE(open());
    const clsProject& p = *gProject;
    ASSERT_TRUE(p.colThresholdsInitial()->Exists("GULLWING"));
    ASSERT_TRUE(p.colThresholdsTuned()->Exists("GULLWING"));
    EXPECT_EQ(p.colThresholdsTuned()->Item("GULLWING")->dictSubtypeList()->Count(), 1);
    ASSERT_EQ(p.dictXout()->Count(), 2);
    EXPECT_EQ(p.dictXout()->Item("2"), "@1 0");
}

TEST_F(OpenChecks, ATamperedThresholdsFileIsNotReadAndTheDefaultsAre) {
    writePanelProgram();
    tamperNdfFile(ndf / "THRSHLDS.NDF");
    // Two prompts follow each other here: Continue gets past the checksum question, and then a
    // message reports the thresholds file that is not loaded.
    answerChecksumQuestion(frmDialogNdfFailCrc::kContinue);
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "File: " + ndf.string() + "/THRSHLDS.NDF was edited out of Tracewise and cannot be loaded.");
    EXPECT_TRUE(open());
    // The tuned collection may be missing or merely lack the family; either shows that the
    // tampered file's tuned row was not taken over.
    EXPECT_FALSE(gProject->colThresholdsTuned() && gProject->colThresholdsTuned()->Exists("GULLWING"));
    EXPECT_EQ(gProject->strDefaultThresholdFile, (box.root() / "thresholds/BRISK.thresholds").string());
    // GULLWING is still present, now from the default file, so this check means something only
    // together with the path compared above.
    ASSERT_TRUE(gProject->colThresholdsInitial()->Exists("GULLWING"));
}

TEST_F(OpenChecks, ABoardWithoutExtentsEndsWithF4) {
    // The CAD data below holds no panel: the project names none either.
    gProject->intCurrentPanelGeometryNumber = 0;
    ASSERT_TRUE(box.save());
    vxeditor::VxControl other;
    CadFixtureBuilder b(other);
    b.block("FLAT", 1, 0, 0, 0, 0, b.layer("BOARD_OUTLINE", 28, 255, 255, 0));
    // Must come after the save, so that this drawing, whose only block has zero size, is the one
    // on disk when the project is opened.
    writeCadFixture(other, folder / "OP.VX");
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "No board outline was defined within the selected file.\r\nPlease resolve the problem in "
                           "VIRDEX before reloading.",
                           "Cannot open VX file.");
    EXPECT_FALSE(open());
    EXPECT_EQ(gProject, nullptr);
}

TEST_F(OpenChecks, ATruncatedProjectFileEndsWithF5AndDebugMayGoOn) {
    const std::string text = twtest::readFileBytes(folder / "OP.k7r");
    // Half the file still holds the version line and the project name, so the load gets past the
    // version rule and fails later; the debug run below can still read "OP".
    twtest::writeFileBytes(folder / "OP.k7r", text.substr(0, text.size() / 2));
    box.ui().answerMessage(ui::MsgResult::Ok, std::string(kF5));
    EXPECT_FALSE(open());
    EXPECT_EQ(gProject, nullptr);
    EXPECT_FALSE(g_clsPlexora->blnProjectOpen);

    mdlMain::g_blnDebug = true;
    box.ui().answerMessage(ui::MsgResult::Yes,
                           std::string(kF5) + "\r\n\r\nSince you are in debug mode, would you like to attempt to load "
                                              "anyway?",
                           std::string("This question only appears in debug mode."));
    EXPECT_TRUE(open());
    EXPECT_EQ(gProject->strName, "OP");
    // The flag is global and outlives the fixture. Left on, it would change the failure question
    // in later tests of the same process.
    mdlMain::g_blnDebug = false;
}

// A value no form or export gives opens with the box of entries left out,
// which names the element and the value; the model keeps what the CAD data gave.
TEST_F(OpenChecks, ImpossibleValuesOpenWithTheBoxOfEntriesLeftOut) {
    const fs::path k7r = folder / "OP.k7r";
    std::string text = twtest::readFileBytes(k7r);
    const auto replaceValue = [&](const std::string& attribute, const std::string& value) {
        // The leading blank keeps a longer attribute name with the same ending from matching. Only
        // the first occurrence in the file is changed.
        const size_t at = text.find(" " + attribute + "=\"");
        ASSERT_NE(at, std::string::npos) << attribute;
        // The 3 covers the blank, the equals sign and the opening quote: for current_board, 13
        // letters plus 3 puts begin 16 past the match, on the first character of the value.
        const size_t begin = at + attribute.size() + 3, end = text.find('"', begin);
        text.replace(begin, end - begin, value);
    };
    replaceValue("panel_thickness", "99999999999");
    // 1e39 is above the largest 4-byte float, about 3.4e38, though a double could hold it.
    replaceValue("default_pin_pitch", "1e39");
    replaceValue("default_pin_shape", "Roun@d");
    replaceValue("current_board", "999");
    twtest::writeFileBytes(k7r, text);

    ASSERT_TRUE(open());
    const std::vector<std::string> boxes = box.boxTexts();
    // Four bad values share one box; the details of the other three are looked up in the load log
    // below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The project file " + k7r.string() + " was opened, but 4 of its entries could not be read "
                            "and were left out."),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("element Project, panel_thickness: Overflow: \"99999999999\" is out of the lengths"),
              std::string::npos)
        << boxes[0];
    EXPECT_LT(gProject->dblPanelThickness, 1000);
    const std::string log = twtest::readFileBytes(mdlSaveLoad::projectLoadLogPath());
    EXPECT_NE(log.find("element Pad, default_pin_pitch: Overflow: \"1e39\""), std::string::npos) << log;
    EXPECT_NE(log.find("element Pad, default_pin_shape: The pin shape \"Roun@d\""), std::string::npos) << log;
    EXPECT_NE(log.find("element Project, current_board: The board \"999\" is none of the project's boards"),
              std::string::npos)
        << log;
    // An unknown current board does not stay in the model: the project falls back to the board at
    // index 1.
    EXPECT_EQ(gProject->strCurrentBoard, gProject->colBoards()->KeyAt(1));
}

TEST_F(OpenChecks, AnUntestedPinWhoseSubtypeLacksItsMarksRefusesTheOpen) {
    const struct {
        const char* family;
        const char* subtype;
    } cases[] = {{"No Test", "FOO"}, {"No Load", "NO LOADGULLWING|SUB"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subtype);
        // Each pass needs an open project to put its pin into, and a refused open leaves none,
        // hence the savedProject call at the end of the loop.
        ASSERT_NE(gProject, nullptr);
        const auto& c = *gProject->colBoards()->Item(1)->colComponents()->Item(1);
        // The pin goes straight into the model and is then saved, so the bad subtype text reaches
        // the project file. The second case begins with "NO LOAD" and contains a bar, and is
        // refused all the same.
        c.colSubtypePins()->Add("P1", 1, k.family, k.subtype, -1, -1, 0, 0, "T", "P1");
        ASSERT_TRUE(box.save());
        // Removing the log first ensures that the entries found below come from this open and not
        // from the previous pass.
        fs::remove(FileUtilk7r::getErrorLogPath());
        box.ui().answerMessage(ui::MsgResult::Ok, std::string(kF5));
        EXPECT_FALSE(open());
        EXPECT_EQ(gProject, nullptr);
        EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
        const std::string log = twtest::readFileBytes(FileUtilk7r::getErrorLogPath());
        // The entry must give a line number, but its value is not compared, so a change in the
        // layout of the saved file does not break the test.
        EXPECT_NE(log.find("The project file " + (folder / "OP.k7r").string() + ", line "), std::string::npos) << log;
        EXPECT_NE(log.find("element SubtypePin, pin P1: The subtype text \"" + std::string(k.subtype)), std::string::npos)
            << log;
        box.savedProject("OP");
    }
}

}  // namespace
