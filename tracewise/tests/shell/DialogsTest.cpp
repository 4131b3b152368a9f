// The panes and dialogs that serve every form: instant help, the environment
// dialog, the measuring tool, the string input dialog, the about box and the
// side panels.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/ShellForms.h"
#include "shell/main/frmDialogAbout.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/frmProjSummaryMeasureMode.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/Tool.h"

namespace fs = std::filesystem;

namespace {

// Drives the shell's shared panes and dialogs in a ShellSandbox, clicking, typing and reading
// their controls much as a user would. A modal dialog is handled by a script given to onModal
// before the call that opens it; the script runs while the dialog is up and has to close it, or
// that call would not return. What the script reads goes into fixture members or captured locals,
// which the test compares afterwards. Panes that are not modal are reached through their
// instance() and checked directly. Much of the state is global, such as strActiveForm and the
// mdlMain folders, so the order of assignments and calls within a test matters.
std::vector<std::string> rowsOf(ui::Grid& g, int cols) {
    std::vector<std::string> rows;
    // Row 0 is left out, so rows[0] in a test is grid row 1, and a grid with nothing but row 0
    // gives an empty list.
    for (int r = 1; r < g.rows(); ++r) {
        std::string row = g.text(r, 0);
        // Cells are joined with a bar. An empty last cell therefore still shows, as a bar at the
        // end of the row.
        for (int c = 1; c < cols; ++c) row += "|" + g.text(r, c);
        rows.push_back(row);
    }
    return rows;
}

// ---- instant help

class InstantHelp : public ::testing::Test {
protected:
    // The map has to be on disk before the shell starts:
    // ThePaneIsShownOnlyWhileItsPageIsInTheHelpFolder finds the control panel's page in the pane
    // without asking for it.
    InstantHelp() {
        fs::create_directories(box.root() / "Rxx/config/properties");
        // The rows cover the odd forms a line can take: a commented row ahead of the real one,
        // blanks around the equals sign, a backslash in a path and a second equals sign in a
        // value. From the last two the main help is expected to make pages/assign=1.html, so only
        // the first equals sign parts key and value, and the backslash becomes a slash.
        twtest::writeFileBytes(box.root() / "Rxx/config/properties/docs.properties",
                               "PLEXORA_INSTANT_DEFAULT_HTML_KEY=default.html\r\n"
                               "#old PLEXORA_INSTANT_CONTROLPANEL_HTML_KEY=commented.html\r\n"
                               "PLEXORA_INSTANT_CONTROLPANEL_HTML_KEY = cp.html \r\n"
                               "PLEXORA_MAIN_ASSIGNPACKAGES_HTML_KEY=pages\\assign=1.html\r\n"
                               "PLEXORA_MAIN_DEFAULT_HTML_KEY=main/default.html\r\n");
        EXPECT_EQ(box.start(), 0);
        // Only the path is formed here. A test that needs the folder creates it, since the pane
        // takes a page's address even when there is no such file.
        help = (box.root() / "HELP").string();
    }
    frmPlexoraInstantHelp& pane() { return frmPlexoraInstantHelp::instance(); }
    // UpdateInstantHelp has no argument and goes by strActiveForm, so the name must be set first.
    // The result is whatever page the browser holds afterwards, which is the earlier one if the
    // update changed nothing.
    std::string showFor(const std::string& form) {
        g_clsPlexora->strActiveForm = form;
        pane().UpdateInstantHelp();
        return pane().WebBrowser.url();
    }
    // Gives the first argument of each recorded "browser" call, in order. With at(0), a call
    // recorded without arguments ends the test with an exception instead of an invalid read.
    std::vector<std::string> browserCalls() {
        std::vector<std::string> v;
        for (const auto& c : box.ui().calls("browser")) v.push_back(c.args.at(0));
        return v;
    }
    ShellSandbox box;
    std::string help;
};

TEST_F(InstantHelp, PagesOfTheActiveForm) {
    // The first line that holds the key wins, a commented one too.
    EXPECT_EQ(showFor("frmPlexoraControlPanel"), help + "/commented.html");
    // The measuring tool and an empty form name both get the page of
    // PLEXORA_INSTANT_DEFAULT_HTML_KEY.
    EXPECT_EQ(showFor("frmProjSummaryMeasureMode"), help + "/default.html");
    EXPECT_EQ(showFor(""), help + "/default.html");
    // A row whose key the map lacks keeps the page shown.
    EXPECT_EQ(showFor("frmStepAssignPackages"), help + "/default.html");
}

// The topic comes from the argument, whatever form is active. A topic with a page in the map opens
// that page, an unknown one the PLEXORA_MAIN_DEFAULT_HTML_KEY page, and the topic itself is passed
// along as "key" in both cases.
TEST_F(InstantHelp, MainHelpOpensTheDesktopBrowser) {
    pane().CallMainHelp("frmStepAssignPackages");
    pane().CallMainHelp("NoSuchTopic");
    EXPECT_EQ(browserCalls(), (std::vector<std::string>{
                                  "file://" + help + "/pages/assign=1.html?key=frmStepAssignPackages",
                                  "file://" + help + "/main/default.html?key=NoSuchTopic"}));
}

TEST_F(InstantHelp, ThePaneIsShownOnlyWhileItsPageIsInTheHelpFolder) {
    // The page is set although its file does not exist, and only the pane's visibility tells the
    // difference.
    EXPECT_EQ(pane().WebBrowser.url(), help + "/commented.html");
    EXPECT_FALSE(pane().visible());
    fs::create_directories(help);
    // Only default.html is created. The measuring tool's page can therefore be shown, while the
    // control panel's page, asked for further down, is still missing and hides the pane again.
    twtest::writeFileBytes(fs::path(help) / "default.html", "<html><body>Help</body></html>");
    EXPECT_EQ(showFor("frmProjSummaryMeasureMode"), help + "/default.html");
    EXPECT_TRUE(pane().visible());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(3).form(), &pane());
    EXPECT_EQ(showFor("frmPlexoraControlPanel"), help + "/commented.html");
    EXPECT_FALSE(pane().visible());
}

