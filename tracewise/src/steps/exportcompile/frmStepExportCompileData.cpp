/*
 * Runs the last step of a panel project: it writes the panel's NDF data, divides a long panel in
 * two when asked, and compiles the result with an outside program. The set-up runs once per visit
 * and measures the panel; the division line, the option boxes and the overlap passed to the
 * splitter are all judged against that extent and the side limit. A negative dblYSplit on the
 * current panel means no division, and the handlers keep it in step with the check box and the
 * drawn line. Run goes through export, splitter and compiler in that order, stopping at the first
 * failure, and Finish stores the options and reports the step's state.
 */
#include "steps/exportcompile/frmStepExportCompileData.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "app/clsPlexora.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainShell.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlRegional.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportedNames.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteState.h"
#include "shell/main/AlgSliceEditorCommands.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/main/StepNdfFeedback.h"
#include "ui/Colour.h"
#include "ui/Layout.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

std::string display(double pageUnits) { return mdlFormatData::formatPageUnitsProjectUnits(pageUnits); }

// Words for the message in validateDivision(). A code other than 0, 1 or 2 gives an empty text,
// and the message then ends without a unit.
std::string unitName(int32_t units) {
    switch (units) {
        case 0: return "inches";
        case 1: return "mils";
        case 2: return "millimeters";
        default: return {};
    }
}

// Cuts blanks only; tabs and line ends stay.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Counts characters in UTF-8 text, not bytes, by skipping continuation bytes, which have the bit
// form 10xxxxxx. An "é" is stored as C3 A9: C3 is counted, A9 & C0 gives 80 and is not, so the
// result is 1.
size_t characters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The program file `name` of the folder, found without regard to case; empty when missing.
std::string programPath(const std::string& folder, const std::string& name) {
    // Programs are looked for in the "master" folder below the given one. The error_code form of
    // is_regular_file() does not throw on a file system error, so an unreadable entry, or a folder
    // of that name, counts as missing.
    const fs::path found = compat::findCaseInsensitive(fs::path(folder) / "master", name);
    std::error_code ec;
    return !found.empty() && fs::is_regular_file(found, ec) ? found.string() : std::string();
}

// The program and its arguments as one text, for the log only.
std::string commandText(const std::string& program, const std::vector<std::string>& arguments) {
    // The arguments are joined by blanks without quoting, so a path with a blank in it cannot be
    // told apart here. The real start in runProgram() passes them as a list.
    std::string text = program;
    for (const std::string& a : arguments) text += " " + a;
    return text;
}

// Runs an outside program and waits for it. Empty when it ended with 0, else
// what went wrong, naming the program (missing, not started, its end).
std::string runProgram(const std::string& what, const std::string& folder, const std::string& name,
                       const std::vector<std::string>& arguments, int32_t windowStyle, std::string* output = nullptr) {
    // Success is the empty text, so callers test failure.empty(). The path is resolved first so
    // that a missing program gets its own message with the place where it was expected.
    const std::string path = programPath(folder, name);
    if (path.empty()) return "The " + what + " " + (fs::path(folder) / "master" / name).string() + " was not found.";
    // A failure to start arrives as an exception and becomes text like the other failures, so the
    // callers have a single way to handle them.
    try {
        const mdlMain::ShellResult r = mdlMain::shellAndWait(path, arguments, windowStyle, output);
        // An exit status of 0 alone is not enough: the program must also have ended and not been
        // stopped by a signal.
        if (r.ended && r.signal == 0 && r.exitCode == 0) return {};
        return "The " + what + " " + path +
               (r.signal != 0 ? " was stopped by signal " + std::to_string(r.signal)
                              : " ended with exit status " + std::to_string(r.exitCode)) +
               ".";
    } catch (const std::exception& e) {
        return "The " + what + " " + path + " could not be started: " + e.what();
    }
}

constexpr const char* kIncompleteTail = "\r\n\r\nThe panel program is not complete.";

void showIncomplete(const std::string& failure) {
    ui::services().messageBox(failure + kIncompleteTail, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::defaultTitle);
}

// At most this many of the compiler's lines in a box; the log holds them all.
constexpr std::size_t kShownLines = 20;

// A compiler's line "board <side>, <component>: <reason>; left out" read into its parts.
constexpr std::string_view kLeftOutTail = "; left out";
// Filled by readCompilerLeftOut(); the fields hold a valid reading only when that function returns
// true.
struct CompilerLeftOut {
    std::string side, name, reason;
};
// Splits such a line at its first ": " and at the last ", " before it. "board top, U12: no pins;
// left out" has the comma at 9 and the colon at 14, which gives side "top", name "U12" and reason
// "no pins". False means the line has another form, and the caller then shows it as it is.
bool readCompilerLeftOut(const std::string& line, CompilerLeftOut& out) {
    constexpr std::string_view head = "board ";
    const size_t colon = line.find(": ");
    if (line.rfind(head, 0) != 0 || colon == std::string::npos || !line.ends_with(kLeftOutTail) ||
        colon + 2 + kLeftOutTail.size() > line.size())
        return false;
    // The names the files write hold no blank.
    const size_t comma = line.rfind(", ", colon);
    // A comma before the end of the head would make the unsigned length in the next statement wrap
    // around.
    if (comma == std::string::npos || comma < head.size()) return false;
    out.side = line.substr(head.size(), comma - head.size());
    out.name = line.substr(comma + 2, colon - comma - 2);
    out.reason = line.substr(colon + 2, line.size() - kLeftOutTail.size() - colon - 2);
    return true;
}

