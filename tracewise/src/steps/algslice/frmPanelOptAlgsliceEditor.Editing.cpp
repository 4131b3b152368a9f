// The family list, the subtype grid, the slice and algorithm grids' events, and
// the slice commands.
#include <cmath>

#include "app/mdlFormatDataNumbers.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "ui/UiServices.h"

using namespace algslice;

namespace {

// Opens the finish-trigger bracket for the scope.
struct Bracket {
    // The false call here and the true call in close() must stay paired, also on an early return
    // from a handler.
    explicit Bracket(frmPanelOptAlgsliceEditor& f) : f_(f) { f_.localSwitchFinishTrigger(false); }
    ~Bracket() { close(); }
    // May be called before the scope ends; open_ keeps the destructor from making the true call a
    // second time.
    void close() {
        if (open_) f_.localSwitchFinishTrigger(true);
        open_ = false;
    }
    frmPanelOptAlgsliceEditor& f_;
    bool open_ = true;
};

// Infinity and NaN count as no number, even where the parser accepts them.
bool isNumber(const std::string& text, double& v) { return compat::tryParseRegionalNumber(text, v) && std::isfinite(v); }

const char* const kCrLf = "\r\n";

}  // namespace

// Tells a click from a drag: each axis is rounded and must stay under 80, so a move of 79.4 still
// counts as a click and one of 79.5 does not.
bool frmPanelOptAlgsliceEditor::nearPress(float x, float y) const {
    return std::lround(std::fabs(x - sglMouseDownX)) < 80 && std::lround(std::fabs(y - sglMouseDownY)) < 80;
}

// The marks are worked out from the entries in the tree, not from the grids, so they are refreshed
// after the grids are stored.
void frmPanelOptAlgsliceEditor::commonTail() {
    validateSlices();
    storeSubtypeGrids();
    refreshSubtypeMarks();
}

// The combo already shows the new family when this runs, while the grids and strCurFamily still
// belong to the old one. The grids are therefore stored before anything is refilled, and
// strCurFamily moves on only after the refill.
void frmPanelOptAlgsliceEditor::cboFamily_Click() {
    if (!blnLoaded) return;
    {
        Bracket bracket(*this);
        storeSubtypeGrids();
        // fillSliceGrid sets this only when it meets a pad slice, so a row left from the previous
        // family would otherwise survive.
        intPadSliceRow = 0;
        blnShownSingleView = false;
        blnShownExclusiveViews = false;
        fillSubtypeGrid(cboFamily.text());
        fillSliceGrid();
        fillSliceAlgorithmGrid();
        updateSliceButtons();
        strCurFamily = cboFamily.text();
        // Queued events are handled while the bracket is still open; validation waits until it has
        // closed.
        ui::pumpEvents();
    }
    validateSlices();
    refreshSubtypeMarks();
}

// Works like cboFamily_Click, one level down: the row has already moved, but the grids and
// strCurSubtype still belong to the subtype being left, so they are stored first and strCurSubtype
// is changed last.
void frmPanelOptAlgsliceEditor::fgSubType_RowColChange() {
    fgSubType.setDisplayFlag("highlightSelection", false);
    if (!blnLoaded) return;
    {
        Bracket bracket(*this);
        storeSubtypeGrids();
        intPadSliceRow = 0;
        blnShownSingleView = false;
        blnShownExclusiveViews = false;
        fillSliceGrid();
        fillSliceAlgorithmGrid();
        updateSliceButtons();
        strCurSubtype = subtypeText();
        ui::pumpEvents();
    }
    validateSlices();
}

void frmPanelOptAlgsliceEditor::fgSlice_KeyUp() {
    if (!blnLoaded) return;
    Bracket bracket(*this);
    updateSliceButtons();
}

void frmPanelOptAlgsliceEditor::fgSlice_MouseDown(float x, float y) {
    if (!blnLoaded) return;
    Bracket bracket(*this);
    updateSliceButtons();
    // Remembered for nearPress, which fgSlice_MouseUp uses to decide whether the release ends a
    // click.
    sglMouseDownX = x;
    sglMouseDownY = y;
}

