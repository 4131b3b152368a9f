/*
 * Passes what the user does in the CAD viewer on to the step form that is active at that moment.
 * Form_Load wires the viewer's events to this panel, and each event then asks for the active
 * form's name and handlers afresh, so a change of step needs no rewiring. The forms share one
 * handler interface but not one signature, so the routing is done by comparing exact form names,
 * and an event a form is not listed for is dropped. A window selection is the one gesture with
 * state: mouse down sets its start, moves redraw the box, and mouse up erases it and hands over
 * the corners.
 */
#include "shell/main/frmPlexoraGraphicPanel.h"

#include <cmath>
#include <filesystem>

#include "app/GraphicPanelHooks.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "app/ShellForms.h"
#include "shell/main/ShellPaths.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;

namespace {

// Under the default rounding mode nearbyint takes ties to the even neighbour: 0.125 becomes 12.5,
// then 12, and the result is 0.12.
float roundTwoPlaces(double v) { return static_cast<float>(std::nearbyint(v * 100.0) / 100.0); }

// Returns a reference to the live name, not a copy, so a handler that changes the active form also
// changes what a caller still holds. The static empty string gives the reference something lasting
// to point to before g_clsPlexora exists.
const std::string& activeForm() {
    static const std::string none;
    return g_clsPlexora ? g_clsPlexora->strActiveForm : none;
}

}  // namespace

frmPlexoraGraphicPanel& frmPlexoraGraphicPanel::instance() { return ShellForms::get<frmPlexoraGraphicPanel>(kName); }

frmPlexoraGraphicPanel::frmPlexoraGraphicPanel() : Form(kName) {
    RichTextBox.setVisible(false);
    RichTextBox.setEnabled(false);
    imgLoading.setVisible(false);
    imgLoading.setEnabled(false);
    imgLoading.setStretch(true);

    // The hooks capture this panel's address, which is why the destructor has to replace them with
    // an empty set.
    GraphicPanelHooks::setGraphicPanel({
        [this](int16_t panel, const std::string& text) { StatusBar.setPanelText(panel, text); },
        [this] { return scaleMode_; },
        [this](int16_t mode) { scaleMode_ = mode; },
        [this]() -> double {
            // The height is in twips and is divided only in scale mode 3. At 15 twips per pixel,
            // 8100 twips would give 540.
            const double twips = height();
            return scaleMode_ == 3 ? twips / scaleTwipsPerPixel() : twips;
        },
    });

    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 10245;
    window.designedHeight = 8100;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    arrange(window, L::column({L::item(RichTextBox).fixedHeight(315), L::item(imgLoading).fixedHeight(1395),
                               L::item(VXEditor).stretch(1), L::item(StatusBar).fixedHeight(300).noStretch()}));
}

// Clears the hooks so that other code cannot call into a destroyed panel through them.
frmPlexoraGraphicPanel::~frmPlexoraGraphicPanel() { GraphicPanelHooks::setGraphicPanel({}); }

// Each handler is assigned, not added, so connecting the same viewer again replaces the former
// handlers and no event arrives twice. They capture this panel and must not be raised after it is
// gone.
void frmPlexoraGraphicPanel::connectViewer(vxeditor::VxControl& viewer) {
    vxeditor::VxEvents& e = viewer.events;
    e.mouseDown = [this](int16_t& b, int16_t& s, float& x, float& y) { VXEditor_MouseDown(b, s, x, y); };
    e.mouseMove = [this](int16_t& b, int16_t& s, float& x, float& y) { VXEditor_MouseMove(b, s, x, y); };
    e.mouseUp = [this](int16_t& b, int16_t& s, float& x, float& y) { VXEditor_MouseUp(b, s, x, y); };
    e.itemSelected = [this](std::string& k, std::string& v) { VXEditor_ItemSelected(k, v); };
    e.pointPicked = [this](double& x, double& y) { VXEditor_PointPicked(x, y); };
    e.reset = [this] { VXEditor_Reset(); };
    e.key = [this](int16_t& k) { VXEditor_Key(k); };
    e.worldViewState = [this](int16_t& s) { VXEditor_WorldViewState(s); };
    e.progress = [this](double& f) { VXEditor_Progress(f); };
    e.markedSetChanged = [this] { VXEditor_MarkedSetChanged(); };
}

