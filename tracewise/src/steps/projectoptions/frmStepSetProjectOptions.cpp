/*
 * Lets the user edit the project's machine, thresholds, panel thickness and descriptive texts.
 * Loading fills the controls from the global project and takes a snapshot; getting the focus
 * records the original machine and threshold source that Finish compares against. Finish
 * validates, asks, stores and invalidates dependent steps. Close stores without checking the
 * required entries and keeps the originals in the project's IPD_Dirty fields, so that a later
 * Finish still sees the whole change. Cancel writes the snapshot back.
 */
#include "steps/projectoptions/frmStepSetProjectOptions.h"

#include <array>
#include <utility>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlTimeReport.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colPanels.h"
#include "model/colThreshInitial.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "lifecycle/mdlMachineChange.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/Colour.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "ui/Utf8.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

// What a series offers and how it sets the two machine-dependent check boxes.
enum class DualPanel { Never, ByPanelWidth, NotOffered };
struct SeriesRow {
    const char* series;
    std::vector<const char*> models;
    int maxSpeed;
    // Used when the project's stored speed belongs to another series or lies outside this one's
    // range.
    int fallbackSpeed;
    bool trailingEdge;
    // Never and NotOffered both switch the box off; they differ only in the tooltip shown.
    DualPanel dualPanel;
};

const std::vector<SeriesRow>& seriesTable() {
    // The table is static, so the row pointers that seriesRow hands out stay valid after the call.
    static const std::vector<SeriesRow> table = {
        {"Tarn", {"M810", "M830", "M840"}, 10, 1, false, DualPanel::Never},
        {"TarnL", {"M810", "M830", "M840"}, 10, 1, true, DualPanel::Never},
        {"Fell", {"M810", "M830", "M840"}, 20, 1, true, DualPanel::ByPanelWidth},
        {"Crag", {"M830", "M840"}, 20, 1, true, DualPanel::ByPanelWidth},
        {"CragW", {"M830", "M840"}, 20, 2, true, DualPanel::NotOffered},
    };
    return table;
}

// The name must match exactly, including case; null stands for an empty or unknown series.
const SeriesRow* seriesRow(const std::string& series) {
    for (const SeriesRow& row : seriesTable())
        if (series == row.series) return &row;
    return nullptr;
}

bool isNumeric(const std::string& text) {
    double ignored = 0;
    return compat::tryParseRegionalNumber(text, ignored);
}

void selectAll(ui::Text& box) {
    box.setSelStart(0);
    // The selection length comes from ui::utf8::length and not from size(), which counts bytes and
    // would be too large for text outside ASCII.
    box.setSelLength(static_cast<int>(ui::utf8::length(box.text())));
}

void pointer(ui::MousePointer p) { ui::services().setMousePointer(p); }

// A stored switch as a check value: 0, 1 or greyed 2; any other value counts as set.
int checkValue(int32_t stored) { return stored >= 0 && stored <= 2 ? stored : 1; }

}  // namespace

void frmStepSetProjectOptions::registerStep() {
    // Only a factory is registered; the form is built when that factory is called.
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepSetProjectOptions>(); });
}

