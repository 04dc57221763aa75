#pragma once

namespace engine::detail {

// A pointer to physics-world state that a copy of its owner (Instantiate) must not share: copies start empty.
template <typename T> struct PhysicsHandle {
    T* ptr = nullptr;
    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
};

} // namespace engine::detail
