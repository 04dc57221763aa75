#include "world/LevArk.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Words.h"
#include "hud/AutoMap.h"
#include "world/GameWorldController.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace Hollowmark {

std::vector<uint8_t> LevArk::lev_ark_file_data;

namespace {

const bool registered = engine::Statics::Register([] { LevArk::lev_ark_file_data.clear(); });

constexpr int kGK1Levels = 9;
constexpr int kGK2Levels = 80;

int64_t Size(std::span<const uint8_t> data) {
    return static_cast<int64_t>(data.size());
}

template <typename T> T* Entry(std::span<const std::unique_ptr<T>> store, int i) {
    return i >= 0 && i < static_cast<int>(store.size()) ? store[static_cast<size_t>(i)].get() : nullptr;
}

// The loaded table's blocks that lie outside the image or run past its end. A damaged table can name hundreds of
// them, so each kind is told in one line, with the first block of that kind.
class DamagedBlocks {
public:
    void Outside(int block, int64_t offset) {
        if (outside_.count++ == 0) {
            outside_.block = block;
            outside_.offset = offset;
        }
    }
    void Cut(int block, int64_t offset, int64_t length) {
        if (cut_.count++ == 0) {
            cut_.block = block;
            cut_.offset = offset;
            cut_.length = length;
        }
    }
    void Report(size_t size) const {
        if (outside_.count == 1) {
            engine::LogErrorf("LevArk : loaded archive block {} at {} lies outside the archive ({} bytes); it is "
                              "written as absent",
                              outside_.block, engine::Hex(outside_.offset), size);
        } else if (outside_.count > 1) {
            engine::LogErrorf("LevArk : {} loaded archive blocks lie outside the archive ({} bytes), the first "
                              "block {} at {}; they are written as absent",
                              outside_.count, size, outside_.block, engine::Hex(outside_.offset));
        }
        if (cut_.count == 1) {
            engine::LogErrorf("LevArk : loaded archive block {} ({} bytes at {}) runs past the archive ({} bytes); "
                              "only the bytes inside it are kept",
                              cut_.block, cut_.length, engine::Hex(cut_.offset), size);
        } else if (cut_.count > 1) {
            engine::LogErrorf("LevArk : {} loaded archive blocks run past the archive ({} bytes), the first block "
                              "{} ({} bytes at {}); only the bytes inside them are kept",
                              cut_.count, size, cut_.block, cut_.length, engine::Hex(cut_.offset));
        }
    }

private:
    struct First {
        int count = 0;
        int block = 0;
        int64_t offset = 0;
        int64_t length = 0;
    };
    First outside_, cut_;
};

// A block offset of the loaded GK1 archive; 0 for an absent block and for one that lies outside the image.
int64_t OldOffsetGK1(std::span<const uint8_t> loaded, int block, DamagedBlocks& damaged) {
    const int64_t offset = Loader::getValAtAddress(loaded, 2 + 4 * static_cast<int64_t>(block), 32);
    if (offset < 0 || offset >= Size(loaded)) {
        damaged.Outside(block, offset);
        return 0;
    }
    return offset;
}

// `length` bytes of `from` from `address` appended to `out`, zeros for those outside it.
void AppendCopy(std::vector<uint8_t>& out, std::span<const uint8_t> from, int64_t address, int64_t length) {
    if (length <= 0) {
        return;
    }
    const int64_t begin = std::max<int64_t>(address, 0);
    const int64_t end = std::min(address + length, Size(from));
    if (begin >= end) {
        out.resize(out.size() + static_cast<size_t>(length), 0);
        return;
    }
    out.resize(out.size() + static_cast<size_t>(begin - address), 0);
    out.insert(out.end(), from.begin() + begin, from.begin() + end);
    out.resize(out.size() + static_cast<size_t>(address + length - end), 0);
}

static_assert(LevArk::GK1_LEVEL_BLOCK_SIZE == TileMap::LEVEL_BLOCK_SIZE);
using LevelBlock = std::span<uint8_t, TileMap::LEVEL_BLOCK_SIZE>;
using OverlayBlock = std::span<uint8_t, TileMap::OVERLAY_BLOCK_SIZE>;

// A visited level, whose map and object list write its block straight into its place in the archive.
struct RebuiltLevel {
    const TileMap* map = nullptr;
    const ObjectLoader* objects = nullptr;
    void Write(std::span<const uint8_t> loaded, LevelBlock block) const {
        int64_t datalen = 0;
        map->TileMapToBytes(loaded, datalen, objects, block);
    }
};

// A GK1 block's bytes are made for it (a level's overlays and textures, its notes), or copied from the loaded
// image, or written into their place by its level or automap: the image is copied once, into the archive being
// written.
struct GK1Block {
    std::vector<uint8_t> made;
    RebuiltLevel level;
    const AutoMap* visited = nullptr;
    bool copied = false;
    int64_t address = 0;
    int64_t length = 0;
    int64_t Size() const {
        if (level.map) {
            return LevArk::GK1_LEVEL_BLOCK_SIZE;
        }
        return visited ? LevArk::AUTOMAP_BLOCK_SIZE : copied ? length : static_cast<int64_t>(made.size());
    }
};

GK1Block Made(std::vector<uint8_t> bytes) {
    GK1Block block;
    block.made = std::move(bytes);
    return block;
}

// `length` bytes (none when not positive) of the loaded archive from `address`; an absent block stays absent.
GK1Block Copied(int64_t address, int64_t length) {
    GK1Block block;
    if (address != 0) {
        block.copied = true;
        block.address = address;
        block.length = std::max<int64_t>(length, 0);
    }
    return block;
}

// An absent block stays absent: copying "from offset 0" would store the directory as the block.
GK1Block CopyOldGK1(std::span<const uint8_t> loaded, int block, int64_t length, DamagedBlocks& damaged) {
    return Copied(OldOffsetGK1(loaded, block, damaged), length);
}

// GK0 has no archive, only its bare level block: seen as block 0 of a GK1 archive, the level block writer finds
// the bytes it carries over where it looks for them.
std::vector<uint8_t> DemoAsArchive(std::span<const uint8_t> bareBlock) {
    std::vector<uint8_t> ark;
    DataLoader::WriteInt16(ark, 1);
    DataLoader::WriteInt32(ark, 6);
    ark.insert(ark.end(), bareBlock.begin(), bareBlock.end());
    ark.resize(static_cast<size_t>(6 + LevArk::GK1_LEVEL_BLOCK_SIZE), 0);
    return ark;
}

// The overlay table as play left it. The table writer stores only the link of each header word; the six bits
// below it are kept as the level was read, so an unchanged level saves the bytes it was loaded with.
void Overlays(const TileMap& map, OverlayBlock table) {
    map.OverlayInfoToBytes(table);
    for (size_t j = 0; j < map.Overlays.size() && 6 * j < table.size(); ++j) {
        table[6 * j] = static_cast<uint8_t>(table[6 * j] | (map.Overlays[j].header & 0x3F));
    }
}
std::vector<uint8_t> Overlays(const TileMap& map) {
    std::vector<uint8_t> table(TileMap::OVERLAY_BLOCK_SIZE);
    Overlays(map, OverlayBlock(table));
    return table;
}

// A block's bytes are made for it (notes), or left where they are: in the loaded image, or in a level or automap
// that writes them into their place. The image is copied once, into the archive being written.
struct GK2Block {
    std::vector<uint8_t> made;
    std::span<const uint8_t> bytes;
    RebuiltLevel level;
    const AutoMap* visited = nullptr;
    int64_t flag = 0;
    int64_t length = 0;
    int64_t reserved = 0;
    int64_t offset = 0;
    int64_t Room() const { return std::max(reserved, length); }
};

// A 32-bit table entry as getValAtAddress reads it, in one load where it lies wholly inside the image: the GK2
// writer reads four for each of its 320 blocks.
int64_t Entry32(std::span<const uint8_t> loaded, int64_t at) {
    if (at >= 0 && at <= Size(loaded) - 4) {
        return static_cast<int32_t>(Load32(loaded.data() + at));
    }
    return Loader::getValAtAddress(loaded, at, 32);
}

// The loaded archive's table entries of a GK2 block, held inside the image so a damaged table never makes the
// writer copy or pad more than the archive holds. `n` is the loaded table's block count.
GK2Block OldGK2(std::span<const uint8_t> loaded, int64_t n, int b, DamagedBlocks& damaged) {
    GK2Block old;
    if (b >= n || n < 0) {
        return old;
    }
    const int64_t at = 6 + 4 * static_cast<int64_t>(b);
    old.offset = Entry32(loaded, at);
    old.flag = Entry32(loaded, at + 4 * n);
    old.length = std::max<int64_t>(Entry32(loaded, at + 8 * n), 0);
    old.reserved = std::clamp<int64_t>(Entry32(loaded, at + 12 * n), 0, Size(loaded));
    if (old.offset == 0) {
        return old;
    }
    if (old.offset < 0 || old.offset >= Size(loaded)) {
        damaged.Outside(b, old.offset);
        old.offset = 0;
        old.length = 0;
    } else if (old.length > Size(loaded) - old.offset) {
        damaged.Cut(b, old.offset, old.length);
        old.length = Size(loaded) - old.offset;
    }
    return old;
}

// An unvisited block as the loaded archive holds it: flag, lengths and (possibly compressed) bytes unchanged.
// Its data length lies inside the image; its reserved room past that is written as zeros.
GK2Block OldBytesGK2(std::span<const uint8_t> loaded, int64_t n, int b, DamagedBlocks& damaged) {
    GK2Block old = OldGK2(loaded, n, b, damaged);
    if (old.offset == 0) {
        old.length = 0;
        return old;
    }
    old.bytes = loaded.subspan(static_cast<size_t>(old.offset), static_cast<size_t>(old.length));
    return old;
}

} // namespace