frmStepSetProjectOptions::frmStepSetProjectOptions() : StepForm(kName, kSidePanel) {
    styleTitle(lblSetProjectOptions);
    lblThreshold.setBorderStyle(1);
    lblStageSpeedDisplay.setBorderStyle(1);
    lblStageSpeedDisplay.setAlignment(ui::LabelAlignment::Center);
    txtDescription.setMultiLine(true);
    for (ui::Check* c : {&chkTrailingEdgeDetection, &chkDefectAnalyzer, &chkMiddleRailOption, &chkHeedscanOn})
        c->setAlignment(ui::CheckAlignment::CaptionLeft);

    cboMachineSeries.click.on([this] { cboMachineSeries_Click(); });
    SldStageSpeed.change.on([this] { SldStageSpeed_Change(); });
    txtPanelThickness.change.on([this] { txtPanelThickness_Change(); });
    txtPanelThickness.gotFocus.on([this] { txtPanelThickness_GotFocus(); });
    txtPanelThickness.lostFocus.on([this] { txtPanelThickness_LostFocus(); });
    cmdUpdate.click.on([this] { cmdUpdate_Click(); });
    cmdFinish.click.on([this] { cmdFinish_Click(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });

    // Puts a caption in column 0 and its control in column 1 of the given row.
    const auto pair = [](ui::Label& caption, ui::Control& value, int row) {
        return std::vector<ui::LayoutNode>{L::item(caption).at(row, 0), L::item(value).at(row, 1)};
    };
    std::vector<ui::LayoutNode> entries;
    // The elements of an initializer list are const, so these nodes are copied; the optional block
    // below iterates over a temporary vector and can move its nodes.
    for (auto&& cells : {pair(lblMachineSeries, cboMachineSeries, 0), pair(lblModel, cboModel, 1),
                         pair(lblSolderThicknessTable, cboSolderThickessTable, 2),
                         pair(lblPanelThicknes, txtPanelThickness, 3)})
        for (const auto& c : cells) entries.push_back(c);
    // The one-line boxes of the optional block beside their captions, so that
    // the step's buttons stay in sight in its pane on a 768-pixel screen.
    std::vector<ui::LayoutNode> info;
    // Counts up with each pair, giving rows 0 to 3 for the four-row grid.
    int infoRow = 0;
    for (auto [caption, box] : {std::pair<ui::Label*, ui::Text*>{&lblProgrammerName, &txtProgrammerName},
                                {&lblCustomer, &txtCustomer},
                                {&lblCustomerContact, &txtCustomerContact},
                                {&lblCustomerPhoneNumber, &txtCustomerPhoneNumber}})
        for (auto& c : pair(*caption, *box, infoRow++)) info.push_back(std::move(c));

    ui::WindowDecl window;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window,
            L::column({
                L::item(lblSetProjectOptions).fixedHeight(290),
                L::frame(fraSystemInformationRequired,
                         L::column({
                             L::cells(4, 2, std::move(entries)),
                             L::row({L::item(lblThresTitle), L::item(lblThreshold).stretch(1), L::item(cmdUpdate)}),
                             L::row({L::item(chkTrailingEdgeDetection), L::item(chkDefectAnalyzer)}),
                             L::row({L::item(chkMiddleRailOption), L::item(chkHeedscanOn)}),
                             L::item(Line1).fixedHeight(30),
                             L::item(lblStageSpeed),
                             L::item(SldStageSpeed),
                             L::row({L::spacer(), L::item(lblStageSpeedDisplay).fixedWidth(315), L::spacer()}),
                         })),
                L::frame(fraProjectInformationOptional,
                         L::column({L::item(lblDescription), L::item(txtDescription),
                                    L::cells(4, 2, std::move(info))})),
                L::spacer(),
                L::item(Line2).fixedHeight(30),
                L::row({L::item(cmdFinish), L::item(cmdClose), L::item(cmdCancel)}),
            }));
    // readDefaultThresholdFile reads through this pointer, so it has to be set before Finish can
    // run; it points to the reader for files on disk.
    lineSource_ = &frmStepSetProjectOptions::fileLines;
}

void frmStepSetProjectOptions::log(const std::string& text, bool overwrite) {
    mdlTimeReport::writeTimeReport(logPath_, text, overwrite);
}

// ---- opening

