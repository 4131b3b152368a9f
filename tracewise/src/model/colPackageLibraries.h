#pragma once
// The package candidates of one land pattern, keyed by package name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPackageLibrary.h"

class colPackageLibraries : public ModelCollection<clsPackageLibrary> {
public:
    colPackageLibraries();

    std::shared_ptr<clsPackageLibrary> Add(std::string strPackageName, std::string strLandPatternName,
                                           std::string strFamily, std::string_view sKey);
    std::shared_ptr<colPackageLibraries> CopySelf() const;
    // The entry at `lngKeyIdx` under `strNewName`, moved to the end; none when
    // the position is out of range. A name another entry holds raises the
    // duplicate-key error (tag 556) and changes nothing.
    std::shared_ptr<clsPackageLibrary> ChangePackageLibraryKeyName(int32_t lngKeyIdx, std::string_view strNewName);
};
