// The Start New Project dialog: the name box and OK's checks, the list of
// panel programs, and the NDF route over the chosen folder.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "WholeProjectFile.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainHashName.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "WholeProjectFile.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "lifecycle/frmStepStartNewProject.h"

namespace fs = std::filesystem;

namespace {

// Drives the Start New Project dialog by scripts that run while it is shown, against a sandbox
// that supplies folders, queued answers to boxes and recorded commands. Answers and handlers are
// queued before the click that needs them, because the dialog asks at once. The tests then look at
// the global project, which stays null after a refusal, and at the folders on disk. A second
// fixture further down replaces the recorded commands with the real ones to follow a failing
// import to its end.
class StartNewProjectStep : public ::testing::Test {
protected:
    // Opens the dialog with `script` running while it is shown.
    void runDialog(std::function<void(frmStepStartNewProject&)> script) {
        // Registered before startNewProject shows the dialog. The script is captured by value, so
        // the handler keeps its own copy.
        box.ui().onModal(frmStepStartNewProject::kName, [script](ui::Form& f) {
            auto& d = static_cast<frmStepStartNewProject&>(f);
            script(d);
            // A script that leaves the dialog open gets it cancelled here, so startNewProject can
            // return. isLoaded is asked first because OK may already have closed and unloaded the
            // form.
            if (d.isLoaded() && d.visible()) d.cmdCancel.user().click();
        });
        mdlSaveLoad::startNewProject();
    }
    // Chooses a .VX file through Select File.
    void choose(frmStepStartNewProject& d, const fs::path& file) {
        // Queued before the click, which asks for the file straight away.
        box.ui().answerFileOpen({false, file.string()});
        d.cmdSelectFile.user().click();
    }

