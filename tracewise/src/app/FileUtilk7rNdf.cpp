/*
 * Names the NDF files: the pins path extends the board folder, whose checks of both names
 * therefore apply here too, while the version name has no folder.
 */
#include "app/FileUtilk7rNdf.h"

#include "app/DirectoryUtilk7rNdf.h"

namespace FileUtilk7r {

std::string getPinsNdfPath(const std::string& panelName, const std::string& sideBoardName) {
    return DirectoryUtilk7r::getBoardNdfDirectory(panelName, sideBoardName) + "/pins.ndf";
}

std::string getVersionNdfName() { return "version.ndf"; }

}  // namespace FileUtilk7r
