#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Hollowmark {

// The ".ARK" archive layer: block directories, the GK2 block decompressor and the little-endian writers; and the
// numbered chunks of Voltan resource files with their 14-bit LZW code.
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

    // One chunk of a resource file: its directory entry's sizes and types, and its unpacked bytes.
    struct Chunk {
        int64_t chunkUnpackedLength = 0;
        int32_t chunkCompressionType = 0; // 0 plain, 1 LZW, 3 LZW after a plain sub-block directory
        int64_t chunkPackedLength = 0;
        int32_t chunkContentType = 0;
        std::vector<uint8_t> data;
    };

    // The LZW code's dictionary size and its two control codes.
    static constexpr int LZW_ENTRIES = 16384;
    static constexpr int LZW_END = 0x3FFF, LZW_RESET = 0x3FFE;

    using Loader::getValAtAddress;
    static int64_t getValAtAddress(const GKBlock& buffer, int64_t Address, int size);

    static constexpr int64_t kWholeBlock = INT64_MAX;

    // Block blockNo of the archive image. targetDataLen is the block's length for GK0/GK1 (ignored for GK2).
    // False for an empty block, and for a directory entry or block that lies outside the image (then logged).
    // A compressed block is unpacked as far as `most` bytes, as unpackGK2 does.
    static bool LoadGKBlock(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb,
                            int64_t most = kWholeBlock);
    // The same with the block's bytes in `bytes`: a stored block's where they lie in arkData (gkb.Data left empty),
    // a compressed one's unpacked into gkb.Data. Readers that take a part of a block need no copy of the rest.
    static bool LoadGKBlockBytes(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb,
                                 std::span<const uint8_t>& bytes, int64_t most = kWholeBlock);

    // Decompresses the block at address_pointer (32-bit unpacked size, then the LZSS stream). The result is
    // zero-filled and at least size + 100 bytes long; datalen receives the number of bytes written. With `most`,
    // unpacking stops at the first step that reaches `most` bytes: a datalen of `most` or more means it stopped
    // there, and the first datalen bytes are those of the whole block; a shorter one, that the result is the
    // whole block's first bytes, however long it is.
    static std::vector<uint8_t> unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen,
                                          int64_t most = kWholeBlock);
    // The same into `output`, cut at its end and zeros past datalen: the first output.size() bytes of that result
    // whenever `output` holds the step that reaches `most`, kUnpackStepRoom bytes past it.
    static constexpr int64_t kUnpackStepRoom = 18;
    static void unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen, int64_t most,
                          std::span<uint8_t> output);

    // One GK2 block stream, sized once (its size claim checked and logged then) and unpacked as deep as each call
    // asks: a reader that needs only the start of a block can go deeper a step at a time.
    class GK2Stream {
    public:
        GK2Stream(std::span<const uint8_t> tmp, int64_t address_pointer);
        // unpackGK2's result with this `most`.
        std::vector<uint8_t> Unpack(int64_t& datalen, int64_t most = kWholeBlock) const;
        // The same into `output`, as the buffer form of unpackGK2.
        void Unpack(int64_t& datalen, int64_t most, std::span<uint8_t> output) const;
        // Whether unpacking as far as `most` gives the result of unpacking the whole block.
        bool Whole(int64_t most) const;

    private:
        std::span<const uint8_t> tmp_;
        int64_t size_ = 0;  // the size claim
        int64_t p_ = 0;     // the stream's first byte
        int64_t whole_ = 0; // the whole result's length
    };

    // Chunk chunkNo of the resource file image, unpacked. False (data a single 0 byte) when the directory has no
    // such chunk, the directory lies outside the image, the chunk's stored bytes run past its end, or the chunk
    // claims more unpacked bytes than ChunkUnpackLimit allows (logged).
    static bool LoadChunk(std::span<const uint8_t> archive_ark, int chunkNo, Chunk& data_ark);
    // What a chunk stored at `address` of the image may unpack to: the most its stored bytes there could give
    // under its compression, plus CHUNK_UNPACK_MARGIN; so that a damaged directory entry of a small file cannot
    // ask for megabytes of zeros.
    static constexpr int64_t CHUNK_UNPACK_MARGIN = int64_t{1} << 16;
    static int64_t ChunkUnpackLimit(std::span<const uint8_t> archive_ark, int64_t address, int32_t compressionType,
                                    int64_t packedLength);
    // The most output `packedBytes` bytes of LZW stream could decode to: the t-th code after a reset gives at most
    // min(t, LZW_ENTRIES) + 1 bytes.
    static int64_t LzwOutputBound(int64_t packedBytes);
    // The byte offset of the chunk's data, -1 when absent; the outputs take the sizes of its directory entry.
    static int64_t getVoltanBlockAddress(int BlockNo, std::span<const uint8_t> tmp_ark, int64_t& chunkPackedLength,
                                         int64_t& chunkUnpackedLength, int32_t& chunkCompressionType,
                                         int32_t& chunkContentType);
    // Unpacks the chunk at AddressOfBlockStart into OutputChunk (made chunkUnpackedLength long); gives the unpacked
    // length, -1 for an absent chunk. Stored bytes that run past the image are logged and decoded as far as they go.
    static int64_t LoadVoltanChunk(int64_t AddressOfBlockStart, int32_t chunkType, std::span<const uint8_t> archive_ark,
                                   std::vector<uint8_t>& OutputChunk, int64_t chunkPackedLength,
                                   int64_t chunkUnpackedLength);
    // The LZW decoder: 14-bit codes, most significant bit first. Stops at the end code, at the end of the input or
    // of the output, and at a code naming an entry not yet made (logged); what was decoded stays. Gives the number
    // of bytes written.
    static int64_t unpack_data(std::span<const uint8_t> pack, std::span<uint8_t> unpack, int64_t unpacksize);

    // The "binary output stream" is a byte vector; files are then written atomically from it.
    static int WriteInt8(std::vector<uint8_t>& writer, int64_t val);
    static int WriteInt16(std::vector<uint8_t>& writer, int64_t val);
    static int WriteInt32(std::vector<uint8_t>& writer, int64_t val);
};

} // namespace Hollowmark
