/*
 * Starts a fresh 64 KB chunk for the calling thread when Allocate finds neither a free block nor
 * enough room in the current chunk, and hands out its first block.
 */
#include "engine/core/Pool.h"

namespace engine::pool::detail {

namespace {
constexpr size_t kChunkBytes = 64 * 1024;
} // namespace

constinit thread_local Lists threadLists{};

void* Refill(size_t sizeClass) {
    Lists& lists = threadLists;
    // Class 0 gives 16 bytes and class 63 gives 1024, so multiples of the granule keep later
    // blocks aligned.
    const size_t bytes = (sizeClass + 1) * kGranule;
    lists.chunk = static_cast<char*>(::operator new(kChunkBytes));
    lists.left = kChunkBytes;
    void* block = lists.chunk;
    lists.chunk += bytes;
    lists.left -= bytes;
    return block;
}

} // namespace engine::pool::detail