std::vector<uint8_t> LevArk::CopyData(int64_t address, int64_t length) {
    return CopyData(lev_ark_file_data, address, length);
}

std::vector<uint8_t> LevArk::CopyData(std::span<const uint8_t> from, int64_t address, int64_t length) {
    std::vector<uint8_t> out;
    AppendCopy(out, from, address, length);
    return out;
}

std::vector<uint8_t> LevArk::LevArkBytesGK1(const Levels& levels, std::span<const uint8_t> loaded) {
    std::vector<uint8_t> out;
    LevArkBytesGK1(levels, loaded, out);
    return out;
}

void LevArk::LevArkBytesGK1(const Levels& levels, std::span<const uint8_t> loadedImage, std::vector<uint8_t>& out) {
    const std::vector<uint8_t> demo = _RES == GAME_GKDEMO ? DemoAsArchive(loadedImage) : std::vector<uint8_t>{};
    const std::span<const uint8_t> loaded = _RES == GAME_GKDEMO ? std::span<const uint8_t>(demo) : loadedImage;

    std::vector<GK1Block> blocks(GK1_BLOCKS_WRITTEN);
    DamagedBlocks damaged;
    for (int level = 0; level < kGK1Levels; ++level) {
        const int overlay = level + 9, texture = level + 18, visited = level + 27, notes = level + 36;
        if (const TileMap* map = Entry(levels.Tilemaps, level)) {
            blocks[level].level = {map, Entry(levels.objectList, level)};
            // As play left them: the loaded block would lose every animation that ran or ended since.
            blocks[overlay] = Made(Overlays(*map));
            blocks[texture] = Made(map->TextureMapToBytes());
        } else {
            blocks[level] = CopyOldGK1(loaded, level, GK1_LEVEL_BLOCK_SIZE, damaged);
            blocks[overlay] = CopyOldGK1(loaded, overlay, GK1_OVERLAY_BLOCK_SIZE, damaged);
            blocks[texture] = CopyOldGK1(loaded, texture, GK1_TEXTURE_BLOCK_SIZE, damaged);
        }
        if (const AutoMap* automap = Entry(levels.AutoMaps, level)) {
            blocks[visited].visited = automap;
            blocks[notes] = Made(automap->AutoMapNotesToBytes());
        } else {
            blocks[visited] = CopyOldGK1(loaded, visited, AUTOMAP_BLOCK_SIZE, damaged);
            const int64_t start = OldOffsetGK1(loaded, notes, damaged);
            const int64_t end = AutoMap::getNextAutomapBlock(level, loaded);
            blocks[notes] = Copied(start, end - start);
        }
    }
    damaged.Report(loaded.size());

    out.clear();
    int64_t at = GK1_FIRST_BLOCK;
    DataLoader::WriteInt16(out, GK1_DIRECTORY_ENTRIES);
    for (const GK1Block& block : blocks) {
        DataLoader::WriteInt32(out, block.Size() == 0 ? 0 : at);
        at += block.Size();
    }
    out.resize(static_cast<size_t>(GK1_FIRST_BLOCK), 0);
    out.reserve(static_cast<size_t>(at));
    for (const GK1Block& block : blocks) {
        if (block.level.map) {
            out.resize(out.size() + GK1_LEVEL_BLOCK_SIZE);
            block.level.Write(loaded, LevelBlock(out.end() - GK1_LEVEL_BLOCK_SIZE, out.end()));
        } else if (block.visited) {
            out.resize(out.size() + AUTOMAP_BLOCK_SIZE);
            block.visited->AutoMapVisitedToBytes(
                std::span<uint8_t, AUTOMAP_BLOCK_SIZE>(out.end() - AUTOMAP_BLOCK_SIZE, out.end()));
        } else if (block.copied) {
            AppendCopy(out, loaded, block.address, block.length);
        } else {
            out.insert(out.end(), block.made.begin(), block.made.end());
        }
    }
}

