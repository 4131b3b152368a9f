#pragma once
// Memory for the result records of a board test (the joints' runs of results,
// results made one by one). Each thread fills blocks of 64 KiB in the order it
// publishes its records, so the records of one joint lie together however the
// heap was used before; the results file walks them joint by joint. A block is
// given back when all that was taken from it is given back and its thread has
// moved on to another block. Pieces are aligned to 8 bytes, enough for every
// record; larger pieces come from the plain heap.

#include <cstddef>
#include <new>

namespace resultblocks {

constexpr std::size_t maxPieceBytes = 1024;

constexpr std::size_t pieceAlignment = 8;

void* allocate(std::size_t size);
// What a piece of that size takes of a block (pieces of at most maxPieceBytes).
constexpr std::size_t pieceSize(std::size_t size) { return (size + pieceAlignment - 1) & ~(pieceAlignment - 1); }
void deallocate(void* p, std::size_t size) noexcept;

}  // namespace resultblocks
