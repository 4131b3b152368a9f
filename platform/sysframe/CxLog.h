#pragma once
// The framework's levelled log. Every Report and ReportError of a CxObj lands
// here as one entry; tests and the host read the entries back. The log keeps
// the newest entries only (a fixed bound), so a long run cannot grow it without
// limit. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CxLogEntry {
    uint32_t level = 0;
    int32_t code = 0;
    bool error = false;      // ReportError rather than Report
    std::string source;      // class and instance of the reporting object, "class:instance"
    std::string text;
};

class CxLog {
public:
    static constexpr std::size_t maxEntries = 20000;

    static void add(CxLogEntry entry);
    static std::vector<CxLogEntry> entries();
    static void clear();
    // Entries whose text contains `part`.
    static std::size_t count(std::string_view part);
    static bool contains(std::string_view part) { return count(part) > 0; }
    // A log text on one line: line breaks become blanks, trailing ones go.
    static std::string oneLine(std::string text);
    // When set, every entry is also written to stderr as it arrives.
    static void setEcho(bool on);
};
