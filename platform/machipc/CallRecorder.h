#pragma once
// The list of calls a recording server received, one text line per call, in
// order. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

class CallRecorder {
public:
    void record(std::string call);
    std::vector<std::string> calls() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};
