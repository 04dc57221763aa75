#include "core/DataLoader.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Hollowmark {

namespace {

constexpr int64_t kWindow = 4096;
constexpr int64_t kMaxCopy = 18;
// The most output one byte of stream can stand for: a flag byte and eight two-byte copies give 8 * 18 bytes.
constexpr int64_t kGroupSource = 17;
constexpr int64_t kGroupOutput = 8 * kMaxCopy;

// An entry or byte range that does not lie wholly inside the archive image.
bool Outside(int64_t start, int64_t count, int64_t size) {
    return start < 0 || count < 0 || start > size || count > size - start;
}

bool Malformed(DataLoader::GKBlock& gkb, int blockNo, const char* what, int64_t offset, int64_t size) {
    engine::LogErrorf("DataLoader.LoadGKBlock : archive block {} : {} at {} lies outside the archive ({} bytes)",
                      blockNo, what, engine::Hex(offset), size);
    gkb = {};
    return false;
}

int Write(std::vector<uint8_t>& writer, int64_t val, int bytes) {
    for (int b = 0; b < bytes; ++b) {
        writer.push_back(static_cast<uint8_t>(static_cast<uint64_t>(val) >> (8 * b)));
    }
    return bytes;
}

} // namespace

int64_t DataLoader::getValAtAddress(const GKBlock& buffer, int64_t Address, int size) {
    return Loader::getValAtAddress(buffer.Data, Address, size);
}

bool DataLoader::LoadGKBlock(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb) {
    gkb = {};
    const auto size = static_cast<int64_t>(arkData.size());
    if (_RES == GAME_GK2) {
        const int64_t n = getValAtAddress(arkData, 0, 32);
        const int64_t i = 6 + 4 * static_cast<int64_t>(blockNo);
        const int64_t entries[] = {i, i + 4 * n, i + 8 * n, i + 12 * n};
        // Past the n offsets the entries would be other blocks' flags and lengths read as offsets.
        if (blockNo >= n) {
            engine::LogErrorf(
                "DataLoader.LoadGKBlock : archive block {} : not in the directory of {} blocks (count at 0x0)", blockNo,
                n);
            return false;
        }
        for (const int64_t entry : entries) {
            if (blockNo < 0 || Outside(entry, 4, size)) {
                return Malformed(gkb, blockNo, "directory entry", entry, size);
            }
        }
        gkb.Address = getValAtAddress(arkData, entries[0], 32);
        gkb.CompressionFlag = static_cast<int32_t>(getValAtAddress(arkData, entries[1], 32));
        gkb.DataLen = getValAtAddress(arkData, entries[2], 32);
        gkb.ReservedSpace = getValAtAddress(arkData, entries[3], 32);
        if (gkb.Address == 0) {
            gkb.DataLen = 0;
            return false;
        }
        if ((gkb.CompressionFlag & GK2_ISCOMPRESS) != 0) {
            if (Outside(gkb.Address, 4, size)) {
                return Malformed(gkb, blockNo, "compressed block", gkb.Address, size);
            }
            gkb.Data = unpackGK2(arkData, gkb.Address, gkb.DataLen);
            return true;
        }
    } else {
        const int64_t entry = 2 + 4 * static_cast<int64_t>(blockNo);
        if (blockNo < 0 || Outside(entry, 4, size)) {
            return Malformed(gkb, blockNo, "directory entry", entry, size);
        }
        gkb.Address = getValAtAddress(arkData, entry, 32);
        if (gkb.Address == 0) {
            return false;
        }
        gkb.DataLen = targetDataLen;
    }
    if (Outside(gkb.Address, gkb.DataLen, size)) {
        return Malformed(gkb, blockNo, "block", gkb.Address, size);
    }
    const auto from = arkData.begin() + gkb.Address;
    gkb.Data.assign(from, from + gkb.DataLen);
    return true;
}

std::vector<uint8_t> DataLoader::unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen) {
    datalen = 0;
    const int64_t size = getValAtAddress(tmp, address_pointer, 32);
    const auto end = static_cast<int64_t>(tmp.size());
    // An address outside the image leaves nothing to decode (and keeps p from overflowing).
    int64_t p = (address_pointer >= 0 && address_pointer <= end) ? address_pointer + 4 : end;

    // A size the remaining stream cannot produce is damage; the output is then sized for what it can produce, so a
    // few bad bytes never ask for gigabytes.
    int64_t wanted = size;
    const int64_t remaining = (p >= 0 && p < end) ? end - p : 0;
    const int64_t producible = (remaining / kGroupSource + 1) * kGroupOutput;
    if (wanted > producible) {
        engine::LogErrorf("DataLoader.unpackGK2 : unpacked size {} at {} is more than its {} bytes can hold", size,
                          engine::Hex(address_pointer), remaining);
        wanted = producible;
    }
    wanted = std::max<int64_t>(wanted, 0);
    const int64_t capacity = std::max((wanted / kWindow + 1) * kWindow, wanted + 100);
    std::vector<uint8_t> output(static_cast<size_t>(capacity), 0);
    if (size <= 0) {
        return output;
    }

    const uint8_t* src = tmp.data();
    uint8_t* out = output.data();
    int64_t i = 0;
    while (i < size) {
        if (p >= end) {
            break;
        }
        const unsigned flags = src[p++];
        for (int bit = 0; bit < 8; ++bit) {
            if (p >= end) {
                datalen = i;
                return output;
            }
            if ((flags >> bit) & 1U) {
                if (i >= capacity) {
                    datalen = i;
                    return output;
                }
                out[i++] = src[p++];
                continue;
            }
            if (p + 1 >= end) {
                datalen = i;
                return output;
            }
            const int64_t lo = src[p];
            const int64_t hi = src[p + 1];
            p += 2;
            const int64_t off = lo + 16 * (hi & 0xF0);
            const int64_t length = (hi & 0x0F) + 3;
            if (length > capacity - i) {
                datalen = i;
                return output;
            }
            int64_t k = off + kMaxCopy;
            if (i < k) {
                k -= kWindow;
            }
            if (k < i - kWindow) {
                k += (i - kWindow - k + kWindow - 1) / kWindow * kWindow;
            }
            if (k >= 0) {
                // Byte by byte: a copy may overlap its own output and so repeat a pattern.
                for (int64_t n = 0; n < length; ++n) {
                    out[i++] = out[k++];
                }
            } else {
                for (int64_t n = 0; n < length; ++n, ++k) {
                    out[i++] = k < 0 ? 0 : out[k];
                }
            }
        }
    }
    datalen = i;
    return output;
}

int DataLoader::WriteInt8(std::vector<uint8_t>& writer, int64_t val) {
    return Write(writer, val, 1);
}
int DataLoader::WriteInt16(std::vector<uint8_t>& writer, int64_t val) {
    return Write(writer, val, 2);
}
int DataLoader::WriteInt32(std::vector<uint8_t>& writer, int64_t val) {
    return Write(writer, val, 4);
}

} // namespace Hollowmark
