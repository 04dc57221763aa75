#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

// Storage for the many small objects that a level switch makes and drops by the thousand (scene objects,
// components, their life tokens, meshes, name-index entries, collider proxies): free lists per size class, so
// taking and giving back a block costs a pointer swap and the blocks of one switch are there for the next. Each
// thread keeps its own lists; blocks are never handed back to the system, so one thread may free what another
// took. Sizes above kMaxSize go to the global heap.
namespace pool {

inline constexpr size_t kGranule = 16;
inline constexpr size_t kMaxSize = 1024;

// Under the address sanitizer every block comes from the heap, so that it still sees a use after free.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

namespace detail {
inline constexpr size_t kClasses = kMaxSize / kGranule;
struct FreeBlock {
    FreeBlock* next;
};
struct Lists {
    FreeBlock* free[kClasses]{};
    char* chunk = nullptr; // the unused rest of the newest chunk
    size_t left = 0;
};
// Constant-initialised and trivially destroyed: reaching it takes no guard, and it outlives the statics and
// thread-locals that give blocks back.
extern constinit thread_local Lists threadLists;
constexpr size_t ClassOf(size_t size) {
    return (size + kGranule - 1) / kGranule - (size != 0);
}
void* Refill(size_t sizeClass);
} // namespace detail

// Inline: a class's own operator new knows its size, so the size class folds away and a block costs a few loads.
inline void* Allocate(size_t size) {
    if (!kPooled || size > kMaxSize) {
        return ::operator new(size);
    }
    detail::Lists& lists = detail::threadLists;
    const size_t c = detail::ClassOf(size);
    if (detail::FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        return block;
    }
    const size_t bytes = (c + 1) * kGranule;
    if (lists.left >= bytes) {
        void* block = lists.chunk;
        lists.chunk += bytes;
        lists.left -= bytes;
        return block;
    }
    return detail::Refill(c);
}

inline void Free(void* block, size_t size) noexcept {
    if (!block) {
        return;
    }
    if (!kPooled || size > kMaxSize) {
        ::operator delete(block);
        return;
    }
    detail::Lists& lists = detail::threadLists;
    const size_t c = detail::ClassOf(size);
    auto* free = static_cast<detail::FreeBlock*>(block);
    free->next = lists.free[c];
    lists.free[c] = free;
}

} // namespace pool

// An allocator for containers and shared pointers that draws on the pool.
template <typename T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { pool::Free(p, n * sizeof(T)); }
    template <typename U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

// Class-level operators for a type whose objects come from the pool (sized delete, so derived types of other
// sizes return their blocks to the right list).
#define HM_POOLED_NEW                                                                                                  \
    static void* operator new(size_t size) {                                                                           \
        return ::engine::pool::Allocate(size);                                                                         \
    }                                                                                                                  \
    static void operator delete(void* block, size_t size) noexcept {                                                   \
        ::engine::pool::Free(block, size);                                                                             \
    }

} // namespace engine
