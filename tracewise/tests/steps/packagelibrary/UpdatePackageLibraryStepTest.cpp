/*
 * Exercises the Update Package Library step from the user's side: rows are picked in the package
 * or threshold grid, file choices and box answers are queued, and a button is pressed. Results are
 * then read back from the library files with SQL, from the last library folder kept in
 * g_clsPlexora, and from the messages shown. File choices and answers are used in the order they
 * were queued, so the order of the queueing lines is the expected order of the dialogs. Create New
 * Library builds from a template in mdlMain::g_strPackageLibraryDir, so tests that use it set that
 * folder up before pressing the button. The failure tests compare whole files and count folder
 * entries to show that the old library survives and no half-made one is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PackageLibraryBuilder.h"
#include "PackageLibraryWorld.h"
#include "StepsFixture.h"
#include "app/frmPlexoraProgressBar.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/WorkHold.h"
#include "db/Connection.h"
#include "library/mdlPackageLibraryWrite.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "ui/ScriptedUi.h"

namespace fs = std::filesystem;
using steps_test::PackageLibraryWorld;
using S = frmStepUpdatePackageLibrary;
namespace W = mdlPackageLibraryWrite;

namespace {

// Reads a column from top to bottom without the heading in row 0, so a comparison checks the order
// of the rows as well as their texts.
std::vector<std::string> column(const ui::Grid& g, int c) {
    std::vector<std::string> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.text(r, c));
    return out;
}

// The value comes back as text, so counts are compared with "1" and a real number with "321.0".
std::string scalar(const std::string& library, const std::string& sql) {
    return PackageLibraryBuilder::scalar(library, sql);
}

// Writes a package library without packages under the template's name. The folder must be the one
// in g_strPackageLibraryDir when Create New Library runs, which is why callers assign that
// variable in the same expression.
void makeTemplate(const std::string& folder) {
    fs::create_directories(folder);
    PackageLibraryBuilder((fs::path(folder) / "packagelibrary.MDB").string()).done();
}

// Follows one opening from load to exit: what the grids list, how the selection switches the
// buttons, the tooltips, the log, and what the main window gets back when the step closes.
TEST(UpdatePackageLibraryStep, OpensWithTheUsedPackagesAndEnablesItsButtonsBySelection) {
    PackageLibraryWorld w;
    S& s = w.openStep();
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &s);
    // Selecting items in the viewer is off while the step is open; the check after Exit expects it
    // on again.
    EXPECT_FALSE(w.box.viewer().document().display.itemSelection);
    EXPECT_EQ(column(s.fgPackages, 1), (std::vector<std::string>{"SO8", "CHIP", "PINLESS"}));
    EXPECT_EQ(column(s.fgPackages, 0), (std::vector<std::string>{"Modified", "No Changes", "New Package"}));
    EXPECT_EQ(s.fgPackages.text(0, 2), "Source Library");
    EXPECT_TRUE(s.fgThresholds.colHidden(0));
    EXPECT_TRUE(s.fgThresholds.colHidden(3));
    // Nothing is selected when the step opens, so all four buttons start out disabled.
    for (ui::Button* b : {&s.cmdCreateNewLibrary, &s.cmdUpdateExistingLibrary, &s.cmdUpdateSourceLibraries,
                          &s.cmdUpdateLibraryThresholds})
        EXPECT_FALSE(b->enabled()) << b->name();

    // The source-library scan covers every row, selected or not.
    ASSERT_TRUE(s.fgPackages.user().click(2, 1));
    EXPECT_TRUE(s.cmdCreateNewLibrary.enabled());
    EXPECT_TRUE(s.cmdUpdateExistingLibrary.enabled());
    // The selected row is CHIP, which has no changes; the button is enabled all the same, with SO8
    // "Modified" in row 1.
    EXPECT_TRUE(s.cmdUpdateSourceLibraries.enabled());
    EXPECT_FALSE(s.cmdUpdateLibraryThresholds.enabled());
    ASSERT_TRUE(s.fgPackages.user().click(3, 1, 2));  // Ctrl adds a row
    EXPECT_EQ(s.fgPackages.selectedRows(), (std::vector<int>{2, 3}));
    // Ctrl on a row already selected takes it out again. After rows 2 and 3 are both out the count
    // is 0, and the buttons go back to disabled.
    ASSERT_TRUE(s.fgPackages.user().click(2, 1, 2));
    ASSERT_TRUE(s.fgPackages.user().click(3, 1, 2));
    EXPECT_EQ(s.fgPackages.selectedCount(), 0);
    EXPECT_FALSE(s.cmdCreateNewLibrary.enabled());

    // The tooltip gives the source library's full path, and only over column 2 of a package row:
    // another column or the heading row clears it.
    s.fgPackages.user().move(1, 2);
    EXPECT_EQ(s.fgPackages.toolTipText(), w.lib("L1.mdb"));
    s.fgPackages.user().move(1, 1);
    EXPECT_EQ(s.fgPackages.toolTipText(), "");
    s.fgPackages.user().move(0, 2);
    EXPECT_EQ(s.fgPackages.toolTipText(), "");

    // The size is checked before the entries are indexed, and exactly two lines also shows that
    // loading logged nothing in between.
    const auto log = steps_test::StepsWorld::logTexts(S::kLogName);
    ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "Start Package Library Form Load");
    EXPECT_EQ(log[1], "End Package Library Form Load");

    // Exit unloads the form, so s must not be used from here on; the pane goes back to the control
    // panel.
    s.cmdExit.user().click();
    EXPECT_EQ(PackageLibraryWorld::loadedStep(), nullptr);
    EXPECT_TRUE(w.box.viewer().document().display.itemSelection);
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &frmPlexoraControlPanel::instance());

    // A second opening lists afresh.
    w.project().colPackages()->Item("CHIP")->strStatus = "Modified";
    S& again = w.openStep();
    EXPECT_EQ(again.fgPackages.text(2, 0), "Modified");
}

// The passes work on the same L1 and build on each other: it holds one package after the first
// two, SO8 and CHIP after the third, and CHIP2 as well after the last.
TEST(UpdatePackageLibraryStep, UpdateExistingLibraryThroughTheDialogs) {
    PackageLibraryWorld w;
    const std::string l1 = w.makeL1();
    S& s = w.openStep();
    ASSERT_TRUE(s.fgPackages.user().click(1, 1));
    ASSERT_TRUE(s.fgPackages.user().click(2, 1, 2));
    // The reserved name in any case brings the dialog back; Cancel writes nothing.
    w.chooseFile(w.lib("sub/PACKAGELIBRARY.mdb"));
    w.ui().answerMessage(ui::MsgResult::Ok, std::string("The specified library can not be updated because it is a "
                                                        "system file.\r\n\r\nPlease select a different package library."));
    w.chooseFile("");
    s.cmdUpdateExistingLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_TRUE(s.enabled());

    // Read-only: No leaves it so.
    fs::permissions(l1, fs::perms::owner_write, fs::perm_options::remove);
    w.chooseFile(l1);
    w.ui().answerMessage(ui::MsgResult::No, {}, std::string("Make database writable?"));
    s.cmdUpdateExistingLibrary.user().click();
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Package;"), "1");

    // Yes: SO8 came from L1 and is updated in place; CHIP is new; the renamed SO8 land pattern is listed.
    w.chooseFile(l1);
    w.ui().answerMessage(ui::MsgResult::Yes, {}, std::string("Make database writable?"));
    // This answers the box that lists renamed land patterns, which comes after the question about
    // the read-only file.
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdUpdateExistingLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // Pad 1 of the SO8 pattern in L1 lies one mil off board A's, so the two patterns differ under
    // one name. The board's is added as SO8_2, and the library's own SO8 stays beside it.
    EXPECT_NE(w.ui().messages().back().text.find("Land pattern: SO8 was changed to: SO8_2"), std::string::npos);
    // Ordering by rowid shows that SO8 is there once and ahead of CHIP, which was added behind it.
    EXPECT_EQ(scalar(l1, "SELECT group_concat(PackageName) FROM (SELECT * FROM Package ORDER BY rowid);"), "SO8,CHIP");
    EXPECT_EQ(scalar(l1, "SELECT group_concat(LandPatternName) FROM PackageLandPattern WHERE PackageName = 'SO8';"),
              "SO8,SO8_2");
    // After a successful update the folder of the chosen library, not the file, is kept as the
    // last library path.
    EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, w.dir.path().string());
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    EXPECT_TRUE(s.enabled());

    // A package from elsewhere asks through the collision dialog.
    w.project().colPackages()->Item("CHIP")->strSourceLibrary = "other.mdb";
    w.ui().onModal(frmDialogUpdatePackageLibraryCollision::kName, [](ui::Form& f) {
        auto& d = static_cast<frmDialogUpdatePackageLibraryCollision&>(f);
        d.txtName.setText("CHIP2");
        d.cmdRename.user().click();
    });
    // SO8 and CHIP are still selected from the start of the test; Ctrl on row 1 takes SO8 out.
    ASSERT_TRUE(s.fgPackages.user().click(1, 1, 2));  // CHIP alone
    w.chooseFile(l1);
    s.cmdUpdateExistingLibrary.user().click();
    // The pins are stored under the new name, two for the 0603 part.
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Pin WHERE PackageName = 'CHIP2';"), "2");
}

TEST(UpdatePackageLibraryStep, CreateNewLibraryAsksBeforeReplacingAndLogsAFailure) {
    PackageLibraryWorld w;
    makeTemplate(mdlMain::g_strPackageLibraryDir = (w.dir.path() / "PackageLibrary").string());
    S& s = w.openStep();
    ASSERT_TRUE(s.fgPackages.user().click(1, 1));
    const std::string target = w.lib("new.mdb");
    // Three bytes that are no database are enough to tell whether the file was replaced.
    twtest::writeFileBytes(target, "old");
    // No to the overwrite question: file and setting stay.
    g_clsPlexora->strPackageLibraryPath = "/nowhere";
    // The template's name is refused in the save dialog too, in any case of letters. The dialog
    // then returns, takes the target, and only then comes the overwrite question.
    w.chooseFile(w.lib("PackageLibrary.mdb"), true);
    w.ui().answerMessage(ui::MsgResult::Ok);
    w.chooseFile(target, true);
    w.ui().answerMessage(ui::MsgResult::No, "Package library: " + target + " already exists.  Would you like to overwrite it?",
                         std::string("Form1"));
    s.cmdCreateNewLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_EQ(twtest::readFileBytes(target), "old");
    EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, "/nowhere");

    w.chooseFile(target, true);
    w.ui().answerMessage(ui::MsgResult::Yes);
    // The row is still selected after the declined attempt, so SO8 is built into the new library
    // without another press.
    s.cmdCreateNewLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_EQ(scalar(target, "SELECT group_concat(PackageName) FROM Package;"), "SO8");
    EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, w.dir.path().string());
    EXPECT_TRUE(s.enabled());
}

// Create New Library over a template that may already hold a picked package:
// each package is in the new library once, and Assign Packages' Import
// Packages takes the library back on a project without packages.
TEST(UpdatePackageLibraryStep, ANewLibraryHoldsEachPackageOnceAndImportsBack) {
    // The fill function gets the builder before done() is called, so it can add content to the
    // template; board A supplies the land patterns and pins.
    struct Template {
        const char* what;
        std::function<void(PackageLibraryBuilder&, const clsBoard&)> fill;
    };
    const std::vector<Template> templates = {
        {"empty", [](PackageLibraryBuilder&, const clsBoard&) {}},
        {"holding the picked package",
         [](PackageLibraryBuilder& b, const clsBoard& a) {
             b.landPatternFrom(a, "SO8");
             b.packageFor(a, "SO8", "SO8", "SO8", "GULLWING");
         }},
        {"holding another package",
         [](PackageLibraryBuilder& b, const clsBoard& a) {
             b.landPatternFrom(a, "0603");
             b.packageFor(a, "0603", "0603", "OTHER", "Chip");
         }},
    };
    const std::vector<std::vector<std::string>> selections = {{"SO8"}, {"SO8", "CHIP"}};
    // Each world's own folder goes with the world, so the library is kept in a folder that
    // outlives it and can be imported by the second world.
    twtest::TempDir kept;
    for (const Template& t : templates)
        for (const auto& picked : selections) {
            SCOPED_TRACE(std::string(t.what) + ", " + ::testing::PrintToString(picked));
            const std::string library = (kept.path() / "new.mdb").string();
            // Without an old file no overwrite question comes up, and none is answered below.
            fs::remove(library);
            {
                // The block ends the first world before the importing one is made, since both work
                // through the program's single main window.
                PackageLibraryWorld w;
                const std::string folder = (w.dir.path() / "PackageLibrary").string();
                fs::create_directories(folder);
                mdlMain::g_strPackageLibraryDir = folder;
                PackageLibraryBuilder b((fs::path(folder) / "packagelibrary.MDB").string());
                t.fill(b, w.board("A"));
                b.done();
                S& s = w.openStep();
                bool first = true;
                for (const std::string& name : picked)
                    for (int r = 1; r < s.fgPackages.rows(); ++r)
                        if (s.fgPackages.text(r, 1) == name) {
                            // The first press is a plain one that starts a new selection; the
                            // later ones hold Ctrl and add to it.
                            ASSERT_TRUE(s.fgPackages.user().click(r, 1, first ? 0 : 2));
                            first = false;
                        }
                w.chooseFile(library, true);
                s.cmdCreateNewLibrary.user().click();
                ASSERT_TRUE(fs::exists(library));
            }
            // A package that was not picked must be absent: with only SO8 picked the count for
            // CHIP is 0.
            for (const char* name : {"SO8", "CHIP"})
                EXPECT_EQ(scalar(library, std::string("SELECT count(*) FROM Package WHERE PackageName = '") + name + "';"),
                          std::count(picked.begin(), picked.end(), name) ? "1" : "0")
                    << name;
            // A template that already holds SO8 has its 8 pins; adding the picked package beside
            // them would give 16.
            EXPECT_EQ(scalar(library, "SELECT count(*) FROM Pin WHERE PackageName = 'SO8';"), "8");
            // Counts the pin names that occur more than once within a package, which also covers
            // packages that came with the template.
            EXPECT_EQ(scalar(library, "SELECT count(*) FROM (SELECT 1 FROM Pin GROUP BY PackageName, Name HAVING "
                                      "count(*) > 1);"),
                      "0");
            // This world starts without packages in its project, so what is found below can only
            // have come from the library.
            steps_test::AssignPackagesWorld a;
            frmStepAssignPackages& step = a.open();
            ui::FileDialogResult chosen;
            chosen.cancelled = false;
            chosen.path = library;
            a.ui().answerFileOpen(chosen);
            step.cmdImportPackages.user().click();
            for (const auto& m : a.ui().messages())
                EXPECT_EQ(m.text.find("The package library specified is invalid."), std::string::npos) << m.text;
            ASSERT_TRUE(a.project().colPackages()->Exists("SO8"));
            EXPECT_EQ(a.project().colPackages()->Item("SO8")->colPins()->Count(), 8);
        }
}

TEST(UpdatePackageLibraryStep, SourceLibrariesAndThresholdsThroughTheStep) {
    PackageLibraryWorld w;
    const std::string l1 = w.makeL1();
    S& s = w.openStep();
    // No thresholds selected: only the message.
    w.ui().answerMessage(ui::MsgResult::Ok, std::string("Please select thresholds to update."));
    // The button is disabled while no threshold row is selected, so the event is raised directly
    // to reach the handler's own check.
    s.cmdUpdateLibraryThresholds.click.raise();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());

    // SO8 is "Modified" from L1: written back; the others are passed over.
    w.project().colPackages()->Item("SO8")->dblBodyLength = 321;
    ASSERT_TRUE(s.fgPackages.user().click(1, 1));
    ASSERT_TRUE(s.fgPackages.user().click(3, 1, 2));
    s.cmdUpdateSourceLibraries.user().click();
    EXPECT_EQ(scalar(l1, "SELECT BodyLength FROM Package WHERE PackageName = 'SO8';"), "321.0");
    // Writing back does not reset the status shown in the grid.
    EXPECT_EQ(s.fgPackages.text(1, 0), "Modified");
    EXPECT_TRUE(s.enabled());

    // A source library that is the template is refused before anything is written.
    w.project().colPackages()->Item("SO8")->dblBodyLength = 5;
    // Only the grid cell is changed, not the package in the model, so the refusal shows that the
    // step takes the source library from column 2.
    s.fgPackages.setText(1, 2, w.lib("PackageLibrary.mdb"));
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdUpdateSourceLibraries.user().click();
    EXPECT_NE(w.ui().messages().back().text.find("Library: " + w.lib("PackageLibrary.mdb")), std::string::npos);
    EXPECT_EQ(scalar(l1, "SELECT BodyLength FROM Package WHERE PackageName = 'SO8';"), "321.0");
}

// The failure comes after the template has been copied and the build has begun, the point at which
// a half-made library could replace the old one.
TEST(UpdatePackageLibraryStep, AFailureAfterTheCopyLeavesTheOldLibraryAndIsLogged) {
    PackageLibraryWorld w;
    makeTemplate(mdlMain::g_strPackageLibraryDir = (w.dir.path() / "PackageLibrary").string());
    S& s = w.openStep();
    ASSERT_TRUE(s.fgPackages.user().click(1, 1));
    const std::string target = w.makeL1();
    const std::string before = twtest::readFileBytes(target);
    // Has to come after the step has listed SO8 and the row is selected; otherwise the grid would
    // not offer it.
    w.project().colPackages()->Remove("SO8");  // the grid names a package the model lost
    w.chooseFile(target, true);
    w.ui().answerMessage(ui::MsgResult::Yes);
    w.ui().answerMessage(ui::MsgResult::Ok);  // the logger's box
    s.cmdCreateNewLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_NE(w.ui().messages().back().text.find("There was an error creating the package library."),
              std::string::npos);
    EXPECT_EQ(twtest::readFileBytes(target), before);
    // Two entries also means that the file the new library was built in has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.dir.path()), fs::directory_iterator()), 2);  // L1 and the folder
}

// A Create New Library that fails for a cause outside the program (a full
// disk, here a limit on the size of the files the program writes; a file held
// by another program; a folder gone) names the library and the cause in a box
// of its own, not as a software error. The failure is logged, its folder is
// not taken as the last library folder, and the old library stays as it was.
TEST(UpdatePackageLibraryStep, CreateNewLibraryFailingForACauseOutsideTheProgramNamesTheLibraryAndTheCause) {
    struct Case {
        const char* what;
        std::uintmax_t limit;  // 0: the template's size, so that only the build's writes go past it; -1: none
        const char* made;      // the file named: the target's name and this
        const char* cause;
    };
    // The limit of 8192 bytes is below the template's size, so the copy itself fails. With the
    // limit at exactly the template's size the copy fits, and the first page added by the build
    // fails when the transaction is committed.
    const Case cases[] = {
        {"a full disk for the copy of the template", 8192, ".new", ": File too large"},
        {"a full disk for the build in the copy", 0, ".new: statement \"COMMIT;\": ", "disk I/O error"},
        {"a file held by another program", std::uintmax_t(-1), ".new", " is held by another program; it is left to it"},
        {"a folder removed after the choice", std::uintmax_t(-1), ".new", ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageLibraryWorld w;
        makeTemplate(mdlMain::g_strPackageLibraryDir = (w.dir.path() / "PackageLibrary").string());
        {
            // Its Package page full, so that the build's first package needs a page more.
            db::Connection full;
            full.open((fs::path(mdlMain::g_strPackageLibraryDir) / "packagelibrary.MDB").string());
            // Without this row the picked package could fit into free space the file already has,
            // and the limit at the template's size would not be reached.
            full.execute("INSERT INTO Package (PackageName, Family) VALUES ('FILLER', ?);", {std::string(4030, 'x')});
        }
        S& s = w.openStep();
        ASSERT_TRUE(s.fgPackages.user().click(1, 1));
        // The case's texts steer its setup: "removed" in the description chooses a folder that
        // does not exist, and "held" in the cause installs the hook below. Rewording either text
        // changes what is tested.
        const bool gone = std::string(c.what).find("removed") != std::string::npos;
        const std::string target =
            gone ? (w.dir.path() / "gone" / "L1.mdb").string() : w.makeL1();
        const std::string before = gone ? "" : twtest::readFileBytes(target);
        g_clsPlexora->strPackageLibraryPath = "/nowhere";
        w.chooseFile(target, true);
        // With the folder gone there is no old file, so only the other cases get the overwrite
        // question.
        if (!gone) w.ui().answerMessage(ui::MsgResult::Yes);
        w.ui().answerMessage(ui::MsgResult::Ok);
        const std::string log = FileUtilk7r::getErrorLogPath();
        // The log may hold entries from before this case, so its earlier length is kept and only
        // what was added after it is searched.
        const std::string logBefore = fs::exists(log) ? twtest::readFileBytes(log) : "";
        // Declared outside the hook so that the hold lasts past the button press, and its presence
        // later tells which case ran.
        std::unique_ptr<compat::WorkHold> held;
        if (std::string(c.cause).find("held") != std::string::npos)
            W::detail::setNewFileHook([&](const std::string& name) { held = std::make_unique<compat::WorkHold>(name); });
        if (c.limit == std::uintmax_t(-1)) {
            s.cmdCreateNewLibrary.user().click();
        } else {
            // The limit applies to the files this process writes and lasts only for this block, so
            // the log and the checks afterwards are not bound by it. A limit of 0 is replaced by
            // the template's actual size.
            const twtest::FileSizeLimit full(
                c.limit ? c.limit : fs::file_size(fs::path(mdlMain::g_strPackageLibraryDir) / "packagelibrary.MDB"));
            s.cmdCreateNewLibrary.user().click();
        }
        // The hook refers to the local variable held, so it must be cleared before the pass ends.
        W::detail::setNewFileHook({});
        EXPECT_TRUE(w.ui().pendingAnswers().empty());
        ASSERT_FALSE(w.ui().messages().empty());
        const ui::MessageBoxRequest box = w.ui().messages().back();
        // For the first case, the part after the blank line is the path of L1.mdb, ": the new
        // library cannot be made: ", the same path with ".new" added, and ": File too large".
        EXPECT_EQ(box.text, "There was an error creating the package library.\r\n\r\n" + target +
                                ": the new library cannot be made: " + target + c.made + c.cause);
        EXPECT_EQ(box.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, "/nowhere");
        ASSERT_TRUE(fs::exists(log));
        EXPECT_NE(twtest::readFileBytes(log).substr(logBefore.size()).find(target + ": the new library cannot be made"),
                  std::string::npos);
        if (!gone) {
            // The remove call returns true only if the file existed, so this checks that a .new
            // file is left in the held case and in no other. It also clears that file away before
            // the entries are counted.
            EXPECT_EQ(twtest::readFileBytes(target), before);
            // The held file is the other program's, left to it.
            EXPECT_EQ(fs::remove(target + ".new"), held != nullptr);
            EXPECT_EQ(std::distance(fs::directory_iterator(w.dir.path()), fs::directory_iterator()), 2);  // L1, folder
        }
    }

    // A template that is no file has the box of its folder.
    PackageLibraryWorld w;
    mdlMain::g_strPackageLibraryDir = (w.dir.path() / "PackageLibrary").string();
    // Makes a folder with the template's name, so the path exists but cannot be copied as a file.
    fs::create_directories(fs::path(mdlMain::g_strPackageLibraryDir) / "packagelibrary.MDB");
    S& s = w.openStep();
    ASSERT_TRUE(s.fgPackages.user().click(1, 1));
    w.chooseFile((w.dir.path() / "L2.mdb").string(), true);
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdCreateNewLibrary.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    ASSERT_FALSE(w.ui().messages().empty());
    EXPECT_EQ(w.ui().messages().back().text.rfind("Could not update package library.", 0), 0u)
        << w.ui().messages().back().text;
    // The choice of a new name must not leave an empty library behind.
    EXPECT_FALSE(fs::exists(w.dir.path() / "L2.mdb"));
}

TEST(UpdatePackageLibraryStep, TunedSubtypesAreListedAndWrittenByUpdateLibraryThresholds) {
    PackageLibraryWorld w;
    const std::string l1 = w.makeL1();
    S& s = w.openStep();
    // The heading and two rows: S3 is mapped to T3, which is no tuned subtype, so it is not
    // listed.
    ASSERT_EQ(s.fgThresholds.rows(), 3);
    EXPECT_EQ(column(s.fgThresholds, 2), (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(column(s.fgThresholds, 1), (std::vector<std::string>{"GULLWING", "GULLWING"}));
    EXPECT_EQ(column(s.fgThresholds, 0), (std::vector<std::string>{"0", "0"}));
    ASSERT_TRUE(s.fgThresholds.user().click(2, 1));
    EXPECT_TRUE(s.cmdUpdateLibraryThresholds.enabled());
    // A selection in the threshold grid enables only the threshold button; the package buttons
    // follow the other grid.
    EXPECT_FALSE(s.cmdCreateNewLibrary.enabled());
    w.chooseFile(l1);
    s.cmdUpdateLibraryThresholds.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // The row is stored under the project's subtype name S2, not under T1, to which it is mapped.
    // The blank at the end of the expected text is the threshold's comment, a single space.
    EXPECT_EQ(scalar(l1, "SELECT Family || '/' || Subtype || '/' || AlgName || '/' || ThresholdName || '/' || "
                         "ThresholdComment FROM Threshold;"),
              "GULLWING/S2/ALG1/TH1/ ");
    EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, w.dir.path().string());
    EXPECT_TRUE(s.enabled());

    // A library holding what this program does not make: its box names it, and nothing is written.
    {
        // The block closes this connection before the step opens the file and before its bytes are
        // read for the comparison.
        db::Connection c;
        c.open(l1);
        c.execute("CREATE TRIGGER t AFTER INSERT ON Threshold BEGIN SELECT 1; END;");
    }
    const std::string before = twtest::readFileBytes(l1);
    w.chooseFile(l1);
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdUpdateLibraryThresholds.user().click();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // The full text is compared, so the box must give both the library's path and the trigger with
    // its table.
    EXPECT_EQ(w.ui().messages().back().text,
              "The database specified does not contain the proper tables and/or fields.\r\n\r\n" + l1 +
                  ": the file is not a package library as this program makes them: it holds the trigger \"t\" on "
                  "Threshold, which this program does not make");
    EXPECT_EQ(twtest::readFileBytes(l1), before);
}

}  // namespace
