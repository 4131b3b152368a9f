// The Define Panel step: the panel outline, the boards outside it, and Accept
// Configuration, which stores the size and reads the instances again.
#include "steps/panelization/frmStepPanelization.h"

#include <cmath>
#include <map>
#include <set>

#include "app/clsPlexora.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainViewerConstants.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "steps/panelization/mdlPanelNames.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
// Entity class that marks the outline rectangle. drawPanelOutline finds the old outline by it, and
// the extents that give the panel size are asked for with it.
constexpr int16_t kClassPanelOutline = 18;
constexpr const char* kOutlineLayerType = "Panel Outline";

clsProject& project() { return objectRef(gProject, "gProject"); }
colPanels& panels() { return objectRef(project().colPanels(), "colPanels"); }

// The layer-type code named "Panel Outline" (without regard to case), else -1.
int16_t outlineLayerType() {
    for (const auto& [code, name] : mdlMain::g_dictLayerConstants)
        if (compat::equalsIgnoreCase(name, kOutlineLayerType)) {
            // A code that is not a number makes stoi throw; it then counts as no such layer type.
            try {
                return static_cast<int16_t>(std::stoi(code));
            } catch (const std::exception&) {
                return -1;
            }
        }
    return -1;
}

// Whole mils of a page-unit length, halves to even.
double wholeMils(double pageUnits) { return std::nearbyint(mdlFormatData::pageUnitsToMils(pageUnits)); }

}  // namespace

// Returns the layer for a new outline: the first one that already has the outline type, else a
// newly added one. The result is -1 when the type is not known or the layer cannot be added.
int16_t frmStepPanelization::outlineLayer() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t type = outlineLayerType();
    if (type < 0) return -1;
    std::vector<int16_t> layers;
    if (vx.listLayersOfType(type, layers) == 0 && !layers.empty()) return layers.front();  // 125
    int16_t layer = -1;
    if (vx.addLayer(kOutlineLayerType, layer) != 0) return -1;  // 142
    vx.setLayerType(layer, type);                               // 175
    const clsProject& p = project();
    // The project's colour is applied just after adding a layer; a layer that was already there
    // returns earlier and keeps its colour. Both Exists tests come before the Item calls that rely
    // on them.
    if (p.colProcesses() && p.colProcesses()->Exists("LayerColorSettings")) {
        const auto colours = p.colProcesses()->Item("LayerColorSettings")->colColors();
        if (colours && colours->Exists(kOutlineLayerType)) {
            const auto c = colours->Item(kOutlineLayerType);
            mdlLayerTypeColors::setLayerTypeColor(type, static_cast<int16_t>(c->intRed()),
                                                  static_cast<int16_t>(c->intGreen()),
                                                  static_cast<int16_t>(c->intBlue()));
        }
    }
    return layer;
}

// Keeps two forms of the size together: the text as the box shows it and the length in page units
// before formatting. panelSizeX and panelSizeY hand both to keptLength, so an unedited text need
// not be turned back into a length with its rounding. Code that shows a stored size should come
// through here, or the pair no longer belongs to the box.
void frmStepPanelization::showPanelSize(double x, double y) {
    txtXSize.setText(mdlFormatData::formatPageUnitsProjectUnits(x));
    txtYSize.setText(mdlFormatData::formatPageUnitsProjectUnits(y));
    strShownXSize = txtXSize.text();
    strShownYSize = txtYSize.text();
    dblShownXSize = x;
    dblShownYSize = y;
}

double frmStepPanelization::panelSizeX() const {
    return mdlFormatData::keptLength(txtXSize.text(), strShownXSize, dblShownXSize,
                                     mdlFormatData::projectUnitsToPageUnits(number(txtXSize.text())));
}

double frmStepPanelization::panelSizeY() const {
    return mdlFormatData::keptLength(txtYSize.text(), strShownYSize, dblShownYSize,
                                     mdlFormatData::projectUnitsToPageUnits(number(txtYSize.text())));
}

