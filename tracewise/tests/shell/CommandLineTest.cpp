// The panel named on the command line: found as a project folder, imported from
// the NDF root, or not found at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "shell/main/mdlMainNoProject.h"
#include "model/clsProject.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Tool.h"

namespace fs = std::filesystem;

namespace {

// The lifecycle and the NDF import, recorded; the import leaves the temporary CAD file.
class Commands : public ProjectCommands {
public:
    // Only a reference is kept, so the sandbox must outlive this object; the fixture declares box
    // before commands for that reason.
    explicit Commands(ShellSandbox& box) : box_(box) {}
    std::vector<std::string> calls;
    bool importOk = true, buildOk = true, readOk = true;

    bool OpenTracewiseProject(const std::string& path) override {
        calls.push_back("open " + path);
        return true;
    }
    bool ImportNDFThroughVIRDEX(const std::string& folder) override {
        calls.push_back("import " + folder);
        // The file is made even when importOk is false, so a failed conversion also leaves
        // something to clean up.
        ShellSandbox::makeFile(box_.settingsDir() / "TempNDF.VX");
        return importOk;
    }
    bool loadNewProject(const std::string& name, const std::string& format) override {
        calls.push_back("build " + name + " " + format);
        // A failed build returns before gProject is set, whereas a failed read comes after a
        // project already exists.
        if (!buildOk) return false;
        gProject = makeShellProject(2);
        g_clsPlexora->blnProjectOpen = true;
        return true;
    }
    bool readNdfDirectories(const std::string& name, const std::string&) override {
        calls.push_back("read " + name);
        return readOk;
    }

private:
    ShellSandbox& box_;
};

class CommandLine : public ::testing::Test {
protected:
    // The NDF folder has a name unlike its program: "ndfonly" stands only in DIR_ID.DAT, with
    // blanks and a line end around it, so a match proves that the file was read and trimmed. The
    // EMPTY folder adds a DIR_ID.DAT without any first line, which the search has to get past.
    CommandLine() : commands(box) {
        fs::create_directories(box.root() / "PANELS/demo");
        fs::create_directories(box.root() / "NDF/A1B2C3D4");
        twtest::writeFileBytes(box.root() / "NDF/A1B2C3D4/DIR_ID.DAT", "  ndfonly \r\n");
        fs::create_directories(box.root() / "NDF/EMPTY");
        twtest::writeFileBytes(box.root() / "NDF/EMPTY/DIR_ID.DAT", "");
        ProjectCommands::install(&commands);
    }
    // The destructor body runs before the members are destroyed, so the installed pointer is
    // withdrawn while commands still exists.
    ~CommandLine() override { ProjectCommands::install(nullptr); }

    // Scripts the answer to the first question. The name has to be given as the shell shows it, in
    // capitals and with its blanks.
    void confirm(const std::string& name, ui::MsgResult answer = ui::MsgResult::Yes) {
        box.ui().answerMessage(answer,
                               "The panel " + name + " is currently loaded by the K7R System Software.\r\n\r\n"
                               "Would you like Tracewise to load this panel?",
                               "Confirm existing panel load");
    }
    // Scripts the second question, which follows a Yes when neither root holds the panel.
    void notLocated(ui::MsgResult answer) {
        box.ui().answerMessage(answer,
                               "The panel program specified could not be located. Press OK to launch Tracewise "
                               "without a program loaded, or Cancel to return to the K7R Menu.",
                               "K7R Tracewise");
    }

    ShellSandbox box;
    Commands commands;
};

// The name is the text between the quotes, in capitals and untrimmed. Only the first slash counts:
// "/X /P\"DEMO\"" gives nothing because that slash starts another switch, while "-x" has no slash
// and does no harm. Text between /P and the quote is skipped, but without quotes there is no name.
TEST_F(CommandLine, TheNameIsReadFromTheFirstSlashP) {
    const std::pair<const char*, const char*> cases[] = {
        {"/P\"DEMO\"", "DEMO"},     {"/p\"demo\"", "DEMO"},       {"-x /P\"A\" /Q", "A"},
        {"", ""},                   {"DEMO", ""},                 {"/X /P\"DEMO\"", ""},
        {"/P\"\"", ""},             {"/P DEMO", ""},              {"/P\" demo \"", " DEMO "},
        {"/Pname\"B\"rest", "B"},
    };
    for (auto [line, name] : cases) EXPECT_EQ(mdlMain::panelNameOfCommandLine(line), name) << line;
}

TEST_F(CommandLine, AProjectFolderIsOpenedByItsFullPath) {
    confirm("DEMO");
    ASSERT_EQ(box.start("/P\"DEMO\""), 0);
    // The path carries the folder's own spelling, "demo", although the name was turned into
    // "DEMO".
    EXPECT_EQ(commands.calls, std::vector<std::string>{"open " + (box.root() / "PANELS/demo").string()});
}

TEST_F(CommandLine, BlanksAroundTheNameFindTheProjectButNotTheNdfFolder) {
    confirm(" DEMO ");
    ASSERT_EQ(box.start("/P\" demo \""), 0);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"open " + (box.root() / "PANELS/demo").string()});

    // The NDF root compares the untrimmed name with the trimmed first line.
    commands.calls.clear();
    // With the project folder gone the search moves on to the NDF root, where " NDFONLY " differs
    // from "NDFONLY".
    fs::remove_all(box.root() / "PANELS/demo");
    confirm(" NDFONLY ");
    notLocated(ui::MsgResult::Ok);
    // The shell is already started, so the lookup is called directly instead of through a second
    // start.
    mdlMain::openPanelFromCommandLine("/P\" ndfonly \"");
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(CommandLine, NoMeansNoProject) {
    confirm("DEMO", ui::MsgResult::No);
    ASSERT_EQ(box.start("/P\"DEMO\""), 0);
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_EQ(gProject, nullptr);
}