void frmStepSetProjectOptions::Form_Load() {
    logPath_ = kLogName;
    // The first entry of a load asks for the log to be overwritten, so the log starts anew with
    // each opening.
    log(std::string("Start Form Load") + kCrLf, true);
    pointer(ui::MousePointer::Hourglass);
    clsProject& p = project();
    colThreshFromFile = std::make_shared<colThreshInitial>();
    blnNewThreshCollection = false;
    // An empty previous series makes the series handler fill the model list even when the same
    // series is shown again.
    strPrevSeries.clear();
    // The option stays allowed when there is no panel, no current geometry number or no panel
    // under that number; only a known width can rule it out.
    blnDualPanelAllowed = true;
    if (const auto& panels = p.colPanels(); panels && panels->Count() > 0 && p.intCurrentPanelGeometryNumber != 0) {
        const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
        // The limit of 8000 mils is converted to page units to compare with the extent, and it is
        // inclusive: a panel exactly that wide still allows the option.
        if (panels->Exists(key))
            blnDualPanelAllowed = mdlFormatData::milsToPageUnits(8000) >= panels->Item(key)->dblXExtent;
    }

    cboMachineSeries.clear();
    for (const SeriesRow& row : seriesTable()) cboMachineSeries.addItem(row.series);
    cboSolderThickessTable.clear();
    const auto& tables = p.colSolderThicknessTables();
    if (tables)
        for (const auto& name : *tables) cboSolderThickessTable.addItem(name.toString());
    // A stored table name that is not in the list is replaced in the project itself by the
    // application's default. This happens before the snapshot, so Cancel does not bring the old
    // name back.
    if (!tables || !mdlMain::existsInCollection(*tables, p.strSolderThicknessTable))
        p.strSolderThicknessTable = settings().strSolderThicknessTable;

    cboMachineSeries.setText(p.strMachineSeries);
    // A series that is empty or not in the list leaves nothing selected; calling the handler
    // directly then disables the model box.
    if (cboMachineSeries.listIndex() < 0) cboMachineSeries_Click();
    // The model is set after the series, because the series handler clears and refills the model
    // list.
    if (p.strModel.empty())
        cboModel.clear();
    else
        cboModel.setText(p.strModel);

    cboSolderThickessTable.setText(p.strSolderThicknessTable);
    showThresholdSource(p.strDefaultThresholdFile, true);

    txtPanelThickness.setText(mdlFormatData::formatPageUnitsProjectUnits(p.dblPanelThickness));
    // Kept so that storeProjectOptions can tell keptLength which text was shown for the stored
    // value, since formatting may have dropped digits from it.
    strShownPanelThickness = txtPanelThickness.text();
    chkTrailingEdgeDetection.setValue(checkValue(p.intTrailingEdgeDetection));
    chkMiddleRailOption.setValue(checkValue(p.intMiddleRailOption));
    chkDefectAnalyzer.setValue(checkValue(p.intDefectAnalyzer));
    chkHeedscanOn.setValue(checkValue(p.intHeedscanOn));
    // Set after the series handler has fixed the slider's range. The display reads the slider back
    // instead of the project, so it shows the value the slider actually holds.
    SldStageSpeed.setValue(p.intStageSpeed);
    lblStageSpeedDisplay.setCaption(std::to_string(SldStageSpeed.value()));
    txtDescription.setText(p.strDescription);
    txtProgrammerName.setText(p.strProgrammerName);
    txtCustomer.setText(p.strCustomer);
    txtCustomerContact.setText(p.strCustomerContact);
    txtCustomerPhoneNumber.setText(p.strCustomerPhone);

    // Must come before the model is put back below, so that Cancel returns the model the project
    // had on entry.
    takeSnapshot();
    // Gives the change handler an accepted text to return to from the first edit on.
    strLastPanelThickness = txtPanelThickness.text();
    // After an earlier Close the project holds the edited model, which the box already shows; the
    // project itself goes back to the recorded original.
    if (!p.IPD_DirtyOrigModel.empty()) p.strModel = p.IPD_DirtyOrigModel;
    pointer(ui::MousePointer::Default);
    log(std::string("End Form Load") + kCrLf + kCrLf);
}

void frmStepSetProjectOptions::Form_GotFocus() {
    activate();
    clsProject& p = project();
    // Finish compares with this value to tell whether the option was newly ticked.
    intDualPanelAtFocus = chkMiddleRailOption.value();
    // Originals recorded by an earlier Close take precedence over the present values. If Tarn was
    // changed to Fell and the step closed, the box shows Fell but strOrigSeries is Tarn, so
    // finishing with Fell still counts as a machine change.
    strOrigSeries = p.IPD_DirtyOrigSeries.empty() ? cboMachineSeries.text() : p.IPD_DirtyOrigSeries;
    strOrigModel = p.IPD_DirtyOrigModel.empty() ? cboModel.text() : p.IPD_DirtyOrigModel;
    strOrigThresholdFile = p.IPD_DirtyOrigThreshFile.empty() ? p.strDefaultThresholdFile : p.IPD_DirtyOrigThreshFile;
    ViewStateCalls::applyFormView(kName, "BR", "TB", true);
    if (const auto& panels = p.colPanels())
        for (const auto& panel : *panels)
            if (mdlMain::warnDualPanelLoad(*panel)) break;
}

// ---- the machine

