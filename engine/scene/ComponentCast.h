#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {
// The dynamic types of component seen not to be a T, a small table per T that forgets on a clash. Look-ups by type
// (GetComponent, FindObjectOfType) fail far more often than they match, and a failed dynamic_cast walks the whole
// class tree of the component's type; whether it fails depends on that type alone.
template <typename T> struct CastMisses {
    static constexpr size_t kSize = 64;
    static inline const std::type_info* slots[kSize] = {};
};
} // namespace detail

// dynamic_cast<T*>(component), answered from the table when the component's type is known not to be a T.
template <typename T> T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        const std::type_info* type = &typeid(*component);
        const size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % detail::CastMisses<T>::kSize;
        const std::type_info*& seen = detail::CastMisses<T>::slots[slot];
        if (seen == type) {
            return nullptr;
        }
        T* match = dynamic_cast<T*>(component);
        if (!match) {
            seen = type;
        }
        return match;
    }
}

} // namespace engine
