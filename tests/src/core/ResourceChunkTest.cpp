#include "core/DataLoader.h"

#include "TestSupport.h"
#include "fixtures/Bytes.h"
#include "fixtures/ResourceWriter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using fixtures::ResourceChunk;
using Hollowmark::DataLoader;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes Decode(const Bytes& stream, int64_t size) {
    Bytes out(static_cast<size_t>(size), 0xEE);
    const int64_t written = DataLoader::unpack_data(stream, out, size);
    out.resize(static_cast<size_t>(written));
    return out;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Bytes with repeats and runs, as level and picture data have.
Bytes Sample(size_t size) {
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<uint8_t>((i / 7) % 13 == 0 ? 0 : (i * 31 + i / 100) % 251);
    }
    return data;
}

} // namespace

TEST(ResourceChunk, lzwCodesDecodeAsTheDictionaryGrows) {
    struct Case {
        const char* name;
        Bytes stream;
        int64_t size;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Entry 0 is made by the first code; the third names it, and its length settles at 2.
        {"ABAB", fixtures::PackCodes({0x41, 0x42, 0x100, 0x3FFF}), 4, "ABAB"},
        // A reset restarts at entry 0: the code after it names the entry made after the reset.
        {"reset", fixtures::PackCodes({0x41, 0x42, 0x3FFE, 0x43, 0x44, 0x100, 0x3FFF}), 6, "ABCDCD"},
        // The entry made by the previous code, used at once, repeats into its own output.
        {"self repeat", fixtures::PackCodes({0x41, 0x100, 0x3FFF}), 3, "AAA"},
        // The end code stops before the output is full; the unpacked size stops before the end code.
        {"end code", fixtures::PackCodes({0x41, 0x3FFF, 0x42}), 4, "A"},
        {"size reached", fixtures::PackCodes({0x41, 0x42, 0x100, 0x43}), 3, "ABA"},
        {"input exhausted", fixtures::PackCodes({0x41, 0x42}), 8, "AB"},
        {"no room", fixtures::PackCodes({0x41}), 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.stream, c.size), Text(c.expected)) << c.name;
    }
}

TEST(ResourceChunk, aCodeNamingAnEntryNotYetMadeStopsWithWhatWasDecoded) {
    testing_support::LogCapture log;
    // 0x102 names the entry its own code makes; 0x100 at the start does the same for entry 0.
    EXPECT_EQ(Decode(fixtures::PackCodes({0x41, 0x42, 0x102, 0x43, 0x3FFF}), 8), Text("AB"));
    EXPECT_EQ(Decode(fixtures::PackCodes({0x100, 0x41, 0x3FFF}), 8), Bytes{});
    EXPECT_TRUE(log.Contains("names entry 2, only 2 are made"));
    EXPECT_TRUE(log.Contains("names entry 0, only 0 are made"));
}

TEST(ResourceChunk, theEncoderRoundTripsThroughTheDecoderAcrossDictionaryResets) {
    // Over 16,000 distinct pairs fill the dictionary several times.
    Bytes data(300000);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    }
    EXPECT_EQ(Decode(fixtures::LzwEncode(data), static_cast<int64_t>(data.size())), data);
    const Bytes runs = Sample(50000);
    EXPECT_EQ(Decode(fixtures::LzwEncode(runs), static_cast<int64_t>(runs.size())), runs);
}

TEST(ResourceChunk, chunksAreFoundByNumberWithTheirDirectoryFieldsAndAlignment) {
    const Bytes five = {1, 2, 3, 4, 5};
    const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes file = fixtures::WriteResourceFile({{10, 0, 2, five}, {11, 0, 17, eight}, {12, 0, 0, {9}}});
    int64_t packed = 0, unpacked = 0;
    int32_t compression = 0, content = 0;
    EXPECT_EQ(DataLoader::getVoltanBlockAddress(10, file, packed, unpacked, compression, content), 128);
    // A stored length of 5 puts the next chunk 8 bytes on, one of 8 exactly 8.
    EXPECT_EQ(DataLoader::getVoltanBlockAddress(11, file, packed, unpacked, compression, content), 136);
    EXPECT_EQ(content, 17);
    EXPECT_EQ(packed, 8);
    EXPECT_EQ(DataLoader::getVoltanBlockAddress(12, file, packed, unpacked, compression, content), 144);
    EXPECT_EQ(DataLoader::getVoltanBlockAddress(13, file, packed, unpacked, compression, content), -1);

    DataLoader::Chunk chunk;
    ASSERT_TRUE(DataLoader::LoadChunk(file, 11, chunk));
    EXPECT_EQ(chunk.data, eight);
    EXPECT_EQ(chunk.chunkUnpackedLength, 8);
    EXPECT_FALSE(DataLoader::LoadChunk(file, 99, chunk));
    EXPECT_EQ(chunk.data, Bytes{0});
    EXPECT_EQ(chunk.chunkContentType, 0);
}

