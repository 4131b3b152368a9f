/*
 * Carries values of the open project and its current panel into the shell's windows and the
 * viewer, and adds a few questions and value functions shared by many forms. The window procedures
 * work on the global gProject and on the single instances of the forms. Nothing is remembered here
 * between calls: the debug mark is read back from the caption, and the viewer position of a split
 * line is kept in its panel, where the removal finds it.
 */
#include "shell/main/mdlMainWindowHelpers.h"

#include <cmath>
#include <string>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Text.h"
#include "compat/DateTime.h"
#include "compat/Error.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colPanels.h"
#include "model/colThreshTuned.h"
#include "model/mdlModelRefs.h"
#include "shell/main/ShellFormLookup.h"
#include "shell/main/TestStatusFormControls.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/UpDown.h"
#include "ui/Utf8.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlMain {

using mdlModel::objectRef;

namespace {

// The debug mark at the end of a caption, with the five blanks before it; "" when it has none.
std::string keptMark(const std::string& caption) {
    // Searching from the end finds the last pair of brackets, so "Demo (A)     (Full Debug)"
    // yields "(Full Debug)" in spite of the brackets in the project name.
    const std::size_t open = caption.rfind('('), close = caption.rfind(')');
    if (open == std::string::npos || close == std::string::npos || open > close) return {};
    const std::string mark = caption.substr(open, close - open + 1);
    // Just these two texts count as a mark; a project named "Demo (rev 2)" must not have its
    // ending carried over to the next caption.
    return mark == "(System Debug)" || mark == "(Full Debug)" ? "     " + mark : std::string();
}

}  // namespace

void selectAllText(ui::Text& box) {
    // A disabled box is left alone and the focus stays where it was.
    if (!box.enabled()) return;
    box.setFocus();
    box.setSelStart(0);
    // The length is taken in characters, since size() would count bytes: "Größe" has 5 letters but
    // 7 bytes in UTF-8.
    box.setSelLength(static_cast<int>(ui::utf8::length(box.text())));
}

void updateMainCaption() {
    mdiPlexora& main = mdiPlexora::instance();
    // Has to be read before setCaption replaces the text that holds the mark.
    const std::string mark = keptMark(main.caption());
    ui::Grid& summary = frmProjSummaryPlexoraControlPanel::instance().fgSummary;
    // The five values are cleared in either case, so nothing of a closed project stays in the
    // summary.
    for (int r = 0; r < 5; ++r) summary.setText(r, 1, "");
    if (!gProject) {
        // These two blanks and the five from keptMark make the seven that Main puts before the
        // mark.
        main.setCaption(std::string(mdiPlexora::kTitle) + (mark.empty() ? "" : "  " + mark));
        return;
    }
    const clsProject& p = *gProject;
    main.setCaption(std::string(mdiPlexora::kTitle) + " - " + p.strName + mark);
    summary.setText(0, 1, p.strProgrammerName);
    summary.setText(1, 1, p.strCustomer);
    summary.setText(2, 1, p.strOriginalCADFormat);
    summary.setText(3, 1, compat::regionalDateText(p.dtmLastAccessed));
    summary.setText(4, 1, compat::regionalTimeText(p.dtmLastAccessed));
    mdlFormatData::showDisplayUnits();
}

void showRichTextPane(bool show) {
    frmPlexoraGraphicPanel& gp = frmPlexoraGraphicPanel::instance();
    gp.RichTextBox.setEnabled(show);
    gp.RichTextBox.setVisible(show);
    if (show) {
        gp.RichTextBox.zOrder(true);
        // The viewer gets what the status bar and the pane leave: a panel 600 high with a bar of
        // 20 and a pane of 100 gives 480, starting right below the pane. The lower limit of 0
        // keeps a very small window from asking for a negative height.
        gp.VXEditor.setHeight(std::max(0, gp.height() - gp.StatusBar.height() - gp.RichTextBox.height()));
        gp.VXEditor.setTop(gp.RichTextBox.top() + gp.RichTextBox.height());
    } else {
        gp.VXEditor.zOrder(true);
        gp.VXEditor.setHeight(std::max(0, gp.height() - gp.StatusBar.height()));
        gp.VXEditor.setTop(0);
    }
}

void applySelectionColors() {
    const clsProject& p = objectRef(gProject, "gProject");
    const colProcesses& processes = objectRef(p.colProcesses(), "colProcesses");
    // One lambda serves the three colours: it looks up the named colour and passes its red, green
    // and blue parts to the viewer's setter given as a member pointer.
    auto rgb = [&](const char* name, auto member) {
        const clsColor& c = objectRef(processes.colourOrDefault("GraphicPanelSelectColor", name), "clsColor");
        (vxeditor::instance().*member)(static_cast<int16_t>(c.intRed()), static_cast<int16_t>(c.intGreen()),
                                       static_cast<int16_t>(c.intBlue()));
    };
    rgb("Highlight", &vxeditor::VxControl::setHighlightColour);  // 179
    rgb("Selected", &vxeditor::VxControl::setSelectedColour);    // 178
    rgb("Marked", &vxeditor::VxControl::setMarkedColour);        // 177
}

