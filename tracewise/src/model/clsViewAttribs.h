#pragma once
// One entry of a view list: a graphic class, insert type or layer type of the
// CAD viewer, an own overlay layer, a file, a selection filter or a toolbar
// tool, with the value that applying the view sends and whether the view shows,
// selects or enables it. Keyed by strName in its colViewAttribs.

#include <memory>
#include <string>
#include <utility>

#include "app/colColors.h"

class colViewAttribs;

class clsViewAttribs {
public:
    std::string strName;
    // Viewer number or own layer number as decimal text; files and tools: strName.
    std::string strValue;
    bool blnVisible = false;

    // Carried and copied with the entry; nothing reads it. An entry made by
    // colViewAttribs::Add has its own empty table, made when first asked for.
    const std::shared_ptr<::colColors>& colColors() const {
        if (emptyColorsPending_) {
            colColors_ = std::make_shared<::colColors>();
            emptyColorsPending_ = false;
        }
        return colColors_;
    }
    void colColors(std::shared_ptr<::colColors> c) {
        colColors_ = std::move(c);
        emptyColorsPending_ = false;
    }

private:
    friend class colViewAttribs;

    // Most tables of a view list are never looked at; they are not built until then.
    mutable std::shared_ptr<::colColors> colColors_;
    mutable bool emptyColorsPending_ = false;
};
