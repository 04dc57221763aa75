#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// A signed integer field of a document from outside: a number within T's range (a fraction is dropped), else
// std::out_of_range; not a number, nlohmann's type_error. nlohmann's own get<T> converts a float past T's range
// with undefined behaviour.
template <typename T>
T JsonInteger(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min()); // -2^(n-1), exact
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d < lowest || d >= -lowest) {
            throw std::out_of_range("number " + j.dump() + " is out of range");
        }
        return static_cast<T>(d);
    }
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            throw std::out_of_range("number " + j.dump() + " is out of range");
        }
        return static_cast<T>(u);
    }
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        throw std::out_of_range("number " + j.dump() + " is out of range");
    }
    return static_cast<T>(v);
}

// The same for an optional field: `fallback` when the object has no `key`.
template <typename T>
T JsonInteger(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : JsonInteger<T>(*it);
}

} // namespace engine
