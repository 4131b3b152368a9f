/*
 * Lists the land patterns that contain a given pad stack and previews the selected one before the
 * stack is edited. GetPadStackName gathers geometry numbers and names, fills the grid and shows
 * the form, or goes straight to the pad-stack dialog when nothing was found. Each preview replaces
 * the contents of the project's empty geometry in the shared viewer, so both OK and Cancel put the
 * edited land pattern back before unloading. The geometry numbers are kept as texts in a shared
 * vector that OK hands on to the pad-stack dialog.
 */
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"

#include <any>

#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"

namespace L = ui::layout;
using namespace lpeditor;
using mdlModel::objectRef;

namespace {

// The pointer form of any_cast gives null instead of throwing when the row has no data or data of
// another type. The empty text then reads as geometry number 0 in cellInt.
std::string rowKey(const ui::Grid& g, int r) {
    const std::any& d = g.rowData(r);
    const std::string* s = std::any_cast<std::string>(&d);
    return s ? *s : std::string();
}

}  // namespace

frmDialogLandPatternEditPadStack1& frmDialogLandPatternEditPadStack1::instance() {
    return ShellForms::get<frmDialogLandPatternEditPadStack1>(kName);
}

frmDialogLandPatternEditPadStack1::frmDialogLandPatternEditPadStack1() : Form(kName) {
    setCaption("Edit Pad Stack");
    // Without fixed rows, row 0 is already a land pattern, so row numbers need no offset for a
    // heading.
    vsgLandPattern.setFixedRows(0);
    vsgLandPattern.setFixedCols(0);
    vsgLandPattern.setCols(1);
    vsgLandPattern.setRows(0);
    vsgLandPattern.setColWidth(0, 4900);
    vsgLandPattern.setSelectionMode(ui::SelectionMode::ByRow);
    for (ui::Label* l : {&Label2, &Label4}) l->setWordWrap(true);
    cmdOK.setDefaultButton(true);
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdCancel.setCancelButton(true);
    vsgLandPattern.rowColChange.on([this] { vsgLandPattern_selChange(); });
    // Label4 one line taller than designed (its text takes four lines), the rest moved down by as much.
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(5415, 3975);
    window.controlBox = false;
    arrange(window, L::canvas({L::place(Label1, 120, 120, 3975, 255), L::place(vsgLandPattern, 120, 480, 5175, 855),
                               L::place(Label2, 120, 1560, 5055, 615), L::place(Label4, 120, 2220, 5055, 780),
                               L::place(Label3, 120, 3105, 5175, 315), L::place(cmdOK, 1200, 3465, 1095, 375),
                               L::place(cmdCancel, 2880, 3465, 1095, 375)}));
}

void frmDialogLandPatternEditPadStack1::Form_Unload(int& cancel) {
    (void)cancel;
    // Gives up only this form's share of the vector; it lives on while another owner holds it.
    colLandPatternKeys.reset();
}

