#include "engine/core/Pool.h"

#include <array>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define HM_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HM_POOL_OFF 1
#endif
#endif

namespace engine::pool {

namespace {

// Under the address sanitizer every block comes from the heap, so that it still sees a use after free.
#ifdef HM_POOL_OFF
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kClasses = kMaxSize / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::array<FreeBlock*, kClasses> free{};
    char* chunk = nullptr; // the unused rest of the newest chunk
    size_t left = 0;
};

// Constant-initialised and trivially destroyed: reaching it takes no guard, and it outlives the statics and
// thread-locals that give blocks back.
constinit thread_local Lists threadLists{};

Lists& Mine() {
    return threadLists;
}

size_t ClassOf(size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

} // namespace

void* Allocate(size_t size) {
    if (size == 0) {
        size = 1;
    }
    if (!kPooled || size > kMaxSize) {
        return ::operator new(size);
    }
    Lists& lists = Mine();
    const size_t c = ClassOf(size);
    if (FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        return block;
    }
    const size_t bytes = (c + 1) * kGranule;
    if (lists.left < bytes) {
        lists.chunk = static_cast<char*>(::operator new(kChunkBytes));
        lists.left = kChunkBytes;
    }
    void* block = lists.chunk;
    lists.chunk += bytes;
    lists.left -= bytes;
    return block;
}

void Free(void* block, size_t size) noexcept {
    if (!block) {
        return;
    }
    if (size == 0) {
        size = 1;
    }
    if (!kPooled || size > kMaxSize) {
        ::operator delete(block);
        return;
    }
    Lists& lists = Mine();
    const size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.free[c];
    lists.free[c] = free;
}

} // namespace engine::pool
