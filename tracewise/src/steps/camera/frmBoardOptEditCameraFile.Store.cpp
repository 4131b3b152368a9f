// Finish and Cancel, and the store of the board defaults and exceptions into the model.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <cstdlib>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "ui/UiServices.h"

namespace {

// Returns a device to the board settings. Its pins are reset as well, so a pin taken out of an
// exception does not keep its former values.
void resetDevice(clsComponent& c) {
    c.intContrast = -1;
    c.intIntegrations = -1;
    c.blnThisCameraForAllPins = false;
    c.blnUseBoardCamera = true;
    if (c.colSubtypePins())
        for (const auto& p : *c.colSubtypePins()) {
            p->intContrast = -1;
            p->intIntegrations = -1;
        }
}

}  // namespace

// Decides whether the form may finish. On success the form stays disabled and the hourglass stays
// on, and storeProcess sets the pointer back after the store; on refusal both are undone so that
// editing can go on.
bool frmBoardOptEditCameraFile::checkFinish() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    const auto refuse = [this] {
        ui::services().setMousePointer(ui::MousePointer::Default);
        setEnabled(true);
        return false;
    };
    if (!validatePendingException()) return refuse();
    // Compared as numbers with the last accepted defaults. Unchanged defaults skip
    // applyBoardDefaults, which looks for exceptions to remove.
    const bool changed = std::atoi(cboBrdTopBrightness.text().c_str()) != intBrdTopBrightness ||
                         std::atoi(cboBrdTopIntegration.text().c_str()) != intBrdTopIntegration ||
                         std::atoi(cboBrdBotBrightness.text().c_str()) != intBrdBotBrightness ||
                         std::atoi(cboBrdBotIntegration.text().c_str()) != intBrdBotIntegration;
    if (changed && !applyBoardDefaults()) return refuse();
    return true;
}

void frmBoardOptEditCameraFile::storeProcess() {
    // The store has to come before the flag is cleared, because it reads blnExceptionsChanged to
    // decide whether exceptions are written.
    storeCameraSettings();
    ocxResetGraphicDisplay();
    blnExceptionsChanged = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// The cancel path: nothing is written to the model, whose board and devices still hold their
// values because edits stay in the form until storeCameraSettings.
void frmBoardOptEditCameraFile::restoreProcess() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    ocxResetGraphicDisplay();
    blnExceptionsChanged = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Writes the board defaults in any case, and the exceptions only if one was changed or removed.
// Exceptions are rebuilt by first resetting the loaded devices and then applying the grid rows.
void frmBoardOptEditCameraFile::storeCameraSettings() {
    const ui::MousePointer before = ui::services().mousePointer();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    clsBoard& b = board();
    b.intTopContrast = static_cast<int16_t>(std::atoi(cboBrdTopBrightness.text().c_str()));
    b.intTopIntegrations = static_cast<int16_t>(std::atoi(cboBrdTopIntegration.text().c_str()));
    b.intBottomContrast = static_cast<int16_t>(std::atoi(cboBrdBotBrightness.text().c_str()));
    b.intBottomIntegrations = static_cast<int16_t>(std::atoi(cboBrdBotIntegration.text().c_str()));

    // Devices found ineligible at load lose their exceptions now, not at load.
    for (const auto& c : ineligible_) resetDevice(*c);

    // Two signs of a change are needed: the form flag covers removed rows, which are no longer in
    // the grid, and the cell mark covers rows that are still there.
    bool write = blnExceptionsChanged;
    for (int r = 1; r < fgCurrentExceptions.rows() && !write; ++r) write = cell(r, colChanged) == "1";
    if (write) {
        // Only the devices the form loaded: the others have no row and keep what they hold.
        for (const auto& c : loaded_) resetDevice(*c);
        const auto& comps = b.colComponents();
        for (int r = fgCurrentExceptions.rows() - 1; r >= 1; --r) {
            const std::string& refDes = cell(r, colRefDes);
            // A row whose device is not on the board is passed over.
            if (!comps || refDes.empty() || !comps->Exists(refDes)) continue;
            clsComponent* c = comps->Item(refDes).get();
            const std::string& pins = cell(r, colPins);
            const int32_t brightness = static_cast<int16_t>(std::atoi(cell(r, colBrightness).c_str()));
            const int32_t integration = static_cast<int16_t>(std::atoi(cell(r, colIntegration).c_str()));
            c->blnUseBoardCamera = false;
            // One of these three signs is enough. The values then go on the device itself, and its
            // pin records stay as resetDevice left them.
            c->blnThisCameraForAllPins =
                pins == "ALL" || cell(r, colAllPins) != "0" || cell(r, colAllPinsAsOne) != "0";
            if (c->blnThisCameraForAllPins) {
                c->intContrast = brightness;
                c->intIntegrations = integration;
                continue;
            }
            // The records are looked up by name, but the cell holds numbers unless blnPinsByName
            // is set. The map that validation attached to the row translates them, say "3" to a
            // pin named "K". The pointer form of any_cast yields null for a cell without a map,
            // and such pins are skipped.
            const auto* map = std::any_cast<PinMap>(&fgCurrentExceptions.cellData(r, colPinMap));
            const auto& records = c->colSubtypePins();
            if (!records) continue;
            for (const std::string& item : splitList(pins)) {
                std::string name = item;
                if (!blnPinsByName) {
                    if (!map) continue;
                    const auto it = map->find(item);
                    if (it == map->end()) continue;
                    name = it->second;
                }
                if (!records->Exists(name)) continue;
                const auto pin = records->Item(name);
                pin->intContrast = brightness;
                pin->intIntegrations = integration;
            }
        }
    }
    // Puts back the pointer found on entry, so a caller that had already set the hourglass keeps
    // it.
    ui::services().setMousePointer(before);
}
