#pragma once
// One component's attributes as a cancel snapshot holds them: the reference
// designator and a deep copy of the component's colAttributes, owned by the
// snapshot (colCancelComponentAttributes).

#include <memory>
#include <string>

class colAttributes;

class clsCancelComponentAttribute {
public:
    std::string strReferenceName;

    const std::shared_ptr<::colAttributes>& colAttributes() const;
    void colAttributes(std::shared_ptr<::colAttributes> c);

private:
    std::shared_ptr<::colAttributes> colAttributes_;
};
