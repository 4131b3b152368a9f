// The two edit modes and the taking over of new board defaults.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <cstdlib>

namespace {
constexpr const char* kCrLf = "\r\n";
}

void frmBoardOptEditCameraFile::optEnableModifyBoard_Click() {
    // Both click handlers share this flag, so a click raised while one of them is running, for
    // instance by its own setValue, returns here instead of starting a second mode switch.
    if (blnModeClickGuard) return;
    blnModeClickGuard = true;
    // Leaving exception mode requires the current exception to pass validation. On refusal the
    // option goes back and applyEditMode is not run, so the enabled controls still match the mode.
    // With no current row nothing is checked.
    if (fgCurrentExceptions.row() > 0 && !validatePendingException())
        optEnableModifyExceptions.setValue(true);
    else
        applyEditMode();
    blnModeClickGuard = false;
}

void frmBoardOptEditCameraFile::optEnableModifyExceptions_Click() {
    if (designing_ || blnModeClickGuard) return;
    blnModeClickGuard = true;
    // The board values are committed before exceptions can be edited, because
    // validatePendingException compares each exception with the intBrd members and not with the
    // boxes.
    if (applyBoardDefaults())
        applyEditMode();
    else
        optEnableModifyBoard.setValue(true);
    blnModeClickGuard = false;
}

void frmBoardOptEditCameraFile::applyEditMode() {
    const bool boardMode = optEnableModifyBoard.value();
    if (boardMode) {
        cboDevice.setText(kNoDevice);
        fgCurrentExceptions.setRow(-1);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &fraDefaultCamera, &cboBrdTopBrightness, &cboBrdTopIntegration, &cboBrdBotBrightness,
             &cboBrdBotIntegration, &lblBrdTopBrightness, &lblBrdTopIntegration, &lblBrdBotBrightness,
             &lblBrdBotIntegration})
        c->setEnabled(boardMode);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &fraExceptions, &cboDevice, &cboDfltBrightness, &cboDfltIntegration, &lblDevice, &lblCurExceptions,
             &lblDfltBrightness, &lblDfltIntegration, &lblPinList, &lblSideFilter, &chkFilterDevice,
             &fgCurrentExceptions, &cmdRemove, &optFilterTop, &optFilterBottom, &optFilterBoth})
        c->setEnabled(!boardMode);
    // These four start disabled in both modes. Picking a device, loading a row with specific pins,
    // or selecting pins in the list enables them later.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAddException, &cmdDeletePins, &lstPins, &txtAddPin})
        c->setEnabled(false);
}

// Validates the pending exception, removes exceptions that would equal the new defaults, then
// takes the defaults over. A false result means nothing was taken over and the boxes show the old
// values again.
bool frmBoardOptEditCameraFile::applyBoardDefaults() {
    bool refused = !validatePendingException();
    if (!refused) {
        fgCurrentExceptions.setRow(-1);
        bool asked = false;
        // Runs from the bottom up so that removing row r does not shift the rows still to be
        // visited. Row 0 holds no exception.
        for (int r = fgCurrentExceptions.rows() - 1; r >= 1 && !refused; --r) {
            const bool top = cell(r, colSurface) == "T";
            const std::string& b = top ? cboBrdTopBrightness.text() : cboBrdBotBrightness.text();
            const std::string& i = top ? cboBrdTopIntegration.text() : cboBrdBotIntegration.text();
            // Both values must match the defaults of the row's own surface, compared as text. With
            // top defaults 40 and 8, a "T" row of 40 and 8 goes, while one of 40 and 6 stays.
            if (cell(r, colBrightness) != b || cell(r, colIntegration) != i) continue;
            // The question comes once, ahead of the first removal, so a refusal leaves the whole
            // grid as it was.
            if (!asked) {
                asked = true;
                if (!ask(std::string("Applying these board level defaults will cause one or more exceptions to be "
                                     "removed.") + kCrLf + "Do you want to continue?",
                         ui::MsgIcon::Information)) {
                    refused = true;
                    break;
                }
            }
            removeRow(r);
            blnExceptionsChanged = true;
        }
    }
    if (refused) {
        cboBrdTopBrightness.setText(std::to_string(intBrdTopBrightness));
        cboBrdTopIntegration.setText(std::to_string(intBrdTopIntegration));
        cboBrdBotBrightness.setText(std::to_string(intBrdBotBrightness));
        cboBrdBotIntegration.setText(std::to_string(intBrdBotIntegration));
        return false;
    }
    // Only an accepted change reaches the members, which from here on are the reference for
    // validation and for a later restore.
    intBrdTopBrightness = static_cast<int16_t>(std::atoi(cboBrdTopBrightness.text().c_str()));
    intBrdTopIntegration = static_cast<int16_t>(std::atoi(cboBrdTopIntegration.text().c_str()));
    intBrdBotBrightness = static_cast<int16_t>(std::atoi(cboBrdBotBrightness.text().c_str()));
    intBrdBotIntegration = static_cast<int16_t>(std::atoi(cboBrdBotIntegration.text().c_str()));
    return true;
}
