// Editing the assignment grids: the Family and Package lists opened by a left
// press, the picks carried out, and the Chkd toggle by press or space bar.
#include <exception>
#include <string>

#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/colComponents.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::currentBoard;
using assignPackagesModel::namesPackage;
using mdlModel::objectRef;

namespace {

// Each entry ends with a bar, so familyList can append further entries without adding one. Chip,
// Pcap and Res are offered just for land patterns with exactly two pads.
constexpr const char* kTwoPadBase = "ORB2|CGA|Chip|Connector|FPGullwing|Gullwing|Jlead|Pcap|PressFitConnector|PTH|Res|Socket|";
constexpr const char* kOtherBase = "ORB2|CGA|Connector|FPGullwing|Gullwing|Jlead|PressFitConnector|PTH|Socket|";
// An entry in the package list that stands for an action. packagePick must test for it before it
// treats the text as a package name.
constexpr const char* kLandPatternEditor = "Land Pattern Editor";

// Compares with case, so "chip" counts as not listed. The names of both base lists and the two
// special entries are covered.
bool isListedFamily(const std::string& family) {
    static const char* const listed[] = {"ORB2", "CGA",    "Chip",       "Connector", "FPGullwing",
                                         "Gullwing", "Jlead", "Pcap",     "PressFitConnector", "PTH",
                                         "Res",  "Socket", "NO PACKAGE", "OTHER..."};
    for (const char* f : listed)
        if (family == f) return true;
    return false;
}

// A text a pick-only list can carry as one entry: not empty, no "|", no leading "#".
bool listable(const std::string& text) {
    // The test for empty text has to come first, since front() may not be called on an empty
    // string.
    return !text.empty() && text.find('|') == std::string::npos && text.front() != '#';
}

// Returns the component in the model itself, so setting a field through it takes effect at once on
// the current board.
clsComponent& component(const std::string& refDes) {
    return objectRef(objectRef(currentBoard().colComponents(), "colComponents").Item(refDes), "clsComponent");
}

}  // namespace

// A family outside the fixed names is added, so the row's present value can be picked again. For
// family QFN with 48 pads the list is the shorter base, then "QFN|", then the closing entries.
std::string frmStepAssignPackages::familyList(const std::string& family, int padCount, bool withNoPackage) const {
    std::string list = padCount == 2 ? kTwoPadBase : kOtherBase;
    if (!isListedFamily(family) && listable(family)) list += family + "|";
    return list + (withNoPackage ? "NO PACKAGE|OTHER..." : "OTHER...");
}

// Builds the list from the packages in the land pattern's library, cut down by the two match
// options. The land pattern comes from the selected row and the texts from row r, so r must be the
// selected row; gridMouseDown passes the current one.
std::string frmStepAssignPackages::packageList(const ui::Grid& grid, int r) {
    const bool prefixGrid = &grid == &fgPrefix;
    const std::string& landPattern = grid.text(r, colLandPattern);
    const std::string& family = grid.text(r, colFamily);
    const std::string& own = grid.text(r, colPackage);
    std::string list;
    bool ownListed = false;
    const auto lp = getSelectedRowLandPattern();
    for (const auto& c : objectRef(objectRef(lp, "clsLandPattern").colPackageLibraries(), "colPackageLibraries")) {
        if (blnMatchLandPatternName && c->strLandPatternName != landPattern) continue;
        // The prefix grid compares families without regard to case, the Ref Des grid with it.
        if (blnMatchFamily && !(prefixGrid ? compat::equalsIgnoreCase(c->strFamily, family) : c->strFamily == family))
            continue;
        if (!listable(c->strPackageName)) continue;
        if (compat::equalsIgnoreCase(c->strPackageName, own)) ownListed = true;
        list += c->strPackageName + "|";
    }
    // The row's own package is kept in the list even if the options filtered it out. With
    // candidates A and B and own package C the list starts "A|B|C|"; if the library already gave
    // the name, in any case, it isn't added twice.
    if (namesPackage(own) && !ownListed && listable(own)) list += own + "|";
    list += kNotAssigned;
    // The last entry needs a bar before it, since the one above it was added without a bar behind
    // it.
    if (!isLandPatternAssigned(landPattern)) list += std::string("|") + kLandPatternEditor;
    return list;
}

