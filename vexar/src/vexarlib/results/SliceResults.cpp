/*
 * Creates, fills and frees runs whose head and results share one piece of memory. The capacity
 * fixed by make bounds what add accepts, and destroy works out the piece's size from it again.
 */
#include "vexarlib/results/SliceResults.h"

#include <algorithm>
#include <new>

#include "vexarlib/results/ResultBlocks.h"

static_assert(alignof(SliceResults) <= resultblocks::pieceAlignment && alignof(Result) <= resultblocks::pieceAlignment);

namespace {
constexpr std::size_t maxCapacity = UINT16_MAX;

std::size_t bytesFor(std::size_t capacity) { return sizeof(SliceResults) + capacity * sizeof(Result); }
}  // namespace

SliceResults* SliceResults::make(int slice, std::size_t capacity) {
    // Zero becomes 1, and a request above 65535 is cut to it because capacity_ and count_ have 16
    // bits.
    capacity = std::clamp<std::size_t>(capacity, 1, maxCapacity);
    // A piece of the blocks is rounded up anyway: the rounding holds more results.
    const std::size_t piece = resultblocks::pieceSize(bytesFor(capacity));
    // Three results need 16 + 36 = 52 bytes, a piece of 56, and (56 - 16) / 12 gives 3.
    if (piece <= resultblocks::maxPieceBytes)
        capacity = std::min((piece - sizeof(SliceResults)) / sizeof(Result), maxCapacity);
    void* memory = resultblocks::allocate(bytesFor(capacity));
    return new (memory) SliceResults(slice, static_cast<uint16_t>(capacity));
}

void SliceResults::destroy(SliceResults* run) noexcept {
    if (!run) return;
    // Taken before the destructor ends the run's life.
    const std::size_t bytes = bytesFor(run->capacity_);
    run->~SliceResults();
    resultblocks::deallocate(run, bytes);
}

bool SliceResults::add(const Result& result) {
    if (count_ == capacity_) return false;
    ::new (results() + count_) Result(result);
    ++count_;
    return true;
}

Result SliceResults::placeholder() {
    Result r(SPC_RESULT, 0.0f, true);
    r.bits_ |= Result::placeholderBit;
    return r;
}
