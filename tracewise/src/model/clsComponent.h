#pragma once
// One placed part of a board: its reference designator (its key in the board's
// colComponents), land pattern and placement, the package and family assigned
// to it, its camera exception, its CAD attributes and one subtype pin per pin.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class colAttributes;
class colSubtypePins;
class clsSubtypePin;
class clsPackage;

class clsComponent {
public:
    std::string strReferenceName;
    int32_t intGeometrynumber = 0;  // its decimal text keys the land pattern in the board's colLandPatterns
    int32_t lngDataPosition = 0;
    int32_t lngAttributeArrayIndex = 0;  // row in the component attribute table; -1 none
    std::string strLandPatternName;
    float sglX = 0;
    float sglY = 0;
    float sglRotation = 0;
    std::string strSurface;  // "T" or "B"
    bool blnSMD = false;
    std::string strFamily;
    bool blnLocked = false;
    std::string strPackageName;  // key in the project's colPackages; empty when none is assigned
    int32_t lngPackageDataPosition = 0;
    bool blnUseBoardCamera = false;
    bool blnThisCameraForAllPins = false;
    int32_t intContrast = 0;
    int32_t intIntegrations = 0;

    const std::shared_ptr<::colAttributes>& colAttributes() const { return colAttributes_; }
    void colAttributes(std::shared_ptr<::colAttributes> c) { colAttributes_ = std::move(c); }
    const std::shared_ptr<::colSubtypePins>& colSubtypePins() const { return colSubtypePins_; }
    void colSubtypePins(std::shared_ptr<::colSubtypePins> c) { colSubtypePins_ = std::move(c); }

    // Deep copy; an absent collection stays absent.
    std::shared_ptr<clsComponent> CopySelf() const;
    bool hasPinNumber(int32_t pinNumber) const;
    std::shared_ptr<clsSubtypePin> getPinByPinNumber(int32_t pinNumber) const;
    bool hasPinName(std::string_view pinName) const;
    // The name must exist: a missing one fails the assertion, is logged and gives none.
    std::shared_ptr<clsSubtypePin> getPinByPinName(std::string_view pinName) const;
    void removePin(const std::shared_ptr<clsSubtypePin>& pin);
    void addPin(const std::shared_ptr<clsSubtypePin>& pin);
    // The open project's package named strPackageName, or none when it has no such package.
    std::shared_ptr<clsPackage> getPackage() const;

private:
    std::shared_ptr<::colAttributes> colAttributes_;
    std::shared_ptr<::colSubtypePins> colSubtypePins_;
};
