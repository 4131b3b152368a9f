#pragma once
// One land pattern of a board: the footprint its components are placed with,
// keyed by the decimal text of its geometry number in the board's
// colLandPatterns and named by components through strName. Owns its pads and
// its package-library candidates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class colPads;
class colPackageLibraries;
class clsPad;

class clsLandPattern {
public:
    int32_t intGeometrynumber = 0;
    std::string strName;
    bool blnSMD = false;
    std::string strDefaultFamily;
    double dblXCentroid = 0;
    double dblYCentroid = 0;

    const std::shared_ptr<::colPads>& colPads() const { return colPads_; }
    void colPads(std::shared_ptr<::colPads> c) { colPads_ = std::move(c); }
    const std::shared_ptr<::colPackageLibraries>& colPackageLibraries() const { return colPackageLibraries_; }
    void colPackageLibraries(std::shared_ptr<::colPackageLibraries> c) { colPackageLibraries_ = std::move(c); }

    // Number lookups walk the pads in order; a number of 0 or less fails the assertion.
    bool hasPadNumber(int32_t padNumber) const;
    std::shared_ptr<clsPad> getPadByPadNumber(int32_t padNumber) const;
    bool hasPadName(std::string_view padName) const;
    // The name must exist: a missing one fails the assertion, is logged and gives none.
    std::shared_ptr<clsPad> getPadByPadName(std::string_view padName) const;
    // Renaming a pad is removePad, a new strName, addPad: it moves to the end.
    void removePad(const std::shared_ptr<clsPad>& pad);
    void addPad(const std::shared_ptr<clsPad>& pad);

private:
    std::shared_ptr<::colPads> colPads_;
    std::shared_ptr<::colPackageLibraries> colPackageLibraries_;
};
