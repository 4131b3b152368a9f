#pragma once
// The split table: one record per distinct board geometry of the exported panel, keyed by the geometry number as
// decimal text. Add fills a new empty colSplitPackages and adds under sKey (unkeyed when empty); errors leave tagged as
// the collection's members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "ndf/clsSplitBoard.h"

class colSplitBoards : public ModelCollection<clsSplitBoard> {
public:
    colSplitBoards();

    std::shared_ptr<clsSplitBoard> Add(int32_t intGeometrynumber, std::string_view sKey);
};
