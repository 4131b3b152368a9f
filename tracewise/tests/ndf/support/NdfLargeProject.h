#pragma once
// The "large board" project of the NDF benchmarks (export and import): one
// board of 5,000 components with 100,000 pins on 300 packages and land patterns
// (20 BGAs of 256 pins, 40 QFPs of 100 pins, 240 two-pin chips; ten
// components of each BGA and QFP kind, the rest chips), 40 subtypes (ORB2 B0 to
// B9, GULLWING Q0 to Q9, CHIP C0 to C19), every fourth QFP split over two
// subtypes, every second chip on the bottom, one chip kind on pads at 45
// degrees, a No Test pin on every fiftieth chip, the test status "Tested" (every
// seventh component "Sampled"), inspection zones, two board
// instances on a 20 by 16 inch panel, slice families, field-of-view rules and
// thresholds. Page unit inches, current panel geometry 100.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class clsProject;

namespace NdfLargeProject {

constexpr int32_t componentCount = 5000;
constexpr int32_t pinCount = 100000;
constexpr int32_t packageCount = 300;

std::shared_ptr<clsProject> makeLargeProject();

// The identifier rules (k7r.chk) the benchmarks export under.
extern const char* const kIdentifierRules;
// A new folder `name` plus the process id below TW_BENCH_DIR (for instance
// /dev/shm, to leave the disk out) or the system's temporary folder.
std::filesystem::path benchmarkRoot(const std::string& name);

// What the benchmarks compare the export with: the bytes of the files it wrote,
// read once, written again through a plain buffered stream into `folder`.
class PlainFiles {
public:
    PlainFiles(const std::vector<std::filesystem::path>& written, const std::filesystem::path& folder);
    void write() const;
    int64_t bytes() const { return bytes_; }

private:
    std::vector<std::pair<std::filesystem::path, std::string>> files_;
    int64_t bytes_ = 0;
};

}  // namespace NdfLargeProject
