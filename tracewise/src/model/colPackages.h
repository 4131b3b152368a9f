#pragma once
// The project's package library, keyed by package name.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPackage.h"

class colPackages : public ModelCollection<clsPackage> {
public:
    colPackages();

    // A new package with an empty colPins, blnSinglePin False and the pitch-pad
    // sizes and single-pin pitch 0.
    std::shared_ptr<clsPackage> Add(std::string strName, int32_t intGeometrynumber, bool blnSMD, std::string strFamily,
                                    int32_t intBodyLength, double dblBodyLength, double dblCentroid,
                                    std::string strSourceLibrary, std::string strStatus, double dblXCentroid,
                                    double dblYCentroid, std::string_view sKey);
    // Keyed by package name; the pins keep their own pitches.
    std::shared_ptr<colPackages> CopySelf() const;
    // As CopySelf, but each package whose name `kept` holds is `current`'s own
    // package of that name, not a copy.
    std::shared_ptr<colPackages> CopySelf(const colPackages& current, const std::set<std::string>& kept) const;
    // The package at `lngKeyIdx` under `strNewName`, moved to the end; none when
    // the position is out of range. A name another package holds raises the
    // duplicate-key error (tag 538) and changes nothing.
    std::shared_ptr<clsPackage> ChangePackageKeyName(int32_t lngKeyIdx, std::string_view strNewName);
};