// Searches the board's land patterns first, then the pads passed in for the land pattern being
// edited, whose use of the stack the board may not hold yet.
void frmDialogLandPatternEditPadStack1::GetPadStackName(int16_t PadGeomNum, int16_t preGeomNum,
                                                        const std::string& preLandPatternName,
                                                        const std::shared_ptr<colPads>& colNewPads) {
    load();
    // names and keys grow together, so the same index in both means the same land pattern.
    std::vector<std::string> names;
    auto keys = std::make_shared<std::vector<std::string>>();
    // A land pattern may have many pads on the same stack; this check lets it in once, by geometry
    // number.
    auto listed = [&](const std::string& key) {
        for (const std::string& k : *keys)
            if (k == key) return true;
        return false;
    };
    try {
        for (const auto& lp : objectRef(currentBoard().colLandPatterns(), "colLandPatterns")) {
            if (!lp->colPads()) continue;
            for (const auto& pad : *lp->colPads())
                if (pad->intGeometrynumber == PadGeomNum && !listed(std::to_string(lp->intGeometrynumber))) {
                    keys->push_back(std::to_string(lp->intGeometrynumber));
                    names.push_back(lp->strName);
                }
        }
    } catch (const std::exception&) {
    }
    // These pads all belong to preGeomNum, so they add at most one row, and none if the board
    // search has already listed it.
    if (colNewPads)
        for (const auto& pad : *colNewPads)
            if (pad->intGeometrynumber == PadGeomNum && !listed(std::to_string(preGeomNum))) {
                keys->push_back(std::to_string(preGeomNum));
                names.push_back(preLandPatternName);
            }
    colLandPatternKeys = keys;
    vsgLandPattern.setRows(0);
    // Rows follow the natural order of the names while the keys stay in search order, so each row
    // carries its own key. With names "U10", "U2" the first row is "U2" with the second key.
    for (size_t i : naturalOrder(names)) {
        vsgLandPattern.addItem(names[i]);
        vsgLandPattern.setRowData(vsgLandPattern.rows() - 1, (*keys)[i]);
    }
    // Stored before the form is shown, since closing it by OK or Cancel reads both to restore the
    // view.
    intPreGeomNum = preGeomNum;
    strPreLandPatternName = preLandPatternName;
    if (!keys->empty()) {
        show(ui::Modal, &mdiPlexora::instance());
        return;
    }
    // With nothing to confirm, this form closes first and the pad-stack dialog opens without a
    // call to GetAffectedLandPattern.
    unload();
    frmDialogLandPatternEditPadStack2& dialog = frmDialogLandPatternEditPadStack2::instance();
    dialog.GetPadStackInfo();
    dialog.show(ui::Modal, &mdiPlexora::instance());
}

// Shows a land pattern by inserting it at the origin of the empty geometry.
void frmDialogLandPatternEditPadStack1::showLandPattern(int16_t geom, const std::string& name, bool extraRedraw) {
    vxeditor::VxControl& v = vx();
    const int16_t empty = static_cast<int16_t>(project().intEmptyGeometryNumber);
    vxeditor::VxControl::IntList list;
    // The earlier insert must go first, or the patterns would lie on top of each other. A result
    // other than 0 from listEntities skips the deletion.
    if (v.listEntities(empty, list) == 0)
        for (int32_t pos : list) v.deleteEntity(empty, pos);
    if (extraRedraw) v.redraw();
    int32_t pos = 0;
    v.addInsert(empty, geom, name, 3, 0.0, 0.0, 0.0, 0, static_cast<int16_t>(project().intPackagePinTopLayerNumber),
                pos);
    // Cleared because the list held positions in the empty geometry, while the next loop addresses
    // entities of geom.
    list.clear();
    if (v.listEntities(geom, list) == 0)
        for (int32_t e : list) v.setEntityColour(geom, e, true, 95, 95, 95);
    v.regenerate();
    v.updateView();
    v.redraw();
}

void frmDialogLandPatternEditPadStack1::vsgLandPattern_selChange() {
    const int r = vsgLandPattern.row();
    // A negative row means that no row is current, so there is nothing to preview.
    if (r < 0) return;
    showLandPattern(static_cast<int16_t>(cellInt(rowKey(vsgLandPattern, r))), vsgLandPattern.text(r, 0), false);
}

// Needs the number and name stored by GetPadStackName, and must run while the form still holds
// them.
void frmDialogLandPatternEditPadStack1::restoreEditedLandPatternView() {
    showLandPattern(intPreGeomNum, strPreLandPatternName, true);
}

void frmDialogLandPatternEditPadStack1::cmdOK_Click() {
    // The listed land patterns change only when Edit Pad Stack is accepted.
    frmDialogLandPatternEditPadStack2& dialog = frmDialogLandPatternEditPadStack2::instance();
    // The keys have to be handed over before unload, because Form_Unload resets this form's
    // pointer.
    dialog.GetAffectedLandPattern(colLandPatternKeys);
    restoreEditedLandPatternView();
    // Unloading releases the keys; the pad-stack dialog holds them.
    unload();
    // From here on only the local reference is used, no member of the unloaded form.
    dialog.GetPadStackInfo();
    dialog.show(ui::Modal, &mdiPlexora::instance());
}

// Puts the view back without passing any keys on, so the listed land patterns stay as they are.
void frmDialogLandPatternEditPadStack1::cmdCancel_Click() {
    restoreEditedLandPatternView();
    unload();
}
