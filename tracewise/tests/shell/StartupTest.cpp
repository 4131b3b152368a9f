// Start-up and its refusals, headless: the environment, the screen, the viewer
// version, the debug caption, and the state without a project.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "app/mdlMainViewerConstants.h"
#include "app/ShellForms.h"
#include "db/Connection.h"
#include "library/mdlPackageLibraryWrite.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Grid.h"
#include "ui/Tool.h"
#include "vxeditor/VxMember.h"

namespace fs = std::filesystem;

namespace {

// Joins the first three columns of each row with "|", so that a whole grid can be compared with
// one list of strings. The loop starts at row 1 and leaves row 0 out; a grid with no row beyond it
// gives an empty list.
std::vector<std::string> gridRows(ui::Grid& g) {
    std::vector<std::string> rows;
    for (int r = 1; r < g.rows(); ++r) rows.push_back(g.text(r, 0) + "|" + g.text(r, 1) + "|" + g.text(r, 2));
    return rows;
}

TEST(Startup, CompleteEnvironmentGivesTheFourPanesWithoutAProject) {
    ShellSandbox box;
    // The picture and the viewer's logging are both set up before start(), because the last check
    // looks in the call log for a ShowPicture call that names this file.
    ShellSandbox::makeFile(box.root() / "Rxx/config/Images/Splash_k7r.jpg");
    box.viewer().setLogging(true);
    ASSERT_EQ(box.start(), 0);
    mdiPlexora& main = mdiPlexora::instance();
    EXPECT_EQ(main.splitter.pane(0).form(), &frmPlexoraControlPanel::instance());
    EXPECT_EQ(main.splitter.pane(1).form(), &frmPlexoraGraphicPanel::instance());
    EXPECT_EQ(main.splitter.pane(2).form(), &frmProjSummaryPlexoraControlPanel::instance());
    EXPECT_EQ(main.splitter.pane(3).form(), &frmPlexoraInstantHelp::instance());
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(main.caption(), "K7R Tracewise");
    EXPECT_FALSE(main.toolBar.tools().item("ID_SaveProject").enabled());
    EXPECT_FALSE(main.toolBar.tools().item("ID_SaveProjectAs").enabled());
    EXPECT_TRUE(main.toolBar.tools().item("ID_Import").enabled());
    EXPECT_TRUE(main.toolBar.enabled());
    // rfind with a start position of 0 can match nowhere but at the beginning, so a result of 0
    // means that the look starts with this text. The entries that follow Picker are left out of
    // the comparison.
    EXPECT_EQ(ShellSandbox::look().rfind("Start:EN_ Options:d._ Panel:d._ Assign:d._ Subtype:d._ Align:d._ Surface:d._ "
                                         "BoardOpt:d. PanelOpt:d. Export:d._ Update:d Frame:d Picker:d",
                                         0),
              0u);
    EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
    EXPECT_TRUE(frmPlexoraGraphicPanel::instance().VXEditor.visible());
    EXPECT_EQ(frmPlexoraGraphicPanel::instance().StatusBar.panelText(2), "Display Units: Mils");
    // The code lists, and the splash picture through 209.
    EXPECT_EQ(mdlMain::g_dictReturnCodes.Item("-8"), "No such item");
    EXPECT_EQ(mdlMain::g_dictInsertTypes.Item("7"), "Fiducial");
    bool splash = false;
    for (const auto& c : box.viewer().callLog())
        if (c.member == vxeditor::VxMember::ShowPicture)
            splash = splash || c.arguments.find("Splash_k7r.jpg") != std::string::npos;
    EXPECT_TRUE(splash);
}

// What Create New Library runs that were stopped left beside the libraries (a
// library being built, a database with its mark, and its rollback journal)
// goes at the start, in the package library folder and in the folder of the
// last library used; other files of such a name stay, a user's library too.
TEST(Startup, WhatStoppedCreateNewLibraryRunsLeftGoes) {
    ShellSandbox box;
    const fs::path last = box.root() / "libraries";
    fs::create_directories(last);
    box.env().set("HOME", last.string());  // the last library folder until the user picks one
    const fs::path libraryFolder = box.root() / "PackageLibrary";
    for (const fs::path& folder : {libraryFolder, last}) {
        // The two databases have the same suffix and the same table; the application_id written
        // into mine.mdb.new is what sets it apart from the user's library.
        for (const char* name : {"mine.mdb.new", "user.mdb.new"}) {
            db::Connection c;
            c.create((folder / name).string());
            c.execute("CREATE TABLE Package (PackageName TEXT);");
            // name is a const char*, so it is compared through a std::string; == between two
            // character pointers would compare addresses and not text.
            if (name == std::string("mine.mdb.new"))
                c.execute("PRAGMA application_id = " + std::to_string(mdlPackageLibraryWrite::kUnfinishedLibraryId) +
                          ";");
        }
        // The name is that of the marked database with -journal added, as SQLite names a rollback
        // journal; it has to go together with its database.
        twtest::writeFileBytes(folder / "mine.mdb.new-journal", "journal");
        twtest::writeFileBytes(folder / "notes.new", "not a library");
    }
    ASSERT_EQ(box.start(), 0);
    // directory_iterator gives the entries in no fixed order, so the names are sorted before they
    // are compared with a fixed list.
    const auto names = [](const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Whole listings are compared, so a file too many fails the test just as a file too few does.
    // PackageLibrary.mdb is not written by this test and is expected in the library folder alone.
    EXPECT_EQ(names(libraryFolder), (std::vector<std::string>{"PackageLibrary.mdb", "notes.new", "user.mdb.new"}));
    EXPECT_EQ(names(last), (std::vector<std::string>{"notes.new", "user.mdb.new"}));
}

TEST(Startup, MissingEnvironmentShowsTheReportAndEndsWithoutAWindow) {
    ShellSandbox box;
    box.env().set("RELROOT", std::nullopt);
    fs::remove_all(box.root() / "NDF");
    std::vector<std::string> rows;
    std::string button;
    // The handler is registered before start(), since the dialog comes up while start() is
    // running. It copies the rows and the caption into variables of the test and then clicks
    // cmdExit, so the checks afterwards need no form.
    box.ui().onModal("frmDialogEnvironDetails", [&](ui::Form& f) {
        auto& d = static_cast<frmDialogEnvironDetails&>(f);
        rows = gridRows(d.fgEnvirons);
        button = d.cmdExit.caption();
        d.cmdExit.user().click();
    });
    EXPECT_EQ(box.start(), 1000);
    const std::string ndf = (box.root() / "NDF").string();
    // RELROOT being unset, the three file paths begin at /config with no root folder before them;
    // NDFROOT is set, so its row gives the full path of the removed folder.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "RELROOT|n/a|Variable not set",
                        "NDFROOT|" + ndf + "|Directory not found",
                        "n/a (Font Settings)|/config/tracewise/default.fnt|File not found",
                        "n/a (Layer Type Settings)|/config/tracewise/DEFAULT.LT|File not found",
                        "n/a (Graphical View Settings)|/config/tracewise/default.set|File not found",
                    }));
    EXPECT_EQ(button, "Exit K7R Tracewise");
    EXPECT_EQ(ShellForms::loaded(mdiPlexora::kName), nullptr);
}

