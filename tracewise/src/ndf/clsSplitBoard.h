#pragma once
// One distinct board geometry placed on the exported panel, in the export's
// split table g_colSplitBoards (keyed by the geometry number as decimal text),
// with the packages its components use.

#include <cstdint>
#include <memory>
#include <string>

class colSplitPackages;

class clsSplitBoard {
public:
    int32_t intGeometrynumber = 0;

    const std::shared_ptr<::colSplitPackages>& colSplitPackages() const;
    void colSplitPackages(std::shared_ptr<::colSplitPackages> c);

private:
    std::shared_ptr<::colSplitPackages> colSplitPackages_;
};
