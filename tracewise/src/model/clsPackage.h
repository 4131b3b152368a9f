#pragma once
// One package of the project's package library: the component body as the
// inspection sees it, with its pins. Components name their package by strName,
// its key in the project's colPackages. Setting dblSinglePinPitch sets the pitch
// of every pin, whatever blnSinglePin says.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class colPins;
class clsPin;

class clsPackage {
public:
    std::string strName;
    int32_t intGeometrynumber = 0;
    bool blnSMD = false;
    std::string strFamily;
    int32_t intBodyLength = 0;
    double dblBodyLength = 0;
    double dblCentroid = 0;
    bool blnSinglePin = false;
    std::string strSourceLibrary;
    std::string strStatus;
    double dblXCentroid = 0;
    double dblYCentroid = 0;
    double dblPitchPadLength = 0;
    double dblPitchPadWidth = 0;

    double dblSinglePinPitch() const { return dblSinglePinPitch_; }
    // Stores v, then sets every pin's dblPitch to v (tag 90; v stays stored on failure).
    void dblSinglePinPitch(double v);

    const std::shared_ptr<::colPins>& colPins() const { return colPins_; }
    void colPins(std::shared_ptr<::colPins> c) { colPins_ = std::move(c); }

    bool hasPinNumber(int32_t pinNumber) const;
    std::shared_ptr<clsPin> getPinByPinNumber(int32_t pinNumber) const;
    bool hasPinName(std::string_view pinName) const;
    // The name must exist: a missing one fails the assertion, is logged and gives none.
    std::shared_ptr<clsPin> getPinByPinName(std::string_view pinName) const;
    void removePin(const std::shared_ptr<clsPin>& pin);
    // True when `other` holds the same values and the same pins, in order and
    // under the same keys, as this package (what colPackages::CopySelf copies).
    bool sameAs(const clsPackage& other) const;
    void addPin(const std::shared_ptr<clsPin>& pin);

private:
    double dblSinglePinPitch_ = 0;
    std::shared_ptr<::colPins> colPins_;
};
