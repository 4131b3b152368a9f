// The pin list of the current exception, the pin entry, and moving pins between exceptions.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <algorithm>

#include "app/mdlFormatDataLists.h"
#include "app/mdlMainSort.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Trimmed, upper-cased, without line breaks, tabs and blanks.
std::string cleanedEntry(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t' && c != ' ') out += c;
    return compat::upperCase(out);
}

bool sameCaseless(const std::string& a, const std::string& b) {
    return compat::upperCase(a) == compat::upperCase(b);
}

}  // namespace

void frmBoardOptEditCameraFile::setDeletePinsButton() { cmdDeletePins.setEnabled(lstPins.selCount() > 0); }

// Rebuilds the pin list and entry box from the current row and sets which of them can be used. The
// row is only read here, so list edits must be stored with storePinListInRow before this is called
// or they are lost.
void frmBoardOptEditCameraFile::loadPinList() {
    lstPins.clear();
    txtAddPin.setText("");
    const int r = fgCurrentExceptions.row();
    if (r < 1) {
        lstPins.setEnabled(false);
        txtAddPin.setEnabled(false);
    } else if (cell(r, colAllPins) != "0") {
        // An exception for all pins shows the single item "ALL" and is locked against editing pin
        // by pin.
        lstPins.addItem("ALL");
        lstPins.setEnabled(false);
        txtAddPin.setEnabled(false);
    } else {
        std::string pins = cell(r, colPins);
        const std::size_t a = pins.find_first_not_of(' ');
        pins = a == std::string::npos ? std::string() : pins.substr(a, pins.find_last_not_of(' ') - a + 1);
        // A row without specific pins keeps an empty but enabled list. An "ALL" left in the cell
        // counts as no pins here, because colAllPins already says the row is not for all of them.
        if (pins == "Add Pins" || pins.empty() || pins == "ALL") {
            txtAddPin.setText("Add Pins");
        } else {
            std::vector<std::string> items = splitList(normalizeList(pins, ","));
            mdlMain::sortNatural(items);
            for (const std::string& p : items) lstPins.addItem(p);
        }
        lstPins.setEnabled(true);
        txtAddPin.setEnabled(true);
    }
    setDeletePinsButton();
}

// The reverse of loadPinList: joins the list items with commas into the row's pin cell. Blank
// items are left out, an empty list stores an empty text, and a row outside the exceptions is
// ignored.
void frmBoardOptEditCameraFile::storePinListInRow(int row) {
    if (row < 1 || row >= fgCurrentExceptions.rows()) return;
    std::string joined;
    for (int i = 0; i < lstPins.listCount(); ++i)
        if (lstPins.list(i).find_first_not_of(' ') != std::string::npos)
            mdlFormatData::appendDelimited(joined, lstPins.list(i), ",");
    // A list holding just "ALL" also sets the all-pins flag. Other lists leave the flag alone, so
    // clearing it is up to the caller.
    if (compat::upperCase(joined) == "ALL") setCell(row, colAllPins, "1");
    setCell(row, colPins, joined);
}

void frmBoardOptEditCameraFile::deleteSelectedPins() {
    if (lstPins.selCount() > 0) {
        // Goes backwards because removal moves later items up. With items A, B and C and the last
        // two selected, removing B first would bring C to index 1 while a forward loop went on to
        // index 2.
        for (int i = lstPins.listCount() - 1; i >= 0; --i)
            if (lstPins.selected(i)) lstPins.removeItem(i);
        const int r = fgCurrentExceptions.row();
        if (r > 0) {
            markRow(r);
            // The grid row is what validation and the store read, so the shortened list is written
            // back at once. The row stays even if its last pin was deleted.
            storePinListInRow(r);
            ocxSetComponentPinHighlights(cell(r, colRefDes));
        }
    }
    setDeletePinsButton();
}

bool frmBoardOptEditCameraFile::pinListContains(const std::string& pin) const {
    for (int i = 0; i < lstPins.listCount(); ++i)
        if (sameCaseless(lstPins.list(i), pin)) return true;
    return false;
}

// Looks for the pin in exceptions of the same device that have a different key. An all-pins row
// holds "ALL" in its pin cell and so does not match a single pin. Row is -1 when nothing is found.
bool frmBoardOptEditCameraFile::findPinInOtherException(const std::string& refDes, const std::string& key,
                                                        const std::string& pin, int& row) const {
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r) {
        if (cell(r, colRefDes) != refDes || cell(r, colKey) == key) continue;
        for (const std::string& p : splitList(normalizeList(cell(r, colPins), ",")))
            if (p == pin) {
                row = r;
                return true;
            }
    }
    row = -1;
    return false;
}

// Takes one pin out of an exception given by its row or, when the row is not positive, by its key.
// If neither leads to an exception, nothing happens.
void frmBoardOptEditCameraFile::removePinFromException(const std::string& pin, int& row, const std::string& key) {
    if (key.empty() && row == -1) return;
    if (row <= 0) {
        int found = -1;
        if (!findExceptionRowByKey(key, 0, found)) return;
        row = found;
    }
    std::string rest;
    for (const std::string& p : splitList(normalizeList(cell(row, colPins), ",")))
        if (p != pin) mdlFormatData::appendDelimited(rest, p, ",");
    // As long as other pins remain, the row is kept and marked as changed so that the store writes
    // it.
    if (rest.find_first_not_of(' ') != std::string::npos) {
        setCell(row, colPins, rest);
        setCell(row, colChanged, "1");
        return;
    }
    // The last pin is gone, so the exception goes too. The flag is held around the removal to
    // suppress row change handling while the rows shift.
    blnSuppressRowChange = true;
    fgCurrentExceptions.removeItem(row);
    fgCurrentExceptions.setDisplayFlag("shortList", countVisibleRows() < 20);
    // A removed row can no longer carry a changed mark, so this form-wide flag is what tells
    // storeCameraSettings to write.
    blnExceptionsChanged = true;
    blnSuppressRowChange = false;
}

