/*
 * Collects family and subtype pairs in a grid, lets the user tick them one by one or by a popup
 * menu over the selected rows, and leaves the ticked pairs in public fields. Form_Load empties the
 * grid and the results, so rows must be added after the form is loaded and before it is shown. OK
 * fills the results and only hides the form; the caller reads them from the instance.
 */
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"

#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

frmDialogThreshSubCollisions& frmDialogThreshSubCollisions::instance() {
    return ShellForms::get<frmDialogThreshSubCollisions>(kName);
}

frmDialogThreshSubCollisions::frmDialogThreshSubCollisions() : Form(kName) {
    setCaption("Threshold Name Collision");
    Label1.setCaption(
        "The following tuned subtypes used by the packages from the Package Library have at least one name collision "
        "in the current project.  Place a check mark by those subtypes which should be overwritten by the "
        "information in the Package Library.");
    Label1.setWordWrap(true);
    fgSubtypes.setCols(4);
    fgSubtypes.setRows(1);
    fgSubtypes.setFixedRows(1);
    fgSubtypes.setFixedCols(0);
    // Tabs separate the columns: 0 and 1 have no title, 2 is Family and 3 is Subtype.
    fgSubtypes.setHeaderTexts("\t\tFamily\tSubtype");
    fgSubtypes.setColWidth(0, 150);
    fgSubtypes.setColWidth(1, 300);
    fgSubtypes.setColWidth(2, 2000);
    fgSubtypes.setColWidth(3, 2000);
    fgSubtypes.setColDataType(1, ui::ColType::Boolean);
    fgSubtypes.setSelectionMode(ui::SelectionMode::ListBox);
    // Editing is set again after each key or left click, because it depends on the column the
    // cursor is now in.
    fgSubtypes.keyUp.on([this](int&, int) { setCheckColumnEditing(); });
    fgSubtypes.mouseDown.on([this](int button, int, float, float) {
        if (button == 1) setCheckColumnEditing();
    });
    fgSubtypes.mouseUp.on([this](int button, int, float, float) {
        if (button == 1) setCheckColumnEditing();
        if (button != 2 || fgSubtypes.selectedCount() == 0) return;
        const std::string choice = ui::services().popupMenu(
            "mnuPopupMenu", {{"mnuPopupMarkSelected", "Mark Selected"}, {"mnuPopupUnmarkSelected", "Unmark Selected"}});
        if (choice == "mnuPopupMarkSelected") markSelectedRows(true);
        if (choice == "mnuPopupUnmarkSelected") markSelectedRows(false);
    });
    OKButton.setDefaultButton(true);
    OKButton.click.on([this] { OKButton_Click(); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 5400;
    window.designedHeight = 4200;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window, L::column({L::item(Label1), L::item(fgSubtypes).stretch(1),
                               L::row({L::spacer(), L::item(OKButton), L::spacer()})}));
}

void frmDialogThreshSubCollisions::Form_Load() {
    ui::services().setMousePointer(ui::MousePointer::Default);
    // Stays 2 until OK sets it to 1.
    retVal = 2;
    retDictSubtypes.clear();
    fgSubtypes.setRows(1);
}

void frmDialogThreshSubCollisions::addItemToGrid(const std::string& family, const std::string& subtype) {
    // The row count includes the header, so on an empty grid r is 1: the grid grows to two rows
    // and the pair goes into row 1.
    const int r = fgSubtypes.rows();
    fgSubtypes.setRows(r + 1);
    fgSubtypes.setText(r, 1, "0");
    fgSubtypes.setText(r, 2, family);
    fgSubtypes.setText(r, 3, subtype);
}

// Only the tick column may be edited. The family and subtype texts must stay as they were added,
// since OK reads the pairs back from the cells.
void frmDialogThreshSubCollisions::setCheckColumnEditing() {
    fgSubtypes.setEditable(fgSubtypes.col() == 1 ? ui::Editable::KbdMouse : ui::Editable::None);
}

void frmDialogThreshSubCollisions::markSelectedRows(bool mark) {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Deselecting a row shortens the selection, so index 0 is each time the next row to mark.
    // Without the deselection the loop would not end.
    while (fgSubtypes.selectedCount() > 0) {
        const int r = fgSubtypes.selectedRow(0);
        fgSubtypes.setText(r, 1, mark ? "1" : "0");
        fgSubtypes.setRowSelected(r, false);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void frmDialogThreshSubCollisions::OKButton_Click() {
    retDictSubtypes.clear();
    for (int r = 1; r < fgSubtypes.rows(); ++r) {
        if (!fgSubtypes.checked(r, 1)) continue;
        std::pair<std::string, std::string> pair{fgSubtypes.text(r, 2), fgSubtypes.text(r, 3)};
        bool seen = false;
        // Pairs are compared as a whole and by exact spelling: the same subtype name under two
        // families gives two entries, while the same pair ticked in two rows gives one.
        for (const auto& p : retDictSubtypes) seen = seen || p == pair;
        if (!seen) retDictSubtypes.push_back(std::move(pair));
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    retVal = 1;
    hide();
}
