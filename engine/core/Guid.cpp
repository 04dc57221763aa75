/*
 * Draws two 64-bit numbers from a generator of its own, spreads them over 16 bytes and writes
 * these as hex digits with dashes.
 */
#include "engine/core/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

std::string NewGuid() {
    // Independent of engine::Random, so seeding the game's random source never repeats identities.
    static std::mt19937_64 source{std::random_device{}()};
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t v = source();
        for (size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<uint8_t>(v >> (8 * j));
        }
    }
    // The high half of this byte becomes the version digit, so 0xC7 turns into 0x47. In byte 8 the
    // top two bits become 10, which makes that digit 8, 9, a or b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    // 32 digits and 4 dashes without a terminator, hence the explicit length at the end.
    char text[36];
    size_t out = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text[out++] = '-';
        }
        text[out++] = kHex[bytes[i] >> 4];
        text[out++] = kHex[bytes[i] & 0x0F];
    }
    return std::string(text, sizeof text);
}

} // namespace engine