void frmStepSetProjectOptions::cboMachineSeries_Click() {
    const std::string series = cboMachineSeries.text();
    const SeriesRow* row = seriesRow(series);
    // Without a known series no model can be offered. Clearing strPrevSeries makes the next valid
    // choice rebuild the list, even if it is the series chosen before.
    if (series.empty() || !row) {
        cboModel.setEnabled(false);
        strPrevSeries.clear();
        return;
    }
    const clsProject& p = project();
    // Choosing the same series again keeps the model and speed already selected; the check boxes
    // below are set in either case.
    if (series != strPrevSeries) {
        cboModel.clear();
        for (const char* model : row->models) cboModel.addItem(model);
        SldStageSpeed.setMin(1);
        SldStageSpeed.setMax(row->maxSpeed);
        // The stored speed counts only for the stored series. With a project on Fell at 15,
        // switching to Tarn gives 1, to CragW gives 2, and back to Fell gives 15 again.
        const bool stored = series == p.strMachineSeries && p.intStageSpeed >= 1 && p.intStageSpeed <= row->maxSpeed;
        SldStageSpeed.setValue(stored ? p.intStageSpeed : row->fallbackSpeed);
    }
    chkTrailingEdgeDetection.setEnabled(row->trailingEdge);
    // The box is cleared as well as disabled, because storeProjectOptions saves its value whether
    // it is enabled or not.
    if (!row->trailingEdge) chkTrailingEdgeDetection.setValue(0);
    switch (row->dualPanel) {
        case DualPanel::Never:
            chkMiddleRailOption.setEnabled(false);
            chkMiddleRailOption.setValue(0);
            chkMiddleRailOption.setToolTipText("");
            break;
        case DualPanel::NotOffered:
            chkMiddleRailOption.setEnabled(false);
            chkMiddleRailOption.setValue(0);
            chkMiddleRailOption.setToolTipText("The chosen series does not allow for this option.");
            break;
        case DualPanel::ByPanelWidth:
            chkMiddleRailOption.setEnabled(blnDualPanelAllowed);
            // Any stored value other than 0 becomes a plain tick, so the greyed state 2 is not
            // kept for these series. The value is taken from the project even when the panel width
            // disables the box.
            chkMiddleRailOption.setValue(p.intMiddleRailOption != 0 ? 1 : 0);
            if (!blnDualPanelAllowed) chkMiddleRailOption.setToolTipText("Panel width is too large for this option.");
            break;
    }
    cboModel.setEnabled(true);
    strPrevSeries = series;
}

void frmStepSetProjectOptions::SldStageSpeed_Change() {
    lblStageSpeedDisplay.setCaption(std::to_string(SldStageSpeed.value()));
}

// ---- the panel thickness

