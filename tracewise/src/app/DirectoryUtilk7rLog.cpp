/*
 * Joins the log folder's path from the current release root on each call.
 */
#include "app/DirectoryUtilk7rLog.h"

#include "app/mdlMainEnvironment.h"

namespace DirectoryUtilk7r {

std::string getLogDirectory() { return mdlMain::g_strRelRoot + "/log"; }

}  // namespace DirectoryUtilk7r
