// Adding an exception for the current device with the exception-level settings.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* kCrLf = "\r\n";
}

// Adds an exception for the device in cboDevice, taking its values from the cboDflt brightness and
// integration combos. False means that validation failed or the values equal the board defaults of
// the device's side, and reused is then left as it was. True means that a row is now current: an
// existing one when reused is true, a new one otherwise.
bool frmBoardOptEditCameraFile::addException(bool& reused) {
    if (!validatePendingException()) return false;
    const std::string device = cboDevice.text();
    const std::string side = sideOf(device);
    const bool top = side == "T";
    const std::string& brightness = top ? cboBrdTopBrightness.text() : cboBrdBotBrightness.text();
    const std::string& integration = top ? cboBrdTopIntegration.text() : cboBrdBotIntegration.text();
    // Both values must match for a refusal; a difference in one is enough to go on.
    if (cboDfltBrightness.text() == brightness && cboDfltIntegration.text() == integration) {
        const std::string surface = top ? "top" : "bottom";
        message("The exception level camera settings are the same as the " + surface + " board defaults." + kCrLf +
                    kCrLf + "To add a new exception with a device on the " + surface + " surface," + kCrLf +
                    "you must first change your exception level camera settings.",
                ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    const int32_t b = std::atoi(cboDfltBrightness.text().c_str());
    const int32_t i = std::atoi(cboDfltIntegration.text().c_str());
    const std::string key = makeExceptionKey(device, b, i);
    int row = -1;
    bool existing = findExceptionRowByKey(key, 0, row);
    bool allPins = true;
    // No row has this exact key, but the device may have one with other values. If that row's
    // colAllPins is not "0", it is selected instead of adding a second. If it is "0", the new row
    // starts as "Add Pins" rather than "ALL".
    if (!existing) {
        int deviceRow = -1;
        if (findDeviceExceptionRow(device, 0, deviceRow, "")) {
            if (cell(deviceRow, colAllPins) != "0") {
                existing = true;
                row = deviceRow;
            } else {
                allPins = false;
            }
        }
    }
    if (existing) {
        setCurrentRow(row);
        fgCurrentExceptions.setCol(colRefDes);
        markRow(row);
        reused = true;
        return true;
    }
    // A device that is not in dictDevices counts as not single-pin.
    const auto d = std::find_if(dictDevices.begin(), dictDevices.end(), [&](const Device& x) { return x.refDes == device; });
    const bool singlePin = d != dictDevices.end() && d->singlePin;
    addRow(device, allPins, allPins ? "ALL" : "Add Pins", b, i, side, "1", singlePin, {});
    const int added = scrollToExceptionRow(fgCurrentExceptions.rows() - 1);
    fgCurrentExceptions.setRowCol(added, colRefDes);
    applyShortList();
    loadPinList();
    reused = false;
    return true;
}
