#pragma once
// Short names of the panel program's folders: at most eight characters of 0-9
// and A-Z from the outside function MakeHashName, the same for the same name
// on every call and every machine.

#include <cstdint>
#include <string>

namespace mdlMain {

// The short name of `name`, of at most `length` characters (callers pass 8).
std::string getHashName(const std::string& name, int32_t length);

// True when the folder g_strNdfRoot + "/" + the short name of `name` exists
// and holds `fileName`; both are found without regard to case.
bool hashedFolderFileExists(const std::string& name, const std::string& fileName);

}  // namespace mdlMain
