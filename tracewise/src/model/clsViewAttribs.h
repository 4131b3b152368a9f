#pragma once
// One entry of a view list: a graphic class, insert type or layer type of the
// CAD viewer, an own overlay layer, a file, a selection filter or a toolbar
// tool, with the value that applying the view sends and whether the view shows,
// selects or enables it. Keyed by strName in its colViewAttribs.

#include <memory>
#include <string>
#include <utility>

#include "app/colColors.h"

class clsViewAttribs {
public:
    std::string strName;
    // Viewer number or own layer number as decimal text; files and tools: strName.
    std::string strValue;
    bool blnVisible = false;

    // Carried and copied with the entry; nothing reads it.
    const std::shared_ptr<::colColors>& colColors() const { return colColors_; }
    void colColors(std::shared_ptr<::colColors> c) { colColors_ = std::move(c); }

private:
    std::shared_ptr<::colColors> colColors_;
};
