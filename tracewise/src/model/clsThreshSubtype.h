#pragma once
// One tuned subtype of a tuned algorithm with its thresholds, keyed by name in
// the algorithm's colThreshSubtypes.

#include <cstdint>
#include <memory>
#include <string>

class colThresholds;

class clsThreshSubtype {
public:
    std::string strSubName;
    int32_t intNumber = 0;  // the number that came with the tuned thresholds; stored only

    const std::shared_ptr<::colThresholds>& colThresholds() const;
    void colThresholds(std::shared_ptr<::colThresholds> c);

private:
    std::shared_ptr<::colThresholds> colThresholds_;
};
