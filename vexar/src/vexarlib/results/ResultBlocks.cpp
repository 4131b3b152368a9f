#include "vexarlib/results/ResultBlocks.h"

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
// More than a block can hand out, so a block being filled never counts 0.
constexpr int32_t piecesPerBlock = static_cast<int32_t>(blockBytes / resultblocks::pieceAlignment);
static_assert((blockBytes - firstPiece) / resultblocks::pieceAlignment < piecesPerBlock);

struct Block {
    // Pieces not given back, plus those its thread has not taken yet: the
    // thread counts what it takes on its own and settles when it moves on.
    std::atomic<int32_t> live{piecesPerBlock};
};

void release(Block* b, int32_t count) {
    if (!b || b->live.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    ASAN_UNPOISON_MEMORY_REGION(b, blockBytes);
    b->~Block();
    std::free(b);
}

struct Filler {
    Block* block = nullptr;
    std::size_t next = blockBytes;
    int32_t untaken = 0;  // of the block's count
    ~Filler() { release(block, untaken); }
};
thread_local Filler filler;

}  // namespace

void* resultblocks::allocate(std::size_t size) {
    if (size == 0 || size > maxPieceBytes) return ::operator new(size);
    const std::size_t piece = pieceSize(size);
    Filler& f = filler;
    if (f.next + piece > blockBytes) {
        void* memory = std::aligned_alloc(blockBytes, blockBytes);
        if (!memory) throw std::bad_alloc();
        auto* b = new (memory) Block;
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) + firstPiece, blockBytes - firstPiece);
        release(f.block, f.untaken);
        f.block = b;
        f.next = firstPiece;
        f.untaken = piecesPerBlock;
    }
    --f.untaken;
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
    release(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(blockBytes - 1)), 1);
}