TEST(InstantHelpWithoutMap, NoPageAndTheDebugBoxNamesTheFile) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    // Unloading first makes the load() below go through the form's loading code again, now with
    // the debug flag set.
    ShellForms::unload(frmPlexoraInstantHelp::kName);
    // The flag is a global of mdlMain: it is set after start(), so that the start itself runs
    // without it, and put back at the end for the tests that follow.
    mdlMain::g_blnDebug = true;
    const std::string map = (box.root() / "Rxx/config/properties/docs.properties").string();
    frmPlexoraInstantHelp::instance().load();
    // Other messages may have been recorded too, so the loop looks for one that has both the
    // getFileInfo title and the map's full path in its text, wherever it stands in the list.
    bool named = false;
    for (const auto& m : box.ui().messages())
        named = named || (m.title == "This error only appears when in debug mode.  (frmPlexoraInstantHelp:getFileInfo)" &&
                          m.text.find(map) != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_EQ(frmPlexoraInstantHelp::instance().WebBrowser.url(), "");
    mdlMain::g_blnDebug = false;
}

// ---- the environment dialog

class EnvironmentDialog : public ::testing::Test {
protected:
    EnvironmentDialog() {
        ShellSandbox::makeFile(box.root() / "x");
        // The script copies the grid and the button's caption while the dialog is open, then
        // clicks cmdExit, which lets showError() or showDetails() return to the test.
        box.ui().onModal("frmDialogEnvironDetails", [this](ui::Form& f) {
            auto& d = static_cast<frmDialogEnvironDetails&>(f);
            rows = rowsOf(d.fgEnvirons, 3);
            problemHidden = d.fgEnvirons.colHidden(2);
            button = d.cmdExit.caption();
            d.cmdExit.user().click();
        });
    }
    ShellSandbox box;
    std::vector<std::string> rows;
    bool problemHidden = false;
    std::string button;
};

