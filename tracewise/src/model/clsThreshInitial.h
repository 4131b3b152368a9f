#pragma once
// The initial thresholds of one algorithm family, in the project's
// colThresholdsInitial: one value per algorithm and threshold name, for every
// subtype of the family.

#include <memory>
#include <string>

class colThreshInitialAlgs;

class clsThreshInitial {
public:
    std::string strFamilyName;

    const std::shared_ptr<::colThreshInitialAlgs>& colThreshInitialAlgs() const;
    void colThreshInitialAlgs(std::shared_ptr<::colThreshInitialAlgs> c);

private:
    std::shared_ptr<::colThreshInitialAlgs> colThreshInitialAlgs_;
};
