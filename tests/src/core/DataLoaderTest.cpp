/*
 * Checks how DataLoader unpacks compressed blocks, loads numbered blocks out of archive images and
 * writes little-endian integers. The unpacking tests feed unpackGK2 a four-byte size followed by a
 * stream that is written by hand or produced by the fixture encoder, then compare the bytes, the
 * produced count and the zeros after it. The archive tests build an image with ArkWriter, select
 * the game through the global GKClass::_RES and compare the GKBlock that LoadGKBlock fills. Since
 * that id is shared state, GameIdScope must be alive before a load and restores the old id at the
 * end of its scope. Failure cases also read the log through LogCapture, which has to exist before
 * the call being checked.
 */
#include "core/DataLoader.h"

#include "TestSupport.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/Lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using fixtures::ArkWriter;
using Hollowmark::DataLoader;
using Hollowmark::GKClass;
using Bytes = std::vector<uint8_t>;

namespace {

// Sets the game id for one test and puts the previous one back.
class GameIdScope {
public:
    // The old id is copied in the initialiser list, before the body overwrites it. The destructor
    // then restores it even when a failed ASSERT returns early from the test.
    explicit GameIdScope(const std::string& id) : saved_(GKClass::_RES) { GKClass::_RES = id; }
    ~GameIdScope() { GKClass::_RES = saved_; }
    // A copy would have a destructor of its own and write the saved id back a second time,
    // possibly in the middle of a test.
    GameIdScope(const GameIdScope&) = delete;
    GameIdScope& operator=(const GameIdScope&) = delete;

private:
    std::string saved_;
};

// Puts the little-endian unpacked size in front of a stream. The size is given separately from the
// stream, so a test can state one that the stream does not reach or runs past.
Bytes WithSize(int32_t size, Bytes stream) {
    Bytes block;
    DataLoader::WriteInt32(block, size);
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

// A stream of copy items only, eight to a flag byte; window offset 0 reads zeros wherever it lands.
Bytes Copies(const std::vector<int>& lengths) {
    Bytes stream;
    for (size_t n = 0; n < lengths.size(); ++n) {
        // A zero flag byte marks the next eight items as copies. A list whose length is not a
        // multiple of eight leaves the last group short, so anything appended after it would be
        // read as further copies, not as a new flag byte.
        if (n % 8 == 0) {
            stream.push_back(0x00);
        }
        stream.push_back(0x00);
        // The low nibble holds the length less 3, so lengths must lie in 3 to 18: 18 is stored as
        // 15. The high nibble, the top four bits of the offset, stays 0.
        stream.push_back(static_cast<uint8_t>(lengths[n] - 3));
    }
    return stream;
}

// A linear congruential generator that relies on 32-bit unsigned wraparound. The fixed seed makes
// the bytes the same on each run, and the top byte is taken because the low bits of such a
// generator repeat after short periods.
Bytes Pseudorandom(size_t count, uint32_t seed) {
    Bytes bytes(count);
    for (auto& b : bytes) {
        seed = seed * 1664525U + 1013904223U;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// A level-like block: runs of tile words, repeated rows and some noise.
Bytes LevelLike(size_t count) {
    Bytes bytes(count);
    const Bytes noise = Pseudorandom(count, 7);
    for (size_t i = 0; i < count; ++i) {
        const size_t tile = i / 4;
        // Byte 0 of each four-byte tile steps through 0 to 4, changing every 37 tiles: tiles 0 to
        // 36 give 0, tiles 37 to 73 give 1. Byte 3 keeps its noise when that is below 40, about
        // one time in six, and the rest are zero.
        bytes[i] = (i % 4 == 0) ? static_cast<uint8_t>((tile / 37) % 5) : (i % 4 == 3 && noise[i] < 40) ? noise[i] : 0;
    }
    return bytes;
}

} // namespace

// Flag bits are read from the lowest up, 1 for a literal and 0 for a two-byte copy. In the worked
// example 0x03 gives literals 41 and 42, then EE F1 is offset 0xFEE (4078) and length 1 + 3 = 4.
// Adding 18 and wrapping at 4096 gives position 0, so the copy reads its own first two bytes again
// and the output reaches 6.
TEST(DataLoader, unpackGK2DecodesTheStreamsEdges) {
    std::vector<int> overflowing(27 * 8, 18);                             // 3888 bytes in whole groups
    overflowing.insert(overflowing.end(), {18, 18, 18, 18, 18, 7, 7, 7}); // 3999, still below the size
    // Five of these copies bring 3999 to 4089. The sixth would reach 4107, so decoding has to stop
    // with 4089 produced, even though that is beyond the stated size of 4000.
    overflowing.insert(overflowing.end(), 8, 18);                         // the sixth copy would pass 4100
    std::vector<int> slack(222, 18);
    // 222 copies of 18 give 3996, and this one ends exactly on 4000. The expected buffer is 4100
    // bytes, not the 4096 that rounding up to a page would give.
    slack.push_back(4);
    // outputSize is the length of the returned buffer and produced the number of bytes decoded
    // into it. They differ because the buffer is larger than the data. The size in the block is
    // tested between groups of eight, which is why a stated size of 2 can still produce 8.
    struct Case {
        const char* name;
        Bytes source;
        int64_t address;
        size_t outputSize;
        int64_t produced;
        Bytes expected; // the output starts with these bytes
    };
    const Case cases[] = {
        {"the worked example",
         {0x06, 0, 0, 0, 0x03, 0x41, 0x42, 0xEE, 0xF1},
         0,
         4096,
         6,
         {0x41, 0x42, 0x41, 0x42, 0x41, 0x42}},
        {"a block further into the image", {0xAA, 0xBB, 0x02, 0, 0, 0, 0x03, 0x41, 0x42}, 2, 4096, 2, {0x41, 0x42}},
        {"size 0", {0, 0, 0, 0, 0xFF, 0x41}, 0, 4096, 0, {}},
        {"a negative size", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}, 0, 4096, 0, {}},
        {"a size that rounds to a page", WithSize(31752, Copies(std::vector<int>(1764, 18))), 0, 32768, 31752, {}},
        {"a size that needs the slack", WithSize(4000, Copies(slack)), 0, 4100, 4000, {}},
        // off 4079 at i = 1 gives k = 1, off 4095 gives k = 17: positions not yet written read as zeros.
        {"early copies at and after i",
         WithSize(9, {0x01, 0x41, 0xEF, 0xF1, 0xFF, 0xF1}),
         0,
         4096,
         9,
         {0x41, 0, 0, 0, 0, 0, 0, 0, 0}},
        // off 4076 at i = 2 gives k = -2: two zeros from before the start, then the first two bytes.
        {"a copy from before the start",
         WithSize(6, {0x03, 0x41, 0x42, 0xEC, 0xF1}),
         0,
         4096,
         6,
         {0x41, 0x42, 0, 0, 0x41, 0x42}},
        {"a size reached mid-group",
         WithSize(2, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 9}),
         0,
         4096,
         8,
         {1, 2, 3, 4, 5, 6, 7, 8, 0}},
        {"a stream that ends at a copy's second byte", WithSize(3, {0x01, 0x41, 0xEE}), 0, 4096, 1, {0x41}},
        {"a stream that ends at a flag byte", WithSize(9, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}), 0, 4096, 8, {}},
        {"a copy that would pass the buffer's end", WithSize(4000, Copies(overflowing)), 0, 4100, 4089, {}},
        {"a block outside the image", {1, 2, 3}, 10, 4096, 0, {}},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a call which leaves the count unset cannot pass for one that
        // reports 0.
        int64_t produced = -1;
        const Bytes out = DataLoader::unpackGK2(c.source, c.address, produced);
        EXPECT_EQ(out.size(), c.outputSize) << c.name;
        EXPECT_EQ(produced, c.produced) << c.name;
        ASSERT_GE(out.size(), c.expected.size()) << c.name;
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), out.begin())) << c.name;
        // Clamping to 0 keeps the start iterator inside the buffer if the count is still -1 after
        // a failed expectation.
        EXPECT_TRUE(
            std::all_of(out.begin() + std::max<int64_t>(produced, 0), out.end(), [](uint8_t b) { return b == 0; }))
            << c.name << ": nothing written past the produced count";
    }
}