// Runs without start(): showError gets the unset variables and the missing paths as lists, and
// finds the name for each path by comparing it with the folders in the mdlMain globals, which the
// test sets by hand.
TEST_F(EnvironmentDialog, RowsOfTheReport) {
    using namespace mdlMain;
    const std::string r = box.root().string();
    g_strHomeDir.clear();
    g_strImagesDir = "/config/images";
    g_strNdfRoot = r + "/SAME";
    // Differs from the NDF folder in letter case only. The one path SAME in the report has to
    // yield a row for both, each with its own spelling.
    g_strRtfRoot = r + "/same";
    g_strVozRoot = r + "/A,B";
    g_strPanelsRoot = r + "/PAN";
    g_strPackageLibraryDir = r + "/PL";
    // Six paths go in and four directory rows come out. SAME matches two folders; "/A,B" stays one
    // path in spite of its comma; PAN/sub is not the panels folder itself, and the images folder
    // and the .mdb file get no row either. The unset variable makes the fifth row, with "n/a" for
    // its path.
    frmDialogEnvironDetails::showError(
        {{"QVRK7R_HOME"},
         {"/config/images", r + "/SAME", r + "/A,B", r + "/PAN/sub", r + "/PL", r + "/PL/PackageLibrary.mdb"}});
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "QVRK7R_HOME|n/a|Variable not set",
                        "RTFROOT|" + r + "/same|Directory not found",
                        "NDFROOT|" + r + "/SAME|Directory not found",
                        "IASROOT|" + r + "/A,B|Directory not found",
                        "n/a (Package Library Directory)|" + r + "/PL|Directory not found",
                    }));
    EXPECT_FALSE(problemHidden);
    EXPECT_EQ(button, "Exit K7R Tracewise");
}

TEST_F(EnvironmentDialog, DetailsListTheFoldersInUse) {
    ASSERT_EQ(box.start(), 0);
    frmDialogEnvironDetails::showDetails();
    // An ASSERT, because rows[0] and rows[9] are read next and a shorter list would be read past
    // its end.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "QVRK7R_HOME|" + mdlMain::g_strHomeDir + "|");
    EXPECT_EQ(rows[9], "n/a (Package Library Directory)|" + mdlMain::g_strPackageLibraryDir + "|");
    // With nothing to report the third column is empty and hidden, hence the bar at the end of the
    // rows above. The button's caption is also shorter here than in the error report.
    EXPECT_TRUE(problemHidden);
    EXPECT_EQ(button, "Exit");
    // Each call starts from the empty grid.
    frmDialogEnvironDetails::showDetails();
    EXPECT_EQ(rows.size(), 10u);
}

// ---- the measuring tool

class MeasuringTool : public ::testing::Test {
protected:
    MeasuringTool() {
        EXPECT_EQ(box.start(), 0);
        auto& cp = frmPlexoraControlPanel::instance();
        // OpensInThePlaceOfTheSidePanelAndDisablesTheActiveForm relies on this: a button that is
        // disabled before the tool opens must not come back enabled when it closes.
        EXPECT_FALSE(cp.cmdSetProjectOptions.enabled());
        // No project is open, so the tool is enabled by hand. The click then opens the pane, and
        // each test of this fixture begins with it open.
        mdiPlexora::instance().toolBar.tools().item("ID_MeasureMode").setEnabled(true);
        mdiPlexora::instance().toolBar.user().click("ID_MeasureMode");
    }
    frmProjSummaryMeasureMode& tool() { return frmProjSummaryMeasureMode::instance(); }
    // Column 1 of the summary: row 0 is the distance, 1 the angle, 2 and 3 the differences in x
    // and y, and 4 the anchor point.
    std::string value(int row) { return tool().fgSummary.text(row, 1); }
    ShellSandbox box;
};

TEST_F(MeasuringTool, OpensInThePlaceOfTheSidePanelAndDisablesTheActiveForm) {
    auto& cp = frmPlexoraControlPanel::instance();
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmProjSummaryMeasureMode");
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(2).form(), &tool());
    EXPECT_FALSE(frmProjSummaryPlexoraControlPanel::instance().visible());
    EXPECT_FALSE(cp.enabled());
    // Both the form and the buttons on it are disabled, so closing the tool has to restore each
    // button to its own earlier state and not simply enable them all.
    EXPECT_FALSE(cp.cmdStartNewProject.enabled());
    EXPECT_TRUE(box.viewer().document().display.pointPicking);

    // The same tool is a toggle: the second click closes the pane and gives back the active form,
    // the side panel in pane 2 and the viewer's normal picking.
    mdiPlexora::instance().toolBar.user().click("ID_MeasureMode");
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
    EXPECT_TRUE(cp.enabled());
    EXPECT_TRUE(cp.cmdStartNewProject.enabled());
    // A control disabled before the tool opened stays disabled.
    EXPECT_FALSE(cp.cmdSetProjectOptions.enabled());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(2).form(), &frmProjSummaryPlexoraControlPanel::instance());
    EXPECT_TRUE(frmProjSummaryPlexoraControlPanel::instance().visible());
    EXPECT_FALSE(box.viewer().document().display.pointPicking);
}