// The lines, at most `shown` of them and how many more.
void appendShown(std::string& text, const std::vector<std::string>& lines, std::size_t shown = kShownLines) {
    // With 23 lines and a limit of 20, the first 20 are added and then "... and 3 more". A limit
    // of SIZE_MAX adds them all, which showAndLog() uses for the log.
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) text += kCrLf + lines[i];
    if (lines.size() > shown) text += std::string(kCrLf) + "... and " + std::to_string(lines.size() - shown) + " more";
}

}  // namespace

// Makes the form known by name with a factory, so that it is built when ShellForms calls for it
// and not at registration.
void frmStepExportCompileData::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepExportCompileData>(); });
}

// The greatest panel length in Y that is handled in one piece, kept as 18000 in unit code 1 and
// scaled to the viewer's page unit so that it can be compared directly with the extents.
double frmStepExportCompileData::sideLimitPageUnits(int16_t pageUnit) {
    return 18000.0 * mdlNDFWrite::getUnitFactor(1, pageUnit);
}

frmStepExportCompileData::frmStepExportCompileData() : StepForm(kName, kSidePanel) {
    lblExportCompileData.setFontBold(true);
    lblPanelName.setBorderStyle(1);
    lblSplitPanelName.setBorderStyle(1);
    // The box is hidden from the user but its value is still used: it is the flag that says
    // whether the division line may be moved.
    chkAdjustSplitLoc.setVisible(false);
    fraDebugInfo.setVisible(false);
    chkTestSingle.click.on([this] { chkTestSingle_Click(); });
    chkSplitPanel.click.on([this] { chkSplitPanel_Click(); });
    chkAdjustSplitLoc.click.on([this] { chkAdjustSplitLoc_Click(); });
    cmdApplySplit.click.on([this] { cmdApplySplit_Click(); });
    cmdRun.click.on([this] { cmdRun_Click(); });
    cmdFinish.click.on([this] { cmdFinish_Click(); });
    const auto pair = [](ui::Label& caption, ui::Label& value) { return L::row({L::item(caption), L::item(value)}); };
    ui::WindowDecl window;
    window.designedWidth = 3900;
    window.designedHeight = 8400;
    arrange(window,
            L::column({
                L::item(lblExportCompileData).fixedHeight(290),
                L::item(lblPanelDescriptor),
                L::item(lblPanelName),
                L::frame(fraExportOptions,
                         L::column({L::item(chkTestSingle), L::item(chkSplitPanel), L::item(chkAdjustSplitLoc),
                                    L::item(lblTextDesc),
                                    L::row({L::item(txtSplitPoint).stretch(1), L::item(cmdApplySplit)}),
                                    L::item(lblSplitPanelDescriptor), L::item(lblSplitPanelName)})),
                L::row({L::item(cmdRun), L::item(cmdFinish)}),
                L::frame(fraDebugInfo,
                         L::column({pair(lblXOriginCaption, lblXOrigin), pair(lblYOriginCaption, lblYOrigin),
                                    pair(lblXMaxCaption, lblXMax), pair(lblYMaxCaption, lblYMax),
                                    pair(lblXDownCaption, lblXDown), pair(lblYDownCaption, lblYDown),
                                    pair(lblXUpCaption, lblXUp), pair(lblYUpCaption, lblYUp),
                                    pair(lblActualXCaption, lblActualX), pair(lblActualYCaption, lblActualY)})),
                L::spacer(),
            }));
}

// Finds the panel by its geometry number, used as a text key. prepare() calls this only after
// testing that the number is above zero; the other handlers count on a current panel being there.
clsPanel& frmStepExportCompileData::panel() const {
    const clsProject& p = project();
    return objectRef(objectRef(p.colPanels(), "colPanels").Item(std::to_string(p.intCurrentPanelGeometryNumber)),
                     "clsPanel");
}

void frmStepExportCompileData::log(const std::string& text) { mdlTimeReport::writeTimeReport(logPath_, text, false); }

// ---- opening and closing

void frmStepExportCompileData::Form_Load() {
    prepared_ = false;
    logPath_ = kLogName;
    mdlTimeReport::writeTimeReport(logPath_, std::string("Start Export Form Load") + kCrLf, true);
}

// Whichever of open() and Form_GotFocus() comes first does the set-up; the flag stops the other
// from repeating it, which would reset the option boxes.
void frmStepExportCompileData::open() {
    StepForm::open();
    if (!prepared_) prepare();
}

void frmStepExportCompileData::Form_GotFocus() {
    // The whole set-up runs once per visit; a later return of the focus (after a
    // dialog of this step) only makes the step the active form again.
    if (!prepared_)
        prepare();
    else
        showActiveView();
}

void frmStepExportCompileData::showActiveView() {
    activate();
    ViewStateCalls::applyFormView(kName, "PN", "TB", true);
}

