/*
 * Turns data paths into real ones, reads whole files into byte buffers and picks little-endian
 * values out of them. ReadStreamFile sends its path through DataFilePath, which consults the
 * current settings for the folders to leave alone. Reads outside a buffer give zeros instead of
 * failing, so readers of fixed-layout tables ask WholeRecords whether a record is complete.
 */
#include "core/Loader.h"

#include "core/GameModel.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "hud/GKHUD.h"

#include <algorithm>

namespace Hollowmark {

std::string Loader::WithSeparators(std::string path) {
    // The search resumes just past the inserted separator, so "a---b" becomes "a", the separator
    // and "-b".
    for (size_t at = path.find("--"); at != std::string::npos; at = path.find("--", at + 1)) {
        path.replace(at, 2, 1, sep);
    }
    return path;
}

std::string Loader::DataFilePath(std::string path) {
    // Only the game's own relative names are written with "--"; the folders the user or the system chose keep
    // theirs ("/home/me/my--games/").
    const GameModel& model = GameModel::CurrentModel();
    size_t from = 0;
    // The longest matching root wins, which matters when one chosen folder lies inside another.
    // With no match, from stays 0 and the whole path is converted.
    for (const std::string* root : {&model.BasePath, &model.GK1SoundBank, &engine::files::PersistentDataPath()}) {
        if (!root->empty() && path.starts_with(*root)) {
            from = std::max(from, root->size());
        }
    }
    return path.substr(0, from) + WithSeparators(path.substr(from));
}

bool Loader::ReadStreamFile(std::string path, std::vector<uint8_t>& buffer) {
    path = DataFilePath(std::move(path));
    // Emptied before the first check, so a failed read never leaves an earlier file's bytes
    // behind.
    buffer.clear();
    if (!engine::files::Exists(path)) {
        // The HUD may not exist yet; the log line is written either way.
        if (GKHUD::instance != nullptr) {
            GKHUD::instance->SetErrorText("File not found " + path + "\n" + kCheckGameFolder);
        }
        engine::Log("DataLoader.ReadStreamFile : File not found : " + path);
        return false;
    }
    std::string reason;
    auto bytes = engine::files::ReadAllBytes(path, &reason);
    if (!bytes) {
        if (GKHUD::instance != nullptr) {
            GKHUD::instance->SetErrorText("Cannot read " + path + ": " + reason + "\n" + kCheckGameFolder);
        }
        engine::LogError("DataLoader.ReadStreamFile : Cannot read : " + path + " : " + reason);
        return false;
    }
    buffer = std::move(*bytes);
    return true;
}

int64_t Loader::getValAtAddress(std::span<const uint8_t> buffer, int64_t Address, int size) {
    if (size != 8 && size != 16 && size != 24 && size != 32) {
        engine::Log("Invalid data size in getValAtAddress");
        return -1;
    }
    const int bytes = size / 8;
    const auto len = static_cast<int64_t>(buffer.size());
    uint32_t value = 0;
    // Comparing with len - bytes rather than adding to Address avoids overflow for huge addresses.
    if (Address >= 0 && Address <= len - bytes) {
        const uint8_t* at = buffer.data() + Address;
        for (int b = 0; b < bytes; ++b) {
            value |= static_cast<uint32_t>(at[b]) << (8 * b);
        }
    } else if (Address > -bytes && Address < len) {
        for (int b = 0; b < bytes; ++b) {
            const int64_t a = Address + b;
            if (a >= 0 && a < len) {
                value |= static_cast<uint32_t>(buffer[static_cast<size_t>(a)]) << (8 * b);
            }
        }
    }
    // Only 32-bit values are signed: four 0xFF bytes give -1, three give 16777215.
    return size == 32 ? static_cast<int64_t>(static_cast<int32_t>(value)) : static_cast<int64_t>(value);
}

bool Loader::WholeRecords::Has(int64_t offset, int64_t size, const char* table, int record) {
    if (offset + size <= static_cast<int64_t>(data.size())) {
        return true;
    }
    // Kept per object, so use one WholeRecords per file; later incomplete records still return
    // false, silently.
    if (!reported) {
        engine::Logf("{}: the file ends at 0x{:X}, inside {} record {} at 0x{:X}; the rest keeps its defaults", file,
                     data.size(), table, record, offset);
        reported = true;
    }
    return false;
}

} // namespace Hollowmark