TEST_F(MeasuringTool, DistancesAndAngles) {
    // The first point picked becomes the anchor and draws a mark; no distance exists until a
    // second one comes.
    tool().HandleOnPointSelection(1, 1);
    EXPECT_EQ(value(4), "1, 1");
    EXPECT_EQ(box.viewer().document().display.anchorMarks.size(), 1u);
    // Each point is measured from the anchor (1, 1) and not from the point before it: (5, 1),
    // picked after (1, 4), gives 4 and 0. For (4, 4) both differences are 3, so the distance is
    // the root of 18 and the angle 45. With no difference in x the angle is 90 if y grows, as for
    // (1, 4), and -90 for the anchor itself.
    struct Case {
        double x, y;
        const char *distance, *angle, *dx, *dy;
    } cases[] = {{1, 1, "0", "-90", "0", "0"},
                 {1, 4, "3", "90", "0", "3"},
                 {5, 1, "4", "0", "4", "0"},
                 {4, 4, "4.24264068711928", "45", "3", "3"}};
    for (const Case& c : cases) {
        tool().HandleOnPointSelection(c.x, c.y);
        EXPECT_EQ(value(0), c.distance);
        EXPECT_EQ(value(1), c.angle);
        EXPECT_EQ(value(2), c.dx);
        EXPECT_EQ(value(3), c.dy);
        EXPECT_EQ(box.viewer().document().display.xorLines.size(), 1u);  // the old line went
    }
    tool().cmdNewAnchor.user().click();
    EXPECT_TRUE(box.viewer().document().display.xorLines.empty());
    EXPECT_TRUE(box.viewer().document().display.anchorMarks.empty());
    EXPECT_EQ(value(4), "");
}

// With a single point picked there is no line yet, so removing the mark must not depend on a line
// being there.
TEST_F(MeasuringTool, NewAnchorAlsoRemovesALoneAnchorMark) {
    tool().HandleOnPointSelection(2, 2);
    tool().cmdNewAnchor.user().click();
    EXPECT_TRUE(box.viewer().document().display.anchorMarks.empty());
}

// ---- the string input dialog

class StringInput : public ::testing::Test {
protected:
    StringInput() { EXPECT_EQ(box.start(), 0); }
    // Runs the dialog; the script acts on it and must close it.
    std::string ask(std::function<void(frmDialogRequestStringValue&)> script, const std::string& dflt = {},
                    int32_t max = 0, bool cancel = true, bool minus = true, bool validate = true, bool resize = false,
                    const std::string& one = "Label one", const std::string& two = "Label two") {
        // The script is captured by value, so the handler holds its own copy. It runs inside the
        // showDialogGetString call below.
        box.ui().onModal("frmDialogRequestStringValue",
                         [script](ui::Form& f) { script(static_cast<frmDialogRequestStringValue&>(f)); });
        // Gives the text accepted by OK, or an empty string after Cancel. By default Cancel is
        // offered, "-" is refused and a maximum of 0 sets no limit on the length.
        return frmDialogRequestStringValue::showDialogGetString(&mdiPlexora::instance(), "Title", one, two, dflt, max,
                                                                cancel, minus, validate, resize);
    }
    // Call it before the click that raises the box, since the answer has to be ready when the box
    // opens.
    void refused(const std::string& text, const std::string& title = "Invalid Input") {
        box.ui().answerMessage(ui::MsgResult::Ok, text, title);
    }
    ShellSandbox box;
};