// The dialog works on a copy, so the previous family stays untouched. Callers take an empty result
// as cancelled.
std::string frmStepAssignPackages::selectFamily(const std::string& previous, int pinCount) {
    std::string family = previous;
    frmDialogFamilySelector::SelectFamily(family, static_cast<int16_t>(pinCount));
    return family;
}

void frmStepAssignPackages::fgPrefix_mouseDown(int button, int, float, float) { gridMouseDown(fgPrefix, button); }
void frmStepAssignPackages::fgRefDes_mouseDown(int button, int, float, float) { gridMouseDown(fgRefDes, button); }

// Decides by column whether a left press opens a list or changes the check. Family and Package can
// be edited just while the row isn't checked or has no package, so a checked assignment has to be
// unchecked first.
void frmStepAssignPackages::gridMouseDown(ui::Grid& grid, int button) {
    const int r = grid.row();
    // a press beside the current cell (the blank area below the rows, a header) edits nothing
    if (button != 1 || r < 1 || !grid.mouseOnCurrentCell()) return;
    try {
        const std::string package = grid.text(r, colPackage);
        const bool checked = grid.checked(r, colChkd);
        switch (grid.col()) {
            case colFamily:
                // A NO PACKAGE row is checked when its family is picked, so it must be unchecked
                // before another family can be chosen.
                if (package == kNotAssigned || (package == kNoPackage && !checked)) {
                    // Kept for the pick that follows: when the family dialog is cancelled,
                    // familyPickPrefix and familyPickRefDes write this value back. By then the
                    // cell already holds "OTHER...".
                    strPreviousFamily = grid.text(r, colFamily);
                    const auto lp = getSelectedRowLandPattern();
                    const int pads = objectRef(objectRef(lp, "clsLandPattern").colPads(), "colPads").Count();
                    // The list must be in place before editCell opens the editor on it.
                    grid.setColComboList(colFamily, familyList(strPreviousFamily, pads));
                    grid.editCell();
                }
                break;
            case colChkd:
                // A row without a package has nothing to confirm, so its check can't be set. The
                // space bar is refused for it in the same way.
                if (package == kNotAssigned) break;
                grid.editCell();
                // Asked before the commit, so that pending pin changes are settled before the
                // check is carried out.
                if (package != kNoPackage && blnPendingPinChanges) askApplyPendingChanges(package);
                if (&grid == &fgPrefix) {
                    ui::services().setMousePointer(ui::MousePointer::Hourglass);
                    commitPrefixRowCheck(r);
                    ui::services().setMousePointer(ui::MousePointer::Default);
                } else {
                    commitRefDesRowCheck(r);
                }
                break;
            case colPackage:
                if (package != kNoPackage && !checked) {
                    grid.setColComboList(colPackage, packageList(grid, r));
                    grid.editCell();
                }
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        reportStepError(&grid == &fgPrefix ? "fgPrefix_mouseDown" : "fgRefDes_mouseDown", e);
    }
}

void frmStepAssignPackages::fgPrefix_keyDown(int& keyCode, int) { gridKeyDown(fgPrefix, keyCode); }
void frmStepAssignPackages::fgRefDes_keyDown(int& keyCode, int) { gridKeyDown(fgRefDes, keyCode); }

void frmStepAssignPackages::gridKeyDown(ui::Grid& grid, int keyCode) {
    const int r = grid.row();
    // 32 is the space bar. NO PACKAGE rows do pass, and unchecking one opens its Family cell for
    // editing again.
    if (keyCode != 32 || r < 1 || grid.text(r, colPackage) == kNotAssigned) return;
    grid.setText(r, colChkd, grid.checked(r, colChkd) ? "False" : "True");
    if (&grid == &fgPrefix)
        commitPrefixRowCheck(r);
    else
        commitRefDesRowCheck(r);
}

void frmStepAssignPackages::fgPrefix_editChanged() { gridEditChanged(fgPrefix); }
void frmStepAssignPackages::fgRefDes_editChanged() { gridEditChanged(fgRefDes); }

// Carries out a pick made in the Family or Package list; a change in another column just goes into
// the cell. The pick functions read it from the grid, so the cell must be written before they are
// called.
void frmStepAssignPackages::gridEditChanged(ui::Grid& grid) {
    const bool prefixGrid = &grid == &fgPrefix;
    const int r = grid.row();
    const int c = grid.col();
    // The pick becomes the cell's text; the editor closes without a commit of its own.
    const std::string picked = grid.editText();
    grid.cancelEditing();
    if (r < 1) return;
    grid.setText(r, c, picked);
    // Lets the closed editor and the new text be drawn before the longer work starts.
    ui::pumpEvents();
    StepGuard guard(*this, {&fgPrefix, &fgRefDes, &fgPackageDetails});
    try {
        vxeditor::instance().setDrawing(false);
        fgPackageDetails.setRedraw(false);
        if (prefixGrid) fgRefDes.setRedraw(false);
        // Has to come before packagePick, which pushes the newly picked package onto the undo
        // list.
        resetPackageUndo();
        if (c == colFamily) {
            if (prefixGrid)
                familyPickPrefix(r);
            else
                familyPickRefDes(r);
        } else if (c == colPackage) {
            packagePick(grid, r);
        }
        fgPackageDetails.setRedraw(true);
        if (prefixGrid) fgRefDes.setRedraw(true);
        showPackagePinLayer();
        // The selection handlers run after all cells and the model have their new values.
        selectionChanged(grid);
        fgPackageDetails_selectionChanged();
    } catch (const std::exception& e) {
        reportStepError(prefixGrid ? "fgPrefix_editChanged" : "fgRefDes_editChanged", e);
    }
}

// A pick in the prefix grid counts for each Ref Des row with the same prefix and land pattern. NO
// PACKAGE is assigned and checked at once; another family goes into the rows and components, and
// the package still has to be picked.
void frmStepAssignPackages::familyPickPrefix(int r) {
    const std::string v = fgPrefix.text(r, colFamily);
    const std::string prefix = fgPrefix.text(r, colPrefix);
    const std::string landPattern = fgPrefix.text(r, colLandPattern);
    auto inGroup = [&](int i) {
        return fgRefDes.text(i, colPrefix) == prefix && fgRefDes.text(i, colLandPattern) == landPattern;
    };
    // Stays true when a family has to be passed on to the group. NO PACKAGE has its own loop, and
    // a cancelled dialog must leave the group alone.
    bool groupUpdate = true;
    if (v == "NO PACKAGE") {
        groupUpdate = false;
        fgPrefix.setText(r, colPackage, kNoPackage);
        fgPrefix.setText(r, colChkd, "True");
        fgPrefix.setRow(r);
        for (int i = 1; i < fgRefDes.rows(); ++i) {
            if (!inGroup(i)) continue;
            // Copies from the prefix row, so its three cells must have been set before the loop.
            for (int col : {colFamily, colPackage, colChkd}) fgRefDes.setText(i, col, fgPrefix.text(r, col));
            assignPackageToComponent(fgRefDes.text(i, colRefDes), v, true, kNoPackage);
        }
        // Called once after the loop, since one run handles every queued package for the whole
        // project.
        updateComponentsFromPackages(false);
        EnableFinishOnAllSelChecked();
    } else if (v == "OTHER...") {
        const auto lp = getSelectedRowLandPattern();
        const std::string chosen =
            selectFamily(strPreviousFamily, objectRef(objectRef(lp, "clsLandPattern").colPads(), "colPads").Count());
        if (chosen.empty()) {
            fgPrefix.setText(r, colFamily, strPreviousFamily);
            groupUpdate = false;
        } else {
            // A real family can't stay with NO PACKAGE, so the package goes back to "Not
            // Assigned". A row that already has another package text keeps it.
            if (fgPrefix.text(r, colPackage) == kNoPackage) fgPrefix.setText(r, colPackage, kNotAssigned);
            fgPrefix.setText(r, colFamily, chosen);
        }
    } else if (fgPrefix.text(r, colPackage) == kNoPackage) {
        fgPrefix.setText(r, colPackage, kNotAssigned);
    }
    if (groupUpdate) {
        const std::string family = fgPrefix.text(r, colFamily);
        for (int i = 1; i < fgRefDes.rows(); ++i) {
            if (!inGroup(i)) continue;
            // Depends on the prefix row having been reset above. Just the rows that were NO
            // PACKAGE take its package text; other rows keep theirs and get the family alone.
            if (fgRefDes.text(i, colPackage) == kNoPackage) fgRefDes.setText(i, colPackage, fgPrefix.text(r, colPackage));
            fgRefDes.setText(i, colFamily, family);
            component(fgRefDes.text(i, colRefDes)).strFamily = family;
        }
    }
    // Moves the current cell off Family, to the column packagePick calls hidden for this grid.
    fgPrefix.setCol(colRefDes);
}

// The same three cases as in familyPickPrefix, for one component and without touching the prefix
// grid.
void frmStepAssignPackages::familyPickRefDes(int r) {
    const std::string v = fgRefDes.text(r, colFamily);
    if (v == "NO PACKAGE") {
        fgRefDes.setText(r, colPackage, kNoPackage);
        fgRefDes.setText(r, colChkd, "True");
        assignPackageToComponent(fgRefDes.text(r, colRefDes), v, true, kNoPackage);
        updateComponentsFromPackages(false);
        EnableFinishOnAllSelChecked();
    } else {
        if (v == "OTHER...") {
            const auto lp = getSelectedRowLandPattern();
            const std::string chosen = selectFamily(
                strPreviousFamily, objectRef(objectRef(lp, "clsLandPattern").colPads(), "colPads").Count());
            if (chosen.empty()) {
                // The old family goes back into the cell, and the line after the branches then
                // writes that same family to the component.
                fgRefDes.setText(r, colFamily, strPreviousFamily);
            } else {
                if (fgRefDes.text(r, colPackage) == kNoPackage) fgRefDes.setText(r, colPackage, kNotAssigned);
                fgRefDes.setText(r, colFamily, chosen);
            }
        } else if (fgRefDes.text(r, colPackage) == kNoPackage) {
            fgRefDes.setText(r, colPackage, kNotAssigned);
        }
        component(fgRefDes.text(r, colRefDes)).strFamily = fgRefDes.text(r, colFamily);
    }
    fgRefDes.setCol(colPrefix);
}

// Carries out one of three picks: "Not Assigned" clears and shows the bare land pattern, the
// editor entry opens the land pattern editor, and any other text is taken as a package. None of
// them sets the check, so a picked package still has to be confirmed.
void frmStepAssignPackages::packagePick(ui::Grid& grid, int r) {
    const bool prefixGrid = &grid == &fgPrefix;
    const int hiddenCol = prefixGrid ? colRefDes : colPrefix;
    const std::string v = grid.text(r, colPackage);
    if (v == kNotAssigned) {
        if (prefixGrid) {
            // In the prefix grid the pick changes the texts of the group's rows; the branch for a
            // single Ref Des row gives its component a new empty pin list.
            for (int i = 1; i < fgRefDes.rows(); ++i)
                if (fgRefDes.text(i, colPrefix) == grid.text(r, colPrefix) &&
                    fgRefDes.text(i, colLandPattern) == grid.text(r, colLandPattern)) {
                    fgRefDes.setText(i, colFamily, grid.text(r, colFamily));
                    fgRefDes.setText(i, colPackage, v);
                }
        } else {
            component(grid.text(r, colRefDes)).colSubtypePins(std::make_shared<colSubtypePins>());
        }
        DisplayLandPattern(grid.text(r, colGeoNum), grid.text(r, colFamily));
        grid.setCol(hiddenCol);
    } else if (v == kLandPatternEditor) {
        // The cell holds the action's name at this point, so it is put back before the editor
        // opens and the text can't be taken for a package.
        grid.setText(r, colPackage, kNotAssigned);
        openLandPatternEditor();
    } else {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        const auto package = getSelectedRowPackage();
        const clsPackage& p = objectRef(package, "clsPackage");
        // The package's family replaces the one in the row. It must be written before the group
        // update below, which reads it back from the cell.
        grid.setText(r, colFamily, p.strFamily);
        if (prefixGrid)
            setRefDesRowsFamilyAndPackage(grid.text(r, colPrefix), grid.text(r, colLandPattern),
                                          grid.text(r, colFamily), v);
        displayPackage(grid.text(r, colGeoNum), v);
        pushPackageUndo(package);
        ui::services().setMousePointer(ui::MousePointer::Default);
        grid.setCol(hiddenCol);
    }
}