// Editing starts on release, not on press, and only when the pointer hardly moved. Column 1 sets
// the pad slice, column 2 opens the reference and column 3 the height; the slice number and the
// unit are not edited by a click.
void frmPanelOptAlgsliceEditor::fgSlice_MouseUp(float x, float y) {
    if (!blnLoaded || !nearPress(x, y)) return;
    // a release beside the current cell (the blank area below the rows, a header) edits nothing
    if (!fgSlice.mouseOnCurrentCell()) return;
    Bracket bracket(*this);
    const int r = fgSlice.row();
    const std::string family = familyText();
    switch (fgSlice.col()) {
    case 1: {
        // Kept so that the grids are stored and marked again only if setPadSlice really changed
        // the row.
        const int16_t old = intPadSliceRow > 0 ? intPadSliceRow : int16_t{0};
        setPadSlice(r, true);
        if (intPadSliceRow != old) {
            localMadeChange();
            storeSubtypeGrids();
            refreshSubtypeMarks();
        }
        break;
    }
    case 2:
        // Column 2 opens only for these two families. With PTH, the reference of slice 1 is locked
        // as soon as there is a second slice: with two slices, row 2 opens and row 1 does not.
        if (family == "PTH") {
            if (!(r == 1 && sliceCount() > 1)) fgSlice.editCell();
        } else if (family == "PRESSFITCONNECTOR" && r == 1) {
            fgSlice.editCell();
            // Two slices with slice 1 at TOP is a combination this family may not have.
            // cmdAddSlice_Click refuses to create it, and here slice 1 is moved to Bottom after
            // the message.
            if (sliceCount() == 2 && referenceOf(1) == "TOP") {
                // The editor the click opened is committed first, so the forced value stands.
                if (fgSlice.editing()) fgSlice.finishEditing();
                mdlMain::showMessageBox(std::string("When using the PRESS FIT CONNECTOR algorithm family, ") + kCrLf +
                                            "you can only specify one slice at TOP. If you would like " + kCrLf +
                                            "use a second slice, please change slice 1 to either " + kCrLf +
                                            "Barrell or Bottom.",
                                        ui::MsgButtons::Ok, ui::MsgIcon::None, "Error With Slice Information");
                fgSlice.setText(1, 2, "Bottom");
                localMadeChange();
            }
        }
        // PressFitConnector row 2: that click starts no edit.
        break;
    case 3:
        fgSlice.editCell();
        break;
    default:
        break;
    }
    sglMouseDownX = x;
    sglMouseDownY = y;
}

// Checks the typed text before the grid takes it over: the cell still holds the old value and
// editText the new one. A cancelled edit leaves the cell as it was. Choosing a reference also
// adjusts the other cells of the row, and a height is rewritten in a fixed form.
void frmPanelOptAlgsliceEditor::fgSlice_ValidateEdit(int r, int c, bool& cancel) {
    Bracket bracket(*this);
    cancel = false;
    if (c == 2) {
        const std::string t = fgSlice.editText();
        // Picking the same reference again is no change, so the height and unit of the row are
        // left alone.
        if (t != fgSlice.text(r, 2)) {
            // Barrel heights are percentages and not negative. The old height keeps its size but
            // loses its minus, so "-5" becomes "+5", and zero or unreadable text becomes "+0". The
            // pad cell of the row is set to 0 as well.
            if (compat::upperCase(t) == "BARREL") {
                fgSlice.setText(r, 4, "Percent");
                double v = 0;
                fgSlice.setText(r, 3,
                                isNumber(fgSlice.text(r, 3), v) && v != 0 ? "+" + compat::regionalNumberText(std::fabs(v))
                                                                          : std::string("+0"));
                fgSlice.setText(r, 1, "0");
            } else {
                // Top and Bottom are measured in mils; the height text stays as it is, even when
                // the row comes from Barrel.
                fgSlice.setText(r, 4, "Mils");
            }
            localMadeChange();
        }
    } else if (c == 3) {
        std::string t = fgSlice.editText();
        // The sign is split off before the number is parsed. For a Top slice "-4" gives the sign
        // "-" and the text "4". For a Barrel slice the minus is dropped, so "-4" ends up as "+4".
        // Without a leading sign the height is positive.
        std::string sign = "+";
        if (!t.empty() && t[0] == '+') {
            t.erase(0, 1);
        } else if (!t.empty() && t[0] == '-' && compat::upperCase(fgSlice.text(r, 2)) != "BARREL") {
            sign = "-";
            t.erase(0, 1);
        } else {
            std::erase(t, '-');
        }
        double v = 0;
        std::string rest;
        // A sign still present after the first was removed, as in "+-3", makes the entry invalid.
        // So does a value whose text needs an exponent. The chain also fills rest, which is used
        // below only when every test has passed.
        const bool number = t.find_first_of("+-") == std::string::npos && isNumber(t, v) &&
                            (rest = compat::regionalNumberText(v)).find_first_of("eE") == std::string::npos;
        if (!number) {
            mdlMain::showMessageBox("Please enter a numeric value for the height.", ui::MsgButtons::Ok,
                                    ui::MsgIcon::None, "K7R Tracewise");
            cancel = true;
            return;
        }
        // One decimal place is allowed: 2.5 passes and 2.55 is refused.
        if (mdlFormatData::countDecimalPlaces(v) >= 2) {
            mdlMain::showMessageBox("Height must be to the nearest decimal.", ui::MsgButtons::Ok,
                                    ui::MsgIcon::Information);
            cancel = true;
            return;
        }
        // Zero has one spelling, "+0", so typing "-0" over "+0" does not count as a change.
        if (v == 0) {
            rest = "0";
            sign = "+";
        }
        // The editor text is replaced by the sign and the plain number, so "7" is stored as "+7".
        // The comparison below then sees only real differences and not other spellings of the same
        // height.
        fgSlice.setEditText(sign + rest);
        if (sign + rest != fgSlice.text(r, 3)) localMadeChange();
    }
}