TEST_F(StringInput, EmptyInputIsRefusedAndCancelGivesEmpty) {
    refused("Please enter an input value.");
    EXPECT_EQ(ask([](frmDialogRequestStringValue& d) {
                  d.cmdOK.user().click();
                  // A refused OK leaves the dialog open with its controls usable, so the script
                  // still has to close it.
                  EXPECT_TRUE(d.visible());
                  d.cmdCancel.user().click();
              }),
              "");
}

// The default is not cut to the maximum. Its 26 letters are all shown, and with a maximum of 20
// the selection starts at 20 and covers the remaining 6, ready to be typed over. OK is refused as
// long as they are there.
TEST_F(StringInput, ALongDefaultShowsItsExcessSelected) {
    const std::string dflt = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    refused("Input length cannot be greater than 20 characters.");
    ask(
        [&](frmDialogRequestStringValue& d) {
            EXPECT_EQ(d.txtInput.text(), dflt);
            EXPECT_EQ(d.txtInput.selStart(), 20);
            EXPECT_EQ(d.txtInput.selLength(), 6);
            d.cmdOK.user().click();
            EXPECT_TRUE(d.visible());
            d.cmdCancel.user().click();
        },
        dflt, 20);
}

TEST_F(StringInput, TheCharacterCheck) {
    const std::string list = "\r\n\r\nThe following are invalid characters:\r\n\t@ # . , : ' ` \" | ; < > / \\ tab space";
    // With the minus rule on, "-" heads the list of invalid characters. The expected text is made
    // by putting "- " right after the list's only tab, so that the line begins "- @ #".
    refused("Input contained invalid characters." + list.substr(0, list.find('\t') + 1) + "- " + list.substr(list.find('\t') + 1));
    EXPECT_EQ(ask([](frmDialogRequestStringValue& d) {
                  d.txtInput.user().replaceText("A-B");
                  d.cmdOK.user().click();
                  EXPECT_TRUE(d.visible());
                  d.txtInput.user().replaceText("AB");
                  d.cmdOK.user().click();
              }, {}, 10),
              "AB");
    // Without the minus rule "-" passes; with a maximum of 0 no length counts.
    EXPECT_EQ(ask([](frmDialogRequestStringValue& d) {
                  d.txtInput.user().replaceText("A-B-C-D-E-F-G");
                  d.cmdOK.user().click();
              }, {}, 0, true, false),
              "A-B-C-D-E-F-G");
}

TEST_F(StringInput, WithoutCancelOkTakesItsPlace) {
    ask([](frmDialogRequestStringValue& d) {
        EXPECT_FALSE(d.cmdCancel.visible());
        // The hidden Cancel button keeps its position, so it can serve as the measure for where OK
        // has moved.
        EXPECT_EQ(d.cmdOK.left(), d.cmdCancel.left());
        EXPECT_EQ(d.cmdOK.top(), d.cmdCancel.top());
        d.txtInput.user().replaceText("X");
        d.cmdOK.user().click();
    }, {}, 5, false);
}

TEST_F(StringInput, ResizeToTextWithTheFixedMetrics) {
    ask(
        [](frmDialogRequestStringValue& d) {
            // Empty first label: the second takes its place and four gaps count.
            EXPECT_EQ(d.lblTwo.top(), d.lblOne.top());
            // The height comes to 1545, of which the four gaps of 75 make 300, and the width to
            // 4845. Changing a label's text or a gap shifts these sums.
            EXPECT_EQ(d.height(), 285 + 375 + 390 + 195 + 4 * 75);
            EXPECT_EQ(d.width(), 4590 + 255);
            d.cmdCancel.user().click();
        },
        {}, 0, true, true, false, true, "", "Short");
    ask(
        [](frmDialogRequestStringValue& d) {
            // With both labels filled the controls are stacked, each starting 75 below the end of
            // the one above, and ten gaps instead of four go into the height.
            EXPECT_EQ(d.lblTwo.top(), d.lblOne.top() + d.lblOne.height() + 75);
            EXPECT_EQ(d.txtInput.top(), d.lblTwo.top() + d.lblTwo.height() + 75);
            EXPECT_EQ(d.height(), 285 + 375 + d.lblOne.height() + d.lblTwo.height() + 10 * 75);
            d.cmdCancel.user().click();
        },
        {}, 0, true, true, false, true, "One", "Two");
}