// One pixel short in either direction is refused, while exactly 1024 x 768 starts: the limit
// itself is allowed.
TEST(Startup, ScreenSmallerThan1024By768IsRefused) {
    struct Case {
        int w, h;
        bool refused;
    } cases[] = {{1023, 768, true}, {1024, 767, true}, {1024, 768, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ShellSandbox box;
        box.ui().setScreenPixels(c.w, c.h);
        // An answer is prepared just for the refused sizes. The expected text repeats the size, so
        // 1023 x 768 has to give "set to 1023 X 768", and start() then returns 1.
        if (c.refused)
            box.ui().answerMessage(ui::MsgResult::Ok,
                                   "The minimum screen resolution requirement for K7R Tracewise is 1024 X 768.\r\n"
                                   "Your screen resolution is set to " +
                                       std::to_string(c.w) + " X " + std::to_string(c.h) +
                                       ".\r\nK7R Tracewise cannot be run.",
                                   "Minimum Screen Resolution Requirement");
        EXPECT_EQ(box.start(), c.refused ? 1 : 0);
    }
}

// The pairs show that major and minor are weighed together: 0.99 is refused although 99 is above
// 24, and 2.0 starts although 0 is below 24.
TEST(Startup, ViewerOlderThan124IsRefused) {
    struct Case {
        int16_t major, minor;
        bool refused;
    } cases[] = {{1, 23, true}, {0, 99, true}, {1, 24, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        ShellSandbox box;
        box.viewer().setVersion(c.major, c.minor);
        if (c.refused)
            box.ui().answerMessage(ui::MsgResult::Ok,
                                   "The VXeditor.OCX component is below version 1.24\n\nTracewise cannot run until this "
                                   "problem is corrected.\n\nPlease contact Corvane Support to receive an update.",
                                   "K7R Tracewise");
        EXPECT_EQ(box.start(), c.refused ? 1 : 0);
    }
}

TEST(Startup, FullDebugMarksTheCaption) {
    ShellSandbox box;
    box.storeFullDebug();
    ASSERT_EQ(box.start(), 0);
    EXPECT_EQ(mdiPlexora::instance().caption(), "K7R Tracewise       (Full Debug)");
}

TEST(Startup, ExitEndsWithStatusZeroAndClosesTheWindowsInOrder) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    // The click is handed over as a lambda so that endStatusOf can run it and give back the status
    // with which the program ends.
    EXPECT_EQ(ShellSandbox::endStatusOf([] { mdiPlexora::instance().toolBar.user().click("ID_Exit", "ID_mnuFile"); }),
              0);
    for (const char* f : {"frmPlexoraControlPanel", "frmPlexoraGraphicPanel", "frmProjSummaryPlexoraControlPanel",
                          "frmPlexoraInstantHelp"})
        EXPECT_EQ(ShellForms::loaded(f), nullptr) << f;
    EXPECT_EQ(g_clsPlexora, nullptr);
}

}  // namespace
