/*
 * Holds the controls and rules that the settings dialogs build on, leaving load, store and tab
 * changes to the derived class. The constructor wires the controls to handlers, and arrangeDialog
 * places them on pages in caption order. Picking a series applies its row of the series table to
 * the model list, speed slider and check boxes. Picking a unit changes the decimals range and
 * records the choice, but leaves the shown lengths alone until the derived dialog asks for a
 * conversion.
 */
#include "steps/settings/frmSettingsDefaultsCommon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/mdlFormatDataConversions.h"
#include "app/mdlFormatDataNumbers.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

// Columns are name, models, highest speed, default speed, trailing edge detection and dual panel
// rule. CragW, for example, runs from 1 to 10 and starts at 2. The table is static, so the row
// pointers seriesRow hands out stay valid.
const std::vector<frmSettingsDefaultsCommon::SeriesRow>& frmSettingsDefaultsCommon::seriesTable() {
    static const std::vector<SeriesRow> table = {
        {"Tarn", {"M810", "M830", "M840"}, 10, 1, false, DualPanel::Never},
        {"TarnL", {"M810", "M830", "M840"}, 10, 1, true, DualPanel::Never},
        {"Fell", {"M810", "M830", "M840"}, 20, 1, true, DualPanel::ByPanelWidth},
        {"Crag", {"M830", "M840"}, 20, 1, true, DualPanel::ByPanelWidth},
        {"CragW", {"M830", "M840"}, 10, 2, true, DualPanel::NotOffered},
    };
    return table;
}

const frmSettingsDefaultsCommon::SeriesRow* frmSettingsDefaultsCommon::seriesRow(const std::string& series) {
    for (const SeriesRow& row : seriesTable())
        if (series == row.series) return &row;
    return nullptr;
}

std::string frmSettingsDefaultsCommon::decimalsExample(int decimals) {
    // A negative count is treated as 0; 3 decimals give "0.000".
    return mdlFormatData::formatFixed(0, std::max(decimals, 0));
}

bool frmSettingsDefaultsCommon::decimalsRange(int32_t unit, int& min, int& max) {
    switch (unit) {
        case mdlFormatData::kUnitInches: min = 3; max = 4; return true;
        case mdlFormatData::kUnitMils: min = 0; max = 1; return true;
        case mdlFormatData::kUnitMillimeters: min = 2; max = 4; return true;
        // min and max are left untouched for an unknown code, so callers set them beforehand.
        default: return false;
    }
}

// The error_code overloads keep a bad path or a failed creation from throwing. The root is
// returned even if it could not be made, and is empty when no root is set.
std::string frmSettingsDefaultsCommon::repairedSaveFolder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) return folder;
    const std::string& root = mdlMain::g_strPanelsRoot;
    if (!root.empty()) fs::create_directories(root, ec);
    return root;
}

