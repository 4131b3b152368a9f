#pragma once
// One component's package assignment as a cancel snapshot holds it: family,
// lock, package name and a deep copy of its subtype pins, owned by the
// snapshot (colCancelComponents).

#include <memory>
#include <string>

class colSubtypePins;

class clsCancelComponent {
public:
    std::string strReferenceName;
    std::string strFamily;
    bool blnLocked = false;
    std::string strPackageName;

    const std::shared_ptr<::colSubtypePins>& colSubtypePins() const;
    void colSubtypePins(std::shared_ptr<::colSubtypePins> c);

private:
    std::shared_ptr<::colSubtypePins> colSubtypePins_;
};