TEST(DataLoader, unpackGK2CopiesFromTheNewestWindowPosition) {
    // 4114 zeros in whole groups, then "AB" at 4114; at i = 4116 off 0 names 18 + 4096, not 18.
    std::vector<int> zeros(227, 18);
    // These five add 28 to 4086 and bring the item count to 232, which is 29 full groups, so the
    // next byte appended is read as a flag byte.
    zeros.insert(zeros.end(), {6, 6, 6, 5, 5});
    auto source = WithSize(4120, Copies(zeros));
    // Two literals, then a copy with offset 0 and length 4. Choosing position 18 would yield
    // zeros, while 4114 yields 41 42 and then the bytes just copied.
    source.insert(source.end(), {0x03, 0x41, 0x42, 0x00, 0x01});
    int64_t produced = 0;
    const Bytes out = DataLoader::unpackGK2(source, 0, produced);
    ASSERT_EQ(produced, 4120);
    EXPECT_EQ(Bytes(out.begin() + 4112, out.begin() + 4120), (Bytes{0, 0, 0x41, 0x42, 0x41, 0x42, 0x41, 0x42}));
}

TEST(DataLoader, unpackGK2RepeatsCopiesAtEveryDistanceAndStopsAtMost) {
    // 40 distinct literals, eight 18-byte copies d back, eight more literals; every stop lies between items.
    for (const int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 18, 23, 24, 25, 30, 40}) {
        Bytes stream;
        Bytes expected;
        // Output lengths after each item, in rising order as lower_bound requires: 1 to 40, then
        // 58, 76 and so on to 184, then 185 to 192.
        std::vector<int64_t> stops;
        for (int n = 0; n < 40; ++n) {
            if (n % 8 == 0) {
                stream.push_back(0xFF);
            }
            stream.push_back(static_cast<uint8_t>(n + 1));
            expected.push_back(static_cast<uint8_t>(n + 1));
            stops.push_back(static_cast<int64_t>(expected.size()));
        }
        stream.push_back(0x00);
        for (int copy = 0; copy < 8; ++copy) {
            // Inverts the decoder's rule that a copy starts at offset + 18, modulo 4096. With 40
            // bytes out and d = 1 it gives 21, and 21 + 18 = 39, the last byte written. Adding
            // 4096 first keeps the remainder from going negative: d = 40 gives 4078 instead of
            // -18.
            const int off = (static_cast<int>(expected.size()) - 18 - d + 4096) % 4096;
            stream.push_back(static_cast<uint8_t>(off & 0xFF));
            // Shifting by 4 moves offset bits 8 to 11 into the high nibble, and 15 in the low
            // nibble means length 18.
            stream.push_back(static_cast<uint8_t>(((off >> 4) & 0xF0) | 15));
            for (int n = 0; n < 18; ++n) {
                // The vector grows as it is read, so for d below 18 the copy repeats bytes that it
                // has itself just added. A block move from the old contents would give a different
                // result.
                expected.push_back(expected[expected.size() - static_cast<size_t>(d)]);
            }
            stops.push_back(static_cast<int64_t>(expected.size()));
        }
        stream.push_back(0xFF);
        for (int n = 0; n < 8; ++n) {
            stream.push_back(0xA0);
            expected.push_back(0xA0);
            stops.push_back(static_cast<int64_t>(expected.size()));
        }
        const Bytes block = WithSize(static_cast<int32_t>(expected.size()), stream);
        for (const int64_t most : {DataLoader::kWholeBlock, int64_t{41}, int64_t{100}, int64_t{184}, int64_t{185}}) {
            int64_t produced = 0;
            const Bytes out = DataLoader::unpackGK2(block, 0, produced, most);
            // Decoding ends at the first item boundary at or past the limit, since a copy is not
            // split. A limit of 41 stops at 58 and 100 stops at 112, while 184 and 185 are
            // boundaries themselves. The cap of 192 is the whole output.
            const int64_t stop = *std::lower_bound(stops.begin(), stops.end(), std::min<int64_t>(most, 192));
            ASSERT_EQ(produced, stop) << "d " << d << " most " << most;
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + stop, out.begin())) << "d " << d << " most " << most;
            EXPECT_TRUE(std::all_of(out.begin() + stop, out.end(), [](uint8_t b) { return b == 0; }))
                << "d " << d << " most " << most << ": nothing past the produced count";
            if (most != DataLoader::kWholeBlock) {
                // Into a used buffer holding the step that reaches `most`: the same bytes, zeros after them.
                Bytes into(static_cast<size_t>(most + DataLoader::kUnpackStepRoom), 0xEE);
                int64_t intoProduced = 0;
                DataLoader::unpackGK2(block, 0, intoProduced, most, into);
                EXPECT_EQ(intoProduced, produced) << "d " << d << " most " << most;
                EXPECT_TRUE(std::equal(into.begin(), into.end(), out.begin())) << "d " << d << " most " << most;
            }
        }
    }
}