// Replaces the outline with a rectangle from (0, 0) to the size in the boxes. When either size is
// zero or less, the old outline is still deleted and no new one is drawn.
void frmStepPanelization::drawPanelOutline() {
    if (!objPanel) return;
    RedrawPause pause(*this);
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t g = static_cast<int16_t>(objPanel->intGeometrynumber);
    std::vector<int32_t> outline;
    int16_t layer = -1;
    if (vx.listEntitiesOfClass(g, kClassPanelOutline, outline) == 0 && !outline.empty()) {  // 55
        int16_t kind = 0, graphicClass = 0;
        // The layer is read from the old outline before it is deleted, so the new rectangle stays
        // on the same layer. Without an old outline, outlineLayer finds or adds one.
        vx.getEntityHeader(g, outline.front(), kind, graphicClass, layer);  // 58
        vx.deleteEntity(g, outline.front());                                // 156
    } else {
        layer = outlineLayer();
    }
    // These numbers are in project units and serve the test and the box texts; the rectangle
    // itself takes page units from panelSizeX and panelSizeY.
    const double x = number(txtXSize.text()), y = number(txtYSize.text());
    if (x > 0 && y > 0) {
        int32_t id = 0;
        if (vx.addRectangle(g, 0, panelSizeX(), 0, panelSizeY(), layer, 0, false, id) == 0)  // 152
            vx.setEntityClass(g, id, kClassPanelOutline);                                          // 137
    }
    txtXSize.setText(mdlFormatData::formatDecimals(x, -1));
    txtYSize.setText(mdlFormatData::formatDecimals(y, -1));
    // Taken after the boxes are rewritten, so the remembered texts have the same format as the
    // shown ones.
    strLastXSize = txtXSize.text();
    strLastYSize = txtYSize.text();
    applyPanelOrientation();
    vx.regenerate();  // 157
}

