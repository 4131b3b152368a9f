/*
 * Serves one form in two modes that are told apart by whether the name box is enabled: a plain
 * load leaves it open for a new stack, while GetPadStackInfo fills the boxes from the editor's
 * current row and locks it. OK checks the input, asks for confirmation, then changes the viewer
 * first, the model second and the grid last, so that a refused insert returns with the stored
 * stack still as it was. Sizes are typed in project units and reach model and viewer through
 * pageUnits. The list of dependent land patterns has to be handed in before OK, because unloading
 * drops it.
 */
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"

#include "app/mdlFormatDataNames.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include <cmath>

#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/clsPadStack.h"
#include "model/clsProject.h"
#include "model/colPadStacks.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "project/mdlPackageLandPattern.h"
#include "shell/main/ShellText.h"
#include "project/mdlCadImport.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"

namespace L = ui::layout;
using namespace lpeditor;
using mdlModel::objectRef;
using E = frmStepLandPatternEditor;
using S = frmStepAssignPackages;

namespace {

constexpr const char* kOkTitle = "cmdOK_Click";

std::string trimmed(const std::string& s) { return ShellText::trimBlanks(s); }

// Row 0 holds the headings. A row keeps its family when the land pattern has exactly two pads or
// the family is a two-terminal one; otherwise it gets the default. With three pads, for instance,
// a two-terminal family stays and another one is replaced.
void resetRows(ui::Grid& g, const clsLandPattern& lp) {
    const int32_t pads = lp.colPads() ? lp.colPads()->Count() : 0;
    for (int r = 1; r < g.rows(); ++r) {
        if (g.text(r, S::colLandPattern) != lp.strName) continue;
        if (pads != 2 && !isTwoTerminalFamily(g.text(r, S::colFamily))) g.setText(r, S::colFamily, lp.strDefaultFamily);
        // Reads the family cell after the line above may have rewritten it, so the package text
        // follows the new family, not the former one.
        g.setText(r, S::colPackage, g.text(r, S::colFamily) == "NO PACKAGE" ? S::kNoPackage : S::kNotAssigned);
        g.setText(r, S::colChkd, "False");
    }
}

// Characters the pad-stack list text cannot carry: its separators and control characters.
std::string listBreakers() {
    std::string list = "|0;";
    // Codes 1 to 31 and 127 are the control characters. The blank, code 32, is not among them, so
    // a name may contain blanks between its words.
    for (int c = 1; c < 32; ++c) list += std::string("0") + static_cast<char>(c);
    list += std::string("0") + static_cast<char>(127);
    return list;
}

frmStepLandPatternEditor& editor() { return frmStepLandPatternEditor::instance(); }

}  // namespace

frmDialogLandPatternEditPadStack2& frmDialogLandPatternEditPadStack2::instance() {
    return ShellForms::get<frmDialogLandPatternEditPadStack2>(kName);
}

