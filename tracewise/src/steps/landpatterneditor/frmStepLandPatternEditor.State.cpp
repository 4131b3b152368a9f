// The editor's form, its working state, the opening, the two grids, the pad
// highlight and Cancel.
#include <string>
#include <vector>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"

namespace L = ui::layout;
using namespace lpeditor;
using mdlModel::objectRef;

namespace {
// Twips of the pad and stack grids: the pad grid's columns beside its scroll bar.
constexpr int kPadGridWidth = 5940;
}  // namespace

void frmStepLandPatternEditor::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepLandPatternEditor>(); });
}

// Registers the form on demand, so callers need not have run registerStep first.
frmStepLandPatternEditor& frmStepLandPatternEditor::instance() {
    if (!ShellForms::isRegistered(kName)) registerStep();
    return ShellForms::get<frmStepLandPatternEditor>(kName);
}

frmStepLandPatternEditor::frmStepLandPatternEditor() : StepForm(kName, kSidePanel) {
    styleTitle(lblLandPatternEditor);
    cmdApply.setEnabled(false);
    cmdEditGroup.setEnabled(false);
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdExit.click.on([this] { cmdExit_Click(); });
    cmdApply.click.on([this] { cmdApply_Click(); });
    cmdDelete.click.on([this] { cmdDelete_Click(); });
    cmdAdd.click.on([this] { cmdAdd_Click(); });
    cmdEditGroup.click.on([this] { cmdEditGroup_Click(); });
    cmdNew.click.on([this] { cmdNew_Click(); });
    cmdEdit.click.on([this] { cmdEdit_Click(); });
    wirePadGrid();
    vsgPadStack.setSelectionMode(ui::SelectionMode::ListBox);
    // The pad grid wide enough for its columns beside its scroll bar (the pane
    // grows to it), the stack grid as wide.
    arrange(dockedWindow(),
            L::column({
                L::item(lblLandPatternEditor).fixedHeight(290),
                L::frame(fraLandPattern,
                         L::column({L::item(vsgLandPattern).stretch(1).minWidth(kPadGridWidth),
                                    L::row({L::item(cmdAdd), L::item(cmdApply)}),
                                    L::row({L::item(cmdDelete), L::item(cmdEditGroup)})}))
                    .stretch(3),
                L::frame(fraPadStack,
                         L::column({L::item(vsgPadStack).stretch(1).minWidth(kPadGridWidth),
                                    L::row({L::item(cmdEdit), L::item(cmdNew)})}))
                    .stretch(2),
                L::row({L::item(cmdExit), L::spacer(), L::item(cmdCancel)}),
            }));
}

// Stores the land pattern to edit and nothing more. It has to come before the form loads, because
// Form_Load fills the grids from objLandPattern and leaves them empty when it is null.
void frmStepLandPatternEditor::GetLandPatternName(const std::shared_ptr<clsLandPattern>& landPattern) {
    objLandPattern = landPattern;
}

void frmStepLandPatternEditor::Form_Resize() { lblLandPatternEditor.setHeight(290); }

// Narrowed to 16 bits because the viewer calls take the geometry number as int16_t.
int16_t frmStepLandPatternEditor::landPatternGeometry() const {
    return static_cast<int16_t>(objectRef(objLandPattern, "objLandPattern").intGeometrynumber);
}

// ---- opening

void frmStepLandPatternEditor::Form_Load() {
    // While this is false highlightSelectedPads returns at once, so nothing is coloured from
    // half-filled grids. It must be true again before the call at the end of this method.
    blnFormLoaded = false;
    blnLandPatternEdited = false;
    cmdCancel.setEnabled(true);
    cmdApply.setEnabled(false);
    cmdEditGroup.setEnabled(false);
    cmdAdd.setEnabled(true);
    cmdDelete.setEnabled(true);
    // fillPadStackGrid appends to this list, so entries of an earlier opening would stay in it if
    // it were not emptied here.
    strPadStackComboList.clear();
    setUpPadGrid();
    blnFirstGridSelection = true;
    setUpPadStackGrid();
    // Shown without a project or a land pattern (the forms' gallery): empty grids.
    if (gProject && objLandPattern) {
        // The stacks go first: padRowText finds each pad's stack name by searching the rows of the
        // stack grid, and would leave the name blank if that grid were still empty.
        fillPadStackGrid();
        fillPadGrid();
    }
    colAffectedLandPatterns = std::make_shared<std::vector<std::string>>();
    blnFormLoaded = true;
    // With no row selected, the highlight call that follows paints all listed pads in the plain
    // grey, so the editor opens with nothing marked.
    vsgLandPattern.setRow(-1);
    vsgLandPattern.clearSelection();
    highlightSelectedPads();
}

