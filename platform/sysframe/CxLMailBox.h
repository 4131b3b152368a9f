#pragma once
// A framework mailbox of 4-byte words. Posting waits until the box is empty,
// so a sender and its receiver exchange one word at a time; a time-out of -1
// waits for ever. Each box has a name; a test can make the posts to a named box
// time out (setPostTimesOut). Thread-safe.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

class CxLMailBox {
public:
    explicit CxLMailBox(int32_t entries = 32, int32_t timeout = -1, int32_t flags = 0, std::string name = {});

    // 0 once the box is empty (WaitUntilEmpty) or holds a word (WaitUntilFull)
    // within the time-out, else 1.
    int32_t WaitUntilEmpty(int32_t ms);
    int32_t WaitUntilFull(int32_t ms);
    // `count` items of `size` bytes (only 4 is supported); 0 on success.
    int32_t Write(const void* buffer, int32_t size, int32_t count);
    int32_t Read(void* buffer, int32_t size, int32_t count);

    // The engine's post and receive of one word: wait (empty / a word), then write / read.
    bool Post(int32_t word, int32_t ms);
    bool Receive(int32_t& word, int32_t ms);

    std::size_t pending() const;
    const std::string& name() const { return name_; }

    // Test switch: posts to boxes of this name fail as if they had timed out;
    // with a word given, only posts of that word.
    static void setPostTimesOut(const std::string& name, bool on, std::optional<int32_t> word = std::nullopt);
    static void clearPostTimeOuts();

private:
    bool postBlocked(int32_t word) const;
    template <class Pred>
    bool waitFor(std::unique_lock<std::mutex>& lock, int32_t ms, Pred pred);

    std::string name_;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int32_t> words_;
};
