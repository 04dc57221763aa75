/*
 * Reads two container formats held whole in memory. For block archives, a directory lookup gives a
 * byte range that is either viewed in place or run through the GK2 decompressor; for numbered
 * resource chunks, a walk over the directory finds the data, which is then copied or LZW-decoded.
 * Offsets and sizes taken from a directory are compared with the image before the data they
 * describe is viewed or copied, and damage is logged and reported by the return value. The loaders
 * keep no state between calls except the LZW dictionary, which each thread reuses as scratch
 * space. The small writers at the end append integers to a byte vector.
 */
#include "core/DataLoader.h"

#include "core/GK2Decoder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace Hollowmark {

// Callers size their buffers by the header's constant, while PlanUnpack reserves the decoder's
// own; if the two drifted apart, a buffer sized by the header's promise could cut the last step
// short.
static_assert(DataLoader::kUnpackStepRoom == GK2Decoder::kMaxCopy);

namespace {

// An entry or byte range that does not lie wholly inside the archive image.
bool Outside(int64_t start, int64_t count, int64_t size) {
    // Compares count with size - start because start + count could overflow on damaged values.
    // With a size of 100, four bytes at 96 are inside and four at 97 are not; zero bytes at 100
    // still count as inside.
    return start < 0 || count < 0 || start > size || count > size - start;
}

// Clears the block so that no half-read directory entry reaches the caller, and gives false so
// that a caller can log and leave in one return statement.
bool Malformed(DataLoader::GKBlock& gkb, int blockNo, const char* what, int64_t offset, int64_t size) {
    engine::LogErrorf("DataLoader.LoadGKBlock : archive block {} : {} at {} lies outside the archive ({} bytes)",
                      blockNo, what, engine::Hex(offset), size);
    gkb = {};
    return false;
}

// Resource files: the directory offset's place, the directory's header and entry sizes.
constexpr int64_t kDirectoryOffsetAt = 124;
// A 16-bit entry count, then the 32-bit address of the first chunk's data.
constexpr int64_t kDirectoryHeader = 6;
// Chunk number (2 bytes), unpacked length (3), compression type (1), packed length (3), content
// type (1).
constexpr int64_t kDirectoryEntry = 10;

// The halves are joined as unsigned values, so an offset with its top bit set widens to a large
// positive int64_t and fails the range checks instead of turning negative.
uint32_t Read32(std::span<const uint8_t> data, int64_t at) {
    return static_cast<uint32_t>(Loader::ReadWord(data, at)) |
           (static_cast<uint32_t>(Loader::ReadWord(data, at + 2)) << 16);
}

// The stored bytes [start, start + count) clipped to the image, logged when they run past it.
std::span<const uint8_t> StoredBytes(std::span<const uint8_t> image, int64_t start, int64_t count, int32_t type) {
    const auto size = static_cast<int64_t>(image.size());
    // A request for no bytes is quietly empty; only a real request that starts outside the image
    // is logged.
    if (start < 0 || start >= size || count <= 0) {
        if (count > 0) {
            engine::LogErrorf("DataLoader.LoadVoltanChunk : chunk of type {} at {} starts past the end of the file "
                              "({} bytes)",
                              type, engine::Hex(start), size);
        }
        return {};
    }
    if (count > size - start) {
        engine::LogErrorf("DataLoader.LoadVoltanChunk : chunk of type {} at {} claims {} bytes, the file holds {} "
                          "from there; the rest is taken as lost",
                          type, engine::Hex(start), count, size - start);
        // With an image of 100 bytes, 20 bytes asked for at 90 become the 10 that exist.
        count = size - start;
    }
    return image.subspan(static_cast<size_t>(start), static_cast<size_t>(count));
}

// Appends the low byte first, so 0x1234 in two bytes is stored as 34 12. Bits above the asked
// width are dropped without notice. The count returned lets a caller keep a running file offset.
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

// The owning form of LoadGKBlockBytes: on success the bytes are in gkb.Data, so the result no
// longer depends on arkData.
bool DataLoader::LoadGKBlock(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb,
                             int64_t most) {
    std::span<const uint8_t> bytes;
    if (!LoadGKBlockBytes(arkData, blockNo, targetDataLen, gkb, bytes, most)) {
        return false;
    }
    // A compressed block has already been unpacked into gkb.Data, and `bytes` views that same
    // vector; only a stored block still needs copying.
    if (gkb.Data.empty()) {
        gkb.Data.assign(bytes.begin(), bytes.end());
    }
    return true;
}

// On success `bytes` views either arkData or gkb.Data, so it lasts only as long as that storage is
// left alone. arkData must not itself be a view of gkb.Data, which is released at the start.
bool DataLoader::LoadGKBlockBytes(std::span<const uint8_t> arkData, int blockNo, int64_t targetDataLen, GKBlock& gkb,
                                  std::span<const uint8_t>& bytes, int64_t most) {
    gkb = {};
    bytes = {};
    const auto size = static_cast<int64_t>(arkData.size());
    if (_RES == GAME_GK2) {
        const int64_t n = getValAtAddress(arkData, 0, 32);
        const int64_t i = 6 + 4 * static_cast<int64_t>(blockNo);
        // Four parallel tables of n 32-bit values follow byte 6: addresses, flags, lengths,
        // reserved space. With n = 10, block 3 has its values at 18, 58, 98 and 138.
        const int64_t entries[] = {i, i + 4 * n, i + 8 * n, i + 12 * n};
        // Past the n offsets the entries would be other blocks' flags and lengths read as offsets.
        if (blockNo >= n) {
            engine::LogErrorf(
                "DataLoader.LoadGKBlock : archive block {} : not in the directory of {} blocks (count at 0x0)", blockNo,
                n);
            return false;
        }
        for (const int64_t entry : entries) {
            // A negative block number needs its own test: block -1 would give position 2, which
            // lies inside the image.
            if (blockNo < 0 || Outside(entry, 4, size)) {
                return Malformed(gkb, blockNo, "directory entry", entry, size);
            }
        }
        gkb.Address = getValAtAddress(arkData, entries[0], 32);
        gkb.CompressionFlag = static_cast<int32_t>(getValAtAddress(arkData, entries[1], 32));
        gkb.DataLen = getValAtAddress(arkData, entries[2], 32);
        gkb.ReservedSpace = getValAtAddress(arkData, entries[3], 32);
        // Address 0 marks an empty block. That is a normal result, so it returns false without
        // logging.
        if (gkb.Address == 0) {
            gkb.DataLen = 0;
            return false;
        }
        if ((gkb.CompressionFlag & GK2_ISCOMPRESS) != 0) {
            // Only the 32-bit size word is checked here; how far the stream extends isn't known
            // from the directory and is left to GK2Stream.
            if (Outside(gkb.Address, 4, size)) {
                return Malformed(gkb, blockNo, "compressed block", gkb.Address, size);
            }
            // The directory's length is replaced by the number of bytes decoded. The vector, and
            // so `bytes`, is padded with zeros and can be longer, so DataLen tells where the real
            // data ends.
            gkb.Data = unpackGK2(arkData, gkb.Address, gkb.DataLen, most);
            bytes = gkb.Data;
            return true;
        }
    } else {
        // In this layout 32-bit addresses start at byte 2, so block 5 has its address at 22. There
        // is no length in the table, which is why the caller has to supply targetDataLen.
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
    // Also turns away a negative targetDataLen. The subspan below does no checking of its own and
    // relies on this test.
    if (Outside(gkb.Address, gkb.DataLen, size)) {
        return Malformed(gkb, blockNo, "block", gkb.Address, size);
    }
    bytes = arkData.subspan(static_cast<size_t>(gkb.Address), static_cast<size_t>(gkb.DataLen));
    return true;
}

namespace {

// Room for the step that reaches `most`; the decoding of the whole block never stops before then.
GK2Decoder::Unpack PlanUnpack(int64_t size, int64_t p, int64_t whole, int64_t most) {
    const int64_t stop = std::max<int64_t>(most, 0);
    // Written as a subtraction because kWholeBlock is the largest int64_t and adding to it would
    // overflow. For a whole of 5000 and a step of 18, a `most` of 100 gives a capacity of 118,
    // while 4990 gives the full 5000.
    return {size, p, stop, stop < whole - GK2Decoder::kMaxCopy ? stop + GK2Decoder::kMaxCopy : whole};
}

} // namespace

// Keeps a view of the image, not a copy, so the image must outlive the stream. The constructor
// settles the sizes once; the unpacking calls then change nothing in the object and each starts
// again from the first byte.
DataLoader::GK2Stream::GK2Stream(std::span<const uint8_t> tmp, int64_t address_pointer) : tmp_(tmp) {
    size_ = Loader::getValAtAddress(tmp, address_pointer, 32);
    const auto end = static_cast<int64_t>(tmp.size());
    // An address outside the image leaves nothing to decode (and keeps p from overflowing).
    p_ = (address_pointer >= 0 && address_pointer <= end) ? address_pointer + 4 : end;

    // A size the remaining stream cannot produce is damage; the output is then sized for what it can produce, so a
    // few bad bytes never ask for gigabytes.
    int64_t wanted = size_;
    // The size word may end at or beyond the image's end, which leaves no stream bytes at all.
    const int64_t remaining = (p_ >= 0 && p_ < end) ? end - p_ : 0;
    // One group is added for a partial last one, so the estimate errs upwards and a genuine size
    // is not cut.
    const int64_t producible = (remaining / GK2Decoder::kGroupSource + 1) * GK2Decoder::kGroupOutput;
    if (wanted > producible) {
        engine::LogErrorf("DataLoader.unpackGK2 : unpacked size {} at {} is more than its {} bytes can hold", size_,
                          engine::Hex(address_pointer), remaining);
        wanted = producible;
    }
    wanted = std::max<int64_t>(wanted, 0);
    // The next multiple of the window above the wanted size, or 100 bytes more than that size if
    // this is larger. size_ keeps the original claim, which is what the decoder is given.
    whole_ = std::max((wanted / GK2Decoder::kWindow + 1) * GK2Decoder::kWindow, wanted + 100);
}

bool DataLoader::GK2Stream::Whole(int64_t most) const {
    // The plan drops below the full capacity only when `most` plus one step still falls short of
    // it, so equal capacities mean the same plan as for the whole block.
    return PlanUnpack(size_, p_, whole_, most).capacity == whole_;
}

std::vector<uint8_t> DataLoader::GK2Stream::Unpack(int64_t& datalen, int64_t most) const {
    const auto plan = PlanUnpack(size_, p_, whole_, most);
    std::vector<uint8_t> output(static_cast<size_t>(plan.capacity), 0);
    datalen = GK2Decoder::Decode(tmp_, plan, output.data(), plan.capacity);
    // The bytes the fast copies wrote past their ends, which the result's zeros past datalen must not show.
    std::fill(output.begin() + datalen, output.begin() + std::min(datalen + GK2Decoder::kFastWrite, plan.capacity),
              uint8_t{0});
    return output;
}

// Builds a new stream, so a bad size claim is checked and logged again on each call; to unpack one
// block in growing steps, keep a GK2Stream instead.
std::vector<uint8_t> DataLoader::unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen,
                                           int64_t most) {
    return GK2Stream(tmp, address_pointer).Unpack(datalen, most);
}

void DataLoader::GK2Stream::Unpack(int64_t& datalen, int64_t most, std::span<uint8_t> output) const {
    const auto plan = PlanUnpack(size_, p_, whole_, most);
    datalen =
        GK2Decoder::Decode(tmp_, plan, output.data(), std::min(plan.capacity, static_cast<int64_t>(output.size())));
    // Clears everything to the end, not just the fast copies' overrun, because the caller's buffer
    // may hold old contents.
    std::fill(output.begin() + datalen, output.end(), uint8_t{0});
}

void DataLoader::unpackGK2(std::span<const uint8_t> tmp, int64_t address_pointer, int64_t& datalen, int64_t most,
                           std::span<uint8_t> output) {
    GK2Stream(tmp, address_pointer).Unpack(datalen, most, output);
}

// Entries hold no addresses: a chunk's place is found by adding up the packed lengths of the
// entries before it, so the directory has to be walked from the start. The outputs are overwritten
// at each entry passed and describe the wanted chunk only when the result is not -1.
int64_t DataLoader::getVoltanBlockAddress(int BlockNo, std::span<const uint8_t> tmp_ark, int64_t& chunkPackedLength,
                                          int64_t& chunkUnpackedLength, int32_t& chunkCompressionType,
                                          int32_t& chunkContentType) {
    const auto size = static_cast<int64_t>(tmp_ark.size());
    if (kDirectoryOffsetAt + 4 > size) {
        engine::LogErrorf("DataLoader.getVoltanBlockAddress : chunk {} : the file of {} bytes has no directory offset",
                          BlockNo, size);
        return -1;
    }
    const int64_t D = Read32(tmp_ark, kDirectoryOffsetAt);
    if (D + kDirectoryHeader > size) {
        engine::LogErrorf("DataLoader.getVoltanBlockAddress : chunk {} : directory at {} lies outside the file "
                          "({} bytes)",
                          BlockNo, engine::Hex(D), size);
        return -1;
    }
    const int entries = ReadWord(tmp_ark, D);
    int64_t address = Read32(tmp_ark, D + 2);
    for (int e = 0; e < entries; ++e) {
        const int64_t at = D + kDirectoryHeader + kDirectoryEntry * e;
        if (at + kDirectoryEntry > size) {
            engine::LogErrorf("DataLoader.getVoltanBlockAddress : chunk {} : directory entry {} at {} lies outside "
                              "the file ({} bytes)",
                              BlockNo, e, engine::Hex(at), size);
            return -1;
        }
        const int number = ReadWord(tmp_ark, at);
        // A 24-bit length: a word of 0x1234 and a third byte of 0x01 give 0x011234. No chunk can
        // therefore claim 16 MB or more.
        chunkUnpackedLength = ReadWord(tmp_ark, at + 2) | (ReadByte(tmp_ark, at + 4) << 16);
        chunkCompressionType = ReadByte(tmp_ark, at + 5);
        chunkPackedLength = ReadWord(tmp_ark, at + 6) | (ReadByte(tmp_ark, at + 8) << 16);
        chunkContentType = ReadByte(tmp_ark, at + 9);
        // If a number occurs twice, the first entry wins. Only the start is checked here;
        // LoadChunk checks the length.
        if (number == BlockNo) {
            if (address >= size) {
                engine::LogErrorf("DataLoader.getVoltanBlockAddress : chunk {} at {} starts past the end of the "
                                  "file ({} bytes)",
                                  BlockNo, engine::Hex(address), size);
                return -1;
            }
            return address;
        }
        // Chunk data starts on 4-byte boundaries: a chunk at 128 with 10 packed bytes puts the
        // next one at 140.
        address = (address + chunkPackedLength + 3) / 4 * 4;
    }
    return -1;
}

bool DataLoader::LoadChunk(std::span<const uint8_t> archive_ark, int chunkNo, Chunk& data_ark) {
    // The lookup can fail before it writes its outputs, so they are zeroed first to keep a reused
    // Chunk from showing an earlier chunk's sizes.
    data_ark.chunkUnpackedLength = 0;
    data_ark.chunkCompressionType = 0;
    data_ark.chunkPackedLength = 0;
    data_ark.chunkContentType = 0;
    const int64_t address =
        getVoltanBlockAddress(chunkNo, archive_ark, data_ark.chunkPackedLength, data_ark.chunkUnpackedLength,
                              data_ark.chunkCompressionType, data_ark.chunkContentType);
    if (address < 0) {
        data_ark.data.assign(1, 0);
        return false;
    }
    // Its stored bytes (and a plain chunk's whole copy) must lie in the file; a chunk cut off counts as absent.
    const auto size = static_cast<int64_t>(archive_ark.size());
    const bool plain = data_ark.chunkCompressionType != 1 && data_ark.chunkCompressionType != 3;
    // A plain chunk is copied by its unpacked length, whatever its packed length says, so the
    // larger of the two must fit in the file.
    const int64_t stored =
        plain ? std::max(data_ark.chunkPackedLength, data_ark.chunkUnpackedLength) : data_ark.chunkPackedLength;
    if (address > size || stored > size - address) {
        engine::LogErrorf("DataLoader.LoadChunk : chunk {} at {} holds {} bytes, the file ends {} bytes after its "
                          "start; it is not loaded",
                          chunkNo, engine::Hex(address), stored, size - std::min(address, size));
        data_ark.data.assign(1, 0);
        return false;
    }
    const int64_t limit =
        ChunkUnpackLimit(archive_ark, address, data_ark.chunkCompressionType, data_ark.chunkPackedLength);
    // Must come before LoadVoltanChunk, which allocates the claimed length at once. It matters for
    // the compressed types; a plain chunk that passed the test above is within this limit.
    if (data_ark.chunkUnpackedLength > limit) {
        engine::LogErrorf("DataLoader.LoadChunk : chunk {} at {} claims {} unpacked bytes, more than its stored "
                          "bytes could hold ({} at most); it is not loaded",
                          chunkNo, engine::Hex(address), data_ark.chunkUnpackedLength, limit);
        data_ark.data.assign(1, 0);
        return false;
    }
    // The address is not negative here, so the call cannot report an absent chunk. A stream that
    // breaks off early still counts as loaded, with zeros after its last decoded byte.
    LoadVoltanChunk(address, data_ark.chunkCompressionType, archive_ark, data_ark.data, data_ark.chunkPackedLength,
                    data_ark.chunkUnpackedLength);
    return true;
}

int64_t DataLoader::LzwOutputBound(int64_t packedBytes) {
    // Only whole 14-bit codes count: 7 bytes hold 4 of them, which give at most 1 + 2 + 3 + 4 = 10
    // bytes.
    const int64_t codes = std::max<int64_t>(packedBytes, 0) * 8 / 14;
    // Codes 0 to LZW_ENTRIES give 1, 2, ... LZW_ENTRIES + 1 bytes; every later one at most LZW_ENTRIES + 1.
    const int64_t rising = std::min<int64_t>(codes, LZW_ENTRIES + 1);
    return rising * (rising + 1) / 2 + (codes - rising) * (LZW_ENTRIES + 1);
}

int64_t DataLoader::ChunkUnpackLimit(std::span<const uint8_t> archive_ark, int64_t address, int32_t compressionType,
                                     int64_t packedLength) {
    const auto size = static_cast<int64_t>(archive_ark.size());
    // Clips as StoredBytes does but without logging, since this is only an estimate.
    const auto stored = [size](int64_t start, int64_t count) {
        return start < 0 || start >= size || count <= 0 ? 0 : std::min(count, size - start);
    };
    int64_t most = 0;
    switch (compressionType) {
    case 1:
        most = LzwOutputBound(stored(address, packedLength));
        break;
    case 3: {
        // The plain sub-block directory, then the stream after it (read from there for the packed length).
        const int64_t h = 4 * static_cast<int64_t>(ReadWord(archive_ark, address)) + 6;
        most = stored(address, h) + LzwOutputBound(stored(address + h, packedLength));
        break;
    }
    default:
        // For plain data the bound is everything from the chunk's start to the end of the file.
        most = stored(address, size);
        break;
    }
    return most + CHUNK_UNPACK_MARGIN;
}

int64_t DataLoader::LoadVoltanChunk(int64_t AddressOfBlockStart, int32_t chunkType,
                                    std::span<const uint8_t> archive_ark, std::vector<uint8_t>& OutputChunk,
                                    int64_t chunkPackedLength, int64_t chunkUnpackedLength) {
    if (AddressOfBlockStart < 0) {
        return -1;
    }
    const int64_t length = std::max<int64_t>(chunkUnpackedLength, 0);
    // Zero-filled, so whatever a damaged or short stream fails to supply reads as 0.
    OutputChunk.assign(static_cast<size_t>(length), 0);
    switch (chunkType) {
    case 1:
        unpack_data(StoredBytes(archive_ark, AddressOfBlockStart, chunkPackedLength, chunkType), OutputChunk, length);
        break;
    case 3: {
        // The size of the uncompressed part in front: a first word of 3 makes it 18 bytes.
        const int64_t h = 4 * static_cast<int64_t>(ReadWord(archive_ark, AddressOfBlockStart)) + 6;
        // Decoded apart from the output because the decoder's dictionary refers to positions
        // counted from the start of its own output.
        std::vector<uint8_t> scratch(static_cast<size_t>(length), 0);
        unpack_data(StoredBytes(archive_ark, AddressOfBlockStart + h, chunkPackedLength, chunkType), scratch, length);
        const auto plain = StoredBytes(archive_ark, AddressOfBlockStart, std::min(h, length), chunkType);
        std::copy(plain.begin(), plain.end(), OutputChunk.begin());
        // The unpacked length includes the plain part: with a length of 1000 and 18 plain bytes,
        // the first 982 decoded bytes go to position 18.
        if (length > h) {
            std::copy(scratch.begin(), scratch.begin() + (length - h), OutputChunk.begin() + h);
        }
        break;
    }
    default: {
        const auto plain = StoredBytes(archive_ark, AddressOfBlockStart, length, chunkType);
        std::copy(plain.begin(), plain.end(), OutputChunk.begin());
        break;
    }
    }
    // The length claimed, not the number of bytes actually decoded.
    return length;
}

int64_t DataLoader::unpack_data(std::span<const uint8_t> pack, std::span<uint8_t> unpack, int64_t unpacksize) {
    unpacksize = std::min(unpacksize, static_cast<int64_t>(unpack.size()));
    if (unpacksize <= 0) {
        return 0;
    }
    // An entry stores no text, only where its text lies in the output already written. It stands
    // for the text of the code that made it plus the one byte that follows.
    struct Entry {
        int32_t start = 0;
        int32_t length = 1; // 1 until the entry is first used: its length is settled then
        // The entry named by the code that made this one, or -1 if that code was a plain byte.
        int32_t parent = -1;
    };
    // Every field of an entry is set when the entry is made, and only made entries are read: the dictionary is
    // kept between calls and neither cleared for a call nor at a reset code.
    thread_local std::vector<Entry> dictionary(LZW_ENTRIES);
    Entry* const dict = dictionary.data();
    uint8_t* out = unpack.data();
    const uint8_t* in = pack.data();
    const size_t inSize = pack.size();
    size_t ip = 0;
    uint32_t acc = 0;
    int pending = 0;
    int64_t next = 0;
    int64_t j = 0;
    while (j < unpacksize) {
        // Holds at most 21 unread bits, so the 32-bit accumulator is wide enough, and older bits
        // are masked off. Bytes 01 84 give the code 0x61 and leave 2 bits for the next one.
        while (pending < 14) {
            if (ip >= inSize) {
                return j;
            }
            acc = (acc << 8) | in[ip++];
            pending += 8;
        }
        pending -= 14;
        const int code = static_cast<int>((acc >> pending) & 0x3FFF);
        if (code == LZW_END) {
            break;
        }
        if (code == LZW_RESET) {
            // Numbering starts again from entry 0 while the output position carries on; old
            // entries become unreachable because `made` counts from here.
            next = 0;
            continue;
        }
        // Taken before the new entry is added: a code may name only entries made by earlier codes,
        // as its own has no text yet.
        const int64_t made = std::min<int64_t>(next, LZW_ENTRIES);
        // Once the dictionary is full, decoding goes on with the entries it has until a reset.
        if (next < LZW_ENTRIES) {
            dict[next] = {static_cast<int32_t>(j), 1, code >= 256 ? code - 256 : -1};
        }
        ++next;
        if (code < 256) {
            out[j++] = static_cast<uint8_t>(code);
            continue;
        }
        const int v = code - 256;
        if (v >= made) {
            engine::LogErrorf("DataLoader.unpack_data : code 0x{:X} at input byte {} names entry {}, only {} are made; "
                              "decoding stops after {} bytes",
                              code, ip, v, made, j);
            break;
        }
        Entry& e = dict[v];
        if (e.length == 1) {
            // A plain byte and its follower make 2; otherwise it is one more than the parent,
            // whose length was settled when the code that made this entry was decoded.
            e.length = e.parent == -1 ? 2 : dict[e.parent].length + 1;
        }
        const int64_t count = std::min<int64_t>(e.length, unpacksize - j);
        const int64_t from = e.start;
        // memcpy needs separate ranges. Code 0x61 and then code 256 show the other case: entry 0
        // starts at 0 with length 2 while only one byte is written, so the second byte copied is
        // the one just produced, giving 61 61 61.
        if (from + count <= j) {
            std::memcpy(out + j, out + from, static_cast<size_t>(count));
            j += count;
        } else {
            // The entry's text runs into what it writes: byte by byte repeats it.
            for (int64_t k = 0; k < count; ++k) {
                const int64_t source = from + k;
                if (source >= unpacksize) {
                    engine::Log("Oh shit");
                    continue;
                }
                out[j++] = out[source];
            }
        }
    }
    return j;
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