std::vector<uint8_t> LevArk::LevArkBytesGK2(const Levels& levels, std::span<const uint8_t> loaded) {
    std::vector<uint8_t> out;
    LevArkBytesGK2(levels, loaded, out);
    return out;
}

void LevArk::LevArkBytesGK2(const Levels& levels, std::span<const uint8_t> loaded, std::vector<uint8_t>& out) {
    // On the stack: 30 KB that every save would otherwise allocate.
    std::array<GK2Block, GK2_BLOCKS> blocks{};
    DamagedBlocks damaged;
    const int64_t n = Entry32(loaded, 0);
    for (int level = 0; level < kGK2Levels; ++level) {
        const int texture = level + 80, visited = level + 160, notes = level + 240;
        if (const TileMap* map = Entry(levels.Tilemaps, level)) {
            GK2Block& b = blocks[level];
            b = OldGK2(loaded, n, level, damaged);
            // A GK2 level block carries its overlay table after the tiles and objects; written as play left it.
            b.level = {map, Entry(levels.objectList, level)};
            b.flag = 0;
            b.length = TileMap::LEVEL_BLOCK_SIZE + TileMap::OVERLAY_BLOCK_SIZE;
        } else {
            blocks[level] = OldBytesGK2(loaded, n, level, damaged);
        }
        blocks[texture] = OldBytesGK2(loaded, n, texture, damaged);
        if (const AutoMap* automap = Entry(levels.AutoMaps, level)) {
            GK2Block& seen = blocks[visited];
            seen.visited = automap;
            seen.length = seen.reserved = AutoMap::VISITED_BLOCK_SIZE;
            GK2Block& text = blocks[notes];
            text.made = automap->AutoMapNotesToBytes();
            text.bytes = text.made;
            text.length = text.reserved = static_cast<int64_t>(text.made.size());
        } else {
            blocks[visited] = OldBytesGK2(loaded, n, visited, damaged);
            blocks[notes] = OldBytesGK2(loaded, n, notes, damaged);
        }
    }
    damaged.Report(loaded.size());

    const GK2Block* previous = nullptr;
    for (GK2Block& b : blocks) {
        if (b.length <= 0) {
            b.offset = 0;
            continue;
        }
        b.offset = previous ? previous->offset + previous->Room() : GK2_FIRST_BLOCK;
        previous = &b;
    }

    out.clear();
    out.reserve(static_cast<size_t>(previous ? previous->offset + previous->length : GK2_FIRST_BLOCK));
    out.assign(static_cast<size_t>(GK2_FIRST_BLOCK), 0);
    // The block count (320) and four bytes the games leave zero, then the four tables of 320 entries.
    out[0] = static_cast<uint8_t>(GK2_BLOCKS & 0xFF);
    out[1] = static_cast<uint8_t>(GK2_BLOCKS >> 8);
    for (size_t i = 0; i < blocks.size(); ++i) {
        uint8_t* entry = out.data() + 6 + 4 * i;
        Store32(entry, static_cast<uint32_t>(blocks[i].offset));
        Store32(entry + 4 * GK2_BLOCKS, static_cast<uint32_t>(blocks[i].flag));
        Store32(entry + 8 * GK2_BLOCKS, static_cast<uint32_t>(blocks[i].length));
        Store32(entry + 12 * GK2_BLOCKS, static_cast<uint32_t>(blocks[i].reserved));
    }
    int written = 0;
    for (int i = 0; i < GK2_BLOCKS; ++i) {
        const GK2Block& b = blocks[i];
        if (b.length <= 0) {
            continue;
        }
        const auto position = static_cast<int64_t>(out.size());
        if (position > b.offset) {
            engine::Logf("Writing block {} at {} should be {}", i, position, b.offset);
        } else {
            out.resize(static_cast<size_t>(b.offset), 0);
        }
        ++written;
        if (b.level.map) {
            out.resize(out.size() + static_cast<size_t>(b.length));
            const auto block = out.end() - b.length;
            b.level.Write(loaded, LevelBlock(block, TileMap::LEVEL_BLOCK_SIZE));
            Overlays(*b.level.map, OverlayBlock(block + TileMap::LEVEL_BLOCK_SIZE, TileMap::OVERLAY_BLOCK_SIZE));
            continue;
        }
        if (b.visited) {
            out.resize(out.size() + AutoMap::VISITED_BLOCK_SIZE);
            b.visited->AutoMapVisitedToBytes(
                std::span<uint8_t, AutoMap::VISITED_BLOCK_SIZE>(out.end() - AutoMap::VISITED_BLOCK_SIZE, out.end()));
            continue;
        }
        const size_t copied = std::min(b.bytes.size(), static_cast<size_t>(b.length));
        out.insert(out.end(), b.bytes.begin(), b.bytes.begin() + static_cast<std::ptrdiff_t>(copied));
        out.resize(out.size() + static_cast<size_t>(b.length) - copied, 0);
    }
    engine::Logf("Writing the level archive: {} of {} blocks, {} bytes", written, GK2_BLOCKS, out.size());
}

