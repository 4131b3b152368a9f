#pragma once
// The project's graphic view states, keyed by view key; CopySelf keys each copy
// by its strName.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsViews.h"

class colViews : public ModelCollection<clsViews> {
public:
    colViews();

    // The key is the second argument here.
    std::shared_ptr<clsViews> Add(std::string strName, std::string_view sKey, bool blnAttribVisible,
                                  bool blnLeaveInPreState);
    std::shared_ptr<colViews> CopySelf() const;
};
