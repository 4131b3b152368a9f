#pragma once
// One pin of a package: the joint the machine inspects, the pad under it, its
// pitch, default family and subtype, and its field of view. Keyed by pin name
// in its package's colPins. The two orientations describe one direction in two
// angular senses: setting either sets the other (360 - v, or v itself for 0).

#include <cstdint>
#include <string>

class clsPin {
public:
    std::string strName;
    int32_t lngNumber = 0;
    std::string strShape;
    double dblLength = 0;
    double dblWidth = 0;
    double dblOffset = 0;
    double dblXLocation = 0;
    double dblYLocation = 0;
    int32_t intOrientation = 0;

    double dblOCXOrientation() const { return dblOCXOrientation_; }
    // Error 6 (tag 103) for a value that is not finite; the pin is then unchanged.
    void dblOCXOrientation(double v);
    double dblNDFOrientation() const { return dblNDFOrientation_; }
    // Error 6 (tag 104) for a value that is not finite; the pin is then unchanged.
    void dblNDFOrientation(double v);

    double dblPadRotation = 0;
    double dblPitch = 0;
    std::string strFamily;
    std::string strSubtype;
    bool blnSMD = false;
    double dblPadXLocation = 0;
    double dblPadYLocation = 0;
    std::string strPadShape;
    double dblPadXSize = 0;
    double dblPadYSize = 0;
    int32_t intFOV = 0;
    int32_t intResolution = 0;
    bool blnFOVException = false;

private:
    double dblOCXOrientation_ = 0;
    double dblNDFOrientation_ = 0;
};
