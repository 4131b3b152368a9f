#pragma once
// The large project open for a whole export, with every root below a
// temporary folder (or TW_BENCH_DIR) and the viewer in inches: what the export
// and compiler benchmarks start from. The folder goes with the object.

#include <filesystem>
#include <memory>
#include <string>

namespace vxeditor {
class VxControl;
}

namespace NdfLargeProject {

class LargeExport {
public:
    explicit LargeExport(const std::string& rootName);
    ~LargeExport();
    LargeExport(const LargeExport&) = delete;
    LargeExport& operator=(const LargeExport&) = delete;

    // exportNdfs of the current panel into root/ndf; `panelFolder` gets the panel folder.
    bool run(std::string* panelFolder = nullptr) const;

    std::filesystem::path root;

private:
    std::shared_ptr<vxeditor::VxControl> viewer_;
};

}  // namespace NdfLargeProject
