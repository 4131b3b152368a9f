#pragma once
// One package used by the components of a split board (keyed by the package
// name as the components carry it), with the pin groups it falls into.

#include <cstdint>
#include <memory>
#include <string>

class colSplitPackageInfos;

class clsSplitPackage {
public:
    std::string strPackage;
    std::string strValidName;  // after the identifier rules ("i"); "" until the valid-name pass

    const std::shared_ptr<::colSplitPackageInfos>& colSplitPackageInfos() const;
    void colSplitPackageInfos(std::shared_ptr<::colSplitPackageInfos> c);

private:
    std::shared_ptr<::colSplitPackageInfos> colSplitPackageInfos_;
};
