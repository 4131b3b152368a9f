/*
 * Asks the user for the family, shape and sizes of an inspection package in a modal dialog. Two
 * static calls open it, one for a new package and one to edit an existing one; both return true
 * when the user cancelled. They reset record_ and accepted_, show the form and wait, and
 * cmdOK_Click fills both members only after its checks have passed. While it is open, the family
 * decides which shapes are allowed, and the shape decides which size boxes can be typed in.
 */
#include "steps/inspectionzones/frmDialogInspectionZone.h"

#include <cmath>
#include <utility>

#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {

constexpr ui::Colour kWhite = 0xFFFFFF;
constexpr ui::Colour kLightGrey = 0xE0E0E0;

// Strips spaces only; tabs stay. For "  12 " the first kept index is 2 and the last is 3, so 3 - 2
// + 1 = 2 characters remain. Text made of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string numberText(double v) { return compat::regionalNumberText(v); }

}  // namespace

frmDialogInspectionZone& frmDialogInspectionZone::instance() { return ShellForms::get<frmDialogInspectionZone>(kName); }

frmDialogInspectionZone::frmDialogInspectionZone() : Form(kName) {
    setCaption("Create New Inspection Package");
    cboFamily.setStyle(ui::ComboStyle::DropDownList);
    cboFamily.setSorted(true);
    cboFamily.click.on([this] { familyChosen(); });
    optShape0.click.on([this] { shapeChosen(); });
    optShape1.click.on([this] { shapeChosen(); });
    // The name is shown but not typed: familyChosen derives it, or an edited package brings its
    // own.
    txtPackageName.setEnabled(false);
    txtPackageName.setBackColor(kLightGrey);
    cmdOK.setDefaultButton(true);
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.setCancelButton(true);
    // Only hides the form. accepted_ stays false, which the waiting static call reads as
    // cancelled.
    cmdCancel.click.on([this] { hide(); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4935;
    window.designedHeight = 3600;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window,
            L::canvas({L::place(fraPackage, 120, 60, 4695, 2880), L::place(lblFamily, 240, 360, 1335, 255),
                       L::place(cboFamily, 1680, 330, 2955, 315), L::place(lblPackageName, 240, 780, 1335, 255),
                       L::place(txtPackageName, 1680, 750, 2955, 315), L::place(optShape0, 480, 1200, 1575, 255),
                       L::place(optShape1, 2760, 1200, 1575, 255), L::place(lblLength, 240, 1620, 1095, 255),
                       L::place(txtLength, 1380, 1590, 915, 315), L::place(lblWidth, 2460, 1620, 1095, 255),
                       L::place(txtWidth, 3600, 1590, 915, 315), L::place(lblDiameter, 240, 2100, 1095, 255),
                       L::place(txtDiameter, 1380, 2070, 915, 315), L::place(lblHoleSize, 2460, 2100, 1095, 255),
                       L::place(txtHoleSize, 3600, 2070, 915, 315), L::place(cmdOK, 1440, 3060, 1215, 375),
                       L::place(cmdCancel, 2820, 3060, 1215, 375)}));
}

namespace {
// familyChosen and cmdOK_Click compare against these exact spellings. A family renamed here alone
// would fall into the branch that allows both shapes and has no hole size.
constexpr const char* kFamilies[] = {"ORB2", "GULLWING", "CONNECTOR", "PTH"};
}  // namespace

void frmDialogInspectionZone::fillFamilyList() {
    cboFamily.clear();
    for (const char* f : kFamilies) cboFamily.addItem(f);
}

// Maps a family name to the spelling in the list whatever its case, so "gullwing" gives
// "GULLWING". A name not in the list comes back unchanged.
std::string frmDialogInspectionZone::listedFamily(const std::string& family) {
    for (const char* f : kFamilies)
        if (compat::equalsIgnoreCase(family, f)) return f;
    return family;
}

// Returns true on cancel, not on success, and result is then overwritten with an empty Package.
bool frmDialogInspectionZone::getNewInspectionPackage(Package& result) {
    frmDialogInspectionZone& d = instance();
    d.load();
    d.record_ = {};
    d.accepted_ = false;
    d.fillFamilyList();
    // The combo is sorted, so index 0 is CONNECTOR and not the first name added.
    d.cboFamily.setListIndex(0);
    for (ui::Text* t : {&d.txtLength, &d.txtWidth, &d.txtDiameter, &d.txtHoleSize}) t->setText({});
    // Waits here until OK or Cancel hides the form. Hiding keeps it loaded, so the outcome can be
    // copied before unload().
    d.show(ui::Modal, &mdiPlexora::instance());
    const bool cancelled = !d.accepted_;
    result = cancelled ? Package{} : d.record_;
    d.unload();
    return cancelled;
}

// Uses package both as the starting values and as the result. On cancel it returns true and leaves
// package untouched.
bool frmDialogInspectionZone::getEditedInspectionPackage(Package& package) {
    frmDialogInspectionZone& d = instance();
    d.load();
    d.record_ = package;
    d.accepted_ = false;
    d.fillFamilyList();
    // The match is exact, so the caller has to pass the family as listedFamily spells it; with
    // another spelling no entry is picked here.
    for (int i = 0; i < d.cboFamily.listCount(); ++i)
        if (d.cboFamily.list(i) == package.family) d.cboFamily.setListIndex(i);
    // Must follow the family choice, since familyChosen writes a name for a new package into this
    // box.
    d.txtPackageName.setText(package.name);
    // Case and outer spaces do not matter, and a shape other than a rectangle is shown as a
    // circle.
    if (compat::upperCase(trimmed(package.shape)) == "RECTANGLE") {
        d.optShape0.setValue(true);
        // Comes before the sizes are filled in, because shapeChosen enables the boxes that belong
        // to the shape and empties the others.
        d.shapeChosen();
        d.txtLength.setText(numberText(package.length));
        d.txtWidth.setText(numberText(package.width));
    } else {
        d.optShape1.setValue(true);
        d.shapeChosen();
        d.txtDiameter.setText(numberText(package.diameter));
        d.txtHoleSize.setText(package.family == "PTH" ? numberText(package.holeSize) : std::string());
    }
    d.show(ui::Modal, &mdiPlexora::instance());
    const bool cancelled = !d.accepted_;
    if (!cancelled) package = d.record_;
    d.unload();
    return cancelled;
}

// Disabling a box also empties it, so a size typed for one shape or family is not carried over to
// another. Enabling keeps the text.
void frmDialogInspectionZone::setField(ui::Text& field, bool enabled) {
    field.setEnabled(enabled);
    field.setBackColor(enabled ? kWhite : kLightGrey);
    if (!enabled) field.setText({});
}

// Proposes a name and limits the shapes to those the family allows. The number is the family's
// lngCount plus one: a PTH family with a count of 4 gives "IZ_PTH_5", and one the board does not
// have yet gives "IZ_PTH_1".
void frmDialogInspectionZone::familyChosen() {
    const std::string family = cboFamily.text();
    clsProject& p = mdlModel::objectRef(gProject, "gProject");
    clsBoard& board =
        mdlModel::objectRef(mdlModel::objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
    int32_t count = 0;
    if (board.colInspectionFamilies() && board.colInspectionFamilies()->Exists(family))
        count = board.colInspectionFamilies()->Item(family)->lngCount;
    // The sum is done in 64 bits, so a count of 2147483647 does not overflow.
    txtPackageName.setText("IZ_" + family + "_" + std::to_string(static_cast<int64_t>(count) + 1));
    // Switched off for every family first; the PTH branch below turns it on again.
    setField(txtHoleSize, false);
    if (family == "PTH" || family == "ORB2") {
        optShape0.setEnabled(false);
        optShape1.setEnabled(true);
        optShape1.setValue(true);
        shapeChosen();
        if (family == "PTH") setField(txtHoleSize, true);
    } else if (family == "GULLWING") {
        optShape0.setEnabled(true);
        optShape1.setEnabled(false);
        optShape0.setValue(true);
        shapeChosen();
    } else {
        // Both shapes are allowed and the current choice is kept: after GULLWING the rectangle
        // stays selected, along with its enabled boxes.
        optShape0.setEnabled(true);
        optShape1.setEnabled(true);
    }
}

// Enables the size boxes of the selected shape. The circle branch leaves the hole size alone
// because that depends on the family. With neither option selected nothing changes.
void frmDialogInspectionZone::shapeChosen() {
    if (optShape1.value()) {
        setField(txtLength, false);
        setField(txtWidth, false);
        setField(txtDiameter, true);
    } else if (optShape0.value()) {
        setField(txtDiameter, false);
        setField(txtHoleSize, false);
        setField(txtLength, true);
        setField(txtWidth, true);
    }
}

// Puts the cursor in the field with its whole text selected, ready to be overtyped. It returns
// false every time, so a check can end with "return refuse(...)". An empty message shows no box
// here.
bool frmDialogInspectionZone::refuse(ui::Text& field, const std::string& message) {
    if (!message.empty()) ui::services().messageBox(message, ui::MsgButtons::Ok);
    if (field.enabled() && field.visible()) field.setFocus();
    field.setSelStart(0);
    field.setSelLength(static_cast<int>(field.text().size()));
    return false;
}

// Empty text is refused like text that does not parse. Use value only after a true result.
bool frmDialogInspectionZone::numberIn(ui::Text& field, double& value, const char* what) {
    const std::string t = trimmed(field.text());
    if (!t.empty() && compat::tryParseRegionalNumber(t, value)) return true;
    return refuse(field, std::string(what) + " has to be a numeric value.  Please enter a different value.");
}

bool frmDialogInspectionZone::decimalsFit(ui::Text& field) {
    // A local copy, so the check cannot alter the text in the box.
    std::string t = trimmed(field.text());
    if (!mdlFormatData::exceedsDecimalPlaces(t, true)) return true;
    return refuse(field, {});
}

// Checks the input for the selected shape and hands it over only when all of it passes. Each
// refusal returns early, with the dialog still open, the field focused and record_ untouched.
void frmDialogInspectionZone::cmdOK_Click() {
    const auto positive = [this](ui::Text& field, double v, const char* what) {
        if (v >= 0) return true;
        return refuse(field, std::string(what) + " has to be a positive numeric value.  Please enter a different value.");
    };
    Package r;
    r.family = trimmed(cboFamily.text());
    r.name = trimmed(txtPackageName.text());
    if (optShape0.value()) {
        if (!numberIn(txtLength, r.length, "Length") || !positive(txtLength, r.length, "Length")) return;
        if (!numberIn(txtWidth, r.width, "Width") || !positive(txtWidth, r.width, "Width")) return;
        if (!decimalsFit(txtLength) || !decimalsFit(txtWidth)) return;
        r.shape = "Rectangle";
    } else {
        if (cboFamily.text() == "PTH") {
            if (!numberIn(txtHoleSize, r.holeSize, "Hole size") || !positive(txtHoleSize, r.holeSize, "Hole size"))
                return;
            double diameter = 0;
            const std::string d = trimmed(txtDiameter.text());
            // The diameter has not been checked yet, so one that does not parse is passed over
            // here and refused by its own check further down. With a hole of 30, a diameter of 30
            // is refused and 31 goes through.
            if (!d.empty() && compat::tryParseRegionalNumber(d, diameter) && diameter <= r.holeSize) {
                refuse(txtHoleSize, "The hole size has to be less than the diameter.  Please enter a different value.");
                return;
            }
            if (!decimalsFit(txtHoleSize)) return;
        }
        if (!numberIn(txtDiameter, r.diameter, "Diameter") || !positive(txtDiameter, r.diameter, "Diameter")) return;
        if (!decimalsFit(txtDiameter)) return;
        r.shape = "Circle";
        const std::string h = trimmed(txtHoleSize.text());
        // Read again from the box for each circle. Outside PTH the box is disabled and empty, so
        // the hole size stays 0.
        r.holeSize = 0;
        if (!h.empty()) compat::tryParseRegionalNumber(h, r.holeSize);
    }
    // A size whose page-unit value overflows is no number the model can hold.
    const std::pair<double, std::pair<ui::Text*, const char*>> sizes[] = {
        {r.length, {&txtLength, "Length"}}, {r.width, {&txtWidth, "Width"}},
        {r.diameter, {&txtDiameter, "Diameter"}}, {r.holeSize, {&txtHoleSize, "Hole size"}}};
    // Each size is paired with its box and label, so the refusal names and focuses the first one
    // that fails.
    for (const auto& [v, field] : sizes) {
        if (std::isfinite(mdlFormatData::projectUnitsToPageUnits(v))) continue;
        refuse(*field.first, std::string(field.second) + " has to be a numeric value.  Please enter a different value.");
        return;
    }
    // Both members are set before hide(), because hiding ends the modal wait and the static call
    // then reads them.
    record_ = r;
    accepted_ = true;
    hide();
}
