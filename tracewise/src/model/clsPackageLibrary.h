#pragma once
// One package that may be assigned to the components of a land pattern, keyed
// by package name in the land pattern's colPackageLibraries.

#include <string>

class clsPackageLibrary {
public:
    std::string strPackageName;
    std::string strLandPatternName;
    std::string strFamily;
};