// Compares each board's box with the outline in whole mils and colours the boards that stick out.
// The loop goes on after the first one, so that all of them are red when the message appears.
// Without a panel there is nothing to fail and the result is true.
bool frmStepPanelization::checkBoardsInsideOutline() {
    if (!objPanel) return true;
    vxeditor::VxControl& vx = vxeditor::instance();
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    mdlCalculateExtents::getGeometryExtents(static_cast<int16_t>(objPanel->intGeometrynumber), kClassPanelOutline,
                                            xMin, yMin, xMax, yMax);
    const double XM = wholeMils(xMax), YM = wholeMils(yMax);
    const colBoards& boards = objectRef(project().colBoards(), "colBoards");
    bool outside = false;
    for (const auto& instance : objectRef(objPanel->colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(instance->intGeometrynumber);
        // An instance whose geometry number is not among the boards has no extents to test and is
        // passed over.
        if (!boards.Exists(key)) continue;
        const clsBoard& b = *boards.Item(key);
        const int r = mdlPanelAnchors::quarterTurn(instance->sglRotation);
        double ax = 0, ay = 0;
        getBoardAnchorPt(r, static_cast<int16_t>(instance->intMirror), instance->sglX, instance->sglY, b.dblXExtent,
                         b.dblYExtent, ax, ay);
        // At 90 or 270 the board's width and height change places: a board of 100 by 60 takes 60
        // across and 100 up.
        const bool turned = r == 90 || r == 270;
        const double left = wholeMils(ax), bottom = wholeMils(ay);
        const double right = wholeMils(ax + (turned ? b.dblYExtent : b.dblXExtent));
        const double top = wholeMils(ay + (turned ? b.dblXExtent : b.dblYExtent));
        // The low edges are compared with 0 because drawPanelOutline starts the rectangle there.
        // Touching the outline counts as inside, and so does an overhang that rounds away: a left
        // edge at -0.4 mil becomes 0.
        if (left < 0 || bottom < 0 || top > YM || right > XM) {
            outside = true;
            vx.setEntityColour(static_cast<int16_t>(objPanel->intGeometrynumber), instance->lngBoardId, true, 255, 0,
                               0);  // 23
        }
    }
    if (outside)
        mdlMain::showMessageBox("Boards shown in red are outside of the panel outline.", ui::MsgButtons::Ok,
                                ui::MsgIcon::None, ui::defaultTitle);
    vx.redraw();  // 6
    return !outside;
}

// Checks the name and the size texts, reads the instances again, takes the size from the drawn
// outline and stores it if the limits and the dual-panel question allow. The result is true just
// when the size was stored. A refusal for size still leaves the instances and the grid freshly
// read, so the part after the size test runs for both outcomes.
bool frmStepPanelization::acceptConfiguration() {
    std::string message;
    if (!mdlPanelNames::checkPanelName(panelName(), message)) {
        mdlMain::showMessageBox("The current panel name: " + message + kCrLf + kCrLf + "Please rename the current panel.",
                                ui::MsgButtons::Ok, ui::MsgIcon::None);
        return false;
    }
    // Written as a negated comparison, so a value that compares false with everything is refused
    // as well. Up to this point nothing has been changed, and the method can simply return.
    if (!(number(txtXSize.text()) > 0) || !(number(txtYSize.text()) > 0)) {
        mdlMain::showMessageBox("The panel outline must be greater than zero.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                ui::defaultTitle);
        return false;
    }
    if (!objPanel) return false;
    // There is no return between here and the end, where the pointer and the Accept button are set
    // back. A new early exit would have to do the same.
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    cmdAccept.setEnabled(false);
    RedrawPause pause(*this);
    // The selected panel's stored size before this accept: the dual-panel
    // question compares with it, and every refusal puts it back.
    std::shared_ptr<clsPanel> selected = panels().Exists(strPanelKey) ? panels().Item(strPanelKey) : objPanel;
    const double storedX = selected->dblXExtent, storedY = selected->dblYExtent;
    const auto restoreStored = [&] {
        selected->dblXExtent = storedX;
        selected->dblYExtent = storedY;
    };

    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    // What the reading drops and step 8 gives back: the sensor sides and the
    // instances not tested, by reference name.
    std::map<std::string, std::string> sensors;
    std::set<std::string> untested;
    for (const auto& instance : instances) {
        // Upper case makes the names match whatever their case when the values are given back
        // below.
        const std::string name = compat::upperCase(instance->strReferenceName);
        if (!instance->strPipSensor.empty()) sensors[name] = instance->strPipSensor;
        if (!instance->blnTested) untested.insert(name);
    }
    // The sides and untested names must be noted before this, because Clear drops the instances
    // that hold them. The grid is filled last, from the new instances.
    instances.Clear();
    project().GetBoardInstances(*objPanel);
    fillBoardGrid();

    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    mdlCalculateExtents::getGeometryExtents(static_cast<int16_t>(objPanel->intGeometrynumber), kClassPanelOutline,
                                            xMin, yMin, xMax, yMax);
    // The size comes from the outline as drawn, not from the typed text, so an edit that was not
    // applied is overwritten here. The upper corner is enough, as the rectangle starts at (0, 0).
    showPanelSize(xMax, yMax);
    const double X = panelSizeX();
    const double Y = panelSizeY();
    bool result = false;
    if (X <= dblMaxXSize && Y <= dblMaxYSize) {
        bool refused = false;
        const double eightThousand = mdlFormatData::milsToPageUnits(8000);
        // The question is put only when this accept takes X across the mark. From 7000 to 9000
        // mils it is asked; from 8500 to 9000 it is not, as the stored size was already beyond it.
        // An earlier Yes also skips it.
        if (project().intMiddleRailOption == 1 && !blnDualPanelOffAgreed && X > eightThousand &&
            !(storedX > eightThousand)) {
            const ui::MsgResult answer = mdlMain::showMessageBox(
                "Panel X-value cannot exceed " + mdlFormatData::formatMilsAppUnits(8000) +
                    " when the dual panel option is selected." + kCrLf + kCrLf +
                    "Would you like to disable dual panel and apply the new X-value?",
                ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle);
            if (answer == ui::MsgResult::Yes) {
                blnDualPanelOffAgreed = true;
            } else {
                // On No the stored size returns to the panel and to the boxes, and the remembered
                // texts follow.
                refused = true;
                blnDualPanelOffAgreed = false;
                restoreStored();
                showPanelSize(storedX, storedY);
                strLastXSize = txtXSize.text();
                strLastYSize = txtYSize.text();
            }
        }
        if (!refused) {
            selected->dblXExtent = X;
            selected->dblYExtent = Y;
            strLastXSize = txtXSize.text();
            strLastYSize = txtYSize.text();
            objPanel->dblXExtent = xMax;
            objPanel->dblYExtent = yMax;
            refreshPlaceBoardsState();
            // The split line is taken away and shown again after the extents are stored, so that
            // it is set up anew for the new size.
            mdlMain::removePanelSplitLine();
            mdlMain::showPanelSplitLine();
            result = true;
        }
    } else {
        restoreStored();
        // The pointer is set back before the message, so the hourglass does not stay while the
        // user reads it.
        ui::services().setMousePointer(ui::MousePointer::Default);
        mdlMain::showMessageBox(std::string("The X and Y panel settings are out of range.  ") + kCrLf +
                                    "The maximum X value is " + mdlFormatData::formatPageUnitsProjectUnits(dblMaxXSize) +
                                    ", and the maximum Y value is " +
                                    mdlFormatData::formatPageUnitsProjectUnits(dblMaxYSize) + "." + kCrLf +
                                    "Please correct the panel settings.",
                                ui::MsgButtons::Ok, ui::MsgIcon::None, "Panel size too large.");
    }
    // Needed after a refusal too, since the instances were replaced either way. The tested mark is
    // only ever taken away here; instances not in the set keep what the reading gave them.
    for (const auto& instance : instances) {
        const std::string name = compat::upperCase(instance->strReferenceName);
        const auto it = sensors.find(name);
        if (it != sensors.end()) instance->strPipSensor = it->second;
        if (untested.contains(name)) instance->blnTested = false;
    }
    // Comes after showPanelSize, because writing the boxes runs txtSize_Change, which turns the
    // orientation controls off.
    enableOrientation(true);
    vxeditor::instance().clearInsertColours();  // 30
    blnFlipEdited = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
    cmdAccept.setEnabled(true);
    return result;
}
