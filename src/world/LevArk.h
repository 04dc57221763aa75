#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

class AutoMap;
class ObjectLoader;
class TileMap;

// The level archive "LEV.ARK": the image read whole at the first level switch, and the writers that store every
// level (visited ones from their model, the others as the loaded archive had them) into a save folder.
class LevArk : public Loader {
public:
    static constexpr int GK1_DIRECTORY_ENTRIES = 135;
    static constexpr int GK1_BLOCKS_WRITTEN = 45;
    static constexpr int64_t GK1_FIRST_BLOCK = 2 + 4 * GK1_DIRECTORY_ENTRIES; // 542
    static constexpr int GK2_BLOCKS = 320;
    static constexpr int64_t GK2_FIRST_BLOCK = 6 + 16 * GK2_BLOCKS; // 5126

    static constexpr int64_t GK1_LEVEL_BLOCK_SIZE = 31752;
    static constexpr int64_t LEVEL_BYTES_READ = 31750; // of a level block, by the level switch
    static constexpr int64_t GK1_OVERLAY_BLOCK_SIZE = 384;
    static constexpr int64_t GK1_TEXTURE_BLOCK_SIZE = 122;
    static constexpr int64_t AUTOMAP_BLOCK_SIZE = 4096;

    // The archive the game was started or restored from, one byte per element.
    static std::vector<uint8_t> lev_ark_file_data;

    // What the writers store: the world controller's per-level store, indexed by level number.
    struct Levels {
        std::span<const std::unique_ptr<TileMap>> Tilemaps;
        std::span<const std::unique_ptr<ObjectLoader>> objectList;
        std::span<const std::unique_ptr<AutoMap>> AutoMaps;
    };

    // Write "SAVE<slotNo>/LEV.ARK" under the game data folder, through a temporary file. False (with a log
    // line) when no level is loaded or the file cannot be written; the old file then stays as it was.
    static bool WriteBackLevArkGK1(int slotNo);
    static bool WriteBackLevArkGK2(int slotNo);
    // The same into any file (a save being staged).
    static bool WriteLevArkTo(const std::string& path, bool gk2);

    // The archive images the writers store, from a store and the loaded archive.
    static std::vector<uint8_t> LevArkBytesGK1(const Levels& levels, std::span<const uint8_t> loaded);
    static std::vector<uint8_t> LevArkBytesGK2(const Levels& levels, std::span<const uint8_t> loaded);
    // The same into `out`, whose room is reused: an image is hundreds of kilobytes, and a caller writing many
    // (a fuzzer) would otherwise map and fault in fresh pages for each.
    static void LevArkBytesGK1(const Levels& levels, std::span<const uint8_t> loaded, std::vector<uint8_t>& out);
    static void LevArkBytesGK2(const Levels& levels, std::span<const uint8_t> loaded, std::vector<uint8_t>& out);

    // Whether the level switch can read level `level` from `archive`: its directory lies inside it, every block
    // offset the directory names lies inside it, and the level's tile map and texture map blocks are there. False,
    // with what is wrong in `reason`, otherwise.
    static bool CanLoadLevel(std::span<const uint8_t> archive, int level, bool gk2, std::string& reason);

    // `length` bytes of the loaded archive from `address`; bytes outside it are 0.
    static std::vector<uint8_t> CopyData(int64_t address, int64_t length);
    static std::vector<uint8_t> CopyData(std::span<const uint8_t> from, int64_t address, int64_t length);

private:
    static bool WriteBack(int slotNo, bool gk2);
};

} // namespace Hollowmark