void frmStepSetProjectOptions::txtPanelThickness_Change() {
    const std::string t = txtPanelThickness.text();
    const std::string& symbol = compat::localeSymbols().decimal;
    // An empty box and a lone decimal symbol are let through, since both occur while a number is
    // being typed; Finish checks for a missing value.
    if (!t.empty() && t != symbol && !isNumeric(t)) {
        mdlMain::showMessageBox("Panel thickness must be a numeric value.", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtPanelThickness.setText(strLastPanelThickness);
        selectAll(txtPanelThickness);
        return;
    }
    // With a point as decimal symbol, "." becomes "0." and the caret goes to the end, so that the
    // next digit follows the symbol.
    if (t == symbol) {
        txtPanelThickness.setText("0" + symbol);
        txtPanelThickness.setSelStart(static_cast<int>(ui::utf8::length(txtPanelThickness.text())));
        return;
    }
    std::string checked = t;
    if (mdlFormatData::exceedsDecimalPlaces(checked, true)) {
        txtPanelThickness.setText(strLastPanelThickness);
        selectAll(txtPanelThickness);
        return;
    }
    // Reached only by text that passed the checks above, including an empty box, which therefore
    // can also be what a later rejection returns to.
    strLastPanelThickness = t;
}

void frmStepSetProjectOptions::txtPanelThickness_GotFocus() { mdlMain::selectAllText(txtPanelThickness); }

void frmStepSetProjectOptions::txtPanelThickness_LostFocus() {
    const std::string& t = txtPanelThickness.text();
    // Only marks the text; the focus is not pulled back and no message is shown.
    if (!t.empty() && !isNumeric(t)) selectAll(txtPanelThickness);
}

// ---- Finish

bool frmStepSetProjectOptions::actionFinishStep() {
    if (!isLoaded() || !enabled() || !cmdFinish.enabled()) return false;
    return finishProjectOptions();
}

void frmStepSetProjectOptions::cmdFinish_Click() { finishProjectOptions(); }

// Undoes the disabled form and the hourglass that finishProjectOptions set before validating, and
// always returns false so that a check can return its result directly. An empty text skips the
// message box.
bool frmStepSetProjectOptions::failValidation(const std::string& text, ui::Control& focus) {
    if (!text.empty()) mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    // The form is enabled first, as a control on a disabled form cannot take the focus.
    setEnabled(true);
    focus.setFocus();
    pointer(ui::MousePointer::Default);
    log(std::string("End Finish") + kCrLf);
    return false;
}

// Checks stop at the first problem, whose control gets the focus. Nothing in the project is
// changed here.
bool frmStepSetProjectOptions::validateEntries() {
    if (cboMachineSeries.text().empty()) return failValidation("A Series has not been selected.", cboMachineSeries);
    if (cboModel.text().empty()) return failValidation("A Model has not been selected.", cboModel);
    if (cboSolderThickessTable.text().empty())
        return failValidation("A Solder Thickness table has not been specified.", cboSolderThickessTable);
    // The limits are formatted in project units and parsed back below, so the value is compared
    // with the same rounded numbers that the message shows.
    const std::string lo = mdlFormatData::formatMilsProjectUnits(10);
    const std::string hi = mdlFormatData::formatMilsProjectUnits(250);
    const std::string range = std::string("\n") + "The valid range is (" + lo + "-" + hi + ") ";
    std::string text = txtPanelThickness.text();
    // A box holding only blanks counts as empty and gets the request for a value, not the range
    // message.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return failValidation("Please specify Panel Thickness." + range, txtPanelThickness);
    double value = 0, low = 0, high = 0;
    const bool numeric = compat::tryParseRegionalNumber(text, value) && compat::tryParseRegionalNumber(lo, low) &&
                         compat::tryParseRegionalNumber(hi, high);
    // A result of 0 from compareToRange is taken as within the range. Text that cannot be parsed
    // is reported as out of range too, which keeps the unset value from being compared.
    if (!numeric || mdlMain::compareToRange(value, low, high) != 0)
        return failValidation("The specified Panel Thickness is out of range." + range, txtPanelThickness);
    if (mdlFormatData::exceedsDecimalPlaces(text, true)) return failValidation("", txtPanelThickness);
    // A null box means that each of the texts can be written; the optional fields may be left
    // empty as far as projectTextProblem accepts that.
    if (const auto [problem, box] = unexportableText(); box) return failValidation(problem, *box);
    return true;
}

// Returns the message and box of the first text that projectTextProblem objects to, or an empty
// message and a null box. Finish and Close both ask it before storing.
std::pair<std::string, ui::Text*> frmStepSetProjectOptions::unexportableText() {
    using mdlNDFWrite::ProjectText;
    const std::pair<ProjectText, ui::Text*> boxes[] = {
        {ProjectText::Description, &txtDescription},     {ProjectText::ProgrammerName, &txtProgrammerName},
        {ProjectText::Customer, &txtCustomer},           {ProjectText::CustomerContact, &txtCustomerContact},
        {ProjectText::CustomerPhone, &txtCustomerPhoneNumber},
    };
    for (const auto& [which, box] : boxes)
        if (std::string problem = mdlNDFWrite::projectTextProblem(which, box->text()); !problem.empty())
            return {std::move(problem), box};
    return {};
}

// Asks only when the FOVs in use are not all valid for the new machine; otherwise the change is
// accepted without a question. Nothing is replaced here, since the user may still refuse the
// threshold change afterwards.
bool frmStepSetProjectOptions::confirmMachineChange() {
    const std::string series = cboMachineSeries.text(), model = cboModel.text();
    if (mdlMachineChange::areCurrentFovsValid(series, model)) return true;
    std::string text = "You have changed your series and model from " + strOrigSeries + "/" + strOrigModel + " to " +
                       series + "/" + model + "." + kCrLf + "The following FOVs are not available on this system:" +
                       kCrLf;
    const auto missing = mdlMachineChange::getUnavailableFovs(series, model);
    for (const auto& fov : *missing) text += fov.toString() + kCrLf;
    text += std::string(kCrLf) + "You may need to update one or more of the following processes:" + kCrLf +
            "-Alignment Points" + kCrLf + "-Board Thickness Points" + kCrLf + "-Adjust FOV's" + kCrLf + kCrLf +
            "Are you sure you want to proceed?";
    return mdlMain::showMessageBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                   "Change to series " + series + " and model " + model + "?") == ui::MsgResult::Yes;
}

