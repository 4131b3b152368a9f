/*
 * Builds the algorithm editor form and keeps its change state. The constructor styles the
 * controls, shapes the three grids, connects control events to the handlers and lays out the
 * window. The keyed-collection functions pass straight through to mdlKeyedStrings. Two change
 * flags separate edits to the current selection from edits to the project, and a nestable bracket
 * around blnCodeFinished holds back validation while code is still filling or altering the grids.
 */
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

#include "model/mdlKeyedStrings.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "ui/Keys.h"
#include "ui/Layout.h"

namespace L = ui::layout;

// Registers a factory for the editor and for its Additional Options dialog, so both can be created
// by name. This has to run before either is asked for by name.
void frmPanelOptAlgsliceEditor::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmPanelOptAlgsliceEditor>(); });
    ShellForms::registerForm(frmPanelOptAlgSliceEditorAdvOpt::kName,
                             [] { return std::make_unique<frmPanelOptAlgSliceEditorAdvOpt>(); });
}

// The grids are shaped before any event is connected, so setting their rows and columns cannot
// reach this form's handlers while it is half built.
frmPanelOptAlgsliceEditor::frmPanelOptAlgsliceEditor()
    : OptionProcessForm({kName, kSidePanel, "cmdSetAlgorithms", frmPanelOptControl::kName, kLogName, "Algslice"}) {
    styleTitle(lblAlgsliceEditor);
    lblAlgsliceEditor.setFont(ui::Font{"MS Sans Serif", 8.25, true});
    lblFamily.setAlignment(ui::LabelAlignment::Right);
    lblSubtype.setAlignment(ui::LabelAlignment::Right);
    cboFamily.setStyle(ui::ComboStyle::DropDownList);
    setUpGrids();

    cboFamily.click.on([this] { cboFamily_Click(); });
    fgSubType.rowColChange.on([this] { fgSubType_RowColChange(); });
    fgSlice.keyUp.on([this](int&, int) { fgSlice_KeyUp(); });
    fgSlice.mouseDown.on([this](int, int, float x, float y) { fgSlice_MouseDown(x, y); });
    fgSlice.mouseUp.on([this](int, int, float x, float y) { fgSlice_MouseUp(x, y); });
    // cancel goes through by reference, so the handler can refuse the edit.
    fgSlice.validateEdit.on([this](int r, int c, bool& cancel) { fgSlice_ValidateEdit(r, c, cancel); });
    fgSlice.afterEdit.on([this](int r, int c) { fgSlice_AfterEdit(r, c); });
    // A pick from a cell's list commits it.
    fgSlice.comboCloseUp.on([](int, int c, bool& finish) { finish = c == 2; });
    fgSliceAlg.mouseDown.on([this](int, int, float x, float y) { fgSliceAlg_MouseDown(x, y); });
    fgSliceAlg.mouseUp.on([this](int, int, float x, float y) { fgSliceAlg_MouseUp(x, y); });
    fgSliceAlg.validateEdit.on([this](int r, int c, bool& cancel) { fgSliceAlg_ValidateEdit(r, c, cancel); });
    cmdAddSlice.click.on([this] { cmdAddSlice_Click(); });
    cmdDeleteSlice.click.on([this] { cmdDeleteSlice_Click(); });
    cmdReset.click.on([this] { cmdReset_Click(); });
    cmdAdvanced.click.on([this] { cmdAdvanced_Click(); });
    // A key released on Delete Slice only opens and closes the finish-trigger
    // bracket; Space or Enter released on Additional Options... is its click
    // (not Escape, whose repeats come here once the dialog it closed has gone).
    cmdDeleteSlice.keyUp.on([this](int&, int) {
        localSwitchFinishTrigger(false);
        localSwitchFinishTrigger(true);
    });
    cmdAdvanced.keyUp.on([this](int& keyCode, int) {
        if (keyCode == ui::keys::Space || keyCode == ui::keys::Return) cmdAdvanced_Click();
    });

    // Positions inside a frame are relative to that frame, while left and top place the frame in
    // the window. The first frame ends at 345 + 5460 = 5805 and the second starts at 5880, so
    // changing one height means moving everything below it.
    ui::LayoutNode define = L::frame(
        fraSliceDef, L::canvas({L::place(lblFamily, 135, 375, 690, 255),
                                L::place(cboFamily, 840, 330, 2535, 315),
                                L::place(lblSubtype, 135, 690, 705, 255), L::place(fgSubType, 855, 675, 3825, 1275),
                                L::place(lblMaxSlice, 840, 2040, 3015, 255), L::place(fgSlice, 45, 2340, 4725, 1320),
                                L::place(lblDisabledDescription, 1140, 3900, 2715, 225),
                                L::place(Label1, 1140, 4140, 2595, 255), L::place(cmdAddSlice, 165, 4500, 1695, 375),
                                L::place(cmdReset, 2925, 4500, 1695, 375),
                                L::place(cmdDeleteSlice, 165, 4980, 1695, 375),
                                L::place(cmdAdvanced, 2925, 4980, 1695, 375)})
                         .scaleWithPane());
    define.left = 120;
    define.top = 345;
    define.width = 4815;
    define.height = 5460;
    ui::LayoutNode assign =
        L::frame(fraAssignSliceAlg, L::canvas({L::place(fgSliceAlg, 105, 330, 4575, 2760)}).scaleWithPane());
    assign.left = 120;
    // This frame ends at 5880 + 3360 = 9240, leaving 120 above the Finish and Cancel buttons at
    // 9360.
    assign.top = 5880;
    assign.width = 4815;
    assign.height = 3360;
    arrange(dockedWindow(), L::canvas({L::place(lblAlgsliceEditor, 0, 0, 4990, 290).fixedHeight(290), define, assign,
                                       L::place(cmdFinish, 600, 9360, 1400, 400),
                                       L::place(cmdCancel, 3000, 9360, 1400, 400)})
                                .scaleWithPane());
}

