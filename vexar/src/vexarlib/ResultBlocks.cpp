/*
 * Cuts small pieces from 64 KiB blocks, one block being filled per thread, and sends empty or
 * large requests to operator new. A freed piece finds its block by masking its own address, so
 * another thread may free it. Space is not reused piece by piece: a block is freed whole once its
 * count reaches zero. The size passed back must equal the size requested, because it chooses the
 * route.
 */
#include "vexarlib/ResultBlocks.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr std::size_t blockBytes = std::size_t{1} << 16;
constexpr std::size_t firstPiece = 64;  // after the block's count, on a line of its own
constexpr std::size_t pieceAlignment = alignof(std::max_align_t);

struct Block {
    std::atomic<int32_t> live{1};  // pieces not given back, plus one while a thread fills the block
};

void release(Block* b) {
    if (!b || b->live.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    ASAN_UNPOISON_MEMORY_REGION(b, blockBytes);
    b->~Block();
    std::free(b);
}

struct Filler {
    Block* block = nullptr;
    // Starting at the end of a block makes the first allocation fetch one, so f.block needs no
    // null check.
    std::size_t next = blockBytes;
    ~Filler() { release(block); }
};
[[gnu::tls_model("initial-exec")]] thread_local Filler filler;

// With an alignment of 16, a size of 20 becomes 32.
std::size_t rounded(std::size_t size) { return (size + pieceAlignment - 1) & ~(pieceAlignment - 1); }

}  // namespace

void* resultblocks::allocate(std::size_t size) {
    if (size == 0 || size > maxPieceBytes) return ::operator new(size);
    const std::size_t piece = rounded(size);
    Filler& f = filler;
    if (f.next + piece > blockBytes) {
        // Aligning the block to its own size is what lets deallocate mask an address down to the
        // Block.
        void* memory = std::aligned_alloc(blockBytes, blockBytes);
        if (!memory) throw std::bad_alloc();
        auto* b = new (memory) Block;
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) + firstPiece, blockBytes - firstPiece);
        // Dropped only after the new block exists, so a failed allocation leaves the filler as it
        // was.
        release(f.block);
        f.block = b;
        f.next = firstPiece;
    }
    f.block->live.fetch_add(1, std::memory_order_relaxed);
    char* p = reinterpret_cast<char*>(f.block) + f.next;
    f.next += piece;
    ASAN_UNPOISON_MEMORY_REGION(p, size);
    return p;
}

void resultblocks::deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > maxPieceBytes) {
        ::operator delete(p);
        return;
    }
    ASAN_POISON_MEMORY_REGION(p, size);
    release(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(blockBytes - 1)));
}
