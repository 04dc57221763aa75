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

void* Allocate(size_t size);
void Free(void* block, size_t size) noexcept;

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
