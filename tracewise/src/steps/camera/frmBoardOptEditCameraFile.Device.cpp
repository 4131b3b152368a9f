// The device list: choice, type-ahead, showing a device's exceptions, and Add.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <cstdlib>

#include "compat/Text.h"
#include "ui/UiServices.h"

// Keeps the exception grid, the pin list and the board view in step with the chosen device, and
// handles the Add button. A click and a key release both lead to showDeviceExceptions when the
// text differs from strLastDevice. Only the click first validates the pending exception, and only
// it updates strLastDevice. Adding is left to addException, after which the pin highlights are set
// for the device.
void frmBoardOptEditCameraFile::cboDevice_Click() {
    if (cboDevice.text() == strLastDevice) return;
    if (fgCurrentExceptions.row() > 0 && !validatePendingException()) return;
    strLastDevice = cboDevice.text();
    showDeviceExceptions();
}

void frmBoardOptEditCameraFile::cboDevice_KeyPress(int& keyAscii) {
    if (keyAscii <= 0) return;
    std::string typed;
    typed += static_cast<char>(keyAscii);
    strTypeAhead += compat::upperCase(typed);
    for (int i = 0; i < cboDevice.listCount(); ++i) {
        const std::string& item = cboDevice.list(i);
        // The first item starting with the typed text wins, ignoring case: "u" then "1" selects
        // U10 if it is listed before U1. Without a match the buffer is emptied, so the next key
        // starts a new search.
        if (compat::upperCase(item.substr(0, strTypeAhead.size())) == strTypeAhead) {
            cboDevice.setText(item);
            cmdAddException.setEnabled(cboDevice.text() != kNoDevice);
            return;
        }
    }
    strTypeAhead.clear();
}

void frmBoardOptEditCameraFile::cboDevice_KeyUp() {
    if (cboDevice.text() != strLastDevice) showDeviceExceptions();
}

void frmBoardOptEditCameraFile::showDeviceExceptions() {
    ui::Grid& g = fgCurrentExceptions;
    const std::string device = cboDevice.text();
    // Dropping a row of another device also makes the g.row() < 1 test below succeed.
    if (g.row() > 0 && cell(g.row(), colRefDes) != device) {
        g.setRow(-1);
        txtAddPin.setText("");
        txtAddPin.setEnabled(false);
        lstPins.clear();
        lstPins.setEnabled(false);
    }
    if (chkFilterDevice.value() != 0) filterByDevice(device, filterSide());
    int row = -1;
    if (findDeviceExceptionRow(device, 0, row, "")) {
        // An all-pins row takes precedence, and the pin list then shows just a disabled "ALL".
        if (cell(row, colAllPins) != "0") {
            setCurrentRow(scrollToExceptionRow(row));
            txtAddPin.setEnabled(false);
            lstPins.clear();
            lstPins.addItem("ALL");
            lstPins.setEnabled(false);
            cmdDeletePins.setEnabled(false);
        }
        // With no row current, the one matching the present brightness and integration is
        // selected, if there is one.
        if (g.row() < 1) {
            const std::string key = makeExceptionKey(device, std::atoi(cboDfltBrightness.text().c_str()),
                                                     std::atoi(cboDfltIntegration.text().c_str()));
            int keyRow = -1;
            if (findExceptionRowByKey(key, 0, keyRow)) setCurrentRow(scrollToExceptionRow(keyRow));
        }
    }
    ocxZoomToRefDes(device);
}

// Returns the row unchanged even when it is out of range and nothing scrolls, so calls can be
// nested in setCurrentRow.
int frmBoardOptEditCameraFile::scrollToExceptionRow(int row) {
    if (row > 0 && row < fgCurrentExceptions.rows()) fgCurrentExceptions.showCell(row, colBrightness);
    return row;
}

void frmBoardOptEditCameraFile::cmdAddException_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    if (cboDevice.text() != kNoDevice) {
        bool reused = false;
        addException(reused);
        // Runs even when addException refused.
        ocxSetComponentPinHighlights(cboDevice.text());
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
}
