#pragma once
// What a host run did, one line per event: the engine calls with their
// statuses, the machine's events, the display texts, the final process-state
// slots and the done reply. `failed` is set when a call did not return 0 or
// the run ended early; `failure` tells the first reason. A transcript given
// a file writes each line into it as the line comes, so a host that is
// killed leaves the run so far. Lines may come from several threads; the
// engine's events (`event`) that come while events are held go after the
// next line written.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexarhost {

class Transcript {
public:
    Transcript() = default;
    // Writes every line into `file` (made anew) as it comes; compat::Error when it cannot be made.
    explicit Transcript(const std::filesystem::path& file);

    void line(std::string text);
    // A line of an event of the engine's threads: written at once, unless events are held.
    void event(std::string text);
    // From here on events wait; the next line is written first, then they follow.
    void holdEvents();
    // Records a call and its status; a non-zero status marks the run failed.
    uint32_t call(const std::string& what, uint32_t status);
    // Marks the run failed with a line telling why.
    void fail(const std::string& why);
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    // Writes the whole transcript into `file`; with a file of its own, checks
    // that every line reached it. compat::Error when a write failed.
    void write(const std::filesystem::path& file) const;

private:
    void add(std::string text);

    std::unique_ptr<std::mutex> mutex_ = std::make_unique<std::mutex>();
    bool holding_ = false;
    std::vector<std::string> held_;
    std::vector<std::string> lines_;
    bool failed_ = false;
    std::string failure_;
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace vexarhost
