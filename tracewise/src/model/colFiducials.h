#pragma once
// The fiducials of a board or a panel, keyed by reference name. The alignment
// step's own entries may be keyed otherwise; CopySelf keys by reference name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsFiducial.h"

class colFiducials : public ModelCollection<clsFiducial> {
public:
    colFiducials();

    std::shared_ptr<clsFiducial> Add(std::string strReferenceName, int32_t intMirror, float sglX, float sglY,
                                     int32_t intGeometrynumber, int32_t lngDataPosition, double dblDiameter,
                                     std::string_view sKey);
    std::shared_ptr<colFiducials> CopySelf() const;
    // The fiducial at `lngKeyIdx` under `strNewName`, moved to the end; none when
    // the position is out of range. A name another fiducial holds raises the
    // duplicate-key error (tag 547) and changes nothing.
    std::shared_ptr<clsFiducial> ChangeFiducialKeyName(int32_t lngKeyIdx, std::string_view strNewName);
};
