// The conversation archive read back from images made by the fixture writer, whole and damaged.
#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/Bytes.h"
#include "fixtures/CnvArkWriter.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace Hollowmark;
using fixtures::ArkWriter;
using fixtures::CnvArkWriter;
using fixtures::CnvConversation;

namespace {

// The words 0xFFFF and 0x8000 have their top bit set, so the reader must give them back as -1 and
// -32768. The second import has an empty name, which makes its record the shortest there can be
// and moves the start of the record after it.
CnvConversation Sample() {
    CnvConversation c;
    c.stringBlock = 3588;
    c.memorySlots = 12;
    c.imports = {{"babl_menu", 0, 273, 297}, {"", 7, 271, 0}, {"npc_hp", 4, 271, 297}};
    c.code = {22, 5, 39, 0xFFFF, 0x8000, 38};
    return c;
}

// An ASSERT here leaves only this helper, so the calling test goes on after a failure. The two
// size checks stand before the indexing because functions[2] must exist.
void ExpectSample(const ConversationVM::cnvHeader& h) {
    EXPECT_EQ(h.CodeSize, 6);
    EXPECT_EQ(h.StringBlock, 3588);
    EXPECT_EQ(h.NoOfMemorySlots, 12);
    ASSERT_EQ(h.NoOfImportedGlobals, 3);
    ASSERT_EQ(h.functions.size(), 3u);
    EXPECT_EQ(h.functions[0].functionName, "babl_menu");
    EXPECT_EQ(h.functions[0].import_type, ConversationVM::import_function);
    EXPECT_EQ(h.functions[0].return_type, ConversationVM::return_int);
    EXPECT_EQ(h.functions[1].functionName, "") << "a record with no name is ten bytes";
    EXPECT_EQ(h.functions[1].ID_or_Address, 7);
    EXPECT_EQ(h.functions[2].functionName, "npc_hp");
    EXPECT_EQ(h.functions[2].ID_or_Address, 4);
    EXPECT_EQ(h.instuctions, (std::vector<int16_t>{22, 5, 39, -1, -32768, 38}));
}

} // namespace

// Only slot 3 gets a block, while the table is stretched to seven entries. Slot 5 thus has an
// entry but no code, and must come back as an empty header without moving slot 3.
TEST(ConversationArchive, decodesGK1SlotsAndLeavesAnEmptySlotWithoutCode) {
    CnvArkWriter ark(ArkWriter::Format::GK1);
    ark.Set(3, Sample());
    ark.Slots(7);
    const auto table = ConversationVM::ReadCnvArk(ark.Bytes());
    ASSERT_EQ(table.size(), 7u);
    ExpectSample(table[3]);
    EXPECT_EQ(table[5].CodeSize, 0);
    EXPECT_TRUE(table[5].functions.empty());
    EXPECT_TRUE(table[5].instuctions.empty());
}

// GK2 slots lie one higher than their blocks, so slot 0 stays empty. The differing string block,
// 99 against 3588, proves that two neighbouring blocks are not mixed up.
TEST(ConversationArchive, findsGK2BlockNInSlotNPlusOneAndRefusesAStoredBlock) {
    CnvArkWriter ark(ArkWriter::Format::GK2);
    ark.Set(1, Sample());
    CnvConversation second = Sample();
    second.stringBlock = 99;
    ark.Set(2, second);
    const auto table = ConversationVM::ReadCnvArkGK2(ark.Bytes());
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table[0].CodeSize, 0);
    ExpectSample(table[1]);
    EXPECT_EQ(table[2].StringBlock, 99) << "block 1 in slot 2";

    // The same block stored, not compressed: one log line and an empty slot.
    ArkWriter raw(ArkWriter::Format::GK2);
    // This block lands in slot 1, the same place as a compressed one, so the empty slot below
    // comes from the refusal and not from a missing entry.
    raw.Add(fixtures::CnvBlock(Sample()));
    raw.AddEmpty();
    testing_support::LogCapture log;
    const auto stored = ConversationVM::ReadCnvArkGK2(raw.Bytes());
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[1].CodeSize, 0);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "uncompressed flag in cnv.ark"), 1);
}

TEST(ConversationArchive, aBlockThatDoesNotFitIsAnEmptySlotAndNothingIsReadOutside) {
    const std::vector<uint8_t> good = CnvArkWriter(ArkWriter::Format::GK1).Bytes();
    struct Case {
        const char* what;
        // The damage gets the image by reference, so that it can shorten the image as well as
        // overwrite bytes in it.
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    CnvArkWriter writer(ArkWriter::Format::GK1);
    writer.Set(1, Sample());
    const std::vector<uint8_t> image = writer.Bytes();
    // The GK1 table is a two-byte count followed by four-byte offsets, so the offset of slot 1 is
    // at 2 + 4 * 1 = 6, low byte first. The top byte is widened to unsigned before the shift,
    // since a set high bit would overflow an int.
    const uint32_t block = image[6] | image[7] << 8 | image[8] << 16 | uint32_t{image[9]} << 24;
    const Case cases[] = {
        {"an offset past the end", [](auto& d) { fixtures::Put32(d, 6, 0x7fffffff); }},
        {"a code size past the end", [block](auto& d) { fixtures::Put16(d, block + 4, 60000); }},
        {"an import count past the end", [block](auto& d) { fixtures::Put16(d, block + 14, 40000); }},
        {"a name length past the end", [block](auto& d) { fixtures::Put16(d, block + 16, 65535); }},
        {"a cut file", [](auto& d) { d.resize(d.size() - 3); }},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh copy, so one kind of damage can't hide another.
        std::vector<uint8_t> damaged = image;
        c.damage(damaged);
        testing_support::LogCapture log;
        const auto table = ConversationVM::ReadCnvArk(damaged);
        ASSERT_EQ(table.size(), 2u) << c.what;
        EXPECT_EQ(table[1].CodeSize, 0) << c.what;
        EXPECT_TRUE(table[1].instuctions.empty()) << c.what;
        EXPECT_TRUE(log.Contains("cnv.ark")) << c.what;
    }
    // A table longer than its file, and GK2 counts that no file holds.
    std::vector<uint8_t> tiny{0xff, 0xff, 0, 0};
    EXPECT_EQ(ConversationVM::ReadCnvArk(tiny).size(), 0u) << "no slot of the table fits";
    // The GK2 count is four bytes wide: this one is 0x7fffffff, and the next image's 0x80000000 is
    // negative as a signed number. Neither may be used as a size to allocate.
    std::vector<uint8_t> huge{0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0};
    EXPECT_LE(ConversationVM::ReadCnvArkGK2(huge).size(), 1u);
    std::vector<uint8_t> negative{0, 0, 0, 0x80};
    EXPECT_TRUE(ConversationVM::ReadCnvArkGK2(negative).empty());
    EXPECT_TRUE(ConversationVM::ReadCnvArk({}).empty());
    EXPECT_TRUE(ConversationVM::ReadCnvArk(good).empty()) << "N of 0";
}
