// A device or pin picked in the CAD view.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/colSubtypePins.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Strips blanks at both ends only; a text of nothing but blanks becomes empty, which is how a
// blank package name is recognised below.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void frmBoardOptEditCameraFile::handleItemSelected(const std::string& keyword, const std::string& value) {
    // Picks are dropped while the form is disabled or while an earlier pick is still being
    // handled, for example while one of its questions is open.
    if (!enabled() || blnPickBusy) return;
    handlePick(keyword, value);
}

// A "COMPONENT" pick changes the current device after a chain of checks; a "COMP/PIN" pick toggles
// one pin in an exception. A pin of another device is turned into a device pick by calling this
// method again.
void frmBoardOptEditCameraFile::handlePick(std::string keyword, const std::string& value) {
    blnPickBusy = true;
    int workingRow = 0;
    bool redraw = false;
    // The exits go through end or finish, since a return that left blnPickBusy set would block
    // later picks. The lambda captures by reference, so it sees redraw and workingRow as they are
    // at the exit, and redraws only if both call for it.
    const auto end = [&] {
        blnPickBusy = false;
        if (redraw && workingRow > 0) vxeditor::instance().redraw();
    };
    const auto finish = [&] { blnPickBusy = false; };
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    if (optEnableModifyBoard.value()) return end();
    keyword = compat::upperCase(keyword);
    if (keyword == "COMPONENT") {
        // A value that names no device of the board is refused before anything changes.
        const clsComponent* c = component(value);
        if (!c) return finish();
        // The pending exception has to be valid before the device changes under it; if it is
        // refused, the current device stays.
        if (fgCurrentExceptions.row() > 0 && !validatePendingException()) return end();
        const std::string& ref = c->strReferenceName;
        // The order of the checks decides which message appears: a device without pin records ends
        // here, before its list of valid pins is asked for.
        if (!c->colSubtypePins() || c->colSubtypePins()->Count() == 0) {
            message("The device, " + value + ", does not have any pins assigned to it.  Please choose another device.",
                    ui::MsgButtons::Ok, ui::MsgIcon::None, "No pin level exceptions allowed for device " + value);
            return end();
        }
        const std::string lines = std::string(kCrLf) + "\t-  Pins were deleted from the device." + kCrLf +
                                  "\t-  Pins were moved to subtype 'No Test' or 'No Load'" + kCrLf + kCrLf +
                                  "Please select a different device.";
        if (getValidPinList(ref).empty()) {
            message("The device " + value + " has no valid pads for selection." + kCrLf +
                        "This can be the result of any combination of the following:  " + kCrLf +
                        "\t-  The device has no package assigned to it." + lines,
                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return end();
        }
        if (trimmed(c->strPackageName).empty()) {
            message("The device " + value + " has no package assigned to it." + kCrLf +
                        "This can be the result of any combination of the following:  " + kCrLf +
                        "\t-  Device has no package assigned to it." + lines,
                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return end();
        }
        // Picking the device already shown changes nothing, but it is tested after the checks
        // above, so their messages still appear for it.
        if (value == cboDevice.text()) return finish();
        const std::string side = sideOf(ref);
        const std::string question =
            "Would you like to select the device and switch your view filter to see devices on both surfaces?";
        // The active side filter would hide a device mounted on the other surface. With the bottom
        // filter on and a device on side "T", the user either accepts the filter for both sides or
        // keeps device and filter unchanged.
        if (optFilterBottom.value() && side == "T") {
            if (!ask(std::string("The device you selected is mounted on the top surface of the board.") + kCrLf +
                         question,
                     ui::MsgIcon::Information))
                return end();
            optFilterBoth.setValue(true);
        } else if (optFilterTop.value() && side == "B") {
            if (!ask(std::string("The device you selected is mounted on the bottom surface of the board.") + kCrLf +
                         question,
                     ui::MsgIcon::Information))
                return end();
            optFilterBoth.setValue(true);
        }
        cboDevice.setText(value);
        cmdAddException.setEnabled(cboDevice.text() != kNoDevice);
        vx.setPickFilter(2);
        return finish();
    }
    if (keyword != "COMP/PIN") return finish();

    // "device/pin": exactly one "/", both parts present, the device on the board.
    const std::size_t slash = value.find('/');
    // "U1/3" passes, "U1" and "U1/3/4" stop here, and "/3" or "U1/" stop at the next test. These
    // picks are dropped without a message.
    if (slash == std::string::npos || value.find('/', slash + 1) != std::string::npos) return finish();
    const std::string device = value.substr(0, slash), pin = value.substr(slash + 1);
    if (device.empty() || pin.empty() || !component(device)) return finish();

    workingRow = fgCurrentExceptions.row();
    const std::string otherDevice = std::string("The pin selected does not belong to the current device.") + kCrLf +
                                    kCrLf + "Would you like to view the device selected?";
    if (device != cboDevice.text()) {
        if (!ask(otherDevice, ui::MsgIcon::Information)) {
            redraw = true;
            return end();
        }
        blnPickBusy = false;
        // The restarted pick sets and releases blnPickBusy itself. It only brings up the other
        // device; the pin is not added, so the user has to pick it again.
        return handlePick("COMPONENT", device);
    }
    int code = 0;
    if (!validatePin(device, pin, code)) {
        // Code -2 means the pin exists but its subtype rules it out, -1 that the device has no
        // such pin. The last text covers a check that failed with an exception and left the code
        // at 0.
        message(code == -2   ? std::string("The pin is set to a subtype which makes it") + kCrLf +
                                   "invalid for camera settings."
                : code == -1 ? "The pin does not exist on the current device."
                             : "The pin is invalid for the current device.",
                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        redraw = true;
        // Row 1 is set merely to satisfy the test in end, so that the view is redrawn even when no
        // exception is current.
        workingRow = 1;
        return end();
    }
    // A current row of another device must not receive this pin. Deselecting it leads into the
    // branch below, which obtains a row through addException.
    if (workingRow > 0 && cell(workingRow, colRefDes) != cboDevice.text()) {
        workingRow = -1;
        fgCurrentExceptions.setRow(-1);
    }
    bool reused = true;
    if (workingRow < 1) {
        if (!addException(reused)) {
            redraw = true;
            return end();
        }
        workingRow = fgCurrentExceptions.row();
    }
    // An exception that treats the pins as one cannot take a single pin, so the pick restores
    // "ALL" and highlights the pins of the device.
    if (cell(workingRow, colAllPinsAsOne) != "0") {
        setCell(workingRow, colPins, "ALL");
        vx.clearSelection();
        ocxSetComponentPinHighlights(cell(workingRow, colRefDes));
        redraw = false;
        return end();
    }
    if (reused && cell(workingRow, colAllPins) != "0") {
        if (!ask(std::string("The exception is currently set for all pins.") + kCrLf +
                     "Do you want to assign specific pins instead?",
                 ui::MsgIcon::Information)) {
            redraw = true;
            return end();
        }
        // The full pin list replaces "ALL" first, and the toggle further down then takes the
        // picked pin out. With valid pins 1, 2 and 3, picking 2 leaves an exception for 1 and 3.
        setCell(workingRow, colPins, getValidPinList(cell(workingRow, colRefDes)));
        setCell(workingRow, colAllPins, "0");
    } else if (!reused) {
        setCell(workingRow, colAllPins, "0");
        // This placeholder stands for a row without pins; loadPinList shows it in the entry box
        // and leaves the list empty.
        setCell(workingRow, colPins, "Add Pins");
    }
    // The list has to be filled from the row before addPinToException runs, because that method
    // searches and edits lstPins and then writes it back over the cell.
    loadPinList();
    txtAddPin.setText("");
    const std::string key = cell(workingRow, colKey);
    if (compat::upperCase(device) != compat::upperCase(cboDevice.text())) {
        if (!ask(otherDevice, ui::MsgIcon::Information)) {
            redraw = true;
            return end();
        }
        blnPickBusy = false;
        return handlePick("COMPONENT", device);
    }
    // With toggle set, picking a pin already in the exception takes it out again. False means the
    // pin was invalid, the move was declined, or the exception could not be found again.
    if (!addPinToException(key, pin, true)) {
        redraw = true;
        return end();
    }
    int row = -1;
    // Moving a pin can remove the exception it came from and shift the row numbers, so the row is
    // looked up again by its key.
    if (findExceptionRowByKey(key, 0, row)) {
        if (row != fgCurrentExceptions.row()) setCurrentRow(row);
        workingRow = row;
    }
    if (workingRow > 0) ocxSetComponentPinHighlights(cell(workingRow, colRefDes));
    vx.redraw();
    finish();
}
