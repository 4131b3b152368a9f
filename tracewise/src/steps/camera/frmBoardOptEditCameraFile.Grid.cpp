// Editing the exceptions grid: its keys and clicks, the all-pins rule, the header sort, Remove, the row change.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <cstdlib>

#include "ui/UiServices.h"

namespace {

constexpr const char* kCrLf = "\r\n";
// One width for each of the five leading columns; the loop bound in resetExceptionColumnWidths
// must match this array's length.
constexpr int kWidths[] = {1185, 600, 1800, 825, 840};

}  // namespace

int frmBoardOptEditCameraFile::countVisibleRows() const {
    int n = 0;
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r) n += !fgCurrentExceptions.rowHidden(r);
    return n;
}

void frmBoardOptEditCameraFile::resetExceptionColumnWidths() {
    for (int c = 0; c < 5; ++c) fgCurrentExceptions.setColWidth(c, kWidths[c]);
}

// Keeps the pins text in step with the all-pins cell. An empty or non-numeric cell reads as 0 and
// gives "Add Pins".
void frmBoardOptEditCameraFile::fgCurrentExceptions_AfterEdit(int row, int col) {
    if (row > 0 && col == colAllPins)
        setCell(row, colPins, std::atoi(cell(row, colAllPins).c_str()) == 0 ? "Add Pins" : "ALL");
    // Pins typed into the cell: the pin list follows, so that validation keeps them.
    if (row > 0 && col == colPins && row == fgCurrentExceptions.row()) loadPinList();
}

// Space (32) and Enter (13) act like a click on the current cell.
void frmBoardOptEditCameraFile::fgCurrentExceptions_KeyDown(int keyCode) {
    if (fgCurrentExceptions.row() > 0 && (keyCode == 32 || keyCode == 13)) editCurrentCell();
}

void frmBoardOptEditCameraFile::fgCurrentExceptions_MouseDown(float x, float y) {
    ui::Grid& g = fgCurrentExceptions;
    if (g.rows() > 1 && y > 0 && y < g.rowHeight(0)) {
        // Finds the column by adding up visible widths; -1 means none. With the default widths and
        // Pins hidden, x = 1900 lies between 1785 and 2610 and hits Brightness. The comparisons
        // are strict, so a click exactly on a border sorts nothing.
        int clicked = -1;
        if (x > 0 && x < g.colWidth(0)) {
            clicked = 0;
        } else {
            int left = g.colWidth(0);
            for (int c = 1; c < g.cols() && clicked < 0; ++c) {
                if (g.colHidden(c)) continue;
                const int right = left + g.colWidth(c);
                if (left < x && x < right) clicked = c;
                left = right;
            }
        }
        if (clicked < 0) return;
        // Form_Load leaves 0 here, so the first header click sorts ascending and the next
        // descending. The direction is shared by all columns.
        intSortOrder = intSortOrder == 1 ? 2 : 1;
        const int current = g.row();
        std::string key, pending;
        // Sorting moves rows, so the current one is remembered by key. Its validation flag is
        // lowered meanwhile, so that a row change raised by the sort does not find it pending; the
        // flag returns once the row is found again.
        if (current > 0) {
            key = cell(current, colKey);
            pending = cell(current, colNeedsValidation);
            setCell(current, colNeedsValidation, "0");
        }
        // The columns to the right of the clicked one follow as further sort keys.
        std::vector<int> keys;
        for (int c = clicked; c < g.cols(); ++c) keys.push_back(c);
        g.sort(intSortOrder == 1 ? ui::SortOrder::GenericAscending : ui::SortOrder::GenericDescending, 1,
               g.rows() - 1, keys);
        if (current > 0) {
            int row = -1;
            if (findExceptionRowByKey(key, 0, row)) {
                setCurrentRow(row);
                setCell(row, colNeedsValidation, pending);
            }
        } else {
            g.setRow(-1);
        }
        return;
    }
    if (g.row() > 0 && g.mouseOnCurrentCell()) editCurrentCell();
}

