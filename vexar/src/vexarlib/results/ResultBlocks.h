#pragma once
// Memory for the result records of a board test (the joints' runs of results,
// results made one by one). Each thread fills blocks of 64 KiB in the order it
// publishes its records, so the records of one joint lie together however the
// heap was used before; the results file walks them joint by joint. A block is given back
// when all that was taken from it is given back and its thread has moved on
// to another block. Larger pieces come from the plain heap.

#include <cstddef>
#include <new>

namespace resultblocks {

constexpr std::size_t maxPieceBytes = 1024;

void* allocate(std::size_t size);
// What a piece of that size takes of a block (pieces of at most maxPieceBytes).
constexpr std::size_t pieceSize(std::size_t size) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (size + alignment - 1) & ~(alignment - 1);
}
void deallocate(void* p, std::size_t size) noexcept;

// For the lists inside the records.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(resultblocks::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { resultblocks::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace resultblocks