TEST(ResourceChunk, compressedChunksUnpackAndTypeThreeKeepsItsDirectoryAsStored) {
    const Bytes body = Sample(5000);
    // k = 2: 14 directory bytes, stored plain, then the stream of the rest.
    Bytes withDirectory(14, 0);
    fixtures::Put16(withDirectory, 0, 2);
    fixtures::Put32(withDirectory, 2, 14);
    fixtures::Put32(withDirectory, 6, 2000);
    fixtures::Put32(withDirectory, 10, 5000);
    withDirectory.insert(withDirectory.end(), body.begin(), body.end());
    const Bytes file = fixtures::WriteResourceFile({{700, 1, 0, body}, {1001, 3, 17, withDirectory}});

    DataLoader::Chunk chunk;
    ASSERT_TRUE(DataLoader::LoadChunk(file, 700, chunk));
    EXPECT_EQ(chunk.chunkCompressionType, 1);
    EXPECT_LT(chunk.chunkPackedLength, chunk.chunkUnpackedLength);
    EXPECT_EQ(chunk.data, body);
    ASSERT_TRUE(DataLoader::LoadChunk(file, 1001, chunk));
    EXPECT_EQ(chunk.chunkCompressionType, 3);
    EXPECT_EQ(chunk.data, withDirectory);
}

TEST(ResourceChunk, damagedDirectoriesAndChunksNeverReadPastTheFile) {
    testing_support::LogCapture log;
    const Bytes body = Sample(4000);
    const Bytes good = fixtures::WriteResourceFile({{5, 1, 0, body}, {6, 0, 0, Bytes(64, 7)}});
    DataLoader::Chunk chunk;

    // Too short for the directory offset; a directory offset past the end.
    EXPECT_FALSE(DataLoader::LoadChunk(Bytes(100, 0), 5, chunk));
    Bytes farDirectory = good;
    fixtures::Put32(farDirectory, 124, 0xFFFFFFF0u);
    EXPECT_FALSE(DataLoader::LoadChunk(farDirectory, 5, chunk));
    // An entry count past the end of the file.
    Bytes manyEntries = good;
    fixtures::Put16(manyEntries, good.size() - 26, 5000);
    EXPECT_FALSE(DataLoader::LoadChunk(manyEntries, 77, chunk));

    // A file cut inside the compressed chunk: the chunk counts as absent, and so does the plain one after it,
    // which now starts past the end.
    const Bytes cut(good.begin(), good.begin() + 128 + 200);
    Bytes cutWithDirectory = cut;
    cutWithDirectory.insert(cutWithDirectory.end(), good.end() - 26, good.end());
    fixtures::Put32(cutWithDirectory, 124, cut.size());
    EXPECT_FALSE(DataLoader::LoadChunk(cutWithDirectory, 5, chunk));
    EXPECT_EQ(chunk.data, Bytes{0});
    EXPECT_FALSE(DataLoader::LoadChunk(cutWithDirectory, 6, chunk));
    EXPECT_TRUE(log.Contains("it is not loaded"));
}

TEST(ResourceChunk, anUnpackedLengthPastWhatTheStoredBytesCouldHoldIsRefused) {
    // A run is what the code packs best: the t-th code gives t + 1 bytes, which is the whole of the limit.
    const Bytes run(200000, 0);
    const Bytes body = Sample(3000);
    Bytes withDirectory(6, 0);
    withDirectory.insert(withDirectory.end(), body.begin(), body.end());
    const Bytes file = fixtures::WriteResourceFile(
        {{1, 1, 0, run}, {2, 1, 0, body}, {3, 0, 0, Bytes(100, 7)}, {4, 3, 0, withDirectory}});
    ASSERT_LT(file.size(), 6000u);
    const size_t directory = file[124] | file[125] << 8 | file[126] << 16 | static_cast<size_t>(file[127]) << 24;
    DataLoader::Chunk chunk;
    ASSERT_TRUE(DataLoader::LoadChunk(file, 1, chunk));
    EXPECT_EQ(chunk.data, run);

    struct Case {
        const char* name;
        int chunk;
        int64_t claimed; // the directory entry's unpacked length, 24 bits
    };
    const std::vector<Case> cases = {
        {"LZW chunk", 2, 0xFFFFFF},
        {"plain chunk", 3, 0xFFFFFF},
        {"LZW after a directory", 4, 0xF00000},
    };
    for (const Case& c : cases) {
        // Entry c.chunk - 1 of the directory holds the unpacked length at +2.
        Bytes damaged = file;
        fixtures::PutLE(damaged, directory + 6 + 10 * static_cast<size_t>(c.chunk - 1) + 2,
                        static_cast<uint64_t>(c.claimed), 3);
        testing_support::LogCapture log;
        EXPECT_FALSE(DataLoader::LoadChunk(damaged, c.chunk, chunk)) << c.name;
        EXPECT_EQ(chunk.data, Bytes{0}) << c.name;
        EXPECT_TRUE(log.Contains("it is not loaded")) << c.name;
        // The other chunks of the file are still read.
        ASSERT_TRUE(DataLoader::LoadChunk(damaged, 1, chunk)) << c.name;
        EXPECT_EQ(chunk.data.size(), run.size()) << c.name;
    }
    // Within the margin too, a plain chunk whose bytes would run past the file is absent.
    Bytes padded = file;
    fixtures::PutLE(padded, directory + 6 + 20 + 2, 5000, 3);
    EXPECT_FALSE(DataLoader::LoadChunk(padded, 3, chunk));
    EXPECT_EQ(chunk.data, Bytes{0});
}