// Storing waits for this event because during fgSlice_ValidateEdit the cell still holds the old
// text. Only the reference and height columns matter here, and nothing happens without a pending
// change or while blnCodeFinished is off.
void frmPanelOptAlgsliceEditor::fgSlice_AfterEdit(int, int c) {
    if (!blnLocalChange || (c != 2 && c != 3) || !blnCodeFinished) return;
    validateSlices();
    storeSubtypeGrids();
    refreshSubtypeMarks();
}

void frmPanelOptAlgsliceEditor::fgSliceAlg_MouseDown(float x, float y) {
    if (!blnLoaded) return;
    Bracket bracket(*this);
    sglMouseDownX = x;
    sglMouseDownY = y;
}

void frmPanelOptAlgsliceEditor::fgSliceAlg_MouseUp(float x, float y) {
    if (!blnLoaded) return;
    // A selection that reaches beyond the current cell comes from dragging over a range, and opens
    // no editor.
    if (fgSliceAlg.rowSel() != fgSliceAlg.row() || fgSliceAlg.colSel() != fgSliceAlg.col()) return;
    // a release beside the current cell (the blank area below the rows, a header) edits nothing
    if (!fgSliceAlg.mouseOnCurrentCell()) return;
    {
        Bracket bracket(*this);
        const int c = fgSliceAlg.col();
        // Column 0 holds the algorithm names, and hidden columns belong to slices that do not
        // exist, so neither is opened.
        if (c >= 1 && !fgSliceAlg.colHidden(c) && nearPress(x, y)) fgSliceAlg.editCell();
        sglMouseDownX = x;
        sglMouseDownY = y;
    }
    // Validation follows the closed bracket on each such release, but the grids are stored only if
    // a change is pending.
    validateSlices();
    if (blnLocalChange) {
        storeSubtypeGrids();
        refreshSubtypeMarks();
    }
}

// Decides whether the algorithm in row r may be switched in slice c. The rules form one chain that
// stops at the first match, so their order matters: the LOCATOR, SPC and VOIDING rules are reached
// only when no family rule before them has refused the cell.
void frmPanelOptAlgsliceEditor::fgSliceAlg_ValidateEdit(int r, int c, bool& cancel) {
    Bracket bracket(*this);
    if (c == 0) {
        // Column 0 is the algorithm name; putting the old text back makes the edit harmless
        // without cancelling it.
        fgSliceAlg.setEditText(fgSliceAlg.text(r, 0));
        cancel = false;
        return;
    }
    const std::string n = compat::upperCase(fgSliceAlg.text(r, 0));
    const int s = sliceCount();
    const std::string f = familyText();
    const auto oneOf = [&n](std::initializer_list<const char*> names) {
        for (const char* x : names)
            if (n == x) return true;
        return false;
    };
    bool refused = false;
    // With two slices, FPGULLWING locks the first column and PCAP the second. With another slice
    // count these two rules do not apply.
    if (f == "FPGULLWING" && s == 2 && c == 1) refused = true;
    else if (f == "PCAP" && s == 2 && c == 2) refused = true;
    else if (f == "PTH" && referenceOf(c) == "BARREL" && oneOf({"SHORT", "EXCESS", "SOLDERBALL"})) refused = true;
    else if (c < s && familyLibrary().runsOnLastSlice(f, n)) refused = true;
    else if (n == "LOCATOR") refused = c == 1;
    else if (n == "SPC") {
        // SPC is refused throughout ORB2. Elsewhere it is refused in a slice where at least one of
        // the five listed algorithms is on; the same algorithms in another slice do not matter.
        refused = f == "ORB2";
        if (!refused)
            for (const char* a : {"INSUFFICIENT", "OPEN", "EXCESS", "MISALIGNMENT", "SHAPE"})
                refused = refused || isAlgorithmEnabled(a, c);
    } else if (n == "VOIDING") {
        // For PTH, voiding can be switched only in a barrel slice; for other families this rule
        // refuses nothing.
        refused = f == "PTH" && referenceOf(c) != "BARREL";
    }
    cancel = refused;
    if (!refused) localMadeChange();
}