void frmStepExportCompileData::prepare() {
    // Set before the work starts, so a focus event raised during the set-up finds it done and does
    // not enter prepare() a second time.
    prepared_ = true;
    vxeditor::VxControl& viewer = vxeditor::instance();
    int16_t pageUnit = 1;
    viewer.getPageUnit(pageUnit);
    // Must be known before initDivisionControls() below, which checks an existing division against
    // it.
    sideLimit_ = sideLimitPageUnits(pageUnit);
    viewer.setItemSelection(false);
    fraDebugInfo.setVisible(mdlMain::g_blnDebug);
    // Asks for the algorithm slice data to be saved again by the first run of this visit; later
    // runs of the same visit skip it.
    slicesUpdated_ = false;
    viewer.setDrawing(true);
    clsProject& p = project();
    if (p.intCurrentPanelGeometryNumber > 0) {
        clsPanel& current = panel();
        // Everything is hidden first and the current panel shown last, because it is itself a
        // member of the panel list being hidden.
        for (const auto& b : objectRef(p.colBoards(), "colBoards")) viewer.setFileShown(b->lngFilePosition, false);
        for (const auto& pn : objectRef(p.colPanels(), "colPanels")) viewer.setFileShown(pn->lngFilePosition, false);
        viewer.setFileShown(current.lngFilePosition, true);
        xMin_ = yMin_ = xMax_ = yMax_ = 0;
        // These extents are the base for every later check of the division line, for the overlap
        // and for the offset given to the splitter. They are measured here once per visit, not
        // again on each click.
        mdlCalculateExtents::getGeometryExtents(static_cast<int16_t>(current.intGeometrynumber), 18, xMin_, yMin_,
                                                xMax_, yMax_);
        lblXOrigin.setCaption(compat::generalNumberText(xMin_));
        lblYOrigin.setCaption(compat::generalNumberText(yMin_));
        lblXMax.setCaption(compat::generalNumberText(xMax_));
        lblYMax.setCaption(compat::generalNumberText(yMax_));
        // An export finished in an earlier visit still counts, so leaving the step without a new
        // run keeps it marked as finished.
        exportDone_ = p.intStateExportCompileData == mdlProcessControlPanel::kFinished;
        // The name used by the last export wins over the project name, which may differ from it.
        lblPanelName.setCaption(p.strNDFPanelName.empty() ? p.strName : p.strNDFPanelName);
        if (!p.strNDFSplitPanelName.empty()) lblSplitPanelName.setCaption(p.strNDFSplitPanelName);
        // The order matters: this settles the split box, the next call reads that box to decide on
        // the single-board box, and splitPanelEnabled_ then records the settled state.
        initDivisionControls();
        updateSingleBoardAvailability();
        chkAdjustSplitLoc.setValue(0);
        if (chkSplitPanel.value() != 0 && !chkSplitPanel.enabled()) chkSplitPanel.setValue(0);
        // Remembered for chkTestSingle_Click(), which disables the split box while single-board
        // testing is on and must afterwards restore what the project allows rather than simply
        // enable it.
        splitPanelEnabled_ = chkSplitPanel.enabled();
        // The stored choice is restored only where it is still possible: no middle rail option, no
        // division, and more than one board instance on the panel.
        if (p.intMiddleRailOption == 0 && p.blnBoardsTreatedAsOne && updateSingleBoardAvailability())
            chkTestSingle.setValue(1);
    }
    showActiveView();
    viewer.setPointPicking(true);
    viewer.zoomExtents();
    viewer.updateView();
    log("End Export Form Load");
}

