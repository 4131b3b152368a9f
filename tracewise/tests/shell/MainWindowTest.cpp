// The main window: its layouts and settings over two runs, the placement it
// stores, its minimum size, and the ways out of Unload.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Tool.h"

namespace fs = std::filesystem;

namespace {

// Runs the program in a sandbox, closes it through the File menu's Exit tool and often starts it
// again on the same settings folder to see what was kept. Between two runs ShellForms::dropAll()
// discards the forms, so that the next start has to build them from the stored files. exitByTool()
// gives the program's end status, or -1 when the exit was refused and the window stayed.
// SaveDouble takes the place of the project commands where the outcome of a save matters: it
// returns a chosen result and counts the calls.
class SaveDouble : public ProjectCommands {
public:
    bool result = true;
    int saves = 0;
    bool saveProject() override {
        ++saves;
        return result;
    }
};

class MainWindow : public ::testing::Test {
protected:
    mdiPlexora& main() { return mdiPlexora::instance(); }
    int exitByTool() {
        return ShellSandbox::endStatusOf([this] { main().toolBar.user().click("ID_Exit", "ID_mnuFile"); });
    }
    // Looks just for the file's presence, so a test that repeats runs has to remove earlier files
    // before it can rely on the answer.
    bool written(const char* file) { return fs::exists(box.settingsDir() / file); }
    // Reads the settings file into a new object, so that values still held in g_clsPlexora cannot
    // pass for stored ones.
    clsPlexora stored() {
        clsPlexora s;
        s.GetPlexoraSettingsFromXML();
        return s;
    }
    ShellSandbox box;
};

TEST_F(MainWindow, TwoRunsOnAnEmptySettingsFolder) {
    ASSERT_EQ(box.start(), 0);
    // Both sizes lie above the minimum of 12000 by 10500, so the minimum cannot alter what is
    // stored.
    main().move(300, 200, 13000, 11000);
    main().splitter.pane(1).setHeight(6000);
    auto list = g_clsPlexora->colToolBarProjectList();
    // Both names enter the recent list, but ALPHA alone gets a tool below; BETA is there to be
    // dropped at the next start.
    list->Add(compat::Variant("ALPHA"), "ALPHA");
    list->Add(compat::Variant("BETA"), "BETA");
    auto& file = main().toolBar.tools().item("ID_mnuFile").menu();
    // The designed File menu has eight entries with ID_Exit last. The separator goes in at 8 and
    // ALPHA at 9, which moves ID_Exit to 10; the second run must find that same order.
    file.add("separator", ui::ToolType::Separator, 8);
    main().toolBar.tools().add("ALPHA", ui::ToolType::Button, "ALPHA");
    file.add("ALPHA", ui::ToolType::Button, 9);
    EXPECT_EQ(exitByTool(), 0);
    for (const char* f : {"toolBar.Atb", "splitter.slf", "PlexoraSettings.xml"}) EXPECT_TRUE(written(f)) << f;

    // Without this the second run would find the window of the first one, and the checks below
    // would not prove that anything was read from the files.
    ShellForms::dropAll();
    ASSERT_EQ(box.start(), 0);
    EXPECT_EQ(main().left(), 300);
    EXPECT_EQ(main().top(), 200);
    EXPECT_EQ(main().width(), 13000);
    EXPECT_EQ(main().height(), 11000);
    // The recent list keeps only the names the File menu has a tool for.
    ASSERT_EQ(g_clsPlexora->colToolBarProjectList()->Count(), 1);
    EXPECT_EQ(g_clsPlexora->colToolBarProjectList()->Item(1).toString(), "ALPHA");
    auto& menu = main().toolBar.tools().item("ID_mnuFile").menu();
    ASSERT_EQ(menu.count(), 10);
    EXPECT_EQ(menu.at(8).id(), "separator");
    EXPECT_EQ(menu.at(9).id(), "ALPHA");
    EXPECT_EQ(menu.at(10).id(), "ID_Exit");
    // The stored pane height arrives with the first Resize.
    main().user().resized(14000, 11000);
    EXPECT_EQ(main().splitter.pane(1).height(), 6000);
}

// Three runs on one settings folder. The first stores a normal placement, and the later two close
// in another window state and must not overwrite it.
TEST_F(MainWindow, MaximisedAndMinimisedClosesKeepTheNormalPlacement) {
    ASSERT_EQ(box.start(), 0);
    main().move(100, 100, 13000, 11000);
    main().splitter.pane(1).setHeight(5000);
    EXPECT_EQ(exitByTool(), 0);

    ShellForms::dropAll();
    ASSERT_EQ(box.start(), 0);
    main().setWindowState(ui::WindowState::Maximised);
    main().splitter.pane(1).setHeight(5500);
    EXPECT_EQ(exitByTool(), 0);
    clsPlexora s = stored();
    EXPECT_EQ(s.intWindowState, 2);
    EXPECT_EQ(s.intLeft, 100);
    EXPECT_EQ(s.intWidth, 13000);
    // The pane height is taken over from a maximised window, unlike the position and the size.
    EXPECT_EQ(s.dblSplitterPane1Height, 5500);

    ShellForms::dropAll();
    ASSERT_EQ(box.start(), 0);
    main().setWindowState(ui::WindowState::Minimised);
    // A height that must not be stored: after a minimised close the file still holds the 5500 of
    // the run before.
    main().splitter.pane(1).setHeight(7000);
    EXPECT_EQ(exitByTool(), 0);
    s = stored();
    EXPECT_EQ(s.intWindowState, 1);
    EXPECT_EQ(s.intWidth, 13000);
    EXPECT_EQ(s.dblSplitterPane1Height, 5500);
}

TEST_F(MainWindow, ResizeKeepsTheMinimumSize) {
    ASSERT_EQ(box.start(), 0);
    // Both sides are too small, so one call checks both limits: 11000 becomes 12000 and 9000
    // becomes 10500.
    main().user().resized(11000, 9000);
    EXPECT_EQ(main().width(), 12000);
    EXPECT_EQ(main().height(), 10500);
}

TEST_F(MainWindow, AScreenThatShrinksIsReportedOnceAndTheWindowMinimised) {
    ASSERT_EQ(box.start(), 0);
    // Changed after the start, so that it is the Resize handler that meets the small screen. The
    // window size sent below is above the minimum, which leaves the screen as the sole reason to
    // act.
    box.ui().setScreenPixels(800, 600);
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "The minimum screen resolution requirement for K7R Tracewise is 1024 X 768.\r\nYour screen "
                           "resolution is set to 800 X 600.\r\n\r\nK7R Tracewise cannot run until the resolution is "
                           "brought up to the minimum.",
                           "Minimum Screen Resolution Requirement");
    main().user().resized(13000, 11000);
    EXPECT_EQ(main().windowState(), ui::WindowState::Minimised);
}

