/*
 * Builds folder paths as text from the NDF root and hashed names, the board path extending the
 * panel path.
 */
#include "app/DirectoryUtilk7rNdf.h"

#include "app/Assert.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"

namespace DirectoryUtilk7r {

std::string getPanelNdfDirectory(const std::string& panelName) {
    // If the failure handler returns, execution goes on and the empty name is hashed.
    Assert::check(!panelName.empty(), "DirectoryUtilk7r.getPanelNdfDirectory()");
    return mdlMain::g_strNdfRoot + "/" + mdlMain::getHashName(panelName, 8);
}

std::string getBoardNdfDirectory(const std::string& panelName, const std::string& sideBoardName) {
    // The panel name is checked in the nested call, so a failure names the procedure that required
    // it.
    Assert::check(!sideBoardName.empty(), "DirectoryUtilk7r.getBoardNdfDirectory()");
    return getPanelNdfDirectory(panelName) + "/" + mdlMain::getHashName(sideBoardName, 8);
}

}  // namespace DirectoryUtilk7r