// Appends a slice as number s + 1, at Top with height +0. Nothing is added once the family's
// maximum or five slices is reached; then only the buttons are brought up to date.
void frmPanelOptAlgsliceEditor::cmdAddSlice_Click() {
    if (!blnLoaded) return;
    const int s = sliceCount();
    if (familyMaxSlices() == s || s == 5) {
        updateSliceButtons();
        return;
    }
    {
        Bracket bracket(*this);
        const std::string family = familyText();
        if (family == "PRESSFITCONNECTOR" && s == 1 && referenceOf(1) == "TOP") {
            mdlMain::showMessageBox(std::string("When using the PRESS FIT CONNECTOR algorithm family, ") + kCrLf +
                                        "only one slice is allowed if slice 1 is TOP. If you would like " + kCrLf +
                                        "use a second slice, please change slice 1 to either " + kCrLf +
                                        "Barrell or Bottom and add the second slice again.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None, "Error Adding Slice");
            // The bracket is closed by its destructor on this way out too.
            return;
        }
        addSliceRow(s + 1, "Top", "+0", false, "Mils");
        // Column visibility follows the number of slice rows, so this must come after the row is
        // added.
        showSliceColumns();
        enableAlgorithm("SPC", s + 1);
        if (family == "CGA") {
            enableAlgorithm("SHORT", s + 1);
            enableAlgorithm("OPEN", s + 1);
        } else if (family == "ORB2" || family == "FPGULLWING") {
            // These two families start the new slice as a copy of the one before it: with one
            // slice, column 2 takes each value of column 1. The copy also overwrites the SPC
            // setting made just above.
            for (int a = 1; a < fgSliceAlg.rows(); ++a) fgSliceAlg.setText(a, s + 1, fgSliceAlg.text(a, s));
        }
        localMadeChange();
        ui::pumpEvents();
    }
    commonTail();
    updateSliceButtons();
}

// Removes the selected slices one at a time, keeping the slice numbers, the algorithm columns and
// the pad row in step with each removal.
void frmPanelOptAlgsliceEditor::cmdDeleteSlice_Click() {
    if (!blnLoaded) return;
    const int k = fgSlice.selectedCount();
    // rows() includes the header row, so this is true when every slice is selected: three slices
    // give rows() 4, and a selection of 3 is refused.
    if (k + 1 == fgSlice.rows()) {
        mdlMain::showMessageBox("One slice must remain to complete a deletion.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "K7R Tracewise");
        return;
    }
    if (k == 0) return;
    {
        Bracket bracket(*this);
        cmdAddSlice.setEnabled(true);
        int r = 0;
        while (fgSlice.selectedCount() > 0) {
            // Row numbers shift with each removal, so the first remaining selected row is looked
            // up afresh on each pass.
            r = fgSlice.selectedRow(0);
            const int lastSlice = std::min(sliceCount(), 5);
            fgSlice.setRowHidden(r, true);
            // Taking the row out of the selection is what brings the loop to its end.
            fgSlice.setRowSelected(r, false);
            disableSliceAlgorithms(r);
            // The rows below move up by one when row r is removed, so their numbers are lowered
            // beforehand: row 3 gets the number 2.
            for (int e = r + 1; e < fgSlice.rows(); ++e) fgSlice.setText(e, 0, std::to_string(e - 1));
            // Moves the algorithm columns left over the deleted slice. Deleting slice 2 of 4
            // copies column 3 to 2 and column 4 to 3, and leaves column 4 at "0". Going upward
            // matters, since each column is cleared once its values have been copied.
            for (int g = r; g < lastSlice; ++g)
                for (int a = 1; a < fgSliceAlg.rows(); ++a) {
                    fgSliceAlg.setText(a, g, fgSliceAlg.text(a, g + 1));
                    fgSliceAlg.setText(a, g + 1, "0");
                }
            fgSlice.removeItem(r);
            // Keeps the pad row on the same slice when one above it goes: deleting row 2 turns pad
            // row 3 into 2, while pad row 1 stays.
            if (intPadSliceRow >= r) --intPadSliceRow;
            // Validation runs with the bracket closed, as in the other handlers. It is then opened
            // again by hand, and open_ is set so that the destructor makes the matching call.
            bracket.close();
            validateSlices();
            localSwitchFinishTrigger(false);
            bracket.open_ = true;
        }
        // Stays at the place of the last deletion, or goes to the new last row if that place is
        // now past the end.
        fgSlice.setRow(r < fgSlice.rows() ? r : fgSlice.rows() - 1);
        showSliceColumns();
        updateSliceButtons();
        localMadeChange();
        ui::pumpEvents();
    }
    commonTail();
}

// Replaces the subtype's entry with one that holds only its name. With no SLICE1 of its own,
// getEffectiveSubtypeCollection falls back to ALL or to the defaults, and the refilled grids show
// those slices.
void frmPanelOptAlgsliceEditor::cmdReset_Click() {
    if (!blnLoaded) return;
    {
        Bracket bracket(*this);
        localNoChange();
        const std::string name = subtypeText();
        const std::string key = compat::upperCase(name);
        const Col subtypes = child(familyEntry(familyText()), "SUBTYPECOLLECTION");
        if (subtypes) {
            colRemoveCollectionItem(subtypes, key);
            Col fresh;
            colCreateCollection(fresh);
            colAddCollectionItem(fresh, key, "SUBTYPENAME");
            colAddCollectionItem(subtypes, fresh, key);
        }
        intPadSliceRow = 0;
        blnShownSingleView = false;
        blnShownExclusiveViews = false;
        fillSliceGrid();
        fillSliceAlgorithmGrid();
        updateSliceButtons();
        strCurSubtype = name;
        ui::pumpEvents();
    }
    commonTail();
}

// The names go to the dialog before it is shown, since its load event puts them in the caption.
// They are held in local strings because setFamilySubtype takes non-const references.
void frmPanelOptAlgsliceEditor::cmdAdvanced_Click() {
    if (!blnLoaded) return;
    auto& dialog = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName));
    std::string family = cboFamily.text();
    std::string subtype = subtypeText();
    dialog.setFamilySubtype(family, subtype);
    dialog.show(ui::Modal, &mdiPlexora::instance());
}

