// The tool dispatcher: what each identifier does with the control panel, the
// alignment step (both levels) and the test-status form active; the recent
// projects of the File menu; the default path of pop-up entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestForms.h"
#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Tool.h"

namespace fs = std::filesystem;

namespace {

// Clicks tools of the main window by identifier and checks what reaches the viewer, the active
// form, the project and the list of recent projects. The fixture starts the shell in a sandbox,
// installs a ProjectCommands that only notes the paths it is asked to open, and turns on the
// viewer's call log. The tests work through click(), which can return the viewer calls of that one
// click. Which form a step command goes to depends on strActiveForm, which activate() sets after
// loading the form.
class Opens : public ProjectCommands {
public:
    std::vector<std::string> opened;
    bool OpenTracewiseProject(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
};

class Dispatcher : public ::testing::Test {
protected:
    Dispatcher() {
        // The test forms are registered before the shell starts. The recording commands are
        // installed after it, followed by the viewer's log, so the log holds nothing of the start.
        registerTestForms();
        EXPECT_EQ(box.start(), 0);
        ProjectCommands::install(&commands);
        box.viewer().setLogging(true);
    }
    // install() was given the address of a member, so it is taken back here, before the members
    // are destroyed.
    ~Dispatcher() override { ProjectCommands::install(nullptr); }

    mdiPlexora& main() { return mdiPlexora::instance(); }
    void activate(const char* form) {
        ShellForms::get(form).load();
        g_clsPlexora->strActiveForm = form;
    }
    // The viewer members called while clicking the tool, "number(arguments)".
    std::vector<std::string> click(const std::string& id, const std::string& menu = {}) {
        // Clearing the log first limits the result to this click, even when a test clicks several
        // tools in a row.
        box.viewer().clearCallLog();
        main().toolBar.user().click(id, menu);
        std::vector<std::string> v;
        // A call is written as the number of its viewer member with the arguments as logged, for
        // example "18(True, False)"; a call without arguments ends in "()".
        for (const auto& c : box.viewer().callLog())
            v.push_back(std::to_string(static_cast<int>(c.member)) + "(" + c.arguments + ")");
        return v;
    }
    // Looks the form up without creating it, so activate() has to come first. A form that is
    // missing or not a TestStepForm gives null.
    TestStepForm* form(const char* name) { return dynamic_cast<TestStepForm*>(ShellForms::find(name)); }