TEST_F(MainWindow, ExitIsRefusedWhileAStepIsActive) {
    ASSERT_EQ(box.start(), 0);
    // A form name here is what makes the program count as being inside a step.
    g_clsPlexora->strActiveForm = "frmStepAssignPackages";
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "You must be in the Tracewise main screen to exit K7R Tracewise. Exiting any other way may "
                           "result in loss of data.");
    EXPECT_EQ(exitByTool(), -1);
    EXPECT_TRUE(main().isLoaded());
    // The refusal has to come before anything is stored, so no settings file may appear.
    EXPECT_FALSE(written("PlexoraSettings.xml"));
}

TEST_F(MainWindow, TheSaveQuestionOnExit) {
    struct Case {
        const char* what;
        ui::MsgResult answer;
        bool saveSucceeds;
        int saves;
        // Whether the program ends. The same flag decides whether the layout and settings files
        // must exist, since a cancelled exit or a failed save may write neither.
        bool ends;
    } cases[] = {
        {"No: layouts and settings only", ui::MsgResult::No, true, 0, true},
        {"Cancel keeps everything", ui::MsgResult::Cancel, true, 0, false},
        {"Yes with a failed save keeps the window", ui::MsgResult::Yes, false, 1, false},
        {"Yes with a save", ui::MsgResult::Yes, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings folder outlives a case. The first case writes these files, and without the
        // removal the "Cancel" case would find them and fail.
        for (const char* f : {"toolBar.Atb", "splitter.slf", "PlexoraSettings.xml"})
            fs::remove(box.settingsDir() / f);
        ShellForms::dropAll();
        SaveDouble commands;
        commands.result = c.saveSucceeds;
        // The double is in place before the program starts, and it is new for each case, so its
        // count begins at 0.
        ProjectCommands::install(&commands);
        ASSERT_EQ(box.start(), 0);
        box.openProject();
        // Marks the open project as changed, which brings up the save question on exit.
        g_clsPlexora->blnSave = true;
        box.ui().answerMessage(c.answer, "Would you like to save changes to project: DEMO?");
        EXPECT_EQ(exitByTool(), c.ends ? 0 : -1);
        EXPECT_EQ(commands.saves, c.saves);
        EXPECT_EQ(written("PlexoraSettings.xml"), c.ends);
        EXPECT_EQ(written("toolBar.Atb"), c.ends);
        if (!c.ends) { EXPECT_TRUE(main().isLoaded()); }
        // The double is local to this round; the pointer to it must be taken back before it goes
        // out of scope.
        ProjectCommands::install(nullptr);
    }
}

TEST_F(MainWindow, UnusableLayoutFilesGiveTheDesignedLayoutAndOneLogEntry) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
    } cases[] = {
        {"a damaged bar line", "toolBar.Atb", "version 1\nbar Main visible 7 position top order 0\nrecent GHOST\n"},
        {"another version", "toolBar.Atb", "version 9\nbar Main visible 0 position left order 3\n"},
        {"a truncated pane line", "splitter.slf", "version 1\npane 1 height\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellForms::dropAll();
        // The log is removed before each start, so that the file name found below comes from this
        // case and not from an earlier one.
        fs::remove(box.root() / "Rxx/log/tracewise.log");
        // Both layout files go, then the case's own is written, so one bad file is tested at a
        // time while the other is absent.
        for (const char* f : {"toolBar.Atb", "splitter.slf"}) fs::remove(box.settingsDir() / f);
        twtest::writeFileBytes(box.settingsDir() / c.file, c.text);
        ASSERT_EQ(box.start(), 0);
        // The "another version" file asks for a hidden bar; a visible one shows that its content
        // was not applied.
        EXPECT_TRUE(main().toolBar.bar("Main").visible);
        EXPECT_EQ(main().toolBar.tools().item("ID_mnuFile").menu().count(), 8);
        EXPECT_EQ(main().splitter.pane(1).height(), 8100);
        const std::string log = twtest::readFileBytes(box.root() / "Rxx/log/tracewise.log");
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
    }
}

}  // namespace