void frmPlexoraGraphicPanel::Form_Load() {
    VXEditor.setVisible(false);
    vxeditor::VxControl& viewer = vxeditor::instance();
    // The events are connected before the files are set, so that progress raised during that
    // loading already reaches VXEditor_Progress.
    connectViewer(viewer);
    const std::string dir = mdlMain::g_strSettingsDir;
    // A settings file that is not found gives an empty path and is skipped, so a missing file does
    // not stop the start-up.
    if (const std::string f = ShellPaths::existingFile(dir + "/default.fnt"); !f.empty()) viewer.setFontFile(f);  // 3
    if (const std::string f = ShellPaths::existingFile(dir + "/DEFAULT.LT"); !f.empty()) viewer.setLineTypeFile(f);  // 2
    if (const std::string f = ShellPaths::existingFile(dir + "/default.set"); !f.empty()) viewer.setSettingsFile(f);  // 1
    viewer.useSettingsFiles(true, 1);                                                                     // 240
}

// Any code other than Shift and Control gives false without asking for the key state. The answer
// is the state at the time of the call, so the event methods read it first, before a handler can
// take time.
bool frmPlexoraGraphicPanel::InputCheck(int32_t keyCheck) {
    if (keyCheck != static_cast<int32_t>(ui::Key::Shift) && keyCheck != static_cast<int32_t>(ui::Key::Control))
        return false;
    return ui::services().keyState(static_cast<ui::Key>(keyCheck));
}

// With 15 twips per pixel and a scale of 2, 3000 becomes 3000 / 15 / 2 = 100. The point is
// overwritten, so converting the same variables twice would divide twice.
void frmPlexoraGraphicPanel::VXEditor_ConvertScreenPoint(float& sglScreenPointX, float& sglScreenPointY) {
    const double t = mdlFormatData::getTwipsPerPixel();
    double s = 0;
    vxeditor::instance().getDisplayScale(s);  // 103
    // Besides avoiding a division by zero, this covers a viewer that leaves s at its initial 0.
    if (t == 0 || s == 0) return;
    sglScreenPointX = roundTwoPlaces(sglScreenPointX / t / s);
    sglScreenPointY = roundTwoPlaces(sglScreenPointY / t / s);
}

// ---- window selection

bool frmPlexoraGraphicPanel::selByWinPressed() const {
    // A main window that is not loaded counts as the tool not being pressed. A true result
    // therefore also tells the caller that the main window exists, which VXEditor_MouseUp relies
    // on.
    ui::Form* main = ShellForms::loaded(mdiPlexora::kName);
    if (!main) return false;
    try {
        return static_cast<mdiPlexora*>(main)->toolBar.tools().item("ID_SelByWin").state() == 1;
    } catch (const compat::Error&) {
        return false;  // a toolbar without the tool
    }
}

// The lines are toggled by XOR: a second call with the same corners removes what the first one
// drew. The corners must not change between the two calls, or the old box stays on the screen and
// a new one appears.
void frmPlexoraGraphicPanel::drawRectangle() {
    vxeditor::VxControl& v = vxeditor::instance();
    v.toggleXorLine(startX_, startY_, endX_, startY_, 0);  // 173
    v.toggleXorLine(endX_, startY_, endX_, endY_, 0);
    v.toggleXorLine(startX_, endY_, endX_, endY_, 0);
    v.toggleXorLine(startX_, startY_, startX_, endY_, 0);
}

void frmPlexoraGraphicPanel::eraseRectangle() {
    // Without this test the toggle would draw a box where there is none to erase.
    if (!rectangleDrawn_) return;
    drawRectangle();
    rectangleDrawn_ = false;
}

void frmPlexoraGraphicPanel::VXEditor_MouseDown(int16_t& Button, int16_t&, float& x, float& y) {
    if (Button != 1) return;
    VXEditor_ConvertScreenPoint(x, y);
    if (selByWinPressed()) {
        selectingByWindow_ = true;
        startX_ = x;
        startY_ = y;
        // The first move of a new selection must not toggle a box with the new start and an old
        // end corner.
        rectangleDrawn_ = false;
    }
}

