#pragma once
// One algorithm of an initial-threshold family with its thresholds, keyed by
// algorithm name in the family's colThreshInitialAlgs.

#include <memory>
#include <string>

class colThresholds;

class clsThreshInitialAlg {
public:
    std::string strAlgName;

    const std::shared_ptr<::colThresholds>& colThresholds() const;
    void colThresholds(std::shared_ptr<::colThresholds> c);

private:
    std::shared_ptr<::colThresholds> colThresholds_;
};
