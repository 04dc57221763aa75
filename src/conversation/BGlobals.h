#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

// One conversation's globals, kept between talks.
struct bablGlobal {
    int ConversationNo = 0;
    int Size = 0;
    std::vector<int> Globals;
};

// The conversation globals files: the game's template "DATA/BABGLOBS.DAT" (conversation number and size per
// 4-byte record) and a save folder's "BGLOBALS.DAT" (number, size and the values, per conversation).
class BGlobals {
public:
    static constexpr const char* TemplateFile = "BABGLOBS.DAT";
    static constexpr const char* SaveFile = "BGLOBALS.DAT";
    static constexpr int StoredEmpty = 0xFFFF; // read back as 0
    // More globals than this in one template is a malformed file, not a game's.
    static constexpr int64_t MaxTotalGlobals = 1 << 20;

    // One zeroed entry per record; a partial record at the end counts as one. False (nothing in `out`) for a
    // template whose sizes add up past MaxTotalGlobals.
    static bool FromTemplate(std::span<const uint8_t> bytes, std::vector<bablGlobal>& out);
    // `count` entries one after another from the start. False, with `out` untouched, when the file ends before
    // them.
    static bool FromSave(std::span<const uint8_t> bytes, size_t count, std::vector<bablGlobal>& out);
    static std::vector<uint8_t> ToBytes(const std::vector<bablGlobal>& globals);
};

} // namespace Hollowmark