// Leaves a grid with just its header row, so pad rows start at 1. The header texts follow the
// order of PadCol, and both must change together because cells are read by those column numbers.
void frmStepLandPatternEditor::setUpPadGrid() {
    ui::Grid& g = vsgLandPattern;
    g.clearData();
    g.setCols(8);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(1);
    g.setHeaderTexts("Pad Name\tPad No.\tPad Stack\tX Loc.\tY Loc.\tRotation\tDataPos\tPadGeom");
    const int widths[] = {820, 700, 1130, 820, 820};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
    // The two hidden columns carry the keys of a row: DataPos is the pad's position in the
    // viewer's drawing, used to colour and delete its insert, and PadGeom is the number of its pad
    // stack.
    g.setColHidden(colDataPos, true);
    g.setColHidden(colPadGeom, true);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setEditable(ui::Editable::None);
    g.setRow(-1);
}

// Same scheme as the pad grid, with the columns in the order of StackCol. The hidden GeomNum
// column is what cmdEdit_Click and padRowText read to identify a stack, rather than its name.
void frmStepLandPatternEditor::setUpPadStackGrid() {
    ui::Grid& g = vsgPadStack;
    g.clearData();
    g.setCols(7);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(1);
    g.setHeaderTexts("Name\tShape\tX Size\tY Size\tSurface\tDrill\tGeomNum");
    const int widths[] = {720, 820, 720, 720, 720};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
    g.setColHidden(colGeomNum, true);
}

// Lists the board's stacks sorted by name and then derives the combo list from the finished rows.
// A board without a stack collection leaves only the header and adds nothing to the list.
void frmStepLandPatternEditor::fillPadStackGrid() {
    ui::Grid& g = vsgPadStack;
    g.setRows(1);
    const auto& stacks = currentBoard().colPadStacks();
    std::vector<std::shared_ptr<clsPadStack>> list;
    // Filled in step with the stacks, so an index from naturalOrder is valid for both vectors.
    std::vector<std::string> names;
    if (stacks)
        for (const auto& ps : *stacks) {
            list.push_back(ps);
            names.push_back(ps->strName);
        }
    // Natural order before the rows are added: the grid's sort has none.
    for (size_t i : naturalOrder(names)) {
        const clsPadStack& ps = *list[i];
        g.addItem(ps.strName + "\t" + ps.strShape + "\t" + mdlFormatData::formatPageUnitsProjectUnits(ps.dblXSize) +
                  "\t" + mdlFormatData::formatPageUnitsProjectUnits(ps.dblYSize) + "\t" +
                  surfaceText(ps.blnTop, ps.blnBottom) + "\t" +
                  mdlFormatData::formatPageUnitsProjectUnits(ps.dblDrillSize) + "\t" +
                  std::to_string(ps.intGeometrynumber));
    }
    // Reading the rows back, instead of the collection, gives the combo list the same natural
    // order as the grid.
    for (int r = 1; r < g.rows(); ++r) {
        if (!strPadStackComboList.empty()) strPadStackComboList += "|";
        strPadStackComboList += "#" + g.text(r, colGeomNum) + ";" + g.text(r, colStackName);
    }
    g.autoSize(0, 5);
}