frmSettingsDefaultsCommon::frmSettingsDefaultsCommon(std::string name, std::vector<std::string> tabCaptions,
                                                     std::string repeatedPrompt)
    : ui::Form(std::move(name)),
      tabDefaulSettings(*this, "tabDefaulSettings", std::move(tabCaptions)),
      repeatedPrompt_(std::move(repeatedPrompt)) {
    for (ui::Combo* c : {&cboMachineSeries, &cboModel, &cboSolderThickessTable}) c->setStyle(ui::ComboStyle::DropDownList);
    for (ui::Check* c : {&chkTrailingEdgeDetection, &chkMiddleRailOption, &chkDefectAnalyzer, &chkHeedscanOn})
        c->setAlignment(ui::CheckAlignment::CaptionLeft);
    for (ui::Label* l : {&lblPanelThicknessDisplay, &lblStageSpeedDisplay, &lblNumberOfDecimalPlacesDisplay,
                         &lblExampleDisplay})
        l->setBorderStyle(1);
    lblStageSpeedDisplay.setAlignment(ui::LabelAlignment::Center);
    // The control serves only as a pair of arrows: the thickness lives in the label's text, and
    // stepPanelThickness changes it on each click.
    UpDownPanelThickness.setMin(-1);
    UpDownPanelThickness.setMax(1);
    optInches.setValue(true);
    cmdOK.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    tabDefaulSettings.setTab(1);

    // Handlers are connected after the starting values, so nothing set above can reach them. That
    // matters because the tab and OK handlers are pure virtual here and must not run until the
    // derived dialog is built.
    tabDefaulSettings.click.on([this](int previous) { tabDefaulSettings_Click(previous); });
    cboMachineSeries.click.on([this] { cboMachineSeries_Click(); });
    optInches.click.on([this] { unitChosen(mdlFormatData::kUnitInches); });
    optMils.click.on([this] { unitChosen(mdlFormatData::kUnitMils); });
    optMillimeter.click.on([this] { unitChosen(mdlFormatData::kUnitMillimeters); });
    UpDownDecimalPlaces.change.on([this] { UpDownDecimalPlaces_Change(); });
    UpDownPanelThickness.upClick.on([this] { stepPanelThickness(1); });
    UpDownPanelThickness.downClick.on([this] { stepPanelThickness(-1); });
    SldStageSpeed.change.on([this] { lblStageSpeedDisplay.setCaption(std::to_string(SldStageSpeed.value())); });
    cmdAddSolderThickness.click.on([this] { cmdAddSolderThickness_Click(); });
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdHelp.click.on([this] { cmdHelp_Click(); });
}

void frmSettingsDefaultsCommon::arrangeDialog(int width, int height, std::vector<ui::LayoutNode> thresholdRow,
                                              std::vector<ui::LayoutNode> morePages) {
    // Puts a caption in column 0 and its control in column 1 of the same grid row.
    const auto pair = [](ui::Control& caption, ui::LayoutNode value, int row) {
        return std::vector<ui::LayoutNode>{L::item(caption).at(row, 0), value.at(row, 1)};
    };
    std::vector<ui::LayoutNode> entries;
    for (auto&& cells :
         {pair(lblMachineSeries, L::item(cboMachineSeries), 0), pair(lblModel, L::item(cboModel), 1),
          pair(lblSolderThicknessTable,
               L::row({L::item(cboSolderThickessTable).stretch(1), L::item(cmdAddSolderThickness).fixedWidth(2400)}), 2),
          pair(lblPanelThickness,
               L::row({L::item(lblPanelThicknessDisplay).stretch(1).noStretch(), L::item(UpDownPanelThickness).fixedWidth(255)}),
               3)})
        for (auto& c : cells) entries.push_back(std::move(c));
    std::vector<ui::LayoutNode> tab0{
        L::cells(4, 2, std::move(entries)),
        L::row({L::item(chkTrailingEdgeDetection), L::item(chkMiddleRailOption)}),
        L::row({L::item(chkDefectAnalyzer), L::item(chkHeedscanOn)}),
    };
    // The threshold row is optional; a dialog that passes none gets the stage speed directly below
    // the check boxes.
    if (!thresholdRow.empty()) tab0.push_back(L::row(std::move(thresholdRow)));
    tab0.push_back(L::row({L::item(lblStageSpeed), L::item(SldStageSpeed).stretch(1),
                           L::item(lblStageSpeedDisplay).fixedWidth(495)}));
    tab0.push_back(L::spacer());

    std::vector<ui::LayoutNode> pages{
        L::column(std::move(tab0)),
        L::column({
            L::frame(fraUnitsOfMeasurement,
                     L::column({L::item(optInches), L::item(optMils), L::item(optMillimeter)})),
            L::row({L::item(lblNumberOfDecimalPlaces), L::item(lblNumberOfDecimalPlacesDisplay).fixedWidth(495).noStretch(),
                    L::item(UpDownDecimalPlaces).fixedWidth(255), L::spacer()}),
            L::row({L::item(lblExample), L::item(lblExampleDisplay).fixedWidth(1215), L::spacer()}),
            L::spacer(),
        }),
    };
    // The six grids become pages 2 to 7, so the first of morePages is page 8. The order must agree
    // with the captions given to the constructor.
    for (ui::Grid* g : colourGrids.grids()) pages.push_back(L::item(*g).stretch(1));
    for (auto& p : morePages) pages.push_back(std::move(p));

    arrange(ui::WindowDecl::fixedDialog(width, height),
            L::column({
                L::tabPages(tabDefaulSettings, std::move(pages)).stretch(1),
                L::row({L::item(cmdHelp), L::spacer(), L::item(cmdOK), L::item(cmdCancel)}),
            }));
}

