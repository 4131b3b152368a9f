#include "steps/packagelibrary/frmDialogThresholdImport.h"

#include "ui/UiServices.h"

namespace frmDialogThresholdImport {

bool getNewLibraries(const std::string& databasePath, ui::Form* owner) {
    (void)owner;
    ui::services().messageBox("The threshold import is not built yet; nothing was taken from " + databasePath + ".",
                              ui::MsgButtons::Ok, ui::MsgIcon::Information, ui::defaultTitle);
    return false;
}

}  // namespace frmDialogThresholdImport