// Builds the eight cells of a pad row in the order of PadCol. The stack name comes from the stack
// grid by number and stays blank when no row matches; if several rows matched, the last would win.
std::vector<std::string> frmStepLandPatternEditor::padRowText(const clsPad& pad) const {
    std::string stack;
    for (int r = 1; r < vsgPadStack.rows(); ++r) {
        double n = 0;
        // Compared as numbers, not as text, and a cell that does not parse is passed over.
        if (numeric(vsgPadStack.text(r, colGeomNum), n) && n == pad.intGeometrynumber)
            stack = vsgPadStack.text(r, colStackName);
    }
    // Locations are converted to the project's display units, while the rotation is shown as a
    // whole number. The cell text can therefore be coarser than the pad's own value.
    return {pad.strName,
            std::to_string(pad.lngNumber),
            stack,
            mdlFormatData::formatPageUnitsProjectUnits(pad.sglXLocation),
            mdlFormatData::formatPageUnitsProjectUnits(pad.sglYLocation),
            std::to_string(compat::toInt32(pad.sglRotation)),
            std::to_string(pad.lngDataPosition),
            std::to_string(pad.intGeometrynumber)};
}

// Fills the pad rows from the land pattern's own pads and finishes by making the working copy. It
// relies on a filled stack grid and a land pattern that has been handed over.
void frmStepLandPatternEditor::fillPadGrid() {
    clsLandPattern& lp = objectRef(objLandPattern, "objLandPattern");
    strLandPatternKey = std::to_string(lp.intGeometrynumber);
    fraLandPattern.setCaption("Edit Land Pattern: " + lp.strName);
    ui::Grid& g = vsgLandPattern;
    g.setRows(1);
    const colPads& pads = objectRef(lp.colPads(), "colPads");
    std::vector<std::shared_ptr<clsPad>> list;
    std::vector<std::string> names;
    for (const auto& pad : pads) {
        list.push_back(pad);
        names.push_back(pad->strName);
    }
    // Redrawing is held back while the rows are added and must be switched on again before the
    // columns are sized.
    g.setRedraw(false);
    for (size_t i : naturalOrder(names)) {
        std::string line;
        for (const std::string& cell : padRowText(*list[i])) line += (line.empty() ? "" : "\t") + cell;
        g.addItem(line);
    }
    g.setRedraw(true);
    g.autoSize(1, 4);
    // Edits go to this copy, and the land pattern's own collection stays as the source from which
    // Cancel redraws the pads.
    colNewPads = pads.CopySelf();
}

// ---- working state

void frmStepLandPatternEditor::GetAffectedLandPattern(
    const std::shared_ptr<std::vector<std::string>>& LandPatternGeomNum) {
    if (!LandPatternGeomNum) return;
    // The list is null before the first load and after releaseState, so it is made here when a
    // report arrives at such a time.
    if (!colAffectedLandPatterns) colAffectedLandPatterns = std::make_shared<std::vector<std::string>>();
    for (const std::string& key : *LandPatternGeomNum) {
        // Scans what is already held, including keys added earlier in this same loop. With "3" and
        // "5" held, receiving "5", "8", "8" leaves "3", "5", "8".
        bool present = false;
        for (const std::string& k : *colAffectedLandPatterns) present = present || k == key;
        if (!present) colAffectedLandPatterns->push_back(key);
    }
}

// Gives up the editor's shares in the model objects. After this landPatternGeometry has no land
// pattern to read until GetLandPatternName supplies one.
void frmStepLandPatternEditor::releaseState() {
    objLandPattern.reset();
    colNewPads.reset();
    colAffectedLandPatterns.reset();
}

int frmStepLandPatternEditor::findPadRow(const std::string& name) const {
    return findDataRow(vsgLandPattern, colPadName, name, true);
}

// The back colour is itself the record that a row waits for Apply; no separate flag is used here.
// markRow paints the whole row and this reads only the Pad No. cell, so painting that cell for
// another purpose would change the answer.
bool frmStepLandPatternEditor::isRowMarked(int row) const {
    return vsgLandPattern.cellBackColor(row, colPadNo) == kChangedRow;
}

