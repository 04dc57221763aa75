/*
 * Loads and stores the values that conversations keep between talks. InitBGlobals reads the game's
 * template first, since it alone tells how many conversations there are. Slot 0 takes the zeroed
 * template entries as they are; any other slot decodes its save file with that count.
 * WriteBGlobals turns the current entries back into the save layout. All numbers in both files are
 * 16-bit, low byte first.
 */
#include "conversation/BGlobals.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Hollowmark {

namespace {

// Bytes past the end count as 0, which lets FromTemplate read a partial last record. FromSave
// checks the length before it calls this.
int U16(std::span<const uint8_t> bytes, size_t at) {
    const int lo = at < bytes.size() ? bytes[at] : 0;
    const int hi = at + 1 < bytes.size() ? bytes[at + 1] : 0;
    return lo | (hi << 8);
}

std::string SaveFolder(int slot) {
    return GameModel::CurrentModel().BasePath + "SAVE" + std::to_string(slot) + GKClass::sep;
}

} // namespace

bool BGlobals::FromTemplate(std::span<const uint8_t> bytes, std::vector<bablGlobal>& out) {
    out.clear();
    // Rounds up, so 9 bytes make three records.
    const size_t records = (bytes.size() + 3) / 4;
    // The sizes are added up before anything is allocated, since each small record can ask for
    // 65535 values. Sixteen such records total 1048560 and pass; a seventeenth goes over the
    // limit.
    int64_t total = 0;
    for (size_t r = 0; r < records; ++r) {
        total += U16(bytes, 4 * r + 2);
    }
    if (total > MaxTotalGlobals) {
        engine::LogErrorf("{} : {} globals in all is more than a game has; the template is not used", TemplateFile,
                          total);
        return false;
    }
    out.resize(records);
    for (size_t r = 0; r < records; ++r) {
        bablGlobal& entry = out[r];
        entry.ConversationNo = U16(bytes, 4 * r);
        entry.Size = U16(bytes, 4 * r + 2);
        entry.Globals.assign(static_cast<size_t>(entry.Size), 0);
    }
    return true;
}

bool BGlobals::FromSave(std::span<const uint8_t> bytes, size_t count, std::vector<bablGlobal>& out) {
    // Entries collect in a local vector that is moved to `out` only after the last one is read, so
    // a file that fails halfway leaves the caller's values alone.
    std::vector<bablGlobal> read(count);
    size_t at = 0;
    for (size_t c = 0; c < count; ++c) {
        // If `at` were past the end, the unsigned subtraction would wrap to a large number; the
        // second test covers that case.
        if (bytes.size() - at < 4 || at > bytes.size()) {
            engine::LogErrorf("{} : the file ends at 0x{:X} before conversation entry {} of {}", SaveFile, at, c,
                              count);
            return false;
        }
        bablGlobal& entry = read[c];
        entry.ConversationNo = U16(bytes, at);
        entry.Size = U16(bytes, at + 2);
        at += 4;
        // Compares in whole values: with 5 bytes left there is room for 2, so an entry of 3 is
        // refused before any memory is set aside for it.
        if ((bytes.size() - at) / 2 < static_cast<size_t>(entry.Size)) {
            engine::LogErrorf("{} : entry {} at 0x{:X} has {} values; the file holds fewer", SaveFile, c, at - 4,
                              entry.Size);
            return false;
        }
        entry.Globals.resize(static_cast<size_t>(entry.Size));
        for (int& value : entry.Globals) {
            value = U16(bytes, at);
            if (value == StoredEmpty) {
                value = 0;
            }
            at += 2;
        }
    }
    out = std::move(read);
    return true;
}

std::vector<uint8_t> BGlobals::ToBytes(const std::vector<bablGlobal>& globals) {
    size_t length = 0;
    for (const bablGlobal& entry : globals) {
        length += 4 + 2 * entry.Globals.size();
    }
    std::vector<uint8_t> out;
    out.reserve(length);
    for (const bablGlobal& entry : globals) {
        DataLoader::WriteInt16(out, entry.ConversationNo);
        // The count comes from the vector, not from the `Size` field, so it always matches the
        // values that follow.
        DataLoader::WriteInt16(out, static_cast<int64_t>(entry.Globals.size()));
        for (int value : entry.Globals) {
            // Keeps the low 16 bits, so -1 is stored as 0xFFFF, which FromSave turns into 0.
            DataLoader::WriteInt16(out, value & 0xFFFF);
        }
    }
    return out;
}

bool GameWorldController::InitBGlobals(int SlotNo) {
    std::vector<uint8_t> templ;
    const bool haveTemplate = Loader::ReadStreamFile(
        GameModel::CurrentModel().BasePath + "DATA" + GKClass::sep + BGlobals::TemplateFile, templ);
    std::vector<bablGlobal> fromTemplate;
    const bool templateRead = haveTemplate && BGlobals::FromTemplate(templ, fromTemplate);
    // Slot 0 needs no save folder. When the template can't be used, `bGlobals` keeps its earlier
    // contents.
    if (SlotNo == 0) {
        if (templateRead) {
            bGlobals = std::move(fromTemplate);
        }
        return templateRead;
    }
    std::vector<uint8_t> saved;
    if (!Loader::ReadStreamFile(SaveFolder(SlotNo) + BGlobals::SaveFile, saved)) {
        return false;
    }
    // The save file doesn't store its number of entries, so the template's is used; bytes after
    // the last expected entry are ignored.
    return BGlobals::FromSave(saved, fromTemplate.size(), bGlobals);
}

bool GameWorldController::WriteBGlobals(int SlotNo) {
    const std::string path = SaveFolder(SlotNo) + BGlobals::SaveFile;
    if (!engine::files::WriteAllBytesAtomic(path, BGlobals::ToBytes(bGlobals))) {
        engine::LogErrorf("WriteBGlobals : {} could not be written", path);
        return false;
    }
    return true;
}

} // namespace Hollowmark
