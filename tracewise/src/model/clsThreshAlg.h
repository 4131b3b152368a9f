#pragma once
// One algorithm of a tuned-threshold family with its tuned subtypes, keyed by
// algorithm name in the family's colThreshAlgs.

#include <memory>
#include <string>

class colThreshSubtypes;

class clsThreshAlg {
public:
    std::string strAlgName;

    const std::shared_ptr<::colThreshSubtypes>& colThreshSubtypes() const;
    void colThreshSubtypes(std::shared_ptr<::colThreshSubtypes> c);

private:
    std::shared_ptr<::colThreshSubtypes> colThreshSubtypes_;
};
