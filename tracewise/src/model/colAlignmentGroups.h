#pragma once
// The alignment groups of a board or a panel, keyed as their callers choose;
// CopySelf keeps no key.

#include <cstdint>
#include <memory>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlignmentGroup.h"

class colAlignmentGroups : public ModelCollection<clsAlignmentGroup> {
public:
    colAlignmentGroups();

    // The group takes the very point collection given (null allowed).
    std::shared_ptr<clsAlignmentGroup> Add(std::shared_ptr<::colAlignmentPoints> colAlignmentPoints, double dblXLoc,
                                           double dblYLoc, double dblFOV, double lngRectDataPosition,
                                           int32_t intGeometrynumber, std::string_view sKey);
    // Deep and unkeyed; a group without points fails with error 91.
    std::shared_ptr<colAlignmentGroups> CopySelf() const;
};