// Adds a pin to the current exception, or takes it out when it is already there and toggle is set.
// The passed key is not used; the current row supplies its own. True means the list was changed.
bool frmBoardOptEditCameraFile::addPinToException(const std::string& /*key*/, const std::string& pin, bool toggle) {
    const int current = fgCurrentExceptions.row();
    if (current < 1) return false;
    int code = 0;
    // The pin is checked before another exception is touched, so an invalid one changes nothing.
    if (!validatePin(cell(current, colRefDes), pin, code)) {
        message(code == -2   ? std::string("The pin is set to a subtype which makes it") + kCrLf +
                                   "invalid for camera settings."
                : code == -1 ? "The pin does not exist on the current device."
                             : "The pin is invalid for the current device.",
                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return false;
    }
    // Kept as a copy, since it has to find this exception again after rows have moved.
    const std::string key = cell(current, colKey);
    int other = -1;
    if (findPinInOtherException(cell(current, colRefDes), key, pin, other)) {
        if (!ask("Pin " + pin + " belongs to a different exception for this device.\nWould you like to move it to "
                 "this exception?",
                 ui::MsgIcon::Exclamation))
            return false;
        removePinFromException(pin, other, "");
        // Removing an emptied exception above the current one shifts it: if row 3 goes, an
        // exception in row 5 is now in row 4. If the key is no longer found, nothing is left to
        // add to and the selection is cleared.
        int again = -1;
        if (!findExceptionRowByKey(key, 0, again)) {
            fgCurrentExceptions.setRow(-1);
            return false;
        }
        if (again != fgCurrentExceptions.row()) setCurrentRow(again);
    }
    const int r = fgCurrentExceptions.row();
    if (pinListContains(pin)) {
        // Typed pins come with toggle off, so a duplicate is refused; pins picked in the view come
        // with it on, so a duplicate is removed.
        if (!toggle) return false;
        // The item found without regard to case is the one taken out.
        for (int i = 0; i < lstPins.listCount(); ++i)
            if (sameCaseless(lstPins.list(i), pin)) {
                lstPins.removeItem(i);
                break;
            }
        storePinListInRow(r);
        setDeletePinsButton();
        return true;
    }
    // A lone "ALL" gives way to the first specific pin, as the two cannot stand in one list.
    if (lstPins.listCount() == 1 && lstPins.list(0) == "ALL") lstPins.removeItem(0);
    lstPins.addItem(pin);
    markRow(r);
    // Store first, then load: loadPinList empties the list and refills it in sorted order from the
    // cell, so the new pin would vanish if it were not in the cell yet.
    storePinListInRow(r);
    loadPinList();
    setDeletePinsButton();
    return true;
}

void frmBoardOptEditCameraFile::txtAddPin_KeyDown() {
    const int start = txtAddPin.selStart(), length = txtAddPin.selLength();
    const std::string cleaned = cleanedEntry(txtAddPin.text());
    if (cleaned != txtAddPin.text()) txtAddPin.setText(cleaned);
    // The caret position is saved before the text is replaced and cut to the new length: a caret
    // at 5 in a text cleaned down to 3 characters ends at 3.
    txtAddPin.setSelStart(std::min<int>(start, static_cast<int>(cleaned.size())));
    txtAddPin.setSelLength(length);
}

void frmBoardOptEditCameraFile::txtAddPin_KeyUp(int keyCode) {
    const int start = txtAddPin.selStart(), length = txtAddPin.selLength();
    const std::string cleaned = cleanedEntry(txtAddPin.text());
    const int current = fgCurrentExceptions.row();
    // Without a current exception there is nothing to add a pin to, so the entry and the list are
    // emptied and locked.
    if (current < 1) {
        txtAddPin.setText("");
        txtAddPin.setEnabled(false);
        lstPins.clear();
        lstPins.setEnabled(false);
        return;
    }
    // Enter (13) submits the pin; other keys only have the text cleaned and the caret put back.
    if (keyCode == 13) {
        if (cleaned.empty()) {
            txtAddPin.setText("");
            return;
        }
        const std::string key = cell(current, colKey);
        // With toggle off, entering a pin that is already listed does not remove it.
        const bool added = addPinToException(key, cleaned, false);
        txtAddPin.setText("");
        if (!added) mdlMain::selectAllText(txtAddPin);
        int row = -1;
        // The add may have removed another exception, so the current one is found again by key
        // before its device is highlighted.
        if (findExceptionRowByKey(key, 0, row) && row != fgCurrentExceptions.row()) setCurrentRow(row);
        if (added && fgCurrentExceptions.row() > 0)
            ocxSetComponentPinHighlights(cell(fgCurrentExceptions.row(), colRefDes));
        return;
    }
    if (cleaned != txtAddPin.text()) txtAddPin.setText(cleaned);
    txtAddPin.setSelStart(std::min<int>(start, static_cast<int>(cleaned.size())));
    txtAddPin.setSelLength(length);
}