TEST(DataLoader, unpackGK2ACopyAheadOfTheOutputGivesZerosInsideAShortResult) {
    // With most = 1 the result is 19 bytes; a first copy of offset 4095 names position 17, ahead of the output and
    // running past the result's end: bytes never written, so zeros, and nothing read outside the result.
    const Bytes block = WithSize(100, {0x00, 0xFF, 0xFF, 0x01, 0x41});
    // Offset 4095 + 18 wraps to 17 and the length is 18, so the source spans positions 17 to 34 of
    // a 19-byte result. That one copy already passes the limit of 1, so the literal 0x41 after it
    // is not decoded.
    int64_t produced = 0;
    const Bytes out = DataLoader::unpackGK2(block, 0, produced, 1);
    EXPECT_EQ(produced, 18);
    EXPECT_EQ(out, Bytes(19, 0));
}

TEST(DataLoader, unpackGK2SizesTheOutputForWhatADamagedStreamCanHold) {
    testing_support::LogCapture log;
    int64_t produced = 0;
    // The header claims almost 2 GiB but two stream bytes follow. The buffer must be sized by what
    // the stream could expand to, or a damaged header alone would force a huge allocation.
    const Bytes out = DataLoader::unpackGK2(WithSize(0x7FFFFFFF, {0x01, 0x41}), 0, produced);
    EXPECT_EQ(produced, 1);
    EXPECT_LE(out.size(), 8192u);
    EXPECT_TRUE(log.Contains("unpacked size 2147483647 at 0x0"));
}