// Undoes the viewer modes set by prepare(), with point picking off and item selection on again,
// and clears prepared_ so that the next visit measures the panel afresh.
void frmStepExportCompileData::Form_Unload(int& cancel) {
    (void)cancel;
    vxeditor::VxControl& viewer = vxeditor::instance();
    viewer.setPointPicking(false);
    viewer.setItemSelection(true);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    try {
        // Errors from these two calls are swallowed, so the lines after the block still run: the
        // pointer is restored and the form marked as not prepared.
        mdlBoardProcesses::selectPickedBoard(frmPlexoraControlPanel::instance().cboPickBoard, viewer);
        mdiPlexora::instance().toolBar.tools().item("ID_MarkByWindowCoordinates").setEnabled(false);
    } catch (const std::exception&) {
        // The control panel and the main window put themselves right when they show again.
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
    prepared_ = false;
}

// ---- the two options

bool frmStepExportCompileData::updateSingleBoardAvailability() {
    // Testing as a single board needs at least two instances to make a difference, and it excludes
    // a division. Both sets the box and returns the answer, so prepare() can use it as a
    // condition.
    const bool available = objectRef(panel().colBoardInstances(), "colBoardInstances").Count() > 1 &&
                           chkSplitPanel.value() == 0;
    chkTestSingle.setEnabled(available);
    return available;
}

void frmStepExportCompileData::chkTestSingle_Click() {
    settings().blnSave = true;
    clsProject& p = project();
    // Two cases refuse the option and clear the box again: a middle rail option in use, and a
    // panel longer in Y than the side limit. The state is read afresh after this chain, so a
    // refused click is stored as off.
    if (chkTestSingle.value() != 0 && p.intMiddleRailOption != 0) {
        ui::services().messageBox(
            std::string("If you wish to test a multi-board panel as a") + kCrLf +
                "single board and also use the Dual Panel Load option," + kCrLf +
                "you must first uncheck the Dual Panel Load option," + kCrLf +
                "and check the Test as Single Board option." + kCrLf + kCrLf +
                "When you reload the NDFs created with the Test as Single Board option" + kCrLf + "into " +
                "Tracewise" + ", check the Dual Panel Load option to achieve" + kCrLf + "the desired result.",
            ui::MsgButtons::Ok, ui::MsgIcon::Information);
        chkTestSingle.setValue(0);
    } else if (chkTestSingle.value() != 0 && yMax_ - yMin_ > sideLimit_) {
        ui::services().messageBox(std::string("This option is not valid for long panels.") + kCrLf + kCrLf +
                                      "To make this option valid, resize the" + kCrLf + "panel to be " +
                                      display(sideLimit_) + " or less in the Y direction.",
                                  ui::MsgButtons::Ok, ui::MsgIcon::Information);
        chkTestSingle.setValue(0);
    }
    const bool single = chkTestSingle.value() != 0;
    p.blnBoardsTreatedAsOne = single;
    // The two options exclude each other. Turning this one off restores the state found by
    // prepare(), so a split box disabled by the project stays disabled.
    chkSplitPanel.setEnabled(single ? false : splitPanelEnabled_);
}

void frmStepExportCompileData::chkSplitPanel_Click() {
    settings().blnSave = true;
    chkAdjustSplitLoc.setValue(chkSplitPanel.value());
    clsPanel& current = panel();
    if (chkSplitPanel.value() != 0) {
        // A negative position means that there is no division yet, and the line starts in the
        // middle of the panel: with yMin_ 1000 and yMax_ 21000 that is 1000 + 20000 / 2 = 11000. A
        // position already set is kept.
        if (current.dblYSplit < 0) {
            mdlMain::removePanelSplitLine();
            current.dblYSplit = yMin_ + (yMax_ - yMin_) / 2;
            current.lngSplitDataPosition = 0;
            mdlMain::showPanelSplitLine();
            lblYUp.setCaption(compat::generalNumberText(current.dblYSplit));
        }
        chooseDividedName();
    } else {
        // The drawn line goes first, then the position becomes -1, the mark for no division that
        // cmdRun_Click() and updateDivisionControls() test.
        mdlMain::removePanelSplitLine();
        current.dblYSplit = -1;
        txtSplitPoint.setText("");
        vxeditor::instance().redraw();
    }
    updateDivisionControls();
    chkTestSingle.setEnabled(updateSingleBoardAvailability());
}

// A name stored in the project is reused as it is. Otherwise the name is the panel name, or a
// shorter one asked from the user, with "_split" added.
void frmStepExportCompileData::chooseDividedName() {
    const clsProject& p = project();
    if (!p.strNDFSplitPanelName.empty()) {
        lblSplitPanelName.setCaption(p.strNDFSplitPanelName);
        return;
    }
    std::string base = p.strName;
    // The limit is 26 characters and "_split" takes 6, which leaves 20 for the base. Characters
    // are counted, not bytes, so accented letters do not use up the limit twice.
    if (characters(p.strName) > 20) {
        for (;;) {
            base = frmDialogRequestStringValue::showDialogGetString(
                this, "Split Name Required", "The default split panel name is longer than the 26 character limit.",
                "Please enter a new split panel name that does not exceed 20 characters in length.", p.strName, 20,
                false, false, true, false);
            // An empty answer asks again, so the loop ends only with a non-empty name that differs
            // from the panel name. With the same base, the user would have got back the name that
            // was too long.
            if (base.empty()) continue;
            if (base != p.strName) break;
            ui::services().messageBox("The split panel name cannot be the same as the panel name.", ui::MsgButtons::Ok,
                                      ui::MsgIcon::Information);
        }
    }
    lblSplitPanelName.setCaption(base + "_split");
}

// The click does not decide anything itself: the value is derived again from the split box.
void frmStepExportCompileData::chkAdjustSplitLoc_Click() { updateDivisionControls(); }

// Brings the position box, its colour and the Apply button into line with the split box. Called
// after every change to that box, so the controls for moving the line are active only while there
// is a division.
void frmStepExportCompileData::updateDivisionControls() {
    if (chkSplitPanel.value() != 0) {
        chkAdjustSplitLoc.setEnabled(true);
        chkAdjustSplitLoc.setValue(1);
    } else {
        chkAdjustSplitLoc.setValue(0);
        chkAdjustSplitLoc.setEnabled(false);
    }
    const bool moving = chkAdjustSplitLoc.value() != 0;
    txtSplitPoint.setEnabled(moving);
    txtSplitPoint.setBackColor(moving ? ui::colours::WindowBackground : ui::colours::ButtonFace);
    cmdApplySplit.setEnabled(moving);
    // Without a division the text is left alone, since -1 is a mark and not a position to show.
    if (panel().dblYSplit >= 0) txtSplitPoint.setText(display(panel().dblYSplit));
}

void frmStepExportCompileData::initDivisionControls() {
    const clsProject& p = project();
    clsPanel& current = panel();
    chkSplitPanel.setEnabled(true);
    if (p.strMachineSeries == "Tarn" || p.intMiddleRailOption == 1 || yMax_ - yMin_ < current.dblYSplit) {
        mdlMain::removePanelSplitLine();
        chkSplitPanel.setValue(0);
        current.dblYSplit = -1;
    }
    // A division kept from earlier work is checked against the freshly measured panel. The user is
    // told at once if the panel has since grown beyond the limit on either side of the line.
    if (current.dblYSplit >= 0) {
        chkSplitPanel.setValue(1);
        validateDivision();
    } else {
        chkSplitPanel.setValue(0);
    }
    chkAdjustSplitLoc.setValue(chkSplitPanel.value());
    // Comes after the general case so that it has the last word: for this machine series or any
    // middle rail option the box ends up clear and disabled, and no position remains on the panel.
    if (p.strMachineSeries == "Tarn" || p.intMiddleRailOption != 0) {
        chkSplitPanel.setEnabled(false);
        mdlMain::removePanelSplitLine();
        chkSplitPanel.setValue(0);
        current.dblYSplit = -1;
        current.lngSplitDataPosition = 0;
    }
    updateDivisionControls();
}

// ---- the division line

void frmStepExportCompileData::setDivision(double y) {
    // The old line is removed while the panel still holds its old position; only then is the new
    // position stored and drawn. The position is not judged here, so callers follow up with
    // validateDivision().
    mdlMain::removePanelSplitLine();
    panel().dblYSplit = y;
    mdlMain::showPanelSplitLine();
}

// Neither part may be longer than sideLimit_. For a panel from 0 to 30000 and a limit of 18000, a
// line at 15000 gives 15000 and 15000 and passes; at 10000 the upper part is 20000 and fails. The
// line turns yellow or red to match.
void frmStepExportCompileData::validateDivision() {
    clsPanel& current = panel();
    const double lower = current.dblYSplit - yMin_, upper = yMax_ - current.dblYSplit;
    vxeditor::VxControl& viewer = vxeditor::instance();
    const auto geometry = static_cast<int16_t>(current.intGeometrynumber);
    if (lower <= sideLimit_ && upper <= sideLimit_) {
        viewer.setEntityColour(geometry, current.lngSplitDataPosition, true, 255, 255, 0);
        invalidDivision_ = false;
        return;
    }
    viewer.setEntityColour(geometry, current.lngSplitDataPosition, true, 255, 0, 0);
    ui::services().messageBox(std::string("The chosen split line position is not valid.") + kCrLf +
                                  "Neither side of the split should be greater than " + display(sideLimit_) + " " +
                                  unitName(project().intUnitsOfMeasurement) + ".",
                              ui::MsgButtons::Ok, ui::MsgIcon::None, "Invalid Split");
    // A refused line stays where it is so that the user can correct it. The flag stops
    // cmdRun_Click() from exporting, and makes cmdFinish_Click() drop the division.
    invalidDivision_ = true;
}

void frmStepExportCompileData::cmdApplySplit_Click() {
    clsPanel& current = panel();
    const std::string text = txtSplitPoint.text();
    // An empty box is not an error: no message is shown, and the last statement writes the current
    // position back.
    if (!trimmed(text).empty()) {
        double value = 0;
        if (!compat::tryParseRegionalNumber(trimmed(text), value)) {
            ui::services().messageBox("Split position must be numeric.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                      "Numeric input only.");
        } else {
            // The entry is in the display unit, whereas the extents and dblYSplit are in page
            // units, so it is converted before the range test. Both edges of the panel are
            // accepted.
            const double y = mdlFormatData::projectUnitsToPageUnits(value);
            if (chkSplitPanel.value() == 0 || y < yMin_ || y > yMax_) {
                ui::services().messageBox(std::string("Input is out of range.") + kCrLf +
                                              "Please enter a value between " + display(yMin_) + " and " +
                                              display(yMax_),
                                          ui::MsgButtons::Ok, ui::MsgIcon::None, "Request out of range.");
            } else if (chkAdjustSplitLoc.value() != 0) {
                setDivision(y);
                validateDivision();
            }
        }
    }
    // The text is rebuilt from the panel in every case, so after a refused entry the box shows the
    // position really in force.
    txtSplitPoint.setText(display(current.dblYSplit));
}

void frmStepExportCompileData::handlePanelSplitPoint(float sglMouseDwnX, float sglMouseDwnY, float sglMouseUpX,
                                                     float sglMouseUpY, float X, float Y) {
    // The viewer's events can arrive while this step is not open, when there is no measured panel
    // to compare them with.
    if (!isLoaded()) return;
    const double x = sglMouseUpX, y = sglMouseUpY;
    // Only the release point counts, and it has to lie on the panel with the line movable. The
    // press point and the X/Y pair just fill the debug labels.
    if (!(xMin_ <= x && x <= xMax_ && yMin_ <= y && y <= yMax_) || chkSplitPanel.value() == 0 ||
        chkAdjustSplitLoc.value() == 0)
        return;
    lblXDown.setCaption(compat::generalNumberText(sglMouseDwnX));
    lblYDown.setCaption(compat::generalNumberText(sglMouseDwnY));
    lblXUp.setCaption(compat::generalNumberText(sglMouseUpX));
    lblYUp.setCaption(compat::generalNumberText(sglMouseUpY));
    lblActualX.setCaption(compat::generalNumberText(X));
    lblActualY.setCaption(compat::generalNumberText(Y));
    setDivision(y);
    validateDivision();
    txtSplitPoint.setText(display(panel().dblYSplit));
}

void frmStepExportCompileData::handleItemSelected(const std::string& keyword, const std::string& value) {
    (void)value;
    // While the line can be moved, a click in the viewer is meant for the line, so an item
    // selected by it is deselected again. The report that nothing is selected needs no answer.
    if (!isLoaded() || compat::upperCase(keyword) == "NOTHING SELECTED" || chkAdjustSplitLoc.value() == 0) return;
    vxeditor::instance().clearSelection();
}

// On a panel over the limit, the longer part plus the overlap comes to exactly the limit: extent
// 30000, limit 18000 and offset 14000 give parts of 14000 and 16000, so the overlap is 2000. On a
// shorter panel the overlap is the smaller part: extent 10000 and offset 4000 give 4000.
double frmStepExportCompileData::computeOverlap(double offset) const {
    const double extent = yMax_ - yMin_;
    const double lower = offset, upper = extent - offset;
    if (extent > sideLimit_) return sideLimit_ - std::max(lower, upper);
    return std::min(lower, upper);
}

// ---- Run Export

bool frmStepExportCompileData::runSplitter(const std::string& panelName, std::string& dividedName) {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    if (dividedName.empty()) dividedName = panelName + "_split";
    // The splitter gets the distance from the lower edge of the panel, not the absolute Y: a line
    // at 11000 on a panel starting at 1000 is passed as 10000.
    const double offset = panel().dblYSplit - yMin_;
    overlap_ = computeOverlap(offset);
    // Numbers for the outside program are written in English form whatever the regional settings
    // are, since a decimal comma would depend on the user's machine.
    const std::string offsetText = mdlRegional::getEnglishNumberString(offset);
    const std::string overlapText = mdlRegional::getEnglishNumberString(overlap_);
    log("Split line at:  " + offsetText + "\tOverlap=" + overlapText);
    const std::vector<std::string> arguments = {mdlMain::g_strNdfRoot, panelName, dividedName, offsetText, overlapText};
    // Looked up here for the log only; runProgram() resolves it again. When it is missing, the log
    // shows the path where it was expected.
    const std::string path = programPath(mdlMain::g_strHomeDir, "splitpanl");
    log("Run split executable:\t" +
        commandText(path.empty() ? (fs::path(mdlMain::g_strHomeDir) / "master" / "splitpanl").string() : path,
                    arguments));
    const std::string failure = runProgram("long-panel splitter", mdlMain::g_strHomeDir, "splitpanl", arguments, 3);
    if (!failure.empty()) showIncomplete(failure);
    const bool done = failure.empty();
    ui::services().setMousePointer(ui::MousePointer::Default);
    return done;
}

// Compiles the named panel program. The result depends on how the compiler ended and not on its
// messages: components left out are reported to the user, yet the run still counts as done.
bool frmStepExportCompileData::runCompiler(const std::string& programName) {
    // Each option letter is joined directly to its folder, without a blank, so a folder stays part
    // of one argument.
    const std::vector<std::string> arguments = {programName, "-n" + mdlMain::g_strNdfRoot,
                                                "-r" + mdlMain::g_strRtfRoot};
    std::string output;
    const std::string failure = runProgram("NDF compiler", mdlMain::g_strRelRoot, "boardcomp", arguments, 1, &output);
    const std::string path = programPath(mdlMain::g_strRelRoot, "boardcomp");
    log("Finished, launch of:\t" +
        commandText(path.empty() ? (fs::path(mdlMain::g_strRelRoot) / "master" / "boardcomp").string() : path,
                    arguments));
    reportCompilerOutput(output, failure);
    return failure.empty();
}

void frmStepExportCompileData::reportCompilerOutput(const std::string& output, const std::string& failure) {
    // Every line into the log; in a box the compiler's errors when it failed,
    // else the components left out, each once (the export's first).
    std::vector<std::string> lines, errors, leftOut;
    // The lines already in leftOut. The set finds repeats, while the vector keeps the order in
    // which they came.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> listed;
    const auto addLeftOut = [&](const std::string& line) {
        if (listed.insert(line).second) leftOut.push_back(line);
    };
    const std::vector<std::string>& exportLeftOut = mdlNDFWrite::exportState().componentsLeftOut;
    for (const std::string& line : exportLeftOut) {
        log("NDF export:\t" + line);
        addLeftOut(line);
    }
    // Everything added so far came from the export and sits at the front of leftOut. This count
    // therefore marks the border between the export's lines and the compiler's.
    const size_t leftOutByExport = leftOut.size();
    // The compiler names a component by the portions the export split it into, on each
    // board side (tested as a single board, of each instance's copy): the box names the
    // project's component on its board, once, with every reason its portions gave, and
    // the pins left out when its other portions stay.
    NdfExportedNames names;
    // The line is kept as an index and not as a pointer, because leftOut grows while the output is
    // read and may move its strings.
    struct Named {
        size_t line;  // in leftOut
        NdfExportedNames::Component component;
        std::vector<std::string> reasons;
        std::vector<NdfExportedNames::Portion> portions;
        bool partial = false;
    };
    std::unordered_map<std::string, Named, compat::KeyedHash, std::equal_to<>> byComponent;
    const auto addCompilerLeftOut = [&](const std::string& line) {
        CompilerLeftOut said;
        // A line that cannot be read, or whose component is not among the exported names, is not
        // lost: it is listed in its own words, once.
        const auto component = readCompilerLeftOut(line, said) ? names.find(said.side, said.name) : std::nullopt;
        if (!component) return addLeftOut(line);
        // The separator character keeps board and reference apart in the key, so "A" with "BC" and
        // "AB" with "C" do not meet. The index is taken before the new slot is added, so it points
        // to exactly that slot.
        auto [known, added] = byComponent.try_emplace(component->board + '\x1F' + component->reference,
                                                      Named{leftOut.size(), *component, {}, {}});
        Named& named = known->second;
        if (added) leftOut.emplace_back();
        const NdfExportedNames::Portion portion{component->component, component->portion};
        if (std::find(named.portions.begin(), named.portions.end(), portion) == named.portions.end())
            named.portions.push_back(portion);
        if (std::find(named.reasons.begin(), named.reasons.end(), said.reason) == named.reasons.end())
            named.reasons.push_back(said.reason);
        // Worked out again from all portions seen so far, so the answer can change as lines come
        // in: a component first listed by some pins is listed as whole once no pins text comes
        // back.
        const std::string pins = names.pinsOnlyIn(named.portions);
        named.partial = !pins.empty();
        std::string text = "board " + component->board + ", " + component->reference;
        if (named.partial) text += ", " + pins;
        text += ":";
        for (size_t i = 0; i < named.reasons.size(); ++i) text += (i == 0 ? " " : "; ") + named.reasons[i];
        // Rewrites the component's one line on each new message. Two reasons read as "board B1,
        // U12: reason one; reason two; left out".
        leftOut[named.line] = text + std::string(kLeftOutTail);
    };
    for (std::string line : compat::splitLines(output)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        log("NDF compiler:\t" + line);
        // Lines that begin with the program's own name are taken as its errors. They are shown
        // only when the compile failed.
        if (line.rfind("boardcomp: ", 0) == 0) errors.push_back(line);
        // A compiler that names no board repeats a component for each instance: one component still.
        if (line.find("left out") != std::string::npos) addCompilerLeftOut(line);
        // Every non-empty line is kept too, for the case in which the compiler fails without
        // naming an error.
        lines.push_back(line);
    }
    const auto components = [](size_t n) { return std::to_string(n) + (n == 1 ? " component" : " components"); };
    const std::string logLine = std::string(kCrLf) + kCrLf + "Every line is in " + logPath_ + ".";
    // The box shows at most kShownLines of each list; the log gets the whole box.
    const auto showAndLog = [&](const std::function<std::string(std::size_t)>& text, ui::MsgIcon icon) {
        const std::string tail = icon == ui::MsgIcon::Critical ? kIncompleteTail : "";
        // The text is built twice: without a limit for the log, and cut to kShownLines for the
        // box. That is why it comes in as a function and not as a finished string.
        const std::string whole = text(SIZE_MAX) + tail;
        for (std::string l : compat::splitLines(whole)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (!l.empty()) log("Shown:\t" + l);
        }
        ui::services().messageBox(text(kShownLines) + logLine + tail, ui::MsgButtons::Ok, icon, ui::defaultTitle);
    };
    if (!failure.empty()) {
        // The errors it named, else whatever it said last; and what the export left out.
        if (errors.empty() && !lines.empty())
            errors.assign(lines.end() - static_cast<std::ptrdiff_t>(std::min(lines.size(), kShownLines)), lines.end());
        // With no output to quote and nothing left out by the export, the plain failure message
        // says it all.
        if (errors.empty() && leftOutByExport == 0) return showIncomplete(failure);
        showAndLog(
            [&](std::size_t shown) {
                std::string text = failure;
                if (!errors.empty()) {
                    text += std::string(kCrLf) + kCrLf + "The NDF compiler reported:";
                    appendShown(text, errors, shown);
                }
                // Only the export's part of the list is given here, and the border count picks it
                // out of leftOut. The compiler's own list would be incomplete, as it did not
                // finish.
                if (leftOutByExport > 0) {
                    text += std::string(kCrLf) + kCrLf + "The export left out " + components(leftOutByExport) + ":";
                    appendShown(text,
                                std::vector<std::string>(leftOut.begin(),
                                                         leftOut.begin() + static_cast<std::ptrdiff_t>(leftOutByExport)),
                                shown);
                }
                return text;
            },
            ui::MsgIcon::Critical);
        return;
    }
    if (leftOut.empty()) return;
    // Components left out whole, and those of which only some pins are.
    const auto partial = static_cast<size_t>(
        std::count_if(byComponent.begin(), byComponent.end(), [](const auto& named) { return named.second.partial; }));
    // Each entry in byComponent owns exactly one line of leftOut, so the difference is the number
    // of lines for parts left out whole. With 5 lines and 2 partial ones, the text becomes "3
    // components and pins of 2 others".
    const size_t whole = leftOut.size() - partial;
    std::string what = whole > 0 ? components(whole) : std::string();
    if (partial > 0)
        what += whole == 0 ? "pins of " + components(partial)
                           : " and pins of " + std::to_string(partial) + (partial == 1 ? " other" : " others");
    // The compiler is named as the cause only when the export left nothing out; otherwise the list
    // mixes both sources and the sentence names neither.
    const std::string head = leftOutByExport == 0
                                 ? "The NDF compiler left out " + what + "; the panel program will not inspect " +
                                       (whole == 1 && partial == 0 ? "it" : "them") + ":" + kCrLf
                                 : "The panel program will not inspect " + what + ":" + kCrLf;
    showAndLog(
        [&](std::size_t shown) {
            std::string text = head;
            appendShown(text, leftOut, shown);
            return text;
        },
        ui::MsgIcon::Exclamation);
}

// Runs the whole chain. Each stage starts only if the one before succeeded, and done becomes true
// only when the compiler succeeds.
void frmStepExportCompileData::cmdRun_Click() {
    log("Start Export");
    // The form is disabled for the whole run so that a second click cannot start another export on
    // the same files; it is enabled again at the end on both branches.
    setEnabled(false);
    chkAdjustSplitLoc.setValue(0);
    updateDivisionControls();
    clsProject& p = project();
    const bool divided = panel().dblYSplit >= 0 && chkSplitPanel.value() != 0;
    const bool single = chkTestSingle.value() != 0;
    bool done = false;
    if (divided && invalidDivision_) {
        // The splitter is not started on a division it cannot make.
        validateDivision();
    } else {
        // The slice data is saved once per visit. If the editor form is not registered, or does
        // not offer the command interface, the export goes on without this step and the next run
        // tries again.
        if (slicesUpdated_) {
            log("Algorithm Slice previously updated.");
        } else if (ShellForms::isRegistered("frmPanelOptAlgsliceEditor")) {
            if (auto* editor = dynamic_cast<AlgSliceEditorCommands*>(&ShellForms::get("frmPanelOptAlgsliceEditor"))) {
                editor->saveOutDefaults();
                log("Algorithm Slice data updated.");
                slicesUpdated_ = true;
            }
        }
        std::string folder = mdlMain::g_strNdfRoot;
        StepNdfFeedback feedback;
        // The export state points to a local object during the call. The earlier pointer has to be
        // put back before that object goes out of scope, or the state would refer to a dead one.
        NdfFeedback* previous = mdlNDFWrite::exportState().feedback;
        mdlNDFWrite::exportState().feedback = &feedback;
        const bool written = mdlNDFWrite::exportNdfs(folder, single);
        mdlNDFWrite::exportState().feedback = previous;
        if (written) {
            log("NDF's written to " + folder);
            const std::string programName = p.strName;
            std::string dividedName = lblSplitPanelName.caption();
            bool split = true;
            if (divided) {
                log("Start- splitPanel (panel name=" + programName + ")");
                split = runSplitter(programName, dividedName);
                log("End- splitPanel (split name=" + dividedName + ")");
            }
            // The names are stored whether or not the splitter succeeded, since the export itself
            // has written its files. The compiler, however, is not started on a failed division.
            p.strNDFPanelName = programName;
            p.strNDFSplitPanelName = dividedName;
            if (split) {
                // A divided panel is compiled under its new name, otherwise under the project
                // name. The name label may still hold a name from an earlier division, so the box
                // is tested as well.
                const bool useDivided = !dividedName.empty() && chkSplitPanel.value() != 0;
                done = runCompiler(useDivided ? dividedName : programName);
            }
            lblSplitPanelName.setCaption(dividedName);
            lblPanelName.setCaption(programName);
            if (done) {
                showClosingInformation(divided, single, divided ? dividedName : p.strName);
                // The first success marks the step as finished and the project as changed; further
                // successful runs have nothing more to record.
                if (!exportDone_) {
                    exportDone_ = true;
                    settings().blnSave = true;
                }
            }
        }
    }
    setEnabled(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
    log("End Export");
}

// Tells the user that a divided or single-board program needs a second pass, with the exported NDF
// files as input for a new project. An ordinary export needs no such notice, so the function
// returns at once.
void frmStepExportCompileData::showClosingInformation(bool divided, bool single, const std::string& name) {
    if (!divided && !single) return;
    std::string title, first;
    if (divided && single) {
        title = "Divided Panel Information";
        first = "Since this panel was divided and the Test as Single Board option was selected, the panel program "
                "will be complete only after finishing the following steps:";
    } else if (divided) {
        title = "Divided Panel Information";
        first = "Since this panel was divided, the panel program will be complete only after finishing the following "
                "steps:";
    } else {
        title = "Test as Single Board Information";
        first = "Since this panel was exported using the Test as Single Board option, the panel program will be "
                "complete only after finishing the following steps:";
    }
    const std::string text =
        first + "\n\t-  Start a new " + "Tracewise" + " project using the NDF files for " + name +
        " as the incoming CAD.\n\t-  Complete and confirm the required steps in the project processes.\n\t-  Export "
        "and compile the program.\n\nMost of the process data will be preserved.  This data must be reconfirmed, and "
        "any incomplete data must\n" +
        (divided ? "be defined before exporting of the divided panel can be processed."
                 : "be defined before exporting of the test as single board panel can be processed.");
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
}

// ---- Exit

void frmStepExportCompileData::cmdFinish_Click() {
    clsProject& p = project();
    clsPanel& current = panel();
    // A division that breaks the side limit is not carried out of the step: the line is removed
    // and the position cleared.
    if (invalidDivision_) {
        mdlMain::removePanelSplitLine();
        current.dblYSplit = -1;
        invalidDivision_ = false;
    } else if (chkSplitPanel.value() != 0) {
        p.strNDFSplitPanelName = lblSplitPanelName.caption();
    } else if (!trimmed(lblSplitPanelName.caption()).empty()) {
        // With no division now, an earlier split name is kept only if its folder still exists
        // below the NDF root. The folder is named by the hashed form of the name, and a file
        // system error counts as not there.
        std::error_code ec;
        const fs::path earlier =
            fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(trimmed(lblSplitPanelName.caption()), 8);
        p.strNDFSplitPanelName = fs::is_directory(earlier, ec) ? lblSplitPanelName.caption() : std::string();
    }
    p.blnBoardsTreatedAsOne = chkTestSingle.value() != 0;
    slicesUpdated_ = false;
    // Copied before closeStep(), so that the choice at the end does not depend on the members of a
    // form already closed.
    const bool finished = exportDone_;
    closeStep();
    // Lets the pending window events run first, so the step is closed before the control panel is
    // brought up to date.
    ui::pumpEvents();
    if (finished)
        mdlProcessControlPanel::setProcessState("cmdExportCompileData", mdlProcessControlPanel::kPhaseFinished);
    else
        mdlProcessControlPanel::refreshControlPanel();
}
