#pragma once
// The log folder of the release root, where the error log and the step logs lie.

#include <string>

namespace DirectoryUtilk7r {

// g_strRelRoot + "/log".
std::string getLogDirectory();

}  // namespace DirectoryUtilk7r