// ---- series

void frmSettingsDefaultsCommon::cboMachineSeries_Click() { applySeriesRow(cboMachineSeries.text()); }

// Applies the series row to the controls, or changes nothing and returns false for an unknown
// name.
bool frmSettingsDefaultsCommon::applySeriesRow(const std::string& series) {
    const SeriesRow* row = seriesRow(series);
    if (!row) return false;
    // Choosing the same series again must not clear the model or reset the speed the user has
    // picked.
    if (series != strLastSeries) {
        cboModel.clear();
        for (const char* m : row->models) cboModel.addItem(m);
        SldStageSpeed.setMin(1);
        // The range is set before the value so that the default speed is not held to the limits of
        // the previous series.
        SldStageSpeed.setMax(row->maxSpeed);
        SldStageSpeed.setValue(row->speed);
    }
    chkTrailingEdgeDetection.setEnabled(row->trailingEdge);
    // A box that is disabled is also cleared, so OK cannot store a switch the series lacks. In the
    // table this concerns Tarn.
    if (!row->trailingEdge) chkTrailingEdgeDetection.setValue(0);
    applyDualPanel(row->dualPanel);
    strLastSeries = series;
    return true;
}

// Only ByPanelWidth enables the box and shows the stored switch; Never and NotOffered are treated
// alike here, both disabled and unchecked. An override may tell them apart.
void frmSettingsDefaultsCommon::applyDualPanel(DualPanel kind) {
    const bool offered = kind == DualPanel::ByPanelWidth;
    chkMiddleRailOption.setEnabled(offered);
    chkMiddleRailOption.setValue(offered && storedMiddleRailOption() != 0 ? 1 : 0);
    chkMiddleRailOption.setToolTipText({});
}

void frmSettingsDefaultsCommon::selectEntry(ui::Combo& combo, const std::string& text) {
    for (int i = 0; i < combo.listCount(); ++i)
        if (combo.list(i) == text) {
            // The first exact match wins. Selecting it runs the combo's click, so dependent
            // controls are updated before this returns.
            combo.setListIndex(i);
            return;
        }
    combo.setListIndex(-1);
}

// ---- units and decimals

bool frmSettingsDefaultsCommon::selectUnit(int32_t unit) {
    int min = 0, max = 0;
    if (!decimalsRange(unit, min, max)) return false;
    // decimalsRange has already turned away other codes, so the last branch can only be
    // millimetres.
    ui::Option& option = unit == mdlFormatData::kUnitInches ? optInches
                         : unit == mdlFormatData::kUnitMils ? optMils
                                                            : optMillimeter;
    option.setValue(true);
    // Only the bounds are set here; the caller sets the value afterwards, once the range fits the
    // unit.
    UpDownDecimalPlaces.setMin(min);
    UpDownDecimalPlaces.setMax(max);
    return true;
}

// Moves to the finest decimals of the new unit and records the choice. The shown lengths stay in
// intShownUnits, which is not changed here.
void frmSettingsDefaultsCommon::unitChosen(int32_t unit) {
    int min = 0, max = 0;
    decimalsRange(unit, min, max);
    // widen first so neither bound clamps the value on the way
    UpDownDecimalPlaces.setMin(std::min(min, UpDownDecimalPlaces.min()));
    // From mils (0 to 1) to millimetres (2 to 4) the range first becomes 0 to 4, then the value 4,
    // and only then are the bounds narrowed to 2 and 4.
    UpDownDecimalPlaces.setMax(std::max(max, UpDownDecimalPlaces.max()));
    UpDownDecimalPlaces.setValue(max);
    UpDownDecimalPlaces.setMin(min);
    UpDownDecimalPlaces.setMax(max);
    // Passed on directly because the value may not have changed: inches and millimetres both end
    // at 4 decimals.
    decimalsChosen(UpDownDecimalPlaces.value());
    intChosenUnits = unit;
}

