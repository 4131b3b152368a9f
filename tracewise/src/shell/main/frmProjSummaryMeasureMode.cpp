/*
 * Takes over pane 2 and the active form name, then measures picked points against an anchor. open
 * records the active form, the enabled state of its controls and the displaced side panel, and
 * Form_Unload gives them back. In between, HandleOnPointSelection goes from no anchor to an anchor
 * to a drawn line, and cmdNewAnchor_Click leads back to no anchor. Marks and lines are toggled in
 * the drawing, so erasing one needs the same coordinates that drew it.
 */
#include "shell/main/frmProjSummaryMeasureMode.h"

#include <cmath>
#include <exception>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Control.h"
#include "ui/Forms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;

namespace {

// Only compat::Error carries a number; any other exception is shown as error 0 with its what()
// text.
void errorBox(const std::exception& e) {
    int32_t number = 0;
    std::string description = e.what();
    if (auto* ce = dynamic_cast<const compat::Error*>(&e)) number = ce->number;
    ui::services().messageBox("Error#: " + std::to_string(number) + "\r" + description);
}

// A length in page units as the project shows it; plain without a project.
std::string lengthText(double v) {
    return gProject ? mdlFormatData::formatPageUnitsProjectUnits(v) : compat::generalNumberText(v);
}

}  // namespace

frmProjSummaryMeasureMode& frmProjSummaryMeasureMode::instance() {
    return ShellForms::get<frmProjSummaryMeasureMode>(kName);
}

