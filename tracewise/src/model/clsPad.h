#pragma once
// One pad of a land pattern: its geometry from the CAD data, the results of the
// land-pattern pad analysis and its CAD attributes. Keyed by pad name in its
// land pattern's colPads.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class colAttributes;

class clsPad {
public:
    std::string strName;
    int32_t intGeometrynumber = 0;  // pad stack; its decimal text keys the board's colPadStacks
    int32_t lngDataPosition = 0;
    int32_t lngNumber = 0;
    bool blnSMD = false;
    float sglRotation = 0;
    std::string strInsertedSurface;
    float sglXLocation = 0;
    float sglYLocation = 0;
    std::string strShape;
    float sglXSize = 0;
    float sglYSize = 0;
    float sglDrillSize = 0;
    bool blnTop = false;
    bool blnBottom = false;
    int32_t intDefaultPinOrientation = 0;
    std::string strDefaultPinShape;
    double dblDefaultPinPitch = 0;
    double dblXRelativeToLandPatternCentroid = 0;
    double dblYRelativeToLandPatternCentroid = 0;
    std::string strXGroup;
    std::string strYGroup;
    double dblHomePadSizeX = 0;
    double dblClosestPadSizeX = 0;
    double dblHomePadSizeY = 0;
    double dblClosestPadSizeY = 0;
    std::string strClosestPadShape;
    double dblClosestPadPitchX = 0;
    double dblClosestPadPitchY = 0;
    std::string strDefaultFamily;

    const std::shared_ptr<::colAttributes>& colAttributes() const { return colAttributes_; }
    void colAttributes(std::shared_ptr<::colAttributes> c) { colAttributes_ = std::move(c); }

private:
    std::shared_ptr<::colAttributes> colAttributes_;
};
