#pragma once
// The subtype names and numbers of one algorithm family, in the project's
// colSubtypeNameNumbers.

#include <memory>
#include <string>

class colSubtypes;

class clsSubtypeNameNumber {
public:
    std::string strFamilyName;

    const std::shared_ptr<::colSubtypes>& colSubtypes() const;
    void colSubtypes(std::shared_ptr<::colSubtypes> c);

private:
    std::shared_ptr<::colSubtypes> colSubtypes_;
};
