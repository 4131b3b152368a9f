#include "ndf/mdlNDFLoadImport.h"

#include "app/mdlMainMessageBox.h"

namespace mdlNDFLoad {
namespace {

bool notBuilt() {
    mdlMain::showMessageBox("The NDF import is not built yet.", ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return false;
}

}  // namespace

bool ImportNDFThroughVIRDEX(const std::string&) { return notBuilt(); }
bool readNdfDirectories(const std::string&) { return notBuilt(); }

}  // namespace mdlNDFLoad