frmDialogLandPatternEditPadStack2::frmDialogLandPatternEditPadStack2() : Form(kName) {
    // A drop-down list takes no free text, so okSteps only has to test whether an item is chosen.
    cboShape.setStyle(ui::ComboStyle::DropDownList);
    cboSurface.setStyle(ui::ComboStyle::DropDownList);
    for (ui::Label* l : {&lblName, &lblXsize, &lblYsize, &lblDrill, &lblShape, &lblSurface})
        l->setAlignment(ui::LabelAlignment::Right);
    cmdOK.setDefaultButton(true);
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.click.on([this] { unload(); });
    cmdCancel.setCancelButton(true);
    // The handler captures the pointer by value: the loop variable is gone when the event fires,
    // while the text box lives as long as the form.
    for (ui::Text* t : {&txtPadStackName, &txtXsize, &txtYsize, &txtDrill})
        t->gotFocus.on([t] { selectTrimmedText(*t); });
    txtXsize.lostFocus.on([this] { sizeLostFocus(txtXsize, "The size entered for X is invalid.", false); });
    txtYsize.lostFocus.on([this] { sizeLostFocus(txtYsize, "The size entered for Y is invalid.", false); });
    // Only the drill may be zero; the two pad sizes must be positive.
    txtDrill.lostFocus.on([this] { sizeLostFocus(txtDrill, "The drill value entered is invalid.", true); });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(4575, 2310);
    window.controlBox = false;
    window.showInTaskbar = false;
    arrange(window, L::canvas({L::place(lblName, 60, 150, 735, 255), L::place(txtPadStackName, 840, 120, 3495, 285),
                               L::place(lblXsize, 60, 630, 735, 255), L::place(txtXsize, 840, 600, 1095, 285),
                               L::place(lblYsize, 60, 990, 735, 255), L::place(txtYsize, 840, 960, 1095, 285),
                               L::place(lblDrill, 0, 1350, 795, 255), L::place(txtDrill, 840, 1320, 1095, 285),
                               L::place(lblShape, 2040, 630, 915, 255), L::place(cboShape, 3000, 600, 1335, 315),
                               L::place(lblSurface, 2040, 990, 915, 255), L::place(cboSurface, 3000, 960, 1335, 315),
                               L::place(cmdOK, 720, 1800, 1215, 375), L::place(cmdCancel, 2640, 1800, 1215, 375)}));
}

// Sets up the state of a new stack; GetPadStackInfo loads the form first and then writes over it.
// No shape or surface is preselected, so OK refuses until both are chosen.
void frmDialogLandPatternEditPadStack2::Form_Load() {
    // Sizes remembered from an earlier edit would otherwise be matched to the same boxes by
    // pageUnits and could replace what is typed for a new stack.
    shownSizes_.clear();
    cboShape.clear();
    cboShape.addItem("Rectangle");
    cboShape.addItem("Round");
    cboSurface.clear();
    cboSurface.addItem("Top");
    cboSurface.addItem("Bottom");
    cboSurface.addItem("Both");
    const std::string zero = mdlFormatData::formatDecimals(0, static_cast<int16_t>(project().intDecimalPlaces));
    // X and Y start at a value that checkSize refuses, so they have to be typed in; a drill left
    // at zero passes.
    txtXsize.setText(zero);
    txtYsize.setText(zero);
    txtDrill.setText(zero);
    setCaption("Create New Pad Stack");
    txtPadStackName.setText("");
    txtPadStackName.setEnabled(true);
}

void frmDialogLandPatternEditPadStack2::Form_Unload(int& cancel) {
    (void)cancel;
    // The enabled state is the mode flag that okSteps reads, so it goes back to the one for a new
    // stack.
    txtPadStackName.setEnabled(true);
    // Gives up only this form's share of the list. Kept, it would make the next edit reset the
    // land patterns of this stack.
    colLandPatternKeys.reset();
}

// Shares the caller's list instead of copying it. A null pointer is accepted:
// resetAffectedLandPatterns then does nothing and the editor is not marked as edited.
void frmDialogLandPatternEditPadStack2::GetAffectedLandPattern(
    const std::shared_ptr<std::vector<std::string>>& LandPatternGeom) {
    colLandPatternKeys = LandPatternGeom;
}

