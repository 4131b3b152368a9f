#pragma once
// What a host run did, one line per event: the engine calls with their
// statuses, the machine's events, the display texts, the final process-state
// slots and the done reply. `failed` is set when a call did not return 0.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vexarhost {

class Transcript {
public:
    void line(std::string text) { lines_.push_back(std::move(text)); }
    // Records a call and its status; a non-zero status marks the run failed.
    uint32_t call(const std::string& what, uint32_t status);
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    bool failed() const { return failed_; }
    void write(const std::filesystem::path& file) const;

private:
    std::vector<std::string> lines_;
    bool failed_ = false;
};

}  // namespace vexarhost
