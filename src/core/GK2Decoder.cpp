#include "core/GK2Decoder.h"

#include "core/Words.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Hollowmark::GK2Decoder {

namespace {

// The newest window position that holds `off` for output position i; at or past i near the start.
int64_t CopySource(int64_t i, int64_t off) {
    int64_t k = off + kMaxCopy;
    if (i < k) {
        k -= kWindow;
    }
    if (k < i - kWindow) {
        k += (i - kWindow - k + kWindow - 1) / kWindow * kWindow;
    }
    return k;
}

// Byte by byte, as a copy may overlap its own output and so repeat a pattern. A source before the start, or at or
// past i, gives zeros: such bytes were never written (and past i may hold the fast copies' spill).
void CopyBytes(uint8_t* out, int64_t i, int64_t k, int64_t length) {
    if (k >= i) {
        std::memset(out + i, 0, static_cast<size_t>(length));
        return;
    }
    for (int64_t n = 0; n < length; ++n, ++k) {
        out[i + n] = k < 0 ? 0 : out[k];
    }
}

// A copy from d >= kMaxCopy bytes back, all read before any is written: what it reads at or past `to` lands
// kMaxCopy or more past it. Words, where one move would be a call to the sanitizer's memmove.
void CopyFar(uint8_t* to, int64_t d) {
    const uint8_t* from = to - static_cast<size_t>(d);
    const uint64_t first = Load64(from);
    const uint64_t second = Load64(from + kWord);
    const uint64_t third = Load64(from + 2 * kWord);
    Store64(to, first);
    Store64(to + kWord, second);
    Store64(to + 2 * kWord, third);
}

// A pattern of d < kWord bytes: its first d bytes masked and spread over a word, and a multiple of d a word or more.
struct Repeat {
    uint64_t mask;
    uint64_t spread;
    size_t back;
};
constexpr Repeat kRepeats[kWord] = {
    {0, 0, 0},
    {0xFF, 0x0101010101010101, 8},
    {0xFFFF, 0x0001000100010001, 8},
    {0xFFFFFF, 0x0001000001000001, 9},
    {0xFFFFFFFF, 0x0000000100000001, 8},
    {0xFFFFFFFFFF, 0x0000010000000001, 10},
    {0xFFFFFFFFFFFF, 0x0001000000000001, 12},
    {0xFFFFFFFFFFFFFF, 0x0100000000000001, 14},
};

// A copy to `to` (output position i) inside a group that meets no stop. It reads only bytes before i or what it
// has itself written, except where a word runs past i: those bytes land at or past i + length, and are spill.
void FastCopy(uint8_t* out, uint8_t* to, int64_t i, int64_t off, int64_t length) {
    // CopySource's answer wherever this gives k >= kMaxCopy; a smaller k may stand for a source before the start
    // or at i, which CopySource then tells apart.
    int64_t d = ((i - off - kMaxCopy - 1) & (kWindow - 1)) + 1;
    int64_t k = i - d;
    // k >= kMaxCopy and d >= kMaxCopy in one test: the source then ends before the longest copy's end.
    if (((k - kMaxCopy) | (d - kMaxCopy)) >= 0) {
        CopyFar(to, d);
        return;
    }
    if (k < kMaxCopy) {
        k = CopySource(i, off);
        d = i - k;
    }
    if (d <= 0 || k + length <= 0) {
        // Wholly before the start, or at or past i: bytes never written.
        std::memset(to, 0, kFastWrite);
    } else if (k < 0) {
        CopyBytes(out, i, k, length);
    } else if (d >= kMaxCopy) {
        CopyFar(to, d);
    } else if (d >= kWord) {
        // Each word reads what lies a word or more behind its own start, so already written.
        const uint8_t* from = to - static_cast<size_t>(d);
        Store64(to, Load64(from));
        Store64(to + kWord, Load64(from + kWord));
        Store64(to + 2 * kWord, Load64(from + 2 * kWord));
    } else {
        const Repeat& repeat = kRepeats[static_cast<size_t>(d)];
        Store64(to, (Load64(to - static_cast<size_t>(d)) & repeat.mask) * repeat.spread);
        Store64(to + kWord, Load64(to + kWord - repeat.back));
        Store64(to + 2 * kWord, Load64(to + 2 * kWord - repeat.back));
    }
}

// A group that meets no stop. Its stream bytes are read as two words: the first four items take at most eight
// bytes, the last four at most eight more, kGroupSource in all with the flag byte.
void FastGroup(const uint8_t* src, int64_t& pos, uint8_t* out, int64_t& written) {
    const uint8_t* from = src + static_cast<size_t>(pos);
    int64_t i = written;
    uint8_t* to = out + static_cast<size_t>(i);
    const unsigned flags = from[0];
    if (flags == 0xFF) {
        Store64(to, Load64(from + 1));
        pos += 1 + kWord;
        written = i + kWord;
        return;
    }
    const auto literals = static_cast<size_t>(std::popcount(flags & 0x0FU));
    uint64_t word = Load64(from + 1);
#pragma GCC unroll 8
    for (unsigned bit = 0; bit < 8; ++bit) {
        if (bit == 4) {
            word = Load64(from + 1 + 8 - literals);
        }
        if ((flags >> bit) & 1U) {
            *to = static_cast<uint8_t>(word);
            word >>= 8;
            ++to;
            ++i;
            continue;
        }
        const auto off = static_cast<int64_t>((word & 0xFF) | ((word >> 4) & 0xF00));
        const auto length = static_cast<int64_t>((word >> 8) & 0x0F) + 3;
        word >>= 16;
        FastCopy(out, to, i, off, length);
        to += static_cast<size_t>(length);
        i += length;
    }
    pos += kGroupSource - std::popcount(flags);
    written = i;
}

// One group item by item, as far as the stream, `most` and the capacity let it go; false where it stopped.
bool SlowGroup(const uint8_t* src, int64_t end, int64_t& p, uint8_t* out, int64_t& i, int64_t most, int64_t capacity) {
    if (p >= end) {
        return false;
    }
    const unsigned flags = src[p++];
    for (int bit = 0; bit < 8; ++bit) {
        if (p >= end || i >= most) {
            return false;
        }
        if ((flags >> bit) & 1U) {
            if (i >= capacity) {
                return false;
            }
            out[i++] = src[p++];
            continue;
        }
        if (p + 1 >= end) {
            return false;
        }
        const int64_t lo = src[p];
        const int64_t hi = src[p + 1];
        p += 2;
        const int64_t length = (hi & 0x0F) + 3;
        if (length > capacity - i) {
            return false;
        }
        CopyBytes(out, i, CopySource(i, lo + 16 * (hi & 0xF0)), length);
        i += length;
    }
    return true;
}

} // namespace

int64_t Decode(std::span<const uint8_t> tmp, const Unpack& plan, uint8_t* out, int64_t capacity) {
    if (plan.size <= 0) {
        return 0;
    }
    const uint8_t* src = tmp.data();
    const auto end = static_cast<int64_t>(tmp.size());
    const int64_t size = plan.size;
    const int64_t most = plan.most;
    int64_t p = plan.p;
    // A group from these bounds on can meet no stop: its items read at most kGroupSource stream bytes, none starts
    // more than 7 * kMaxCopy past the group's start, and each writes less than kFastWrite bytes from its start.
    const int64_t lastFastP = end - kGroupSource;
    const int64_t lastFastI = std::min(most - 1, capacity - kFastWrite) - 7 * kMaxCopy;
    int64_t i = 0;
    while (i < size) {
        if (p <= lastFastP && i <= lastFastI) {
            FastGroup(src, p, out, i);
        } else if (!SlowGroup(src, end, p, out, i, most, capacity)) {
            break;
        }
    }
    return i;
}

} // namespace Hollowmark::GK2Decoder