// ---- the about box and the side panels

TEST(AboutBox, VersionLine) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    std::string version, caption;
    box.ui().onModal("frmDialogAbout", [&](ui::Form& f) {
        auto& d = static_cast<frmDialogAbout&>(f);
        version = d.lblVersion.caption();
        caption = d.caption();
        d.cmdOK.user().click();
    });
    // The click opens the dialog modally and returns once the script has pressed OK, so version
    // and caption are filled when they are compared.
    mdiPlexora::instance().toolBar.user().click("ID_About", "ID_mnuHelp");
    EXPECT_EQ(version, "Version 8.22 (Built on 03/15/04 at 11:14:13)");
    EXPECT_EQ(caption, "About");
}

TEST(SidePanels, TheControlPanelsSummaryWithoutAProjectStaysEmpty) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    ShellForms::unload(frmProjSummaryPlexoraControlPanel::kName);
    // A caption set by hand shows whether loading the panel touches the main window's title;
    // without a project it has to stay as it is.
    mdiPlexora::instance().setCaption("K7R Tracewise - X");
    frmProjSummaryPlexoraControlPanel::instance().load();
    EXPECT_EQ(frmProjSummaryPlexoraControlPanel::instance().fgSummary.text(0, 1), "");
    EXPECT_EQ(mdiPlexora::instance().caption(), "K7R Tracewise - X");
    EXPECT_FALSE(frmProjSummaryPlexoraControlPanel::instance().enabled());
}

TEST(SidePanels, TheTableOfThinPanels) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    ui::Form* panel = frmProjSummary::sidePanel("frmProjSummaryStepPanelization");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->enabled());
    // sidePanel returns a plain ui::Form, so the cast is needed to reach fgSummary. That is a
    // pointer, hence its own null check.
    auto* subtype = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel("frmProjSummaryStepSubtypeComponents"));
    ASSERT_NE(subtype, nullptr);
    ASSERT_NE(subtype->fgSummary, nullptr);
    EXPECT_FALSE(subtype->enabled());
    EXPECT_EQ(frmProjSummary::sidePanel("frmNoSuchPanel"), nullptr);
    // Adding a panel to the table or taking one out changes this number.
    EXPECT_EQ(frmProjSummary::rows().size(), 19u);
}

// A form with a variable of its own, as the shell keeps it between openings.
class CountingForm : public ui::Form {
public:
    CountingForm() : Form("frmTestCounting") { arrange({}, ui::layout::column({ui::layout::item(txtValue)})); }
    ui::Text txtValue{*this, "txtValue"};
    // Counts the runs of Form_Load. As an ordinary member it is not touched when the controls are
    // reset.
    int opened = 0;

protected:
    void Form_Load() override { ++opened; }
};

TEST(ShellFormsUnload, KeepsTheInstanceWithItsVariablesAndResetsTheControls) {
    // The registry is shared by all tests of the program, so it is emptied before the test form is
    // registered and again at the end.
    ShellForms::reset();
    ShellForms::registerForm("frmTestCounting", [] { return std::make_unique<CountingForm>(); });
    auto* first = dynamic_cast<CountingForm*>(&ShellForms::get("frmTestCounting"));
    ASSERT_NE(first, nullptr);
    first->txtValue.setText("typed");
    EXPECT_TRUE(ShellForms::unload("frmTestCounting"));
    // After unload the form no longer counts as loaded, yet find() still gives the same object.
    EXPECT_EQ(ShellForms::loaded("frmTestCounting"), nullptr);
    EXPECT_EQ(ShellForms::find("frmTestCounting"), first);
    first->load();
    // One load came before the unload and one after it. A count of 2 shows that the variable went
    // on from 1, while the typed text is gone.
    EXPECT_EQ(first->opened, 2);
    EXPECT_EQ(first->txtValue.text(), "");
    // The registry lets go of the instance here, so first must not be used afterwards.
    ShellForms::dropAll();
    EXPECT_EQ(ShellForms::find("frmTestCounting"), nullptr);
    ShellForms::reset();
}

}  // namespace