void frmBoardOptEditCameraFile::editCurrentCell() {
    ui::Grid& g = fgCurrentExceptions;
    int r = g.row();
    if (r < 1) return;
    switch (g.col()) {
        case colAllPins:
            // This row treats all pins as one, so a click can only confirm "ALL"; it never
            // switches to a pin list and the row is not marked.
            if (cell(r, colAllPinsAsOne) != "0") {
                setCell(r, colAllPins, "1");
                setCell(r, colPins, "ALL");
                loadPinList();
                ocxSetComponentPinHighlights(cell(r, colRefDes));
                break;
            }
            if (cell(r, colAllPins) == "0") {
                const std::string key = cell(r, colKey);
                // An all-pins row covers the whole device, so its other rows must go first. If the
                // user refuses, this row stays as it was.
                if (!removeOtherDeviceRows(cell(r, colRefDes), r, key)) return;
                // Removals above shift this row: with rows 2 and 3 gone, row 5 becomes row 3. The
                // key leads back to it.
                if (findExceptionRowByKey(key, 0, r) && r != g.row()) setCurrentRow(r);
                setCell(r, colPins, "ALL");
                setCell(r, colAllPins, "1");
                loadPinList();
            } else {
                setCell(r, colPins, getValidPinList(cell(r, colRefDes)));
                setCell(r, colAllPins, "0");
                loadPinList();
            }
            markRow(r);
            ocxSetComponentPinHighlights(cell(r, colRefDes));
            break;
        case colPins:
            if (cell(r, colAllPins) != "0") break;
            g.editCell();
            markRow(r);
            break;
        case colBrightness:
        case colIntegration:
            g.editCell();
            markRow(r);
            break;
        default:
            break;
    }
    // The row is read again because the edit may have moved it.
    r = g.row();
    if (r > 0 && cboDevice.text() != cell(r, colRefDes)) cboDevice.setText(cell(r, colRefDes));
}

// The texts are taken by value, so they stay valid while grid rows disappear. Returns true without
// asking when the device has no other row, and false only when the user declines.
bool frmBoardOptEditCameraFile::removeOtherDeviceRows(std::string refDes, int row, std::string key) {
    int other = -1;
    if (!findDeviceExceptionRow(refDes, row, other, "")) return true;
    if (!ask(std::string("There are other exceptions defined using this device.") + kCrLf +
                 "Do you want to remove those exceptions and use" + kCrLf +
                 "this one to define a camera exception for all pins?",
             ui::MsgIcon::Information))
        return false;
    // Each removal can change the current row; without the guard SelChange would start validating
    // halfway through the loop.
    blnSuppressRowChange = true;
    // Passing the key makes the search locate the row to keep afresh on each pass, since its
    // number changes as rows above it go. The key must therefore belong to that row.
    while (findDeviceExceptionRow(refDes, 0, other, key)) {
        removeRow(other);
        blnExceptionsChanged = true;
    }
    blnSuppressRowChange = false;
    return true;
}

void frmBoardOptEditCameraFile::fgCurrentExceptions_SelChange() {
    struct Pointer {
        Pointer() { ui::services().setMousePointer(ui::MousePointer::Hourglass); }
        ~Pointer() { ui::services().setMousePointer(ui::MousePointer::Default); }
    } pointer;
    if (blnSuppressRowChange) return;
    ui::Grid& g = fgCurrentExceptions;
    const int current = g.row();
    const std::string device = current > 0 ? cell(current, colRefDes) : std::string(kNoDevice);
    // Still on the row being edited, or no row is current and none is pending (-1 on both sides):
    // nothing to validate.
    if (pendingRow() == current) return;
    if (!validatePendingException()) return;
    // The device was read before validation and the row is read again after it, because the
    // current row may differ by now. A hidden row or none selects the first list entry.
    const int now = g.row();
    if (now > 0 && !g.rowHidden(now))
        cboDevice.setText(device);
    else
        cboDevice.setListIndex(0);
    cmdAddException.setEnabled(cboDevice.text() != kNoDevice);
    loadPinList();
    ocxSetComponentPinHighlights(cboDevice.text());
}

void frmBoardOptEditCameraFile::cmdRemove_Click() {
    struct Pointer {
        Pointer() { ui::services().setMousePointer(ui::MousePointer::Hourglass); }
        ~Pointer() { ui::services().setMousePointer(ui::MousePointer::Default); }
    } pointer;
    ui::Grid& g = fgCurrentExceptions;
    if (g.row() < 1) return;
    // Covers both the removal and the reset of the current row, so neither triggers SelChange.
    blnSuppressRowChange = true;
    g.removeItem(g.row());
    // The grid would make the next row current, which may be another device's or a hidden one.
    g.setRow(-1);
    blnExceptionsChanged = true;
    blnSuppressRowChange = false;
    applyShortList();
    validatePendingException();
    if (g.row() < 1) {
        int row = -1;
        // Moves on to another row of the same device if it can be seen; otherwise the device
        // choice and pin list are emptied.
        if (findDeviceExceptionRow(cboDevice.text(), 0, row, "") && g.isRowVisible(row)) {
            setCurrentRow(row);
        } else {
            if (cboDevice.text() != kNoDevice) cboDevice.setText(kNoDevice);
            lstPins.clear();
            txtAddPin.setText("");
            return;
        }
    }
    if (g.row() > 0 && cell(g.row(), colRefDes) == cboDevice.text()) ocxSetComponentPinHighlights(cboDevice.text());
}