int32_t frmSettingsDefaultsCommon::chosenUnitCode() const {
    if (optInches.value()) return mdlFormatData::kUnitInches;
    if (optMils.value()) return mdlFormatData::kUnitMils;
    // Millimetres is also the answer when no option is set.
    return mdlFormatData::kUnitMillimeters;
}

void frmSettingsDefaultsCommon::UpDownDecimalPlaces_Change() {
    const int n = UpDownDecimalPlaces.value();
    lblNumberOfDecimalPlacesDisplay.setCaption(std::to_string(n));
    lblExampleDisplay.setCaption(decimalsExample(n));
    decimalsChosen(n);
}

// Text that comes from storage counts as unchanged, so the flag is cleared. convertPanelThickness
// does not touch the flag either, so a mere change of unit does not make OK rewrite the stored
// thickness.
void frmSettingsDefaultsCommon::showPanelThickness(const std::string& text) {
    lblPanelThicknessDisplay.setCaption(text);
    blnPanelThicknessChanged_ = false;
}

double frmSettingsDefaultsCommon::shownPanelThickness() const {
    double v = 0;
    // The label is read back with the regional number format; text that is no finite number counts
    // as 0.
    if (!compat::tryParseRegionalNumber(lblPanelThicknessDisplay.caption(), v) || !std::isfinite(v)) return 0;
    return v;
}

// Converts from intShownUnits to intChosenUnits, so 0.062 inches becomes 62 mils. The caller must
// set intShownUnits equal afterwards, or the next call would convert the new text again.
void frmSettingsDefaultsCommon::convertPanelThickness() {
    const std::string converted =
        mdlFormatData::formatUnitConversion(shownPanelThickness(), static_cast<int16_t>(UpDownDecimalPlaces.value()),
                                            static_cast<int16_t>(intChosenUnits), static_cast<int16_t>(intShownUnits));
    // a unit that is none of the three converts nothing
    if (!converted.empty()) lblPanelThicknessDisplay.setCaption(converted);
}

// One click moves the last shown decimal: with 3 decimals the step is 0.001, so 0.062 goes to
// 0.063. Rounding removes the binary remainder of the sum. The flag is set even when the down
// arrow is already at 0.
void frmSettingsDefaultsCommon::stepPanelThickness(int direction) {
    const int decimals = UpDownDecimalPlaces.value();
    const double step = std::pow(10.0, -decimals);
    // a thickness below 0 means nothing to the machine: the down arrow stops there
    const double value = std::max(0.0, compat::roundDecimals(shownPanelThickness() + direction * step, decimals));
    lblPanelThicknessDisplay.setCaption(mdlFormatData::formatFixed(value, decimals));
    blnPanelThicknessChanged_ = true;
}

// ---- buttons

void frmSettingsDefaultsCommon::cmdAddSolderThickness_Click() {
    compat::Collection& tables = solderTables();
    const std::string title = tabDefaulSettings.tabCaption(1);
    ui::InputBoxRequest ask;
    ask.prompt = "Enter the solder thickness table to be added.";
    ask.title = title;
    std::string answer = ui::services().inputBox(ask);
    while (!answer.empty()) {
        if (!mdlMain::existsInCollection(tables, answer)) {
            // The name is both value and key, so the lookup above finds it if it is entered again.
            tables.Add(compat::Variant(answer), answer);
            cboSolderThickessTable.addItem(answer);
            cboSolderThickessTable.setListIndex(cboSolderThickessTable.listCount() - 1);
            return;
        }
        // Only the prompt changes for a taken name; the title stays.
        ask.prompt = repeatedPrompt_;
        answer = ui::services().inputBox(ask);
    }
}

void frmSettingsDefaultsCommon::cmdCancel_Click() { unload(); }

// Passing the form's own name lets one handler serve each derived dialog.
void frmSettingsDefaultsCommon::cmdHelp_Click() { frmPlexoraInstantHelp::instance().CallMainHelp(name()); }