TEST(DataLoader, lzssEncoderRoundTripsThroughUnpackGK2) {
    Bytes text;
    for (int n = 0; n < 300; ++n) {
        // The text repeats every 17 lines, about 600 bytes, well inside the 4096-byte window, so
        // the encoder can find long matches.
        const std::string line = "The rune of warding glows " + std::to_string(n % 17) + " times.\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    const struct {
        const char* name;
        Bytes input;
        bool shrinks;
    } cases[] = {
        {"nothing", {}, false},
        {"one byte", {0x5A}, false},
        {"leading zeros", Bytes(5000, 0), true},
        {"repeated text", text, true},
        {"noise", Pseudorandom(10000, 1), false},
        {"a level block", LevelLike(32 * 1024), true},
    };
    for (const auto& c : cases) {
        const Bytes block = fixtures::LzssBlock(c.input);
        int64_t produced = -1;
        const Bytes out = DataLoader::unpackGK2(block, 0, produced);
        EXPECT_EQ(produced, static_cast<int64_t>(c.input.size())) << c.name;
        ASSERT_GE(out.size(), c.input.size()) << c.name;
        EXPECT_TRUE(std::equal(c.input.begin(), c.input.end(), out.begin())) << c.name;
        if (c.shrinks) {
            // Requires packing to under a quarter. A copy turns at most 18 bytes into two plus a
            // flag bit, so the best possible ratio is a little over eight to one.
            EXPECT_LT(block.size() * 4, c.input.size()) << c.name;
        }
    }
}

