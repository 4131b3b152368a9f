#pragma once
// A run of results of one slice of one joint, in order of arrival, stored in
// place after a 16-byte head. A joint chains its runs by ascending slice
// number; a slice whose results arrive in several runs has several runs, one
// after the other. A run never moves, so a Result* into it stays valid until
// the joint is cleared; a run is filled up to its capacity, never beyond it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vexarlib/results/Result.h"

class SliceResults {
public:
    // The slice of measurements reported before any slice number is known.
    static const int DEFAULT_SLICE = -1;

    // A run of the slice with room for at least `capacity` results (and what its piece's rounding
    // leaves), from the result blocks; freed with destroy.
    static SliceResults* make(int slice, std::size_t capacity);
    static void destroy(SliceResults* run) noexcept;
    SliceResults(const SliceResults&) = delete;
    SliceResults& operator=(const SliceResults&) = delete;

    int slice() const { return slice_; }
    // Results held, null results' places among them.
    int count() const { return count_; }
    std::size_t room() const { return static_cast<std::size_t>(capacity_ - count_); }
    // Copies the result in; false when full.
    bool add(const Result& result);
    // What keeps the place of a null result: it counts but is never answered nor written.
    static Result placeholder();

    // The results held, places of null results among them (isPlaceholder).
    const Result* begin() const { return results(); }
    const Result* end() const { return results() + count_; }
    Result* begin() { return results(); }
    Result* end() { return results() + count_; }
    static bool isPlaceholder(const Result& r) { return (r.bits_ & Result::placeholderBit) != 0; }

    const SliceResults* next() const { return next_; }
    SliceResults* next() { return next_; }
    void setNext(SliceResults* next) { next_ = next; }

private:
    SliceResults(int slice, uint16_t capacity) : slice_(slice), capacity_(capacity) {}
    ~SliceResults() = default;
    Result* results() { return reinterpret_cast<Result*>(this + 1); }
    const Result* results() const { return reinterpret_cast<const Result*>(this + 1); }

    SliceResults* next_ = nullptr;
    int32_t slice_;
    uint16_t count_ = 0;
    uint16_t capacity_;
};

static_assert(sizeof(SliceResults) == 16 && alignof(Result) <= alignof(SliceResults));
