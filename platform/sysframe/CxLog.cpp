/*
 * Collects log entries in one process-wide queue behind a mutex and drops the oldest once
 * maxEntries is passed. Readers get copies or counts, so later adds do not disturb what they hold.
 */
#include "sysframe/CxLog.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::deque<CxLogEntry>& logEntries() {
    static std::deque<CxLogEntry> d;
    return d;
}
std::atomic<bool> echo{false};
}  // namespace

void CxLog::add(CxLogEntry entry) {
    // The echo runs before the entry is moved into the queue and outside the lock, so lines of
    // different threads may print in another order than they are stored.
    if (echo.load()) {
        std::fprintf(stderr, "[%s %s 0x%X/%d] %s\n", entry.source.c_str(), entry.error ? "error" : "report",
                     static_cast<unsigned>(entry.level), static_cast<int>(entry.code), entry.text.c_str());
    }
    std::lock_guard<std::mutex> lock(logMutex());
    auto& d = logEntries();
    d.push_back(std::move(entry));
    while (d.size() > maxEntries) d.pop_front();
}

std::vector<CxLogEntry> CxLog::entries() {
    std::lock_guard<std::mutex> lock(logMutex());
    return {logEntries().begin(), logEntries().end()};
}

std::string CxLog::oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Each break becomes its own blank, so "a\r\nb\n" turns into "a", two blanks and "b".
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void CxLog::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    logEntries().clear();
}

std::size_t CxLog::count(std::string_view part) {
    std::lock_guard<std::mutex> lock(logMutex());
    std::size_t n = 0;
    for (const auto& e : logEntries())
        if (e.text.find(part) != std::string::npos) ++n;
    return n;
}

void CxLog::setEcho(bool on) { echo.store(on); }