// Every step that can fail or be refused comes before the first change to the project. From
// replaceUnavailableFovs on there is no way back out, so a new question or check belongs above
// that call.
bool frmStepSetProjectOptions::finishProjectOptions() {
    log(std::string("Start Finish") + kCrLf);
    pointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    if (!validateEntries()) return false;
    // Gives the form back after a refusal; validation failures restore it themselves in
    // failValidation.
    const auto declined = [this] {
        pointer(ui::MousePointer::Default);
        setEnabled(true);
        return false;
    };
    const std::string series = cboMachineSeries.text(), model = cboModel.text();
    // Compared with the originals recorded on focus, not with the project, which may already hold
    // edits stored by Close.
    const bool machineChanged = series != strOrigSeries || model != strOrigModel;
    if (machineChanged && !confirmMachineChange()) return declined();
    // The threshold file is asked about and read before anything is stored, so
    // a refusal or a bad file leaves the project as it was.
    ThresholdPlan plan;
    if (!prepareThresholds(plan)) return declined();
    if (machineChanged) mdlMachineChange::replaceUnavailableFovs(series, model);
    storeProjectOptions();
    // Follows storeProjectOptions so that the path in the plan is the one that remains in the
    // project.
    commitThresholds(plan);
    mdlMachineChange::MachineChange change;
    change.oldSeries = strOrigSeries;
    change.oldModel = strOrigModel;
    change.newSeries = series;
    change.newModel = model;
    // Only a change to a full tick counts: 0 or greyed 2 on focus and 1 now. A box that was
    // already ticked does not count as new.
    change.dualPanelNewlyTicked = chkMiddleRailOption.value() == 1 && intDualPanelAtFocus != 1;
    // By now the project holds the new machine, so the old one has to be passed along in `change`.
    mdlMachineChange::invalidateDependentSteps(change);

    clsProject& p = project();
    settings().blnSave = true;
    // The stored machine and thresholds are now the finished ones; with these fields empty, the
    // next focus takes its originals from the project again.
    p.IPD_DirtyOrigModel.clear();
    p.IPD_DirtyOrigSeries.clear();
    p.IPD_DirtyOrigThreshFile.clear();
    if (const auto& panels = p.colPanels())
        for (const auto& panel : *panels) panel->blnNDFDualPanel = false;
    leaveStep();
    mdlProcessControlPanel::setProcessState("cmdSetProjectOptions", mdlProcessControlPanel::kPhaseFinished);
    pointer(ui::MousePointer::Default);
    log(std::string("End Finish") + kCrLf);
    return true;
}

// Shared by Finish and Close. Close does not run validateEntries, so the values may be incomplete
// here, such as an empty model.
void frmStepSetProjectOptions::storeProjectOptions() {
    clsProject& p = project();
    p.strMachineSeries = cboMachineSeries.text();
    p.strModel = cboModel.text();
    p.strSolderThicknessTable = cboSolderThickessTable.text();
    double thickness = 0;
    // A thickness that cannot be parsed leaves the stored one as it is, which matters for Close.
    if (compat::tryParseRegionalNumber(txtPanelThickness.text(), thickness))
        p.dblPanelThickness = mdlFormatData::keptLength(txtPanelThickness.text(), strShownPanelThickness,
                                                        p.dblPanelThickness,
                                                        mdlFormatData::projectUnitsToPageUnits(thickness));
    p.intTrailingEdgeDetection = chkTrailingEdgeDetection.value();
    p.intMiddleRailOption = chkMiddleRailOption.value();
    p.intDefectAnalyzer = chkDefectAnalyzer.value();
    p.intHeedscanOn = chkHeedscanOn.value();
    p.intStageSpeed = SldStageSpeed.value();
    p.strDescription = txtDescription.text();
    p.strProgrammerName = txtProgrammerName.text();
    p.strCustomer = txtCustomer.text();
    p.strCustomerContact = txtCustomerContact.text();
    p.strCustomerPhone = txtCustomerPhoneNumber.text();
    // On Finish, commitThresholds may replace this path with the one it has read; on Close the
    // path is stored without reading the file.
    p.strDefaultThresholdFile = storedThresholdFile(lblThreshold.caption(), lblThreshold.toolTipText());
}

// ---- Close and Cancel

void frmStepSetProjectOptions::leaveStep() { closeStep(); }