frmProjSummaryMeasureMode::frmProjSummaryMeasureMode() : Form(kName) {
    fgSummary.setFixedRows(0);
    fgSummary.setRows(6);
    fgSummary.setCols(2);
    const char* labels[] = {"Distance", "Angle", "Delta X", "Delta Y", "X1, Y1", "X2, Y2"};
    for (int r = 0; r < 6; ++r) fgSummary.setText(r, 0, labels[r]);
    cmdNewAnchor.click.on([this] { cmdNewAnchor_Click(); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 2505;
    window.designedHeight = 1800;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    arrange(window, L::column({L::item(fgSummary).stretch(1), L::item(cmdNewAnchor)}));
}

void frmProjSummaryMeasureMode::Form_Load() {
    try {
        open();
    } catch (const std::exception& e) {
        // A form disabled before the failure is given back its controls.
        restorePrevious();
        errorBox(e);
    }
}

void frmProjSummaryMeasureMode::open() {
    clsPlexora& settings = *g_clsPlexora;
    mdiPlexora& main = mdiPlexora::instance();
    ui::Form* sidePane = main.splitter.pane(2).form();
    previousName_ = settings.strActiveForm;
    // The scan compares names with strActiveForm, so it has to finish before that is overwritten
    // below. A form that is both active and in the side pane takes the second branch: it is
    // disabled, not hidden.
    for (ui::Form* f : ui::Forms::loaded()) {
        if (f == this) continue;
        if (f->name() != settings.strActiveForm && f == sidePane) {
            replacedSidePanel_ = f;
            f->hide();
        } else if (f->name() == settings.strActiveForm) {
            previousForm_ = f;
            savedEnabled_.clear();
            // The flags are saved in the order of controls() before anything is disabled, because
            // restorePrevious matches them by index.
            for (ui::Control* c : f->controls()) savedEnabled_.push_back(c->enabled());
            for (ui::Control* c : f->controls()) c->setEnabled(false);
            f->setEnabled(false);
        }
    }
    settings.strActiveForm = kName;
    main.splitter.pane(2).setForm(*this);
    vxeditor::instance().setPointPicking(true);  // 94
    ClearEverything();
    show();
}

// Clears previousForm_ when done, so a second call, as from the error path of Form_Unload, returns
// at once.
void frmProjSummaryMeasureMode::restorePrevious() {
    if (!previousForm_) return;
    const auto& controls = previousForm_->controls();
    // The second bound keeps the index inside savedEnabled_ if saving the flags broke off early or
    // the form has gained controls since.
    for (std::size_t i = 0; i < controls.size() && i < savedEnabled_.size(); ++i)
        controls[i]->setEnabled(savedEnabled_[i]);
    previousForm_->setEnabled(true);
    previousForm_ = nullptr;
    savedEnabled_.clear();
}

void frmProjSummaryMeasureMode::Form_Unload(int&) {
    try {
        if (g_clsPlexora) g_clsPlexora->strActiveForm = previousName_;
        // The displaced panel is put back into the pane first and shown only after the previous
        // form has its controls again.
        if (replacedSidePanel_) mdiPlexora::instance().splitter.pane(2).setForm(*replacedSidePanel_);
        vxeditor::instance().setPointPicking(false);  // 94
        restorePrevious();
        if (replacedSidePanel_) replacedSidePanel_->show();
        replacedSidePanel_ = nullptr;
    } catch (const std::exception& e) {
        // The failure may have come before the call above, and the previous form must not stay
        // disabled.
        restorePrevious();
        errorBox(e);
    }
}

// Resets the grid values and the state but leaves the drawing alone, so a caller that wants marks
// erased does so first, while the coordinates are still known.
void frmProjSummaryMeasureMode::ClearEverything() {
    for (int r = 0; r < 6; ++r) fgSummary.setText(r, 1, "");
    anchorX_ = anchorY_ = currentX_ = currentY_ = 0;
    noAnchor_ = true;
    lineDrawn_ = false;
}

std::string frmProjSummaryMeasureMode::pointText(double x, double y) const {
    return lengthText(x) + ", " + lengthText(y);
}

void frmProjSummaryMeasureMode::HandleOnPointSelection(double X, double Y) {
    auto& viewer = vxeditor::instance();
    // The first pick only sets the anchor and fills the X1, Y1 row; the differences wait for a
    // second point.
    if (noAnchor_) {
        anchorX_ = X;
        anchorY_ = Y;
        noAnchor_ = false;
        viewer.centreOrMark(anchorX_, anchorY_, -1.0);  // 174
        fgSummary.setText(4, 1, pointText(X, Y));
        return;
    }
    // Toggling the same line again removes it, so this must run while currentX_ and currentY_
    // still hold the previous pick.
    if (lineDrawn_) viewer.toggleXorLine(anchorX_, anchorY_, currentX_, currentY_, -1.0);  // 173
    currentX_ = X;
    currentY_ = Y;
    lineDrawn_ = true;
    viewer.toggleXorLine(anchorX_, anchorY_, currentX_, currentY_, -1.0);
    // The differences carry no sign: a pick to the left of the anchor reads the same as one
    // equally far to the right.
    const double dx = std::fabs(currentX_ - anchorX_), dy = std::fabs(currentY_ - anchorY_);
    const double distance = std::sqrt(dx * dx + dy * dy);
    const float a = static_cast<float>(dx), b = static_cast<float>(dy);
    // From anchor (0, 0) to (3, 4), dx is 3 and dy is 4, the distance is 5, and atan(4 / 3) =
    // 0.927 gives 53.13, shown as 53. A vertical line has a = 0 and takes 1.5708, shown as 90,
    // instead of dividing by zero.
    const double t = a != 0 ? std::atan(static_cast<double>(b / a)) : (b > 0 ? 1.5708 : -1.5708);
    const long degrees = std::lround(std::nearbyint(t * 180.0 / 3.14159));
    fgSummary.setText(0, 1, lengthText(distance));
    fgSummary.setText(1, 1, std::to_string(degrees));
    fgSummary.setText(2, 1, lengthText(dx));
    fgSummary.setText(3, 1, lengthText(dy));
    fgSummary.setText(5, 1, pointText(X, Y));
}

void frmProjSummaryMeasureMode::cmdNewAnchor_Click() {
    auto& viewer = vxeditor::instance();
    // A lone anchor mark goes too, or it would stay in the drawing.
    if (lineDrawn_) {
        viewer.centreOrMark(anchorX_, anchorY_, -1.0);                              // 174
        viewer.toggleXorLine(anchorX_, anchorY_, currentX_, currentY_, -1.0);       // 173
    } else if (!noAnchor_) {
        viewer.centreOrMark(anchorX_, anchorY_, -1.0);
    }
    // Comes last because it zeroes the coordinates the toggles above need.
    ClearEverything();
}
