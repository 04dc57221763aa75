// Little-endian words read from and written into byte buffers in one move each: the sanitizer builds check every
// load and store, and a word is one check where its bytes one by one would be eight.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Hollowmark {

static_assert(std::endian::native == std::endian::little, "words hold their bytes low byte first");

[[gnu::always_inline]] inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store64(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline void Store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline void Store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace Hollowmark
