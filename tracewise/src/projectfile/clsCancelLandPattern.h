#pragma once
// One land pattern as a cancel snapshot holds it: its board's geometry number
// (the board's key), its own geometry number, a deep copy of its library
// package candidates and the three defaults of each pad (family, pin
// orientation, pin pitch) in pad order, which the step's opening and the
// library import may change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class colPackageLibraries;

class clsCancelLandPattern {
public:
    struct PadDefaults {
        std::string strName;
        std::string strDefaultFamily;
        int32_t intDefaultPinOrientation = 0;
        double dblDefaultPinPitch = 0;
    };

    int32_t intBoardGeometrynumber = 0;
    int32_t intGeometrynumber = 0;
    std::vector<PadDefaults> padDefaults;

    const std::shared_ptr<::colPackageLibraries>& colPackageLibraries() const;
    void colPackageLibraries(std::shared_ptr<::colPackageLibraries> c);

private:
    std::shared_ptr<::colPackageLibraries> colPackageLibraries_;
};