// Does nothing unless the test-status form is both the active form and loaded. The project is
// looked at after those two tests, so no project is needed while another form is active.
void updateSamplingControls() {
    if (!g_clsPlexora || g_clsPlexora->strActiveForm != "frmBoardOptComponentTestStatus") return;
    auto* form = loadedFormAs<TestStatusFormControls>("frmBoardOptComponentTestStatus");
    if (!form) return;
    const bool on = objectRef(gProject, "gProject").blnSampling;
    form->lblSamplingPercentage().setEnabled(on);
    form->lblSamplingPercentage().setVisible(on);
    form->lblSamplingPercentageDisplay().setEnabled(on);
    form->lblSamplingPercentageDisplay().setVisible(on);
    form->UpDown().setEnabled(on);
    form->UpDown().setVisible(on);
    // The label is refreshed from the up-down control when shown, so that both give the same
    // percentage.
    if (on) form->lblSamplingPercentageDisplay().setCaption(std::to_string(form->UpDown().value()));
}

// Tests by trying the lookup: whatever std::exception Item throws is taken as "not there".
bool existsInCollection(const compat::Collection& collection, std::string_view key) {
    try {
        collection.Item(key);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Any answer other than OK gives false, so the caller keeps the changes.
bool confirmLoseChanges() {
    return showMessageBox("Any changes made since entering this process will be lost.", ui::MsgButtons::OkCancel,
                          ui::MsgIcon::Exclamation, "K7R Tracewise") == ui::MsgResult::Ok;
}

// Both limits belong to the range: with 1 and 5, the value 5 gives 0 and 5.1 gives 1. A NaN fails
// both comparisons and also gives 0.
int16_t compareToRange(double value, double low, double high) {
    if (value < low) return -1;
    if (value > high) return 1;
    return 0;
}

void showPanelSplitLine() {
    clsProject& p = objectRef(gProject, "gProject");
    // Without a current panel there is nothing to draw.
    if (p.intCurrentPanelGeometryNumber <= 0) return;
    clsPanel& panel =
        objectRef(objectRef(p.colPanels(), "colPanels").Item(std::to_string(p.intCurrentPanelGeometryNumber)), "clsPanel");
    // A negative split means that the panel has none; a split at 0 is still drawn.
    if (panel.dblYSplit < 0) return;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    const auto geometry = static_cast<int16_t>(panel.intGeometrynumber);
    // Only the x limits are used: the line runs across the full width of the geometry at the
    // height of the split.
    mdlCalculateExtents::getGeometryExtents(geometry, 18, xMin, yMin, xMax, yMax);
    int32_t position = 0;
    auto& viewer = vxeditor::instance();
    viewer.addLine(geometry, xMin, panel.dblYSplit, xMax, panel.dblYSplit, 0, 3, position);  // 150
    viewer.setEntityColour(geometry, position, true, 255, 255, 0);                         // 23
    // The position filled in by addLine is the only handle on the line. The panel has room for
    // one, so an earlier line should be removed before a new one is drawn.
    panel.lngSplitDataPosition = position;
}

void removePanelSplitLine() {
    clsProject& p = objectRef(gProject, "gProject");
    const colPanels& panels = objectRef(p.colPanels(), "colPanels");
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    // A number that belongs to no panel, such as 0, ends the call quietly.
    if (!panels.Exists(key)) return;
    clsPanel& panel = objectRef(panels.Item(key), "clsPanel");
    // Position 0 stands for "no line drawn". Resetting it after the deletion makes a second call
    // harmless.
    if (panel.dblYSplit >= 0 && panel.lngSplitDataPosition > 0) {
        vxeditor::instance().deleteEntity(static_cast<int16_t>(panel.intGeometrynumber),
                                          panel.lngSplitDataPosition);  // 156
        panel.lngSplitDataPosition = 0;
    }
}

double normalizeAngle(double angle) {
    // The subtract-and-add loops never end for an infinite angle and never change a NaN.
    if (!std::isfinite(angle))
        throw compat::Error(6, "mdlMain:normalizeAngle", "The angle " + std::to_string(angle) + " is not a number");
    // fmod keeps the sign of the angle: 725 becomes 5, while -90 stays -90 and is lifted to 270 by
    // the next line.
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    // A tiny negative angle such as -1e-20 rounds to exactly 360 when 360 is added; this brings it
    // back to 0 and keeps the upper limit open.
    if (a >= 360.0) a -= 360.0;
    return a;
}

// Returns true only when an entry was filled in. With an empty entry "X1", the subtype "x1" sets
// it to "X1" and gives true; a second call finds it filled and gives false, as do an unknown
// family or subtype. Both names are upper-cased first because the keys are looked up in that form.
bool mapTunedSubtype(std::string_view family, std::string_view subtype) {
    const clsProject& p = objectRef(gProject, "gProject");
    const std::string f = compat::upperCase(family), s = compat::upperCase(subtype);
    const auto& tuned = p.colThresholdsTuned();
    if (!tuned || !tuned->Exists(f)) return false;
    const auto& map = objectRef(tuned->Item(f), "clsThreshTuned").dictSubtypeMap();
    if (!map || !map->Exists(s) || !map->Item(s).empty()) return false;
    map->Set(s, s);
    return true;
}

bool warnDualPanelLoad(const clsPanel& panel) {
    if (panel.blnNDFDualPanel)
        showMessageBox(
            "The NDF files that were used as the source data for this project were created\r\nwith the Dual Panel "
            "Load option enabled.\r\n\r\nThe panel defined within Tracewise will be double the width of the "
            "actual\r\npanel plus two inches, and will contain twice as many boards as the actual\r\npanel to be "
            "tested.\r\n\r\nManual redefinition of the panel is required to ensure the panel in this "
            "project\r\nreflects the actual panel.",
            ui::MsgButtons::Ok, ui::MsgIcon::None, "K7R Tracewise");
    return panel.blnNDFDualPanel;
}

}  // namespace mdlMain
