// The move and offset dialogs of Edit Components.
#include <cmath>
#include <limits>

#include "model/mdlFormatDataUnits.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "app/ShellForms.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {

constexpr const char* kCrLf = "\r\n";

// Cuts blanks and tabs from both ends, so "\t 12 " becomes "12". A text with nothing else in it
// has no first character to find and gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Not empty, not the decimal symbol alone, numeric and finite.
bool acceptable(const std::string& text, double& v) {
    // The lone decimal symbol is turned away before parsing, so the result for it does not depend
    // on how the parser treats a number without digits. The finite test keeps infinities and NaN
    // out of the coordinates.
    const std::string t = trimmed(text);
    if (t.empty() || t == compat::localeSymbols().decimal) return false;
    return compat::tryParseRegionalNumber(t, v) && std::isfinite(v);
}

// A length entered in the display unit, in page units; false when it leaves the single-precision range.
bool lengthOf(const std::string& text, double& pageUnits) {
    double v = 0;
    // Text that is not a number leaves pageUnits as the caller set it. newX() and newY() depend on
    // this: they preset the opening value and ignore the result.
    if (!acceptable(text, v)) return false;
    pageUnits = mdlFormatData::projectUnitsToPageUnits(v);
    // The range is tested after the conversion, because the limit applies to page units; the same
    // digits can pass in one display unit and fail in another.
    return std::isfinite(pageUnits) && std::fabs(pageUnits) <= std::numeric_limits<float>::max();
}

// Turns text into a number without an error path: unacceptable text counts as 0. Callers that must
// tell a bad entry from a real zero use acceptable() first, as validateNewValues() does.
double number(const std::string& text) {
    double v = 0;
    return acceptable(text, v) ? v : 0;
}

std::string rotationText(double degrees) { return mdlFormatData::formatDecimals(mdlMain::normalizeAngle(degrees), 2); }

// Set by getCompMove() and put back by ok() or cancelMove(). The move dialog is modeless, so
// getCompMove() returns while the dialog is still open, and a local variable there could not carry
// the pointer to the closing step.
ui::MousePointer savedPointer = ui::MousePointer::Default;

}  // namespace

// ---- move

frmDialogEditCompsMove& frmDialogEditCompsMove::instance() { return ShellForms::get<frmDialogEditCompsMove>(kName); }

