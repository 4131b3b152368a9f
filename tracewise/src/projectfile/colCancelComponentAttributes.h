#pragma once
// The attribute snapshot of the Subtype Components step: one
// clsCancelComponentAttribute per component of the current board, keyed by
// reference designator (compared without regard to case). Add makes an element
// with an empty attribute collection; the caller then sets its copy.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "projectfile/clsCancelComponentAttribute.h"

class colCancelComponentAttributes : public ModelCollection<clsCancelComponentAttribute> {
public:
    colCancelComponentAttributes();

    std::shared_ptr<clsCancelComponentAttribute> Add(std::string strReferenceName, std::string_view sKey);
};