void frmDialogLandPatternEditPadStack2::GetPadStackInfo() {
    // Has to come first: Form_Load fills the combos searched below, and run later it would
    // overwrite the caption and the texts set here.
    load();
    setCaption("Edit Pad Stack");
    const ui::Grid& g = editor().vsgPadStack;
    const int r = g.row();
    // A row above the first data row means that no stack is current. The boxes then keep what
    // loading gave them, and OK stops at the empty name.
    if (r >= g.fixedRows()) {
        txtPadStackName.setText(g.text(r, E::colStackName));
        txtXsize.setText(g.text(r, E::colXSize));
        txtYsize.setText(g.text(r, E::colYSize));
        txtDrill.setText(g.text(r, E::colDrill));
        // Cleared first so that a cell text matching no item leaves nothing chosen, and OK asks
        // for a choice instead of taking a stale one.
        cboShape.setListIndex(-1);
        cboSurface.setListIndex(-1);
        for (int i = 0; i < cboShape.listCount(); ++i)
            if (cboShape.list(i) == g.text(r, E::colShape)) cboShape.setListIndex(i);
        for (int i = 0; i < cboSurface.listCount(); ++i)
            if (cboSurface.list(i) == g.text(r, E::colSurface)) cboSurface.setListIndex(i);
        const auto& stacks = currentBoard().colPadStacks();
        const std::string geom = g.text(r, E::colGeomNum);
        if (stacks && stacks->Exists(geom)) {
            const clsPadStack& ps = *stacks->Item(geom);
            // The text is read back from the box after it was set, so an untouched box compares
            // equal later. Without the pair, a stored 0.12345 shown as 0.123 would be written back
            // as 0.123 by an edit that only changed the shape.
            shownSizes_ = {{&txtXsize, txtXsize.text(), ps.dblXSize},
                           {&txtYsize, txtYsize.text(), ps.dblYSize},
                           {&txtDrill, txtDrill.text(), ps.dblDrillSize}};
        }
    }
    // Locks the name and by that switches okSteps to edit mode.
    txtPadStackName.setEnabled(false);
}

// Gives early notice when a size box is left, but does not hold the user there: after the message
// the bad text stays in the box. With zero not allowed, "0", "-1" and "abc" all end at the
// message; with zero allowed, "0" is accepted and reformatted.
void frmDialogLandPatternEditPadStack2::sizeLostFocus(ui::Text& box, const std::string& invalid, bool zeroAllowed) {
    if (trimmed(box.text()).empty()) {
        // An emptied box becomes zero without a message, also for X and Y, where checkSize refuses
        // the zero on OK.
        box.setText("0");
        return;
    }
    double v = 0;
    if (numeric(box.text(), v)) {
        std::string s = box.text();
        // Too many decimals end here with the text selected for retyping, before the formatting
        // below could round them away.
        if (mdlFormatData::exceedsDecimalPlaces(s, true)) {
            mdlMain::selectAllText(box);
            return;
        }
        if (v > 0 || (zeroAllowed && v == 0)) {
            box.setText(mdlFormatData::formatDecimals(v, static_cast<int16_t>(project().intDecimalPlaces)));
            return;
        }
    }
    mdlMain::showMessageBox(invalid + kCrLf +
                                (zeroAllowed ? "Please enter a number greater than or equal to zero."
                                             : "Please enter a number greater than zero."),
                            ui::MsgButtons::Ok, ui::MsgIcon::None);
}

// The deciding test for OK, needed because sizeLostFocus lets a wrong text stand. An empty box
// counts as zero, which passes for the drill and fails for X and Y.
bool frmDialogLandPatternEditPadStack2::checkSize(ui::Text& box, const std::string& message, bool zeroAllowed) {
    if (trimmed(box.text()).empty()) box.setText("0");
    double v = 0;
    // Infinity is greater than zero and would pass the comparison, hence the separate test for a
    // finite value.
    if (numeric(box.text(), v) && std::isfinite(v) && (v > 0 || (zeroAllowed && v == 0))) return true;
    mdlMain::showMessageBox(message + kCrLf +
                                (zeroAllowed ? "Please enter a number greater than or equal to zero."
                                             : "Please enter a number greater than zero."),
                            ui::MsgButtons::Ok, ui::MsgIcon::None);
    return false;
}

// Expects a box that checkSize has accepted, as the result of the number conversion is not looked
// at here.
double frmDialogLandPatternEditPadStack2::pageUnits(const ui::Text& box) const {
    double v = 0;
    numeric(box.text(), v);
    const double typed = mdlFormatData::projectUnitsToPageUnits(v);
    // The box is recognised by its address. For a new stack the list is empty and the converted
    // input is returned as it is; for an edit, the shown text and the stored value decide together
    // with it.
    for (const ShownSize& shown : shownSizes_)
        if (shown.box == &box) return mdlFormatData::keptLength(box.text(), shown.text, shown.pageUnits, typed);
    return typed;
}