void frmStepLandPatternEditor::markRow(int row) {
    vsgLandPattern.setCellBackColor(row, 0, row, vsgLandPattern.cols() - 1, kChangedRow);
}

// ---- highlight

void frmStepLandPatternEditor::highlightSelectedPads() {
    // Called both during loading and with no land pattern, where there is nothing to colour.
    if (!blnFormLoaded || !objLandPattern) return;
    vxeditor::VxControl& v = vx();
    const int16_t geom = landPatternGeometry();
    const ui::Grid& g = vsgLandPattern;
    // All pads go back to grey first; otherwise pads selected earlier would keep the selection
    // colour.
    for (int r = 1; r < g.rows(); ++r)
        v.setEntityColour(geom, cellInt(g.text(r, colDataPos)), true, 95, 95, 95);
    // An empty selection ends here, with every listed pad grey.
    if (g.selectedCount() == 0) return;
    const clsColor& c = objectRef(
        objectRef(project().colProcesses(), "colProcesses").colourOrDefault("GraphicPanelSelectColor", "Marked"),
        "clsColor");
    for (int r : g.selectedRows())
        v.setEntityColour(geom, cellInt(g.text(r, colDataPos)), true, static_cast<int16_t>(c.intRed()),
                          static_cast<int16_t>(c.intGreen()), static_cast<int16_t>(c.intBlue()));
}

// ---- Cancel

void frmStepLandPatternEditor::cmdCancel_Click() {
    // Any answer other than Ok leaves the editor as it was, with nothing touched.
    if (mdlMain::showMessageBox(std::string("Are you sure you want to cancel?") + kCrLf +
                                    "Any changes made since entering this process will be lost.",
                                ui::MsgButtons::OkCancel, ui::MsgIcon::None, "K7R Tracewise") != ui::MsgResult::Ok)
        return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Disabled before the drawing is rebuilt, so the form's buttons cannot start another action in
    // the middle of it.
    setEnabled(false);
    clsLandPattern& lp = objectRef(objLandPattern, "objLandPattern");
    const int16_t geom = static_cast<int16_t>(lp.intGeometrynumber);
    vxeditor::VxControl& v = vx();
    try {
        // Deletes by the grid's positions because its rows describe the pads as now drawn, while
        // the land pattern's own pads are what gets inserted afterwards. Deleting second would
        // remove the restored inserts or leave old and new ones together.
        for (int r = 1; r < vsgLandPattern.rows(); ++r)
            v.deleteEntity(geom, cellInt(vsgLandPattern.text(r, colDataPos)));
        for (const auto& pad : objectRef(lp.colPads(), "colPads")) {
            int32_t pos = 0;
            v.addInsert(geom, static_cast<int16_t>(pad->intGeometrynumber), pad->strName, 2, pad->sglXLocation,
                        pad->sglYLocation, pad->sglRotation, 0, -1, pos);
            // A new insert gets a new position, and the pad must take it over: later viewer calls
            // find the insert through lngDataPosition.
            pad->lngDataPosition = pos;
        }
    } catch (const std::exception&) {
        // An error is reported but does not keep the editor open; the redraw and the return below
        // run either way.
        mdlMain::showMessageBox("There was an error cancelling Land Pattern Editor.", ui::MsgButtons::Ok,
                                ui::MsgIcon::None);
    }
    v.redraw();
    returnToAssignPackages(std::to_string(lp.intGeometrynumber), lp.strDefaultFamily, false);
}

// The shared way back to Assign Packages, with `applied` telling that step whether the edits were
// kept. Viewer picks are dropped before the form is unloaded, and the pointer is set back here
// because the hourglass was set by the caller.
void frmStepLandPatternEditor::returnToAssignPackages(const std::string& landPatternKey, const std::string& family,
                                                      bool applied) {
    dropViewerPicks();
    unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
    if (frmStepAssignPackages* step = assignPackages())
        step->returnFromLandPatternEditor(landPatternKey, family, applied);
    // Must stay last: Cancel passes `family` as a reference to a string inside the land pattern,
    // and releasing objLandPattern sooner could destroy that string before the step has read it.
    releaseState();
}