void frmPlexoraGraphicPanel::VXEditor_MouseMove(int16_t&, int16_t&, float& x, float& y) {
    if (!selectingByWindow_ || !selByWinPressed()) return;
    // The old box has to go before endX_ and endY_ change. When the end moves from (20, 15) to
    // (30, 18), this toggles the box to (20, 15) off, and drawRectangle then draws the one to (30,
    // 18).
    eraseRectangle();
    VXEditor_ConvertScreenPoint(x, y);
    endX_ = x;
    endY_ = y;
    rectangleDrawn_ = true;
    drawRectangle();
}

void frmPlexoraGraphicPanel::VXEditor_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) {
    const bool ctrl = InputCheck(static_cast<int32_t>(ui::Key::Control));
    selectingByWindow_ = false;
    const std::string& form = activeForm();
    GraphicPanelHandlers* h = activeHandlers();
    if (selByWinPressed()) {
        // The tool works for one selection only and is released here. The dereference holds
        // because selByWinPressed has just found the main window loaded.
        static_cast<mdiPlexora&>(*ShellForms::loaded(mdiPlexora::kName)).toolBar.tools().item("ID_SelByWin").setState(0);
        eraseRectangle();
        // Copies are converted so that the handler receives the corners in drawing units but x and
        // y still as the viewer reported them.
        float ex = x, ey = y;
        VXEditor_ConvertScreenPoint(ex, ey);
        endX_ = ex;
        endY_ = ey;
        // For other forms the selection ends with the box erased and the tool released, and
        // nothing is selected.
        if (h && (form == "frmStepSelectSurfaceMapPoints" || form == "frmStepLandPatternEditor" ||
                  form == "frmStepAssignPackages" || form == "frmBoardOptEditComps" ||
                  form == "frmBoardOptComponentTestStatus"))
            h->handleWindowSelection(startX_, startY_, endX_, endY_, Button, Shift, x, y, ctrl);
        // Returning here keeps the release that ends a selection from also counting as a plain
        // click below.
        return;
    }
    // These handlers get x and y unconverted, as the viewer reported them. The branches differ in
    // the handler signature a form uses: with the Ctrl state, without it, or handleRightMouseUp2.
    if (Button == 2 && h) {
        if (form == "frmStepSubtypeComponents" || form == "frmPanelOptSetFOV" ||
            form == "frmBoardOptSetBoardThicknessPoint" || form == "frmBoardOptSetInspectionZones")
            h->handleRightMouseUp(Button, Shift, x, y);
        else if (form == "frmStepSelectSurfaceMapPoints" || form == "frmBoardOptComponentTestStatus")
            h->handleRightMouseUp(Button, Shift, x, y, ctrl);
        else if (form == "frmStepSelectAlignmentPoints")
            h->handleRightMouseUp2(Button, Shift, x, y);
    }
    if (Button == 1) {
        if (h && form == "frmStepSelectAlignmentPoints") h->handleLeftMouseUp(x, y);
        // The mark-by-window flag lasts until the next left release outside a window selection,
        // whether or not a form handled the click.
        markByWindow_ = false;
    }
}

// ---- the other events

GraphicPanelHandlers* frmPlexoraGraphicPanel::activeHandlers() const {
    // Null means there is nobody to route to: no active form, the control panel, a form that is
    // not loaded, or one that does not implement GraphicPanelHandlers. The dynamic_cast sorts out
    // the last case, so every caller tests the result.
    const std::string& form = activeForm();
    if (form.empty() || form == "frmPlexoraControlPanel") return nullptr;
    return dynamic_cast<GraphicPanelHandlers*>(ShellForms::loaded(form));
}

