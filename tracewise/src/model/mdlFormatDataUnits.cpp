/*
 * Each conversion reads the unit codes it needs from the viewer, the project or the application
 * settings and leaves the arithmetic to convertUnits. The formatting routines then round to the
 * decimals kept beside the unit they convert to. Nothing is cached between calls except in
 * ProjectUnitsToPageUnits, so a change of unit takes effect at the next call.
 */
#include "model/mdlFormatDataUnits.h"

#include "app/GraphicPanelHooks.h"
#include "app/clsPlexora.h"
#include "app/mdlFormatDataConversions.h"
#include "app/mdlFormatDataNumbers.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainShutdown.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlFormatData {
namespace {

constexpr int16_t kScaleTwips = 1;
constexpr int16_t kScalePixels = 3;

int16_t pageUnit() {
    int16_t unit = 0;
    vxeditor::instance().getPageUnit(unit);  // 53
    return unit;
}

clsProject& project() { return mdlModel::objectRef(gProject, "gProject"); }
clsPlexora& settings() { return mdlModel::objectRef(g_clsPlexora, "g_clsPlexora"); }

}  // namespace

double milsToPageUnits(double x) { return convertUnits(x, kUnitMils, pageUnit()); }

double pageUnitsToMils(double x) {
    const int16_t unit = pageUnit();
    // Millimetres keep their own formula, by millimetres per mil.
    if (unit == kUnitMillimeters) return x / (unitsPerInch(kUnitMillimeters) / unitsPerInch(kUnitMils));
    return convertUnits(x, unit, kUnitMils);
}

int32_t projectUnitsToMils(double x) {
    const int32_t unit = project().intUnitsOfMeasurement;
    if (!isUnitCode(unit)) return 0;
    return compat::toInt32(convertUnits(x, unit, kUnitMils));
}

double projectUnitsToPageUnits(double x) { return ProjectUnitsToPageUnits()(x); }

ProjectUnitsToPageUnits::ProjectUnitsToPageUnits() : unit_(project().intUnitsOfMeasurement) {
    // The viewer is not asked when the project unit is no display unit; operator() then returns 0
    // without using page_.
    if (isUnitCode(unit_)) page_ = pageUnit();
}

double ProjectUnitsToPageUnits::operator()(double x) const {
    return isUnitCode(unit_) ? convertUnits(x, unit_, page_) : 0;
}

double unitsToPageUnits(double x, int16_t u) { return convertUnits(x, u, pageUnit()); }

std::string formatPageUnitsProjectUnits(double x) {
    const int16_t page = pageUnit();
    // Tested before the project unit, so a bad page unit ends the program even where the result
    // would have been an empty text.
    if (!isPageUnitCode(page)) {
        mdlMain::showMessageBox("An invalid unit of measure was specified in the VIRDEX file.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Exclamation, "K7R Tracewise");
        mdlMain::exitApplication();
    }
    const clsProject& p = project();
    if (!isUnitCode(p.intUnitsOfMeasurement)) return {};
    return formatFixed(convertUnits(x, page, p.intUnitsOfMeasurement), p.intDecimalPlaces);
}

std::string formatMilsAppUnits(double x) {
    const clsPlexora& s = settings();
    if (!isUnitCode(s.intUnitsOfMeasurement)) return {};
    return formatFixed(convertUnits(x, kUnitMils, s.intUnitsOfMeasurement), s.intDecimalPlaces);
}

std::string formatMilsProjectUnits(double x) {
    const clsProject& p = project();
    if (!isUnitCode(p.intUnitsOfMeasurement)) return {};
    return formatFixed(convertUnits(x, kUnitMils, p.intUnitsOfMeasurement), p.intDecimalPlaces);
}

std::string formatDecimals(double x, int16_t n) {
    if (n >= 0) return formatFixed(x, n);
    return formatFixed(x, gProject ? gProject->intDecimalPlaces : settings().intDecimalPlaces);
}

void showDisplayUnits() {
    // The open flag decides here, whereas formatDecimals goes by whether gProject exists.
    const int32_t unit = settings().blnProjectOpen ? project().intUnitsOfMeasurement : settings().intUnitsOfMeasurement;
    GraphicPanelHooks::graphicPanel().setStatusPanelText(2, "Display Units: " + unitDisplayName(unit));
}

bool exceedsDecimalPlaces(std::string& s, bool show) {
    double value = 0;
    // Text that is no number counts as within the limit and stays as typed, so a caller has to
    // test for that itself.
    if (!compat::tryParseRegionalNumber(s, value)) return false;
    // Rewritten even when the limit is met. The count below works on the number, not the text, so
    // typed trailing zeros do not matter: 1.500 is counted as 1.5.
    s = compat::regionalNumberText(value);
    const int32_t allowed = project().intDecimalPlaces;
    if (allowed >= countDecimalPlaces(value)) return false;
    if (show) {
        mdlMain::showMessageBox("The maximum number of decimal places that may be entered is " +
                                    std::to_string(allowed) + ".\r\n\r\n" +
                                    "If you wish to have greater precision, go to Project Default Settings \r\n" +
                                    "and increase the number of decimal places under Display Units.",
                                ui::MsgButtons::Ok, ui::MsgIcon::None);
    }
    return true;
}

// Reads the same height in twips and in pixels and divides: 6000 twips over 400 pixels gives 15.
double getTwipsPerPixel() {
    const GraphicPanelHooks::GraphicPanel& panel = GraphicPanelHooks::graphicPanel();
    const int16_t found = panel.scaleMode();
    panel.setScaleMode(kScaleTwips);
    const int32_t twips = compat::toInt32(panel.scaleHeight());
    panel.setScaleMode(kScalePixels);
    const int32_t pixels = compat::toInt32(panel.scaleHeight());
    // Restored before the zero check, so that the error below leaves the panel in the mode it was
    // found in.
    panel.setScaleMode(found);
    if (pixels == 0) throw compat::Error(11, "mdlFormatData:getTwipsPerPixel", "Division by zero: the graphic panel has no height");
    return static_cast<double>(twips) / pixels;
}

// Keeps a form from replacing a length by its rounded display. With 1.23456 stored and "1.23"
// shown, both "1.23" and "1.230" return 1.23456, while "1.24" returns the typed value. If either
// text is no number and they differ, the typed value is taken.
double keptLength(const std::string& now, const std::string& shown, double stored, double typed) {
    if (now == shown) return stored;
    double a = 0, b = 0;
    return compat::tryParseRegionalNumber(now, a) && compat::tryParseRegionalNumber(shown, b) && a == b ? stored : typed;
}

}  // namespace mdlFormatData
