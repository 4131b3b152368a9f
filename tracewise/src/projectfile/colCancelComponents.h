#pragma once
// The component snapshot of the package-library import: one clsCancelComponent
// per component of the current board, keyed by reference designator (compared
// without regard to case). CancelComponents looks every component up before it
// writes any back, so a missing one changes nothing.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "projectfile/clsCancelComponent.h"

class colCancelComponents : public ModelCollection<clsCancelComponent> {
public:
    colCancelComponents();

    // The subtype pins are copied from the current board's component keyed sKey.
    std::shared_ptr<clsCancelComponent> Add(std::string strReferenceName, std::string strFamily, bool blnLocked,
                                            std::string strPackageName, std::string_view sKey);
    void CreateCancelComponents();
    void CancelComponents() const;
};