bool frmDialogLandPatternEditPadStack2::confirmIrreversibleChange() {
    return mdlMain::showMessageBox(std::string("Any changes made will not be reversible.") + kCrLf +
                                       "Are you sure you want to continue?",
                                   ui::MsgButtons::YesNo, ui::MsgIcon::None, "K7R Tracewise") == ui::MsgResult::Yes;
}

void frmDialogLandPatternEditPadStack2::cmdOK_Click() {
    // Exceptions from the steps become a message here instead of leaving the click handler. If
    // closingSteps was not reached, the dialog stays open.
    try {
        okSteps();
    } catch (const std::exception& e) {
        showTrappedError(kName, kOkTitle, e.what());
    }
}

// Each failed check shows one message and returns with the dialog still open, so the user corrects
// one thing at a time. Nothing in the viewer, the model or the grid is touched before the
// confirmation.
void frmDialogLandPatternEditPadStack2::okSteps() {
    const bool editMode = !txtPadStackName.enabled();
    const std::string name = trimmed(txtPadStackName.text());
    if (!editMode) {
        // Case is ignored because names are stored in upper case: "pad1" and "PAD1" would both
        // become "PAD1".
        for (const auto& ps : objectRef(currentBoard().colPadStacks(), "colPadStacks"))
            if (compat::equalsIgnoreCase(name, ps->strName)) {
                mdlMain::showMessageBox(
                    "You already have this pad stack name.  Please enter a different pad stack name",
                    ui::MsgButtons::Ok, ui::MsgIcon::None);
                txtPadStackName.setText("");
                return;
            }
    }
    if (name.empty()) {
        mdlMain::showMessageBox("Please enter a name for pad stack", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return;
    }
    // An edit skips this test since its name cannot be changed.
    if (!editMode) {
        // The list text of the pad grid separates entries with "|" and ";".
        std::string message, cleaned;
        if (!mdlFormatData::describeInvalidCharacters(name, listBreakers(), message, 0, cleaned,
                                                      mdlFormatData::kListDelimiter)) {
            mdlMain::showMessageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::None);
            return;
        }
    }
    if (!checkSize(txtXsize, "The size entered for X is invalid.", false)) return;
    if (!checkSize(txtYsize, "The size entered for Y is invalid.", false)) return;
    if (!checkSize(txtDrill, "The drill size entered is invalid.", true)) return;
    if (cboShape.listIndex() < 0) {
        mdlMain::showMessageBox("Please choose a shape for pad stack", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return;
    }
    if (cboSurface.listIndex() < 0) {
        mdlMain::showMessageBox("Please choose a surface for pad stack", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return;
    }
    // Asked after the checks, so a yes is not followed by a complaint about the input. An edit is
    // asked too before it is known whether anything changed.
    if (!confirmIrreversibleChange()) return;

    vxeditor::VxControl& v = vx();
    frmStepLandPatternEditor& ed = editor();
    if (editMode) {
        // The number is taken from the current row of the editor's grid, which must still be the
        // row that GetPadStackInfo showed.
        const int16_t geom = static_cast<int16_t>(cellInt(ed.vsgPadStack.text(ed.vsgPadStack.row(), E::colGeomNum)));
        // Nothing to change: the pads, the land patterns' rows and their packages stay as they are.
        if (!changesStack(geom)) {
            unload();
            return;
        }
        vxeditor::VxControl::IntList old;
        // The positions have to be collected before the new tools go in; listed afterwards, the
        // new inserts would be deleted along with the old ones.
        const int16_t listed = v.listEntities(geom, old);
        // The result -9 is let through like 0; the loop below then deletes whatever the list
        // holds, which may be nothing.
        if (listed != 0 && listed != -9) {
            showTrappedError(kName, kOkTitle, "The viewer cannot list the entities of pad stack " + name + ".");
            return;
        }
        // The new tools go in first; the old entities go only when every insert is made.
        // The new pad tool lies as the old one did, so that the pads keep their turn.
        if (!insertNewTools(geom, mdlCadImport::padStackTurn(geom))) return;
        for (int32_t pos : old)
            if (v.deleteEntity(geom, pos) < 0) {
                showTrappedError(kName, kOkTitle, "The viewer could not delete an old entity of pad stack " + name +
                                                      ".");
                return;
            }
        // The pads take the new values before resetAffectedLandPatterns analyses their land
        // patterns again, since the analysis has to see the new sizes.
        ed.UpdatePadStackInfoInColPads(geom, cboShape.text(), static_cast<float>(pageUnits(txtXsize)),
                                       static_cast<float>(pageUnits(txtYsize)),
                                       static_cast<float>(pageUnits(txtDrill)), cboSurface.text());
        storePadStack(false, geom);
        updatePadStackGridRow(false, geom);
        resetAffectedLandPatterns();
        v.redraw();
        // Without this flag the editor's cmdExit_Click goes back at once and skips finishUpdates.
        if (colLandPatternKeys) ed.blnLandPatternEdited = true;
    } else {
        int16_t geom = 0;
        // The viewer hands out the geometry number, which then identifies the stack in the
        // collection, the grid and the combo list. The geometry is new, so there is no earlier
        // turn to keep and nothing to delete.
        if (v.addGeometry(name, -1, 4, geom) != 0) {
            showTrappedError(kName, kOkTitle, "The viewer could not make the geometry of pad stack " + name + ".");
            return;
        }
        if (!insertNewTools(geom, 0)) return;
        storePadStack(true, geom);
        updatePadStackGridRow(true, geom);
        // Upper case as in storePadStack, so that the combo list and the collection spell the name
        // alike.
        ed.updatePadStackComboList(compat::upperCase(name), geom);
    }
    closingSteps();
}

// Runs after the pads and the stack are written. The model part is done in any case; the grid rows
// only when the Assign Packages form is there, with redrawing held back while they are rewritten.
void frmDialogLandPatternEditPadStack2::resetAffectedLandPatterns() {
    if (!colLandPatternKeys) return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    S* step = assignPackages();
    if (step) {
        step->fgPrefix.setRedraw(false);
        step->fgRefDes.setRedraw(false);
    }
    const colLandPatterns& lps = objectRef(currentBoard().colLandPatterns(), "colLandPatterns");
    for (const std::string& key : *colLandPatternKeys) {
        auto lp = lps.find(key);
        // A key whose land pattern is not on the board is passed over, and the rest are still
        // handled.
        if (!lp) continue;
        // The packages found for the former pads no longer apply, so the analysis starts from an
        // empty collection.
        lp->colPackageLibraries(std::make_shared<colPackageLibraries>());
        mdlPackage::analyseLandPattern(*lp);
        if (step) {
            resetRows(step->fgPrefix, *lp);
            resetRows(step->fgRefDes, *lp);
        }
    }
    if (step) {
        step->fgPrefix.setRedraw(true);
        step->fgRefDes.setRedraw(true);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
}

bool frmDialogLandPatternEditPadStack2::insertNewTools(int16_t geom, double padTurn) {
    int16_t padTool = 0, drillTool = 0;
    if (Create_Pads_Tool(padTool, drillTool) != 0) return false;
    // Filled insert by insert, so it is right after a partial failure too. With surface "Both" and
    // a failing drill insert it holds the two pad positions, and exactly these are deleted.
    std::vector<int32_t> inserted;
    if (Insert_Pads_Drill(geom, padTool, drillTool, inserted, padTurn) == 0) return true;
    for (int32_t pos : inserted) vx().deleteEntity(geom, pos);
    return false;
}

bool frmDialogLandPatternEditPadStack2::changesStack(int16_t geom) const {
    const auto& stacks = currentBoard().colPadStacks();
    const std::string key = std::to_string(geom);
    // A stack that the collection does not know counts as changed, so OK goes on instead of
    // closing silently.
    if (!stacks || !stacks->Exists(key)) return true;
    const clsPadStack& ps = *stacks->Item(key);
    bool top = false, bottom = false;
    surfaceFlags(cboSurface.text(), top, bottom);
    // Comparing doubles exactly works because pageUnits gives back the stored value for a size
    // left alone. The name needs no comparison, as it is locked during an edit.
    return ps.strShape != cboShape.text() || pageUnits(txtXsize) != ps.dblXSize ||
           pageUnits(txtYsize) != ps.dblYSize || pageUnits(txtDrill) != ps.dblDrillSize || ps.blnTop != top ||
           ps.blnBottom != bottom;
}

void frmDialogLandPatternEditPadStack2::closingSteps() {
    frmStepLandPatternEditor& ed = editor();
    // Must precede the unload, which clears this form's pointer; the editor needs the list for its
    // own finishing run.
    ed.GetAffectedLandPattern(colLandPatternKeys);
    ui::pumpEvents();
    ed.cmdCancel.setEnabled(false);
    unload();
}

int16_t frmDialogLandPatternEditPadStack2::Create_Pads_Tool(int16_t& padTool, int16_t& drillTool) {
    const std::string where = "Create_Pads_Tool";
    try {
        // Round with equal X and Y gives 1, round with different sizes 9, and a rectangle 3
        // whatever its sizes. The test compares the texts, which sizeLostFocus brings to the same
        // number of decimals.
        const int16_t code =
            compat::upperCase(cboShape.text()) == "ROUND" ? (txtYsize.text() == txtXsize.text() ? 1 : 9) : 3;
        const double x = pageUnits(txtXsize), y = pageUnits(txtYsize), drill = pageUnits(txtDrill);
        std::string name = "PadShape_" + std::to_string(code) + "_Size" + compat::regionalNumberText(x);
        // Code 1 has a single size, so Y is left out of the name here and passed as zero below.
        // The other codes need both, or tools that differ only in Y would share a name.
        if (code != 1) name += "_" + compat::regionalNumberText(y);
        vxeditor::VxControl& v = vx();
        int16_t work = 0;
        if (v.addAperture(name, code, x, code == 1 ? 0.0 : y, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0, work, padTool) < 0) {
            showTrappedError(kName, where, "The viewer could not make the tool " + name + ".");
            return -1;
        }
        const std::string drillName = "Drill_Size_" + compat::regionalNumberText(drill);
        // Made for a drill of zero as well; each stack gets a drill insert.
        if (v.addTool(drillName, static_cast<float>(drill), 0, 0, work, drillTool) < 0) {
            showTrappedError(kName, where, "The viewer could not make the tool " + drillName + ".");
            return -1;
        }
    } catch (const std::exception& e) {
        // Turned into the same -1 as a refused call, so insertNewTools has one failure test for
        // both.
        showTrappedError(kName, where, e.what());
        return -1;
    }
    return 0;
}

// Stops at the first failure, with the positions made so far left in the caller's list for
// removal.
int16_t frmDialogLandPatternEditPadStack2::Insert_Pads_Drill(int16_t padStackGeom, int16_t padTool,
                                                             int16_t drillTool, std::vector<int32_t>& inserted,
                                                             double padTurn) {
    const std::string where = "Insert_Pads_Drill";
    try {
        vxeditor::VxControl& v = vx();
        struct Wanted {
            int16_t type;
            const char* name;
            int16_t layer;
        } wanted[] = {{6, "PadLayer_Top", -1}, {7, "PadLayer_Bottom", -1}, {24, "Drill_Layer", -1}};
        // All three layers are looked up, or created when the viewer answers -9, even if the
        // surface uses just one of the pad layers. If several layers have the type, the first one
        // listed is taken.
        for (Wanted& w : wanted) {
            vxeditor::VxControl::ShortList layers;
            const int16_t found = v.listLayersOfType(w.type, layers);
            if (found == 0 && !layers.empty()) {
                w.layer = layers.front();
            } else if (found == -9) {
                v.addLayer(w.name, w.layer);
                v.setLayerType(w.layer, w.type);
            } else {
                showTrappedError(kName, where, std::string("The viewer could not give the layer ") + w.name + ".");
                return -1;
            }
        }
        // Anything other than top or bottom means both; okSteps has already made sure that an item
        // is chosen.
        const std::string surface = compat::upperCase(cboSurface.text());
        std::vector<int16_t> padLayers;
        if (surface == "TOP")
            padLayers = {wanted[0].layer};
        else if (surface == "BOTTOM")
            padLayers = {wanted[1].layer};
        else
            padLayers = {wanted[0].layer, wanted[1].layer};
        struct Insert {
            int16_t tool, layer;
            double rotation;
        };
        std::vector<Insert> inserts;
        for (int16_t layer : padLayers) inserts.push_back({padTool, layer, padTurn});
        inserts.push_back({drillTool, wanted[2].layer, 0.0});
        for (const auto& [tool, layer, rotation] : inserts) {
            int32_t pos = 0;
            if (v.addInsert(padStackGeom, tool, "", 0, 0.0, 0.0, rotation, 0, layer, pos) < 0) {
                showTrappedError(kName, where, "The viewer could not insert a tool into the pad stack.");
                return -1;
            }
            // Noted right after the insert succeeded, so a later failure or exception cannot lose
            // it.
            inserted.push_back(pos);
        }
    } catch (const std::exception& e) {
        showTrappedError(kName, where, e.what());
        return -1;
    }
    return 0;
}

// A new stack is added under its geometry number as text; an edit writes into the stored object
// itself and leaves its name alone. Both take sizes from pageUnits, so they match what
// changesStack compared.
void frmDialogLandPatternEditPadStack2::storePadStack(bool isNew, int16_t geom) {
    const std::string name = compat::upperCase(trimmed(txtPadStackName.text()));
    bool top = false, bottom = false;
    surfaceFlags(cboSurface.text(), top, bottom);
    colPadStacks& stacks = objectRef(currentBoard().colPadStacks(), "colPadStacks");
    if (isNew) {
        stacks.Add(geom, name, cboShape.text(), pageUnits(txtXsize), pageUnits(txtYsize), pageUnits(txtDrill), top,
                   bottom, std::to_string(geom));
        return;
    }
    clsPadStack& ps = objectRef(stacks.Item(std::to_string(geom)), "clsPadStack");
    ps.strShape = cboShape.text();
    ps.dblXSize = pageUnits(txtXsize);
    ps.dblYSize = pageUnits(txtYsize);
    ps.dblDrillSize = pageUnits(txtDrill);
    ps.blnTop = top;
    ps.blnBottom = bottom;
}

void frmDialogLandPatternEditPadStack2::updatePadStackGridRow(bool isNew, int16_t geom) {
    ui::Grid& g = editor().vsgPadStack;
    if (isNew) {
        // The tab-separated cells have to follow the grid's column order. The geometry number
        // comes last and is what a later edit uses to find the stack.
        g.addItem(compat::upperCase(trimmed(txtPadStackName.text())) + "\t" + cboShape.text() + "\t" +
                  txtXsize.text() + "\t" + txtYsize.text() + "\t" + cboSurface.text() + "\t" + txtDrill.text() +
                  "\t" + std::to_string(geom));
        return;
    }
    // An edit relies on the current row still being that of the edited stack; name and number stay
    // unchanged.
    const int r = g.row();
    g.setText(r, E::colShape, cboShape.text());
    g.setText(r, E::colXSize, txtXsize.text());
    g.setText(r, E::colYSize, txtYsize.text());
    g.setText(r, E::colSurface, cboSurface.text());
    g.setText(r, E::colDrill, txtDrill.text());
}
