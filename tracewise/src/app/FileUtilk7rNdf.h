#pragma once
// File names of a panel's NDF program.

#include <string>

namespace FileUtilk7r {

// The board NDF folder + "/pins.ndf".
std::string getPinsNdfPath(const std::string& panelName, const std::string& sideBoardName);
// "version.ndf".
std::string getVersionNdfName();

}  // namespace FileUtilk7r