TEST(DataLoader, loadGKBlockReadsGK2Directories) {
    GameIdScope game(GKClass::GAME_GK2);
    const Bytes plain{1, 2, 3, 4, 5};
    const Bytes packed = Bytes(3000, 0x11);
    ArkWriter ark(ArkWriter::Format::GK2);
    ark.Add(plain);
    // Offset 0 marks a block as absent whatever its other words hold. The load returns false and
    // clears the data and lengths, yet still reports flag word 2; the length word of 99 is
    // ignored.
    ark.Add({.Empty = true, .FlagWord = 2, .LengthWord = 99, .OffsetWord = 0});
    ark.Add({.Bytes = plain, .ExtraFlags = DataLoader::GK2_SHOULDCOMPRESS});
    ark.Add({.Bytes = plain, .ExtraFlags = DataLoader::GK2_HASEXTRASPACE, .ReservedSpace = 64});
    ark.Add({.Bytes = packed, .Compress = true, .ExtraFlags = DataLoader::GK2_HASEXTRASPACE, .ReservedSpace = 900});
    ark.Add(Bytes{9, 8});
    const Bytes image = ark.Bytes();
    // The reserved space is taken up in the image, so the next block begins 900 bytes on, not
    // right after the packed bytes.
    ASSERT_EQ(ark.OffsetOf(5), ark.OffsetOf(4) + 900);

    struct Case {
        int block;
        bool loaded;
        Bytes data;
        int64_t dataLen;
        int32_t flag;
        int64_t reserved;
    };
    const Case cases[] = {
        {0, true, plain, 5, 0, 5},  {1, false, {}, 0, 2, 0},    {2, true, plain, 5, 1, 5},
        {3, true, plain, 5, 4, 64}, {5, true, {9, 8}, 2, 0, 2},
    };
    for (const auto& c : cases) {
        DataLoader::GKBlock gkb;
        // Stale contents show that a load replaces the data, and that the absent block empties it.
        gkb.Data = {7};
        // A GK2 directory stores its own lengths, so the caller's 12345 must have no effect. A
        // block without the extra-space flag reports its data length as its reserved space.
        EXPECT_EQ(DataLoader::LoadGKBlock(image, c.block, 12345, gkb), c.loaded) << "block " << c.block;
        EXPECT_EQ(gkb.Address, c.loaded ? ark.OffsetOf(c.block) : 0) << "block " << c.block;
        EXPECT_EQ(gkb.Data, c.data) << "block " << c.block;
        EXPECT_EQ(gkb.DataLen, c.dataLen) << "block " << c.block;
        EXPECT_EQ(gkb.CompressionFlag, c.flag) << "block " << c.block;
        EXPECT_EQ(gkb.ReservedSpace, c.reserved) << "block " << c.block;
    }

    DataLoader::GKBlock gkb;
    ASSERT_TRUE(DataLoader::LoadGKBlock(image, 4, 0, gkb));
    EXPECT_EQ(gkb.CompressionFlag, DataLoader::GK2_ISCOMPRESS | DataLoader::GK2_HASEXTRASPACE);
    EXPECT_EQ(gkb.DataLen, 3000);
    // Data is the unpacking buffer with its zero padding, so DataLen gives the true length of a
    // compressed block, not Data.size().
    EXPECT_EQ(gkb.Data.size(), 4096u);
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), gkb.Data.begin()));
    // The 16-bit read starts on the last data byte and takes its high byte from the padding,
    // giving 0x0011.
    EXPECT_EQ(DataLoader::getValAtAddress(gkb, 2999, 16), 0x11);
}