    LifecycleSandbox box;
};

TEST_F(StartNewProjectStep, TheKeyReleaseTakesOutTheKeyFilterAndKeepsTheCaret) {
    runDialog([&](frmStepStartNewProject& d) {
        choose(d, LifecycleSandbox::sampleVx());
        // Typing "?" at 2 makes "AB?CD" with the caret at 3; the filter takes the "?" out and the
        // caret stays at 3. At the end, "ABCD*" puts the caret at 5, and the shorter text limits
        // it to 4.
        struct Case {
            const char* before;
            int caret;
            const char* typed;
            const char* after;
            int caretAfter;
        } cases[] = {
            {"ABCD", 2, "?", "ABCD", 3},  {"ABCD", 4, "*", "ABCD", 4}, {"ABCD", 1, " ", "ABCD", 2},
            {"ABCD", 4, ":", "ABCD", 4},  {"ABCD", 4, "<", "ABCD", 4}, {"ABCD", 4, "_", "ABCD_", 5},
            // OK refuses these two, but the key release keeps them.
            {"ABCD", 4, "#", "ABCD#", 5}, {"ABCD", 4, "@", "ABCD@", 5},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
            d.txtName.setText(c.before);
            d.txtName.setFocus();
            d.txtName.setSelStart(c.caret);
            d.txtName.user().type(c.typed);
            EXPECT_EQ(d.txtName.text(), c.after);
            EXPECT_EQ(d.txtName.selStart(), c.caretAfter);
        }
    });
}

TEST_F(StartNewProjectStep, OkRefusesWhatTheNameRuleRefuses) {
    const std::string refused = "The project name: ";
    // The last name holds the two UTF-8 bytes of a Greek capital omega. Its literal is split
    // before "B", because B is also a hex digit and would otherwise be read as part of the \xA9
    // escape.
    struct Case {
        const char* name;
        const char* text;  // the box, or "" for an accepted name
    } cases[] = {
        {"", "A project name is required."},
        {"A B", "The project name: A B\r\n\r\nContains the following invalid characters:\r\nspace "},
        // The full stop and the regional decimal symbol are both listed.
        {"A.B", "The project name: A.B\r\n\r\nContains the following invalid characters:\r\n. . "},
        {"A#B,C", "The project name: A#B,C\r\n\r\nContains the following invalid characters:\r\n# , "},
        // The key release takes these out, OK refuses them too.
        {"A?B", "The project name: A?B\r\n\r\nContains the following invalid characters:\r\n? "},
        {"A*B", "The project name: A*B\r\n\r\nContains the following invalid characters:\r\n* "},
        {"A\xCE\xA9" "B", "The project name: A\xCE\xA9" "B\r\n\r\nContains the character \"\xCE\xA9\", which the "
                        "panel program's files cannot hold."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every name gets a dialog of its own. A refusal leaves it open with the focus in the name
        // box, and runDialog then cancels it.
        runDialog([&](frmStepStartNewProject& d) {
            choose(d, LifecycleSandbox::sampleVx());
            d.txtName.setText(c.name);
            box.ui().answerMessage(ui::MsgResult::Ok, std::string(c.text), std::string("Start New Project"));
            d.cmdOK.user().click();
            EXPECT_TRUE(d.visible());
            EXPECT_TRUE(d.txtName.hasFocus());
        });
        EXPECT_EQ(gProject, nullptr);
    }
}

TEST_F(StartNewProjectStep, EnterAfterAFileIsChosenPressesOk) {
    runDialog([&](frmStepStartNewProject& d) {
        choose(d, LifecycleSandbox::sampleVx());
        // Remembered to show that Enter did not go to Select File, which would have filled this
        // box again.
        const std::string file = d.txtFile.text();
        d.txtName.setText("");
        d.txtName.setFocus();
        // OK's refusal, not Select File's dialog again
        box.ui().answerMessage(ui::MsgResult::Ok, std::string("A project name is required."),
                               std::string("Start New Project"));
        EXPECT_TRUE(d.user().enterKey());
        EXPECT_EQ(d.txtFile.text(), file);
        EXPECT_TRUE(d.cmdOK.enabled());
        EXPECT_TRUE(d.txtName.hasFocus());
    });
}

TEST_F(StartNewProjectStep, ALongFileNameIsCutToTwentySixCharacters) {
    // The name without its extension has 30 characters, 26 letters and 4 digits, so the cut at 26
    // drops just "0123".
    const fs::path file = box.root() / "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.VX";
    fs::copy_file(LifecycleSandbox::sampleVx(), file);
    runDialog([&](frmStepStartNewProject& d) {
        choose(d, file);
        EXPECT_EQ(d.txtName.text(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // A file that is not there empties both boxes.
        choose(d, box.root() / "missing.VX");
        EXPECT_EQ(d.txtFile.text(), "");
        EXPECT_EQ(d.txtName.text(), "");
        EXPECT_FALSE(d.cmdOK.enabled());
    });
}

TEST_F(StartNewProjectStep, AnExistingFolderAnsweredNoKeepsTheDialog) {
    // Choosing the sample file fills the name box with "sample", so this folder is the one OK
    // finds in its way.
    fs::create_directories(box.projectFolder("sample"));
    runDialog([&](frmStepStartNewProject& d) {
        choose(d, LifecycleSandbox::sampleVx());
        box.ui().answerMessage(ui::MsgResult::No,
                               "Project: " + box.projectFolder("sample").string() +
                                   " already exists.\nContinuing will overwrite the existing project.\r\n\r\nDo you "
                                   "want to continue?",
                               "Start New Project");
        d.cmdOK.user().click();
        EXPECT_TRUE(d.visible());
        EXPECT_TRUE(d.txtName.hasFocus());
    });
    EXPECT_EQ(gProject, nullptr);
    // Yes goes on; the folder and what it holds stay.
    twtest::writeFileBytes(box.projectFolder("sample") / "keep.txt", "x");
    // The first dialog was cancelled after No, so the route starts again from the beginning with
    // Yes.
    runDialog([&](frmStepStartNewProject& d) {
        choose(d, LifecycleSandbox::sampleVx());
        box.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
    });
    ASSERT_NE(gProject, nullptr);
    EXPECT_TRUE(fs::exists(box.projectFolder("sample") / "keep.txt"));
}

void setTime(const fs::path& file, int secondsAgo) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

// A panel-program folder: panel.ndf, optionally a side folder and dir_id.dat.
fs::path panelFolder(const fs::path& ndfRoot, const std::string& name, bool side, const char* dirId, int age) {
    const fs::path folder = ndfRoot / name;
    fs::create_directories(folder);
    twtest::writeFileBytes(folder / "panel.ndf", "x");
    // Set after the file is written, since writing would bring the time back to now. age counts
    // seconds into the past, so a larger number is an older program.
    setTime(folder / "panel.ndf", age);
    if (side) fs::create_directories(folder / "SIDEA");
    // A null dirId writes no name file, and the list then falls back on the folder's name, as for
    // DDDD.
    if (dirId) twtest::writeFileBytes(folder / "DIR_ID.DAT", dirId);
    return folder;
}

TEST_F(StartNewProjectStep, TheNdfListShowsPanelProgramsNewestFirst) {
    panelFolder(box.ndfRoot(), "AAAA", true, "  Panel A  \r\nmore\r\n", 300);
    panelFolder(box.ndfRoot(), "BBBB", false, "B", 10);  // no side folder
    fs::create_directories(box.ndfRoot() / "CCCC/SIDE");  // no panel.ndf
    panelFolder(box.ndfRoot(), "DDDD", true, nullptr, 100);
    panelFolder(box.ndfRoot(), "EEEE", true, "bad\x01name\r\n", 200);
    // Three of the five folders qualify, which makes four rows with the header: DDDD at 100
    // seconds, EEEE at 200, AAAA at 300. BBBB is the newest of all at 10, so it would take row 1
    // if the missing side folder were overlooked.
    std::string folder, name;
    box.ui().onModal(frmDialogOpenNDF::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogOpenNDF&>(f);
        ui::Grid& g = d.fgOpenNDF;
        ASSERT_EQ(g.rows(), 4);
        EXPECT_EQ(g.text(0, 0), "NDF Project");
        EXPECT_EQ(g.text(0, 1), "Date Last Modified");
        EXPECT_EQ(g.text(0, 2), "Hash Name");
        EXPECT_EQ(g.text(1, 0), "DDDD");
        EXPECT_EQ(g.text(2, 0), "EEEE");  // a control character: the folder's name
        // Only the first line of the name file is shown, without the blanks around it: "  Panel A
        // " becomes "Panel A" and "more" is left out.
        EXPECT_EQ(g.text(3, 0), "Panel A");
        EXPECT_EQ(g.text(3, 2), "AAAA");
        EXPECT_EQ(g.row(), 1);
        EXPECT_TRUE(d.cmdOpen.enabled());
        // Row 1 is already selected when the dialog opens, so the last row is clicked to show that
        // the result follows the choice.
        g.user().click(3, 0);
        d.cmdOpen.user().click();
    });
    frmDialogOpenNDF::OpenNDFFile(folder, name);
    EXPECT_EQ(folder, (box.ndfRoot() / "AAAA").string() + "/");
    EXPECT_EQ(name, "Panel A");
}

TEST_F(StartNewProjectStep, AnEmptyNdfListCountsAsCancelled) {
    // Both start with text, so the empty strings at the end show that the call cleared them and
    // did not just leave them alone.
    std::string folder = "x", name = "y";
    box.ui().onModal(frmDialogOpenNDF::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogOpenNDF&>(f);
        // The one row is the header, which leaves nothing to open.
        EXPECT_EQ(d.fgOpenNDF.rows(), 1);
        EXPECT_FALSE(d.cmdOpen.enabled());
        d.cmdCancel.user().click();
    });
    frmDialogOpenNDF::OpenNDFFile(folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "");
}

TEST_F(StartNewProjectStep, TheNdfRouteConvertsTheChosenFolder) {
    // A folder whose name is not the hash of its panel name: the route takes the folder itself.
    panelFolder(box.ndfRoot(), "OTHER", true, "NDFPANEL\r\n", 5);
    // Opens the row that is already selected. It must be registered before Select File is clicked,
    // because that click shows this second dialog inside the first.
    box.ui().onModal(frmDialogOpenNDF::kName, [&](ui::Form& f) { static_cast<frmDialogOpenNDF&>(f).cmdOpen.user().click(); });
    runDialog([&](frmStepStartNewProject& d) {
        // Turns Select File from the choice of a .VX file to the list of panel programs.
        d.optNDF.user().click();
        d.cmdSelectFile.user().click();
        EXPECT_EQ(d.txtName.text(), "NDFPANEL");
        EXPECT_EQ(d.chosenFormat(), "K7R Panel Program (NDFs)");
        d.cmdOK.user().click();
    });
    // The import gets the chosen folder, with its closing slash, and the read that follows gets
    // the panel's name. Working the folder out from "NDFPANEL" would not have led to OTHER.
    EXPECT_EQ(box.commands.calls,
              (std::vector<std::string>{"import " + (box.ndfRoot() / "OTHER").string() + "/", "read NDFPANEL"}));
    ASSERT_NE(gProject, nullptr);
    EXPECT_EQ(gProject->strOriginalCADFormat, "K7R Panel Program (NDFs)");
    for (const auto& board : *gProject->colBoards()) EXPECT_FALSE(board->blnSubtypeBySurface);
    // The converted file is removed once the project has been read from it; when the reading
    // fails, as in the next test, it stays.
    EXPECT_FALSE(fs::exists(box.commands.converted));
    EXPECT_EQ(gProject->intStateStartNewProject, 3);
}

TEST_F(StartNewProjectStep, AFailedNdfReadingEndsWithoutAProject) {
    // Makes the second of the two commands fail. Both are still recorded, the import first.
    box.commands.readOk = false;
    frmStepStartNewProject::instance().reloadProjectFromNdfFiles("DEMO");
    EXPECT_EQ(box.commands.calls, (std::vector<std::string>{"import " + box.ndfFolder("DEMO").string() + "/",
                                                            "read DEMO"}));
    EXPECT_EQ(gProject, nullptr);
    EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
    EXPECT_TRUE(fs::exists(box.commands.converted));
}

TEST_F(StartNewProjectStep, FileNewOutsideTheControlPanelOrDeclinedOpensNothing) {
    g_clsPlexora->strActiveForm = "frmStepAssignPackages";
    box.ui().answerMessage(ui::MsgResult::Ok, "You must be in the Control Panel to start a new project.");
    mdlSaveLoad::startNewProject();
    // Lets the second attempt get past the check of the active form, so that it meets the question
    // about unsaved changes.
    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    ASSERT_TRUE(box.newProject("KEEP"));
    // Marks KEEP as changed, which brings up the save question. Cancel there ends the attempt
    // before the dialog is loaded.
    g_clsPlexora->blnSave = true;
    box.ui().answerMessage(ui::MsgResult::Cancel,
                           "You will lose all changes to Project: KEEP, would you like to save?");
    mdlSaveLoad::startNewProject();
    EXPECT_EQ(gProject->strName, "KEEP");
    EXPECT_EQ(ShellForms::loaded(frmStepStartNewProject::kName), nullptr);
}

TEST_F(StartNewProjectStep, CancelLeavesTheOpenProjectWhole) {
    ASSERT_TRUE(box.newProject("KEEP"));
    steps_test::addSecondBoardType(*gProject);
    // With no changes pending there is no save question, and the dialog opens directly.
    g_clsPlexora->blnSave = false;
    // Taken after the second board type is added and the flag is cleared, so the comparison at the
    // end covers just what the dialog did.
    const steps_test::WholeProjectFile saved;
    // Shows that the script really ran. Without it the test would also pass if the dialog had not
    // opened at all, since the project would then be unchanged as well.
    bool shown = false;
    runDialog([&](frmStepStartNewProject& d) {
        shown = true;
        choose(d, LifecycleSandbox::sampleVx());
        d.txtName.user().replaceText("OTHER");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(ShellForms::loaded(frmStepStartNewProject::kName), nullptr);
    EXPECT_EQ(gProject->strName, "KEEP");
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
}

}  // namespace

namespace {

// The real NDF import behind the step: a program it refuses, and one whose
// conversion fails, end without a project and without TempNDF.VX.
class StartNewProjectRealImport : public ::testing::Test {
protected:
    // The body runs after box is constructed, so the real commands are the ones left installed for
    // the test.
    StartNewProjectRealImport() { ProjectCommands::install(&LifecycleCommands::instance()); }
    // Runs while box still exists, because members are destroyed after the destructor's body. The
    // sandbox is thus taken down with its own commands installed.
    ~StartNewProjectRealImport() override { ProjectCommands::install(&box.commands); }

    void write(const std::string& relative, const std::string& text) {
        twtest::writeFileBytes(box.ndfFolder("DEMO") / relative, text);
    }
    void expectNoProject() {
        EXPECT_EQ(gProject, nullptr);
        EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
        EXPECT_FALSE(fs::exists(box.settingsDir() / "TempNDF.VX"));
    }

    LifecycleSandbox box;
};

TEST_F(StartNewProjectRealImport, ACalibrationProgramIsRefusedWithItsText) {
    write("panel.ndf", "x\r\n");
    write("landpat.ndf", "x\r\n");
    write("S1/board.ndf", "x\r\n");
    // This file in the board folder is what brings the refusal: the next test writes the same
    // program without it and gets as far as the conversion.
    write("S1/fov_data.ndf", "x\r\n");
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "The selected panel program cannot be loaded into Tracewise because it contains an FOV "
                           "file in the board directory.\n\nThis program is probably used for calibrating the K7R and "
                           "should not be modified.",
                           "K7R Tracewise");
    frmStepStartNewProject::instance().reloadProjectFromNdfFiles("DEMO");
    expectNoProject();
}

TEST_F(StartNewProjectRealImport, AConversionThatFailsShowsItsBoxLogsItsStepsAndEndsWithoutAProject) {
    write("panel.ndf", "x\r\n");
    write("landpat.ndf", "x\r\n");
    write("S1/board.ndf", "x\r\n");
    // Accepts whatever text the box shows; the wording is checked afterwards from the recorded
    // boxes, because its later part comes from the converter.
    box.ui().answerMessage(ui::MsgResult::Ok);
    frmStepStartNewProject::instance().reloadProjectFromNdfFiles("DEMO");
    expectNoProject();
    // The box names the converter's reason, as the log does.
    const std::vector<std::string> boxes = box.boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("There was a problem importing data into the NDF loader.\r\n\r\n", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("board.ndf: .BOARD_ID: the board side has no name"), std::string::npos) << boxes[0];
    const std::string log = twtest::readFileBytes(FileUtilk7r::getErrorLogPath());
    // The steps must stand in the log as one unbroken run, ending with the converter's return code
    // of -3.
    EXPECT_NE(log.find("NDFtoVX object created.\r\nNDFtoVX hidden.\r\nNDFtoVX splash minimized.\r\nNDFtoVX splash "
                       "message set.\r\nNDFtoVX API retrieved.\r\nNDFtoVX imported NDF's.\r\nNDFtoVX return code:  -3"),
              std::string::npos);
    // The converter's own reason names the file and the record it could not read.
    EXPECT_NE(log.find("board.ndf: .BOARD_ID: the board side has no name"), std::string::npos) << log;
}

}  // namespace
