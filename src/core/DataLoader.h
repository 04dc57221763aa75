#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Hollowmark {

// The ".ARK" archive layer: block directories, the GK2 block decompressor and the little-endian writers.
class DataLoader : public Loader {
public:
    // Bit values of a GK2 block's flag word; only GK2_ISCOMPRESS matters when reading.
    static constexpr int GK2_NOCOMPRESSION = 0, GK2_SHOULDCOMPRESS = 1, GK2_ISCOMPRESS = 2, GK2_HASEXTRASPACE = 4;

    struct GKBlock {
        std::vector<uint8_t> Data; // empty when the block is empty
        int64_t Address = 0;
        int64_t DataLen = 0;
        int32_t CompressionFlag = 0;
        int64_t ReservedSpace = 0;
    };

    using Loader::getValAtAddress;
    static int64_t getValAtAddress(const GKBlock& buffer, int64_t Address, int size);

    // Block blockNo of the archive image. targetDataLen is the block's length for GK0/GK1 (ignored for GK2).
    // False for an empty block, and for a directory entry or block that lies outside the image (then logged).
    static bool LoadGKBlock(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb);

    // Decompresses the block at address_pointer (32-bit unpacked size, then the LZSS stream). The result is
    // zero-filled and at least size + 100 bytes long; datalen receives the number of bytes written.
    static std::vector<uint8_t> unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen);

    // The "binary output stream" is a byte vector; files are then written atomically from it.
    static int WriteInt8(std::vector<uint8_t>& writer, int64_t val);
    static int WriteInt16(std::vector<uint8_t>& writer, int64_t val);
    static int WriteInt32(std::vector<uint8_t>& writer, int64_t val);
};

} // namespace Hollowmark