void frmPlexoraGraphicPanel::VXEditor_ItemSelected(std::string& keyword, std::string& value) {
    const bool ctrl = InputCheck(static_cast<int32_t>(ui::Key::Control));
    // The status text is set before the handlers are looked up, so it appears even when no form
    // takes the item. An empty value leaves the former text standing.
    if (!value.empty()) StatusBar.setPanelText(1, keyword + " = " + value);
    GraphicPanelHandlers* h = activeHandlers();
    if (!h) return;
    const std::string& form = activeForm();
    // A form added here must go into the branch whose signature it overrides, as the handler names
    // and arguments are close to each other.
    if (form == "frmStepAssignPackages")
        h->GraphicPanelItemSelected(value);
    else if (form == "frmStepPanelization" || form == "frmPanelOptSetFOV" || form == "frmBoardOptSetInspectionZones")
        h->handleSelectedItem(keyword, value);
    else if (form == "frmStepSubtypeComponents" || form == "frmStepExportCompileData" ||
             form == "frmStepSelectAlignmentPoints" || form == "frmBoardOptSetBoardThicknessPoint" ||
             form == "frmBoardOptEditCameraFile")
        h->handleItemSelected(keyword, value);
    else if (form == "frmStepSelectSurfaceMapPoints" || form == "frmStepLandPatternEditor" ||
             form == "frmBoardOptEditComps")
        h->handleSelectedItem(keyword, value, ctrl);
    else if (form == "frmBoardOptComponentTestStatus")
        h->handleItemSelected(value, ctrl);
}

void frmPlexoraGraphicPanel::VXEditor_PointPicked(double& x, double& y) {
    const bool ctrl = InputCheck(static_cast<int32_t>(ui::Key::Control));
    GraphicPanelHandlers* h = activeHandlers();
    if (!h) return;
    const std::string& form = activeForm();
    if (form == "frmStepSelectSurfaceMapPoints") {
        h->handleAddWindowSelection(x, y, true);
    } else if (form == "frmStepLandPatternEditor") {
        // While the window tool is pressed, a pick clears the pads instead of adding the point to
        // the selection.
        if (selByWinPressed())
            h->UnselectePads();
        else
            h->handleAddWindowSelection(x, y);
    } else if (form == "frmStepAssignPackages") {
        if (selByWinPressed()) h->UnselectePads();
    } else if (form == "frmStepExportCompileData") {
        // The handler takes three points, and a single pick supplies the same one for all of them.
        const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
        h->handlePanelSplitPoint(fx, fy, fx, fy, fx, fy);
    } else if (form == "frmBoardOptSetInspectionZones") {
        h->handleXYPointSelection(x, y);
    } else if (form == "frmBoardOptEditComps") {
        h->handleXYPointSelection(x, y, ctrl);
    } else if (form == "frmProjSummaryMeasureMode") {
        h->HandleOnPointSelection(x, y);
    }
}

void frmPlexoraGraphicPanel::VXEditor_Reset() {
    if (activeForm() != "frmProjSummaryMeasureMode") return;
    if (GraphicPanelHandlers* h = activeHandlers()) h->ClearEverything();
}

void frmPlexoraGraphicPanel::VXEditor_Key(int16_t& keyCode) {
    if (activeForm() != "frmStepSelectSurfaceMapPoints") return;
    if (GraphicPanelHandlers* h = activeHandlers()) h->KeySelect(keyCode);
}

void frmPlexoraGraphicPanel::VXEditor_WorldViewState(int16_t& state) {
    // Only state 0 is passed on, to release the tool button; other states leave the toolbar as it
    // is.
    if (state != 0) return;
    if (ui::Form* main = ShellForms::loaded(mdiPlexora::kName)) {
        auto& tools = static_cast<mdiPlexora*>(main)->toolBar.tools();
        if (tools.exists("ID_WorldView")) tools.item("ID_WorldView").setState(0);
    }
}

// The fraction is shown as a whole percentage: 0.374 becomes 37. When the progress window is not
// loaded, the event is ignored.
void frmPlexoraGraphicPanel::VXEditor_Progress(double& fraction) {
    // The progress window is not made for the viewer's own loading.
    if (auto* progress = dynamic_cast<frmPlexoraProgressBar*>(ShellForms::loaded(frmPlexoraProgressBar::kName)))
        progress->ProgressBar.setValue(static_cast<float>(std::nearbyint(fraction * 100.0)));
}

void frmPlexoraGraphicPanel::VXEditor_MarkedSetChanged() {
    if (activeForm() != "frmBoardOptComponentTestStatus") return;
    if (GraphicPanelHandlers* h = activeHandlers()) h->GraphicPanelUpdateMarked();
}