// ---- view options ---------------------------------------------------------

frmPanelOptAlgsliceEditor::Col frmPanelOptAlgsliceEditor::selectedSubtype() {
    return subtypeEntry(familyText(), subtypeText());
}

// The subtype's own setting wins. Without one, the answer is the value found at the last grid
// fill, which may come from ALL or from the defaults.
bool frmPanelOptAlgsliceEditor::getMEFTEWithOtherPintypes() {
    const Col s = selectedSubtype();
    return has(s, "PINSINEXCLUSIVEVIEWS") ? value(s, "PINSINEXCLUSIVEVIEWS").toBoolean() : blnShownExclusiveViews;
}

// SOT is always single view, whatever the tree holds. Other families follow the same rule as
// getMEFTEWithOtherPintypes.
bool frmPanelOptAlgsliceEditor::getPadsInOneView() {
    if (familyText() == "SOT") return true;
    const Col s = selectedSubtype();
    return has(s, "PINSINSINGLEVIEW") ? value(s, "PINSINSINGLEVIEW").toBoolean() : blnShownSingleView;
}

// Writes the option into the subtype's own entry; without an entry nothing happens. A missing key
// counts as a change even if the inherited value is the same, so pressing OK with an unticked box
// still writes false to a subtype that had no setting.
void frmPanelOptAlgsliceEditor::setViewOption(const std::string& key, bool on, bool blnSaveOnChange) {
    const Col s = selectedSubtype();
    if (!s) return;
    if (!has(s, key) || value(s, key).toBoolean() != on) {
        colAddOverrideCollectionItem(s, on, key);
        localMadeChange();
    }
    refreshSubtypeMarks();
    if (localHasChanged() && blnSaveOnChange) storeSubtypeGrids();
}

void frmPanelOptAlgsliceEditor::setMEFTEWithOtherPintypes(bool bWithOthers, bool blnSaveOnChange) {
    setViewOption("PINSINEXCLUSIVEVIEWS", bWithOthers, blnSaveOnChange);
}

void frmPanelOptAlgsliceEditor::setPadsInOneView(bool bOneView, bool blnSaveOnChange) {
    setViewOption("PINSINSINGLEVIEW", bOneView, blnSaveOnChange);
}