// Wires the controls once. The Current boxes are disabled because they are the reference that the
// New texts are compared with; an edit there would break the test for an unchanged value.
frmDialogEditCompsMove::frmDialogEditCompsMove() : Form(kName) {
    for (ui::Text* t : {&txtCurX, &txtCurY, &txtCurSide, &txtCurRotation}) t->setEnabled(false);
    cboNewSide.setStyle(ui::ComboStyle::DropDownList);
    cmdOK.click.on([this] { ok(); });
    cmdPreview.click.on([this] { previewMove(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { cancelMove(); });
    for (ui::Text* t : {&txtNewX, &txtNewY, &txtNewRotation}) {
        // Leaving any one of the three boxes checks all three, so a bad value in another box also
        // holds the focus back.
        t->validate.on([this](bool& cancel) {
            if (!validateNewValues(true)) cancel = true;
        });
        // A held key repeats its key-down event. keyDown() acts on the first one and then waits
        // for a key-up, so holding Enter gives one preview, not a stream of them.
        t->keyDown.on([this](int& k, int) { keyDown(k); });
        t->keyUp.on([this](int&, int) { keyReleased_ = true; });
    }
    // The combo has no key-down handler but still reports key-ups, so a key pressed in a text box
    // and released here also makes keyDown() ready again.
    cboNewSide.keyUp.on([this](int&, int) { keyReleased_ = true; });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(5400, 3000);
    window.kind = ui::WindowKind::Dialog;
    setCaption("Move Component");
    arrange(window, L::canvas({
                        L::place(lblCurX, 120, 150, 1500, 255), L::place(txtCurX, 1680, 120, 1000, 315),
                        L::place(lblCurY, 120, 540, 1500, 255), L::place(txtCurY, 1680, 510, 1000, 315),
                        L::place(lblCurSide, 120, 930, 1500, 255), L::place(txtCurSide, 1680, 900, 1000, 315),
                        L::place(lblCurRotation, 120, 1320, 1500, 255), L::place(txtCurRotation, 1680, 1290, 1000, 315),
                        L::place(lblNewX, 2800, 150, 1300, 255), L::place(txtNewX, 4140, 120, 1100, 315),
                        L::place(lblNewY, 2800, 540, 1300, 255), L::place(txtNewY, 4140, 510, 1100, 315),
                        L::place(lblNewSide, 2800, 930, 1300, 255), L::place(cboNewSide, 4140, 900, 1100, 315),
                        L::place(lblNewRotation, 2800, 1320, 1300, 255),
                        L::place(txtNewRotation, 4140, 1290, 1100, 315),
                        L::place(cmdOK, 360, 2040, 1300, 400), L::place(cmdPreview, 2040, 2040, 1300, 400),
                        L::place(cmdCancel, 3720, 2040, 1300, 400),
                    }));
}

// Fills the dialog for one component and returns at once, since the form is shown modeless. The
// outcome reaches the owner later through ok() or cancelMove(), so everything they need is stored
// in the members before show().
void frmDialogEditCompsMove::getCompMove(frmBoardOptEditComps& frmParent, double dblCompXLoc, double dblCompYLoc,
                                         double dblCompRotation, const std::string& strCompSurface,
                                         int32_t lngCompDataPos, const std::string& strCaption,
                                         bool blnFromCreateDialog) {
    frmDialogEditCompsMove& d = instance();
    d.load();
    savedPointer = ui::services().mousePointer();
    ui::services().setMousePointer(ui::MousePointer::Default);
    d.setCaption(strCaption);
    ui::pumpEvents();
    d.parent_ = &frmParent;
    d.pos_ = lngCompDataPos;
    d.fromCreate_ = blnFromCreateDialog;
    d.keyReleased_ = true;
    d.x0_ = dblCompXLoc;
    d.y0_ = dblCompYLoc;
    d.rotation0_ = dblCompRotation;
    d.txtCurX.setText(mdlFormatData::formatPageUnitsProjectUnits(dblCompXLoc));
    d.txtCurY.setText(mdlFormatData::formatPageUnitsProjectUnits(dblCompYLoc));
    d.txtCurRotation.setText(mdlFormatData::formatDecimals(dblCompRotation, 2));
    // Only the first letter of the surface counts, in either case: "top" and "T" give Top, while
    // an empty text or any other letter gives Bottom.
    const bool top = !strCompSurface.empty() && std::toupper(static_cast<unsigned char>(strCompSurface[0])) == 'T';
    d.txtCurSide.setText(top ? "Top" : "Bottom");
    d.cboNewSide.clear();
    d.cboNewSide.addItem("Top");
    d.cboNewSide.addItem("Bottom");
    // The index follows the order of the two addItem() calls above: 0 is Top, 1 is Bottom.
    d.cboNewSide.setListIndex(top ? 0 : 1);
    // The New boxes start as exact copies of the Current texts. Text equality is what later marks
    // a value as untouched, so both sides must come from the same formatting.
    d.txtNewX.setText(d.txtCurX.text());
    d.txtNewY.setText(d.txtCurY.text());
    d.txtNewRotation.setText(d.txtCurRotation.text());
    d.show(ui::Modeless, &frmParent);
    d.cmdOK.setFocus();
}

// While the text still equals the Current text the stored x0_ is returned in full precision, so
// the rounding of the display does not shift a component that the user left alone in X. A changed
// text is converted to page units.
double frmDialogEditCompsMove::newX() const {
    double v = x0_;
    if (txtNewX.text() != txtCurX.text()) lengthOf(txtNewX.text(), v);
    return v;
}

double frmDialogEditCompsMove::newY() const {
    double v = y0_;
    if (txtNewY.text() != txtCurY.text()) lengthOf(txtNewY.text(), v);
    return v;
}

// An untouched text gives the exact opening angle. A typed one is rounded to two decimals before
// it is normalised, so 359.996, which rounds to 360.00, is still brought through normalizeAngle()
// after the rounding.
double frmDialogEditCompsMove::newRotation() const {
    if (txtNewRotation.text() == txtCurRotation.text()) return mdlMain::normalizeAngle(rotation0_);
    return mdlMain::normalizeAngle(number(mdlFormatData::formatDecimals(number(txtNewRotation.text()), 2)));
}

// A picked point replaces only the two location texts; side and rotation stay, and nothing moves
// until Preview or OK. A point with a non-finite coordinate is dropped whole, so X and Y cannot
// come from different picks.
void frmDialogEditCompsMove::handleXYPointSelection(double dblX, double dblY, bool /*blnCTLDown*/) {
    if (!std::isfinite(dblX) || !std::isfinite(dblY)) return;
    txtNewX.setText(mdlFormatData::formatPageUnitsProjectUnits(dblX));
    txtNewY.setText(mdlFormatData::formatPageUnitsProjectUnits(dblY));
}

// Trims the three New texts, rewrites each changed one in its standard format and gathers the
// errors, so that one box names every bad field. The rewritten text can come out equal to the
// Current text, and the value then counts as unchanged.
bool frmDialogEditCompsMove::validateNewValues(bool showMessage) {
    for (ui::Text* t : {&txtNewX, &txtNewY, &txtNewRotation}) t->setText(trimmed(t->text()));
    std::string lines;
    double v = 0;
    // A text equal to its Current text stands for the opening value and stays as it is.
    if (txtNewX.text() != txtCurX.text()) {
        if (lengthOf(txtNewX.text(), v))
            txtNewX.setText(mdlFormatData::formatPageUnitsProjectUnits(v));
        else
            lines += std::string("X Location value is not a valid numeric value.") + kCrLf;
    }
    if (txtNewY.text() != txtCurY.text()) {
        if (lengthOf(txtNewY.text(), v))
            txtNewY.setText(mdlFormatData::formatPageUnitsProjectUnits(v));
        else
            lines += std::string("Y Location value is not a valid numeric value.") + kCrLf;
    }
    if (txtNewRotation.text() != txtCurRotation.text()) {
        if (acceptable(txtNewRotation.text(), v))
            txtNewRotation.setText(rotationText(v));
        else
            lines += std::string("New rotation value is not a valid numeric value.") + kCrLf;
    }
    if (!lines.empty() && showMessage)
        ui::services().messageBox(std::string("Numeric values required.") + kCrLf + kCrLf + lines, ui::MsgButtons::Ok,
                                  ui::MsgIcon::Exclamation, "Invalid Input");
    return lines.empty();
}

void frmDialogEditCompsMove::previewMove() {
    if (!validateNewValues(true) || !parent_) return;
    // Places the component without touching x0_, y0_ or rotation0_, so after any number of
    // previews cancelMove() can still return it to where it was when the dialog opened.
    parent_->ocxSetComponentPlacement(pos_, cboNewSide.text(), newRotation(), newX(), newY(), true);
}

void frmDialogEditCompsMove::keyDown(int keyCode) {
    if (!keyReleased_) return;
    // Key code 13 is Enter. Any other key also clears the flag below, so a further key pressed
    // before a release is ignored.
    if (keyCode == 13) previewMove();
    keyReleased_ = false;
}

// Applies the entry, closes the dialog and then tells the owner. If validation fails the dialog
// stays open with the user's texts.
void frmDialogEditCompsMove::ok() {
    if (!validateNewValues(true) || !parent_) return;
    // With nothing changed the move is reported as cancelled. A component that has just come from
    // the create dialog is the exception: accepting its proposed place unchanged still counts as a
    // confirmation.
    if (txtNewX.text() == txtCurX.text() && txtNewY.text() == txtCurY.text() &&
        txtNewRotation.text() == txtCurRotation.text() && cboNewSide.text() == txtCurSide.text() && !fromCreate_) {
        cancelMove();
        return;
    }
    // The values are read from the controls and the owner pointer is copied before unload(), so
    // the calls after it need nothing from the closed form.
    const double x = newX(), y = newY(), rotation = newRotation();
    const std::string side = cboNewSide.text();
    frmBoardOptEditComps* parent = parent_;
    parent->ocxSetComponentPlacement(pos_, side, rotation, x, y, true);
    unload();
    ui::services().setMousePointer(savedPointer);
    parent->actionMoveConfirmed(x, y, rotation, side);
}

// Undoes any preview by placing the component at the opening position, side and angle. fromCreate
// is passed on so that the owner can tell a cancelled move from a cancelled creation.
void frmDialogEditCompsMove::cancelMove() {
    frmBoardOptEditComps* parent = parent_;
    const bool fromCreate = fromCreate_;
    const double rotation = mdlMain::normalizeAngle(rotation0_);
    const std::string side = txtCurSide.text();
    if (parent) parent->ocxSetComponentPlacement(pos_, side, rotation, x0_, y0_, true);
    unload();
    ui::services().setMousePointer(savedPointer);
    if (parent) parent->actionMoveCancelled(x0_, y0_, rotation, side, fromCreate);
}

// ---- offset

frmDialogEditCompsOffset& frmDialogEditCompsOffset::instance() {
    return ShellForms::get<frmDialogEditCompsOffset>(kName);
}

frmDialogEditCompsOffset::frmDialogEditCompsOffset() : Form(kName) {
    cmdOK.click.on([this] {
        if (!applyOffset()) return;
        // An accepted offset of 0/0 counts as no change, so getCompsOffset() then returns 2 as it
        // does for Cancel. hide() ends the modal show but leaves the form loaded for the caller to
        // read.
        accepted_ = totalX_ != 0 || totalY_ != 0;
        hide();
    });
    cmdPreview.click.on([this] { applyOffset(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] {
        // Cancelling is an offset of zero: applyOffset() compares it with the totals already
        // applied and moves the components back by that amount. After previews totalling 150 in X,
        // the step is 0 - 150 = -150.
        txtOffsetX.setText(mdlFormatData::formatPageUnitsProjectUnits(0));
        txtOffsetY.setText(mdlFormatData::formatPageUnitsProjectUnits(0));
        applyOffset();
        accepted_ = false;
        hide();
    });
    for (ui::Text* t : {&txtOffsetX, &txtOffsetY}) {
        t->validate.on([this, t](bool& cancel) { offsetValidate(*t, cancel); });
        t->keyDown.on([this](int& k, int) { keyDown(k); });
        t->keyUp.on([this](int&, int) { keyReleased_ = true; });
    }
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(4200, 1900);
    window.kind = ui::WindowKind::Dialog;
    setCaption("Offset Components");
    arrange(window, L::canvas({
                        L::place(lblOffsetX, 240, 210, 1300, 255), L::place(txtOffsetX, 1620, 180, 2200, 315),
                        L::place(lblOffsetY, 240, 630, 1300, 255), L::place(txtOffsetY, 1620, 600, 2200, 315),
                        L::place(cmdOK, 120, 1140, 1250, 400), L::place(cmdPreview, 1470, 1140, 1250, 400),
                        L::place(cmdCancel, 2820, 1140, 1250, 400),
                    }));
}

// Blocks in the modal show() until the dialog is hidden, then copies the results out before
// unloading it. The totals start at zero on every call, because applyOffset() measures its steps
// against them.
int32_t frmDialogEditCompsOffset::getCompsOffset(frmBoardOptEditComps& frmParent, double& dblXTotalOffset,
                                                 double& dblYTotalOffset, const std::string& strCaption) {
    frmDialogEditCompsOffset& d = instance();
    d.load();
    const ui::MousePointer pointer = ui::services().mousePointer();
    ui::services().setMousePointer(ui::MousePointer::Default);
    d.setCaption(strCaption);
    ui::pumpEvents();
    d.parent_ = &frmParent;
    d.totalX_ = d.totalY_ = 0;
    d.accepted_ = false;
    d.keyReleased_ = true;
    d.txtOffsetX.setText(mdlFormatData::formatPageUnitsProjectUnits(0));
    d.txtOffsetY.setText(mdlFormatData::formatPageUnitsProjectUnits(0));
    d.show(ui::Modal, &frmParent);
    dblXTotalOffset = d.totalX_;
    dblYTotalOffset = d.totalY_;
    const bool accepted = d.accepted_;
    if (d.isLoaded()) d.unload();
    ui::services().setMousePointer(pointer);
    return accepted ? 1 : 2;
}

// The result is inverted: true means refused. A number that can be converted still has to pass
// exceedsDecimalPlaces(), whose answer is handed on unchanged.
bool frmDialogEditCompsOffset::checkOffsetText(std::string text, bool showMessage) {
    double v = 0;
    if (acceptable(text, v) && lengthOf(text, v)) return mdlFormatData::exceedsDecimalPlaces(text, showMessage);
    if (showMessage)
        ui::services().messageBox("Please enter a valid numeric value.", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                  "Invalid Value");
    return true;
}

void frmDialogEditCompsOffset::offsetValidate(ui::Text& box, bool& cancel) {
    box.setText(trimmed(box.text()));
    if (checkOffsetText(box.text(), true)) {
        cancel = true;
        return;
    }
    // The text has just passed the check, so the conversion succeeds and the box is rewritten in
    // the standard format of the display unit.
    double v = 0;
    lengthOf(box.text(), v);
    box.setText(mdlFormatData::formatPageUnitsProjectUnits(v));
}

// Both boxes are checked before anything moves, so a bad Y cannot leave the components shifted in
// X alone.
bool frmDialogEditCompsOffset::applyOffset() {
    txtOffsetY.setText(trimmed(txtOffsetY.text()));
    txtOffsetX.setText(trimmed(txtOffsetX.text()));
    if (checkOffsetText(txtOffsetX.text(), true)) return false;
    if (checkOffsetText(txtOffsetY.text(), true)) return false;
    double x = 0, y = 0;
    lengthOf(txtOffsetX.text(), x);
    lengthOf(txtOffsetY.text(), y);
    // The boxes hold the total offset, while the grid is given the difference from what is already
    // applied. After a preview of 100, entering 150 moves the components by 50 more, and pressing
    // OK on the same 150 moves them by 0.
    const double dx = x - totalX_, dy = y - totalY_;
    totalX_ = x;
    totalY_ = y;
    return parent_ && parent_->gridSetComponentOffset(dx, dy, true);
}

// The same guard against key repeat as in the move dialog: Enter applies the offset once per
// press.
void frmDialogEditCompsOffset::keyDown(int keyCode) {
    if (!keyReleased_) return;
    if (keyCode == 13) applyOffset();
    keyReleased_ = false;
}