    ShellSandbox box;
    Opens commands;
};

using Calls = std::vector<std::string>;

// An empty list means that the click makes no viewer call while the control panel is active and no
// project is open.
TEST_F(Dispatcher, ViewerToolsWithTheControlPanelActive) {
    const std::pair<const char*, Calls> rows[] = {
        {"ID_ZoomIn", {"12()"}},        {"ID_ZoomOut", {"4()"}},         {"ID_ZoomWindow", {"5()"}},
        {"ID_ZoomExtent", {"15()"}},    {"ID_Zoom1:1", {"8()"}},         {"ID_PantoCenter", {"9()"}},
        {"ID_Redraw", {"6()"}},         {"ID_ViewPanel", {"45()"}},      {"ID_PanComponent", {}},
        {"ID_Origin", {}},              {"ID_Sampling", {}},             {"ID_Delete", {}},
        {"ID_Zoom", {}},                {"ID_Move", {}},                 {"ID_PanToComponent", {}},
        {"ID_ZoomToComponent", {}},     {"ID_MarkItem", {}},             {"ID_mnuFile", {}},
    };
    // A marker value: none of these tools may write the last tool id, not even those that do
    // nothing in the viewer.
    g_strLastToolId = "before";
    for (const auto& [id, calls] : rows) {
        // Enabled first, so that an empty list cannot be put down to a disabled tool.
        main().toolBar.tools().item(id).setEnabled(true);
        EXPECT_EQ(click(id), calls) << id;
        EXPECT_EQ(g_strLastToolId, "before") << id;
    }
}

TEST_F(Dispatcher, PinNumbersAndWorldView) {
    for (const char* id : {"ID_TopPinNumbers", "ID_BottomPinNumbers", "ID_WorldView"})
        main().toolBar.tools().item(id).setEnabled(true);
    // In call 18 the first argument turns the numbers on or off and the second names the bottom
    // side. Each side keeps its own state: the bottom click still gives True after the top one,
    // and both are turned off by their second click.
    EXPECT_EQ(click("ID_TopPinNumbers"), (Calls{"18(True, False)", "6()"}));
    EXPECT_EQ(click("ID_BottomPinNumbers"), (Calls{"18(True, True)", "6()"}));
    click("ID_TopPinNumbers");
    EXPECT_EQ(click("ID_BottomPinNumbers"), (Calls{"18(False, False)", "6()"}));

    clsPlexora& s = *g_clsPlexora;
    EXPECT_EQ(click("ID_WorldView"), (Calls{"101(True)", "131(350, 520, 87, 287)"}));
    EXPECT_TRUE(s.blnWorldViewOn);
    // Moves the world view between the two clicks. The second click turns it off and saves the
    // place it then has, so left becomes 10 and bottom 40.
    box.viewer().setWorldViewPlacement(10, 20, 30, 40);
    click("ID_WorldView");
    EXPECT_FALSE(s.blnWorldViewOn);
    EXPECT_EQ(s.lngWorldViewLeft, 10);
    EXPECT_EQ(s.lngWorldViewBottom, 40);
}

TEST_F(Dispatcher, SelectionByWindowAndOriginWithAProject) {
    box.openProject();
    for (const char* id : {"ID_SelByWin", "ID_Origin", "ID_Sampling"}) main().toolBar.tools().item(id).setEnabled(true);
    EXPECT_EQ(click("ID_SelByWin"), Calls{"94(True)"});
    // Without a project the same tool makes no viewer call; with one it also sets the project's
    // flag.
    EXPECT_EQ(click("ID_Origin"), Calls{"107(True)"});
    EXPECT_TRUE(gProject->blnOriginOn);
    click("ID_Sampling");
    EXPECT_TRUE(gProject->blnSampling);
}

TEST_F(Dispatcher, StepCommandsGoToTheActiveForm) {
    box.openProject();
    activate("frmStepSelectAlignmentPoints");
    auto* alignment = static_cast<AlignmentTestForm*>(form("frmStepSelectAlignmentPoints"));
    for (const char* id : {"ID_Delete", "ID_Zoom", "ID_Move", "ID_ViewSurfaceTop", "ID_ViewSurfaceBoth"})
        main().toolBar.tools().item(id).setEnabled(true);
    click("ID_Delete");
    click("ID_Zoom");
    click("ID_Move");
    EXPECT_EQ(alignment->calls, (std::vector<std::string>{"toolBarDelete()", "zoomScreen()", "setMoveRectangleMode(T)"}));

    box.viewStateCalls.clear();
    click("ID_ViewSurfaceTop");
    // The form's level picks BR for the board and PN otherwise, while the tool picks the surfaces,
    // T or TB.
    alignment->boardLevel = false;
    click("ID_ViewSurfaceBoth");
    EXPECT_EQ(box.viewStateCalls, (std::vector<std::string>{"frmStepSelectAlignmentPoints BR T",
                                                              "frmStepSelectAlignmentPoints PN TB"}));
}

TEST_F(Dispatcher, ComponentToolsReadTheTestStatusGrid) {
    box.openProject();
    activate("frmBoardOptComponentTestStatus");
    auto* status = static_cast<TestStatusTestForm*>(form("frmBoardOptComponentTestStatus"));
    // The grid gets its size before its text, so that cell (2, 1) exists. The tools take the
    // component's name from column 1 of the current row, which makes row 2 decide that "U7" is
    // passed on.
    status->grid.setCols(2);
    status->grid.setRows(3);
    status->grid.setText(2, 1, "U7");
    status->grid.setRow(2);
    for (const char* id : {"ID_PanToComponent", "ID_ZoomToComponent"}) main().toolBar.tools().item(id).setEnabled(true);
    EXPECT_EQ(click("ID_PanToComponent"), Calls{"14(\"U7\")"});
    EXPECT_EQ(click("ID_ZoomToComponent"), Calls{"112(\"U7\")"});
}

TEST_F(Dispatcher, PopupEntriesEndInTheLastToolId) {
    // The dispatcher has no action for this identifier, so the click makes no viewer call and just
    // leaves the identifier in g_strLastToolId.
    main().toolBar.tools().add("Delete Rows", ui::ToolType::Button, "Delete Rows");
    EXPECT_EQ(click("Delete Rows", "ID_frmAlignmentPoints"), Calls{});
    EXPECT_EQ(g_strLastToolId, "Delete Rows");
}

TEST_F(Dispatcher, RecentProjectsOfTheFileMenu) {
    // Only KEPT gets a folder; GONE is listed without one.
    fs::create_directories(box.root() / "PANELS/KEPT");
    auto list = g_clsPlexora->colToolBarProjectList();
    auto& file = main().toolBar.tools().item("ID_mnuFile").menu();
    // A recent project has to be in three places: the shell's list, the tool collection and the
    // File menu.
    for (const char* name : {"KEPT", "GONE"}) {
        list->Add(compat::Variant(name), name);
        main().toolBar.tools().add(name, ui::ToolType::Button, name);
        file.add(name, ui::ToolType::Button, 8);
    }
    // A pop-up entry that bears a recent project's name opens nothing.
    click("KEPT", "ID_Edit");
    EXPECT_TRUE(commands.opened.empty());
    EXPECT_EQ(g_strLastToolId, "KEPT");

    // The same identifier opens the project when it comes from the File menu; the path is the
    // PANELS folder plus the tool's name.
    click("KEPT", "ID_mnuFile");
    EXPECT_EQ(commands.opened, std::vector<std::string>{(box.root() / "PANELS/KEPT").string()});

    box.ui().answerMessage(ui::MsgResult::Ok, "The project GONE could not be found.");
    // A project whose folder is missing is reported, then taken out of both the menu and the list.
    // The count of 1 below is still KEPT's opening.
    click("GONE", "ID_mnuFile");
    EXPECT_FALSE(file.exists("GONE"));
    EXPECT_FALSE(list->Exists("GONE"));
    EXPECT_EQ(commands.opened.size(), 1u);

    // A File-menu tool no longer listed is taken out when clicked.
    list->Remove("KEPT");
    click("KEPT", "ID_mnuFile");
    EXPECT_FALSE(file.exists("KEPT"));
}

TEST_F(Dispatcher, OpenAndSaveAsAreRefusedOutsideTheControlPanel) {
    // Only the name is set and no step form is loaded, as the refusal goes by strActiveForm. Each
    // answer is prepared before the click that raises its box.
    g_clsPlexora->strActiveForm = "frmStepAssignPackages";
    box.ui().answerMessage(ui::MsgResult::Ok, "You must be in the Tracewise main screen to open a project.");
    click("ID_OpenProject");
    main().toolBar.tools().item("ID_SaveProjectAs").setEnabled(true);
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "You must be in the Tracewise main screen to save a project. Please Finish, Close, or "
                           "Cancel the current process.",
                           "K7R Tracewise");
    click("ID_SaveProjectAs");
}

}  // namespace