bool LevArk::WriteBackLevArkGK1(int slotNo) {
    return WriteBack(slotNo, false);
}

bool LevArk::WriteBackLevArkGK2(int slotNo) {
    return WriteBack(slotNo, true);
}

bool LevArk::WriteBack(int slotNo, bool gk2) {
    return WriteLevArkTo(GameModel::CurrentModel().BasePath + "SAVE" + std::to_string(slotNo) + sep + "LEV.ARK", gk2);
}

bool LevArk::CanLoadLevel(std::span<const uint8_t> archive, int level, bool gk2, std::string& reason) {
    const auto size = static_cast<int64_t>(archive.size());
    // GK1's directory is a count word and a fixed table of offsets; GK2's a count and four tables of that many.
    const int64_t count = gk2 ? getValAtAddress(archive, 0, 32) : GK1_DIRECTORY_ENTRIES;
    const int64_t first = gk2 ? 6 : 2;
    const int64_t directoryEnd = gk2 ? 6 + 16 * count : GK1_FIRST_BLOCK;
    if (count < 0 || size < directoryEnd) {
        reason = fmt::format("the archive has {} bytes, too few for its directory of {}", size, directoryEnd);
        return false;
    }
    for (int64_t e = 0; e < count; ++e) {
        const int64_t offset = getValAtAddress(archive, first + 4 * e, 32);
        if (offset != 0 && (offset < directoryEnd || offset >= size)) {
            reason = fmt::format("block {} starts at {}, outside the archive's {} bytes", e, engine::Hex(offset), size);
            return false;
        }
    }
    const int textureBlock = level + (gk2 ? 80 : 18);
    const int64_t textureLength = gk2 ? 255 : TileMap::TEXTURE_MAP_BLOCK_SIZE_GK1;
    DataLoader::GKBlock block;
    std::span<const uint8_t> bytes;
    if (!DataLoader::LoadGKBlockBytes(archive, level, LEVEL_BYTES_READ, block, bytes) || block.DataLen <= 0) {
        reason = fmt::format("level {} has no tile map in the archive", level);
        return false;
    }
    if (!DataLoader::LoadGKBlockBytes(archive, textureBlock, textureLength, block, bytes) || block.DataLen <= 0) {
        reason = fmt::format("level {} has no texture map in the archive", level);
        return false;
    }
    return true;
}

bool LevArk::WriteLevArkTo(const std::string& path, bool gk2) {
    GameWorldController* world = GameWorldController::instance;
    if (!world || world->LevelNo < 0) {
        engine::LogErrorf("LevArk : no level is loaded; {} is not written", path);
        return false;
    }
    LevelSwitchServices::UpdateObjectList(CurrentTileMap(), CurrentObjectList());

    const Levels levels{world->Tilemaps, world->objectList, world->AutoMaps};
    const std::vector<uint8_t> bytes =
        gk2 ? LevArkBytesGK2(levels, lev_ark_file_data) : LevArkBytesGK1(levels, lev_ark_file_data);
    if (!engine::files::WriteAllBytesAtomic(path, bytes)) {
        engine::LogErrorf("LevArk : {} could not be written; the previous file is kept", path);
        return false;
    }
    return true;
}

} // namespace Hollowmark
