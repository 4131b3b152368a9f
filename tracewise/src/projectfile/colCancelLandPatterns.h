#pragma once
// The land-pattern snapshot of the Assign Packages step and of its library
// import: one clsCancelLandPattern per land pattern of every board (a rename
// changes the candidates of all of them), keyed by the geometry numbers of the
// board and of the land pattern as decimal text, a blank between. CancelLandPatterns looks every board and
// land pattern up before it writes any back, so a missing one changes nothing.

#include <cstdint>
#include <memory>
#include <string_view>

#include "model/ModelCollection.h"
#include "projectfile/clsCancelLandPattern.h"

class colCancelLandPatterns : public ModelCollection<clsCancelLandPattern> {
public:
    colCancelLandPatterns();

    std::shared_ptr<clsCancelLandPattern> Add(int32_t intGeometrynumber, std::string_view sKey);
    void CreateCancelLandPatterns();
    void CancelLandPatterns() const;
};
