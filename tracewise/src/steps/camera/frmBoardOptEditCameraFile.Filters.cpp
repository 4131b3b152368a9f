// The side filter and the device filter of the exceptions grid.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include "compat/Text.h"
#include "ui/UiServices.h"

// Runs when a side option is picked. The filter changes once validatePendingException accepts the
// edited row, so a row awaiting validation is not hidden first. Form_Load sets designing_ while it
// presets the options, which keeps this from running on an unloaded grid.
void frmBoardOptEditCameraFile::sideOption_Click(const std::string& side) {
    if (designing_) return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    if (validatePendingException()) {
        fgCurrentExceptions.setRow(-1);
        applySideFilter(side);
    }
    setEnabled(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void frmBoardOptEditCameraFile::applySideFilter(const std::string& sideText) {
    const std::string side = compat::upperCase(sideText);
    if (side != "TB" && side != "T" && side != "B") return;
    ui::Grid& g = fgCurrentExceptions;
    // Row 0 is the header. Under "T" a row whose surface starts with "B", or is empty, is hidden;
    // "TB" shows all rows.
    for (int r = 1; r < g.rows(); ++r)
        g.setRowHidden(r, side != "TB" && cell(r, colSurface).substr(0, 1) != side);
    applyShortList();
    clearDeviceList();
    cboDevice.addItem(dictDevices.empty() ? kNoDevice : dictDevices.front().refDes);
    for (std::size_t i = 1; i < dictDevices.size(); ++i) {
        const std::string& s = dictDevices[i].side;
        // A device without a side is listed under no filter, not even "TB".
        if ((side == "TB" && (s == "T" || s == "B")) || s == side) cboDevice.addItem(dictDevices[i].refDes);
    }
    cboDevice.setListIndex(0);
    txtAddPin.setText("");
    lstPins.clear();
    cmdAddException.setEnabled(cboDevice.text() != kNoDevice);
    applyViewSide(side);
}

void frmBoardOptEditCameraFile::chkFilterDevice_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    const std::string side = filterSide();
    if (chkFilterDevice.value() != 0) {
        const std::string device = cboDevice.text();
        // A chosen device brings its own side, so a "B" device still shows its rows while the Top
        // option is set.
        filterByDevice(device, device == kNoDevice ? side : sideOf(device));
    } else {
        ui::Grid& g = fgCurrentExceptions;
        for (int r = 1; r < g.rows(); ++r)
            g.setRowHidden(r, side != "TB" && cell(r, colSurface).substr(0, 1) != side);
    }
    applyShortList();
    setEnabled(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// A row stays visible when both side and device match; "TB" and kNoDevice each switch off their
// half of the test.
void frmBoardOptEditCameraFile::filterByDevice(const std::string& device, const std::string& side) {
    ui::Grid& g = fgCurrentExceptions;
    for (int r = 1; r < g.rows(); ++r) {
        const bool sideOk = side == "TB" || cell(r, colSurface).substr(0, 1) == side;
        const bool deviceOk = device == kNoDevice || cell(r, colRefDes) == device;
        g.setRowHidden(r, !(sideOk && deviceOk));
    }
    applyShortList();
}