TEST_F(CommandLine, AnNdfProgramIsImportedThroughAllItsSteps) {
    confirm("NDFONLY");
    ASSERT_EQ(box.start("/P\"NDFONLY\""), 0);
    // The order matters: the conversion gets the folder with a trailing slash, then the project is
    // built under the program's name, and the directories are read last. The whole list is
    // compared, so an extra or repeated call fails as well.
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"import " + (box.root() / "NDF/A1B2C3D4").string() + "/",
                                                        "build NDFONLY K7R Panel Program (NDFs)", "read NDFONLY"}));
    EXPECT_FALSE(fs::exists(box.settingsDir() / "TempNDF.VX"));
    ASSERT_NE(gProject, nullptr);
    EXPECT_EQ(gProject->intStateStartNewProject, 3);
    EXPECT_EQ(gProject->intStateSetProjectOptions, 1);
    EXPECT_EQ(gProject->strCurrentState, "frmPlexoraControlPanel_BR_TB");
    ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
    EXPECT_TRUE(toolBar.tools().item("ID_SaveProject").enabled());
    EXPECT_TRUE(toolBar.tools().item("ID_SaveProjectAs").enabled());
    EXPECT_EQ(toolBar.tools().item("ID_Origin").state(), 1);
    // The imported project counts as unsaved, in line with the save tools enabled above.
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(ShellForms::loaded(frmPlexoraProgressBar::kName), nullptr);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
}

TEST_F(CommandLine, AFailedImportStepRemovesOnlyTheTemporaryFile) {
    // A second .VX file in the same folder shows that the cleanup goes by the file's name and not
    // by its extension.
    const std::string other = (box.settingsDir() / "chosen.VX").string();
    ShellSandbox::makeFile(other);
    struct Case {
        const char* what;
        bool import, build, read;
    } cases[] = {{"conversion", false, true, true}, {"build", true, false, true}, {"reading", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts the shell again, so the forms of the round before must go first.
        ShellForms::dropAll();
        commands.calls.clear();
        commands.importOk = c.import;
        commands.buildOk = c.build;
        commands.readOk = c.read;
        confirm("NDFONLY");
        ASSERT_EQ(box.start("/P\"NDFONLY\""), 0);
        EXPECT_FALSE(fs::exists(box.settingsDir() / "TempNDF.VX"));
        EXPECT_TRUE(fs::exists(other));
        // This tells most in the "reading" case: the build has already set gProject by then, so
        // the failure path itself must drop it.
        EXPECT_EQ(gProject, nullptr);
        // The loading picture is gone and the viewer back.
        EXPECT_FALSE(frmPlexoraGraphicPanel::instance().imgLoading.visible());
        EXPECT_TRUE(frmPlexoraGraphicPanel::instance().VXEditor.visible());
    }
}

// OK and Cancel both end with exit code 0. They differ in what is left: after OK the main window
// is shown without a project, after Cancel the main form is unloaded and g_clsPlexora is null.
TEST_F(CommandLine, ANameInNeitherRoot) {
    confirm("NOWHERE");
    notLocated(ui::MsgResult::Ok);
    ASSERT_EQ(box.start("/P\"NOWHERE\""), 0);
    EXPECT_TRUE(mdiPlexora::instance().visible());

    ShellForms::dropAll();
    confirm("NOWHERE");
    notLocated(ui::MsgResult::Cancel);
    EXPECT_EQ(box.start("/P\"NOWHERE\""), 0);
    EXPECT_EQ(ShellForms::loaded(mdiPlexora::kName), nullptr);
    EXPECT_EQ(g_clsPlexora, nullptr);
}

TEST_F(CommandLine, VanishedRootsGiveTheNotLocatedQuestion) {
    // The start runs while both roots still exist. They are removed afterwards, so the lookup
    // meets missing folders and must treat them as a name not found, not as an error.
    ASSERT_EQ(box.start(), 0);
    fs::remove_all(box.root() / "PANELS");
    fs::remove_all(box.root() / "NDF");
    confirm("DEMO");
    notLocated(ui::MsgResult::Ok);
    mdlMain::openPanelFromCommandLine("/P\"DEMO\"");
    EXPECT_TRUE(commands.calls.empty());
}

}  // namespace