TEST(DataLoader, loadGKBlockTakesGK1LengthsFromTheCaller) {
    const Bytes block{0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    ArkWriter ark(ArkWriter::Format::GK1);
    ark.Add(block);
    ark.AddEmpty();
    ark.Add(Bytes{0xAB});
    const Bytes image = ark.Bytes();
    for (const std::string& id : {GKClass::GAME_GKDEMO, GKClass::GAME_GK1}) {
        GameIdScope game(id);
        DataLoader::GKBlock gkb;
        ASSERT_TRUE(DataLoader::LoadGKBlock(image, 0, 4, gkb)) << id;
        // A GK1 directory is a two-byte count followed by one four-byte offset per block, so with
        // three blocks the data starts at 14.
        EXPECT_EQ(gkb.Address, 2 + 3 * 4) << id;
        EXPECT_EQ(gkb.DataLen, 4) << id;
        EXPECT_EQ(gkb.Data, Bytes(block.begin(), block.begin() + 4)) << id;
        EXPECT_EQ(DataLoader::getValAtAddress(gkb, 0, 32), 0x40302010) << id;

        // GK1 stores no lengths, so nothing stops a request at the end of a block. Block 1 is
        // empty and takes no room, hence the seventh byte is block 2's 0xAB.
        ASSERT_TRUE(DataLoader::LoadGKBlock(image, 0, 7, gkb)) << id; // runs into the next block
        EXPECT_EQ(gkb.DataLen, 7) << id;
        EXPECT_EQ(gkb.Data, (Bytes{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xAB})) << id;

        // gkb still holds the seven bytes of the previous load, so this also checks that a failed
        // load clears it.
        EXPECT_FALSE(DataLoader::LoadGKBlock(image, 1, 4, gkb)) << id;
        EXPECT_EQ(gkb.DataLen, 0) << id;
        EXPECT_TRUE(gkb.Data.empty()) << id;
    }
}

TEST(DataLoader, loadGKBlockNeverReadsOutsideATruncatedArchive) {
    ArkWriter gk1(ArkWriter::Format::GK1);
    gk1.Add(Bytes{1, 2, 3, 4});
    gk1.Add(Bytes{5, 6, 7, 8});
    ArkWriter gk2(ArkWriter::Format::GK2);
    gk2.Add(Bytes{1, 2, 3, 4});
    gk2.Add({.Bytes = LevelLike(600), .Compress = true});
    gk2.Add({.Bytes = Bytes{5, 6}, .ReservedSpace = 10});
    const struct {
        std::string game;
        Bytes image;
    } archives[] = {{GKClass::GAME_GK1, gk1.Bytes()}, {GKClass::GAME_GK2, gk2.Bytes()}};

    for (const auto& archive : archives) {
        GameIdScope game(archive.game);
        // Results from the uncut image, which serve as the reference for the loads that still
        // succeed after a cut.
        std::vector<DataLoader::GKBlock> whole(3);
        for (int b = 0; b < 3; ++b) {
            DataLoader::LoadGKBlock(archive.image, b, 4, whole[static_cast<size_t>(b)]);
        }
        for (size_t cut = 0; cut < archive.image.size(); ++cut) {
            // A copy of exactly the cut bytes, so that any read past them is caught by the sanitiser.
            const Bytes truncated(archive.image.begin(), archive.image.begin() + static_cast<int64_t>(cut));
            // Block 3 is one past the directory and has to fail at every cut; whole has no entry
            // for it.
            for (int b = 0; b < 4; ++b) {
                // A fresh capture for each load ties the messages checked below to this block and
                // this cut.
                testing_support::LogCapture log;
                DataLoader::GKBlock gkb;
                if (DataLoader::LoadGKBlock(truncated, b, 4, gkb)) {
                    const auto& full = whole[static_cast<size_t>(b)];
                    EXPECT_EQ(gkb.Address, full.Address);
                    // Compressed data is left out of the comparison because a stream that is cut
                    // short can still load, with fewer bytes decoded.
                    if ((gkb.CompressionFlag & DataLoader::GK2_ISCOMPRESS) == 0) {
                        EXPECT_EQ(gkb.Data, full.Data) << archive.game << " cut " << cut << " block " << b;
                    }
                } else {
                    EXPECT_EQ(gkb.DataLen, 0);
                    EXPECT_TRUE(gkb.Data.empty());
                    EXPECT_TRUE(log.Contains("archive block " + std::to_string(b) + " : "))
                        << archive.game << " cut " << cut << " block " << b << log.Joined();
                    EXPECT_TRUE(log.Contains(" at 0x")) << log.Joined();
                }
            }
        }
    }
}

// With one block the directory takes 22 bytes, so the two data bytes sit at 0x16 and 0x17. A
// length of 3 is therefore one too many, and a compressed block at 0x17 has one byte left where
// its four-byte size should be. Offsets and lengths are read as signed, which is why 0x80000000 is
// logged as negative.
TEST(DataLoader, loadGKBlockRejectsDirectoryWordsThatPointOutside) {
    GameIdScope game(GKClass::GAME_GK2);
    const struct {
        const char* name;
        ArkWriter::Block block;
        std::string logged;
    } cases[] = {
        {"an offset past the end", {.Bytes = {1, 2}, .OffsetWord = 0x10000}, "block at 0x10000"},
        {"a negative offset", {.Bytes = {1, 2}, .OffsetWord = 0x80000000}, "block at -0x80000000"},
        {"a length past the end", {.Bytes = {1, 2}, .LengthWord = 3}, "block at 0x16"},
        {"a negative length", {.Bytes = {1, 2}, .LengthWord = 0xFFFFFFFF}, "block at 0x16"},
        {"a compressed block at the end",
         {.Bytes = {1, 2}, .FlagWord = 2, .OffsetWord = 0x17},
         "compressed block at 0x17"},
    };
    for (const auto& c : cases) {
        ArkWriter ark(ArkWriter::Format::GK2);
        ark.Add(c.block);
        testing_support::LogCapture log;
        DataLoader::GKBlock gkb;
        EXPECT_FALSE(DataLoader::LoadGKBlock(ark.Bytes(), 0, 0, gkb)) << c.name;
        EXPECT_TRUE(gkb.Data.empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.Joined();
    }
    ArkWriter ark(ArkWriter::Format::GK2);
    ark.Add(Bytes{1});
    Bytes image = ark.Bytes();
    testing_support::LogCapture log;
    DataLoader::GKBlock gkb;
    EXPECT_FALSE(DataLoader::LoadGKBlock(image, 1, 0, gkb));
    EXPECT_TRUE(log.Contains("archive block 1 : not in the directory of 1 blocks")) << log.Joined();
    // The offset words begin at byte 6, so index -1 would land on byte 2, inside the header. The
    // index has to be rejected before it is used.
    EXPECT_FALSE(DataLoader::LoadGKBlock(image, -1, 0, gkb));
    EXPECT_TRUE(log.Contains("archive block -1 : directory entry at 0x2")) << log.Joined();
    // The directory keeps each kind of word in a table of its own, so the count shifts the later
    // tables. With two blocks the length table starts at 6 + 2 * 8 = 22, and block 1's word at 26,
    // or 0x1A, in an image of 23 bytes.
    image[0] = 2; // a count the image has no room for: block 1's length word lies past the end
    EXPECT_FALSE(DataLoader::LoadGKBlock(image, 1, 0, gkb));
    EXPECT_TRUE(log.Contains("archive block 1 : directory entry at 0x1A")) << log.Joined();
}

// Each writer appends its fixed width, drops the higher bits and returns the number of bytes
// added: 1 + 2 + 4 = 7. So 0x1FF leaves FF, -2 leaves FE FF, and the 0x12 at the top of the last
// value is lost.
TEST(DataLoader, writersPutTheLowBytesLeastSignificantFirst) {
    Bytes out;
    int written = DataLoader::WriteInt8(out, 0x1FF);
    written += DataLoader::WriteInt16(out, -2);
    written += DataLoader::WriteInt32(out, 0x123456789A);
    EXPECT_EQ(written, 7);
    EXPECT_EQ(out, (Bytes{0xFF, 0xFE, 0xFF, 0x9A, 0x78, 0x56, 0x34}));
}
