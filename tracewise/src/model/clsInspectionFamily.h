#pragma once
// One algorithm family of a board's inspection zones (its name is its key in
// the board's colInspectionFamilies), with the packages of its zones.

#include <cstdint>
#include <memory>
#include <string>

class colInspectionPackages;

class clsInspectionFamily {
public:
    std::string strName;
    int32_t lngCount = 0;  // packages created in or moved into the family; never lowered

    const std::shared_ptr<::colInspectionPackages>& colInspectionPackages() const;
    void colInspectionPackages(std::shared_ptr<::colInspectionPackages> c);

private:
    std::shared_ptr<::colInspectionPackages> colInspectionPackages_;
};