// Fixes the column numbers that the rest of the editor uses as plain indexes, so reordering
// columns here means changing every text(r, n) that reads them.
void frmPanelOptAlgsliceEditor::setUpGrids() {
    fgSubType.setCols(1);
    // The subtype grid has no header, so row 0 is already a subtype. The other two grids keep a
    // header in row 0 and their data starts at row 1.
    fgSubType.setFixedRows(0);
    fgSubType.setRows(0);
    fgSubType.setFixedCols(0);
    fgSubType.setColWidth(0, 960);
    fgSubType.setEditable(ui::Editable::None);
    fgSubType.setSelectionMode(ui::SelectionMode::ByRow);

    fgSlice.setCols(5);
    // Only the header row exists at first, which makes sliceCount(), rows() - 1, come out as 0.
    fgSlice.setRows(1);
    fgSlice.setFixedRows(1);
    fgSlice.setFixedCols(0);
    fgSlice.setHeaderTexts("Slice #\tPad Slice\tReference Point\tHeight\tUnits");
    const int sliceWidths[] = {750, 855, 1395, 810, 705};
    for (int c = 0; c < 5; ++c) fgSlice.setColWidth(c, sliceWidths[c]);
    // Shown as a tick box, but the cell text stays "-1" or "0", which is what validation reads and
    // writes.
    fgSlice.setColDataType(1, ui::ColType::Boolean);
    fgSlice.setEditable(ui::Editable::None);
    fgSlice.setSelectionMode(ui::SelectionMode::ListBox);

    // One name column and five slice columns. This is why validation caps the slice count at 5 and
    // ignores other slice numbers; widening the grid means raising those limits too.
    fgSliceAlg.setCols(6);
    fgSliceAlg.setRows(1);
    fgSliceAlg.setFixedRows(1);
    fgSliceAlg.setFixedCols(0);
    fgSliceAlg.setHeaderTexts("Algorithm\t1\t2\t3\t4\t5");
    fgSliceAlg.setColWidth(0, 1500);
    for (int c = 1; c <= 5; ++c) {
        fgSliceAlg.setColWidth(c, 600);
        fgSliceAlg.setColDataType(c, ui::ColType::Boolean);
    }
    fgSliceAlg.setEditable(ui::Editable::None);
}

bool frmPanelOptAlgsliceEditor::colCreateCollection(Col& collection) {
    return mdlKeyedStrings::colCreateCollection(collection);
}
bool frmPanelOptAlgsliceEditor::colAddCollectionItem(const Col& collection, const compat::Variant& value,
                                                     const std::string& key) {
    return mdlKeyedStrings::colAddCollectionItem(collection, value, key);
}
bool frmPanelOptAlgsliceEditor::colAddOverrideCollectionItem(const Col& collection, const compat::Variant& value,
                                                             const std::string& key) {
    return mdlKeyedStrings::colAddOverrideCollectionItem(collection, value, key);
}
bool frmPanelOptAlgsliceEditor::colRemoveCollectionItem(const Col& collection, const std::string& key) {
    return mdlKeyedStrings::colRemoveCollectionItem(collection, key);
}
std::string frmPanelOptAlgsliceEditor::colGetCollectionKeys(const Col& collection) {
    return mdlKeyedStrings::colGetCollectionKeys(collection);
}
std::string frmPanelOptAlgsliceEditor::colGetDelimiterChar() { return mdlKeyedStrings::colGetDelimiterChar(); }

// Raises both flags and always returns true. localNoChange lowers only the local one, so the
// project stays marked as changed.
bool frmPanelOptAlgsliceEditor::localMadeChange() {
    blnLocalChange = true;
    blnProjectChange = true;
    return true;
}

// Clears the local flag unless the ALL row is selected, where a pending change is kept. Returns
// the flag as it then stands, so true means a change is still pending. With no valid current row,
// the flag is cleared.
bool frmPanelOptAlgsliceEditor::localNoChange() {
    const int r = fgSubType.row();
    const bool all = r >= 0 && r < fgSubType.rows() && fgSubType.text(r, 0) == "ALL";
    if (!all) blnLocalChange = false;
    return blnLocalChange;
}

// False opens a bracket and true closes it; each opening needs its own closing. From finished at
// depth 1, the first opening only drops the flag and a second raises the depth to 2. The first
// closing returns it to 1 with the flag still down, and the second sets the flag. validateSlices
// does nothing while the flag is down.
int32_t frmPanelOptAlgsliceEditor::localSwitchFinishTrigger(bool bCodeFinished) {
    if (!bCodeFinished) {
        if (blnCodeFinished) blnCodeFinished = false;
        else ++lngCodeDepth;
    } else if (lngCodeDepth > 1) {
        --lngCodeDepth;
    } else {
        // The outermost closing. Starting from depth 0, or closing once too often, also ends here
        // at finished and depth 1, so the count cannot fall below 1.
        blnCodeFinished = true;
        lngCodeDepth = 1;
    }
    return lngCodeDepth;
}