// Keeps the entries without finishing the step: no machine or threshold question is asked and no
// dependent step is invalidated, which is left to a later Finish.
void frmStepSetProjectOptions::cmdClose_Click() {
    // Close stores the texts too.
    if (const auto [problem, box] = unexportableText(); box) {
        mdlMain::showMessageBox(problem, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        box->setFocus();
        return;
    }
    pointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    clsProject& p = project();
    // The originals are recorded only while empty and before storeProjectOptions overwrites the
    // project. After closing once with Tarn changed to Fell and again with Fell changed to Crag,
    // the recorded series is still Tarn.
    if (p.IPD_DirtyOrigModel.empty()) p.IPD_DirtyOrigModel = p.strModel;
    if (p.IPD_DirtyOrigSeries.empty()) p.IPD_DirtyOrigSeries = p.strMachineSeries;
    // Uses the source recorded on focus, so an original kept from an earlier Close is carried on.
    if (p.IPD_DirtyOrigThreshFile.empty()) p.IPD_DirtyOrigThreshFile = strOrigThresholdFile;
    storeProjectOptions();
    settings().blnSave = true;
    leaveStep();
    mdlProcessControlPanel::setProcessState("cmdSetProjectOptions", mdlProcessControlPanel::kPhaseClosed);
    pointer(ui::MousePointer::Default);
}

namespace {

// The project's fields Cancel puts back, each handed to `copy` with its place in
// the snapshot: the one list both the snapshot and its return go through. The
// series and the model are among them, as they were on entry: the load may have
// put back a recorded model that the stored series does not offer.
template <class Kept, class Project, class Copy>
void eachSnapshotField(Kept& s, Project& p, Copy&& copy) {
    // The names match on both sides, and a field added here needs a member in the snapshot as
    // well. The initial thresholds are handled apart, since they need a copy and not a plain
    // assignment.
    copy(s.strMachineSeries, p.strMachineSeries);
    copy(s.strModel, p.strModel);
    copy(s.strSolderThicknessTable, p.strSolderThicknessTable);
    copy(s.strDefaultThresholdFile, p.strDefaultThresholdFile);
    copy(s.dblPanelThickness, p.dblPanelThickness);
    copy(s.intTrailingEdgeDetection, p.intTrailingEdgeDetection);
    copy(s.intMiddleRailOption, p.intMiddleRailOption);
    copy(s.intDefectAnalyzer, p.intDefectAnalyzer);
    copy(s.intHeedscanOn, p.intHeedscanOn);
    copy(s.intStageSpeed, p.intStageSpeed);
    copy(s.strDescription, p.strDescription);
    copy(s.strProgrammerName, p.strProgrammerName);
    copy(s.strCustomer, p.strCustomer);
    copy(s.strCustomerContact, p.strCustomerContact);
    copy(s.strCustomerPhone, p.strCustomerPhone);
}

}  // namespace

// The initial thresholds are kept as a copy of their own, the other fields as they stand.
void frmStepSetProjectOptions::takeSnapshot() {
    const clsProject& p = project();
    // A separate copy keeps later changes to the project's collection out of the snapshot; a
    // missing collection stays null.
    snapshot_.colThresholdsInitial = p.colThresholdsInitial() ? p.colThresholdsInitial()->CopySelf() : nullptr;
    eachSnapshotField(snapshot_, p, [](auto& kept, const auto& field) { kept = field; });
}

void frmStepSetProjectOptions::restoreSnapshot() {
    clsProject& p = project();
    // Hands over the kept collection itself, or null. Tuned thresholds are not part of the
    // snapshot, as in this form only commitThresholds replaces them, during Finish.
    p.colThresholdsInitial(snapshot_.colThresholdsInitial);
    eachSnapshotField(snapshot_, p, [](const auto& kept, auto& field) { field = kept; });
}

void frmStepSetProjectOptions::cmdCancel_Click() {
    // A refusal leaves the step open with its entries as they are.
    if (!mdlMain::confirmLoseChanges()) return;
    log(std::string("Start Cancel") + kCrLf);
    pointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    // Returns to the state on entry, which after an earlier Close includes the edits stored then.
    // The IPD_Dirty fields are not in the snapshot, so originals recorded by that Close stay in
    // force.
    restoreSnapshot();
    leaveStep();
    // Cancel sets no phase for the step, unlike Finish and Close; the panel is only refreshed.
    mdlProcessControlPanel::refreshControlPanel();
    pointer(ui::MousePointer::Default);
    log(std::string("End Cancel") + kCrLf + kCrLf);
}
