/*
 * Answers a conversion request with an information message and false, ignoring the folder it is
 * given.
 */
#include "ndf/mdlNDFLoadImport.h"

#include "app/mdlMainMessageBox.h"

namespace mdlNDFLoad {

bool ImportNDFThroughVIRDEX(const std::string&) {
    mdlMain::showMessageBox("The conversion of an NDF program into CAD data is not built yet.", ui::MsgButtons::Ok,
                            ui::MsgIcon::Information);
    return false;
}

}  // namespace mdlNDFLoad
