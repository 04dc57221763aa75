#pragma once

#include <cstdint>
#include <span>

// The GK2 block code: an LZSS stream of groups, each a flag byte and eight items, a literal byte or a two-byte copy
// of 3 to 18 bytes from a 4096-byte window. DataLoader sizes a stream and checks its size claim; this decodes it.
namespace Hollowmark::GK2Decoder {

inline constexpr int64_t kWindow = 4096;
inline constexpr int64_t kMaxCopy = 18;
// The most output one byte of stream can stand for: a flag byte and eight two-byte copies give 8 * 18 bytes.
inline constexpr int64_t kGroupSource = 17;
inline constexpr int64_t kGroupOutput = 8 * kMaxCopy;

// The fast copies move whole words and so write up to kFastWrite bytes from a copy's start, past its end.
inline constexpr int64_t kWord = 8;
inline constexpr int64_t kFastWrite = 3 * kWord;

// One unpacking of a stream: its place, where it stops and the room its result needs.
struct Unpack {
    int64_t size;     // the block's size claim
    int64_t p;        // its stream's first byte
    int64_t most;     // where unpacking stops, not negative
    int64_t capacity; // the result's length
};

// Decodes into out[0, capacity) and gives the count of bytes produced. It never reads a byte of `out` it has not
// written, so `out` need not start zeroed; past the count it leaves no more than kFastWrite bytes of spill.
int64_t Decode(std::span<const uint8_t> tmp, const Unpack& plan, uint8_t* out, int64_t capacity);

} // namespace Hollowmark::GK2Decoder
