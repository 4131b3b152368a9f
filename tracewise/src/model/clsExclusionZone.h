#pragma once
// One record of the machine's exclusion-zone file: a reference name, a zone
// identifier, a board side and its pins, carried from an imported panel program
// to the exported one unchanged.

#include <memory>
#include <string>
#include <utility>

class colExclusionPins;

class clsExclusionZone {
public:
    std::string strReferenceName;
    std::string strZone;
    std::string strSurface;  // "T" or "B"

    const std::shared_ptr<::colExclusionPins>& colExclusionPins() const { return colExclusionPins_; }
    void colExclusionPins(std::shared_ptr<::colExclusionPins> c) { colExclusionPins_ = std::move(c); }

private:
    std::shared_ptr<::colExclusionPins> colExclusionPins_;
};
