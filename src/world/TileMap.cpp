#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace Hollowmark {

int16_t TileMap::visitTileX = 0;
int16_t TileMap::visitTileY = 0;
int16_t TileMap::visitedTileX = 0;
int16_t TileMap::visitedTileY = 0;

namespace {
const bool registered = engine::Statics::Register([] {
    TileMap::visitTileX = TileMap::visitTileY = 0;
    TileMap::visitedTileX = TileMap::visitedTileY = 0;
});
} // namespace

namespace {

constexpr float kTileSize = 1.2f;
constexpr float kHeightStep = 0.15f;

// Float to tile index, cut toward zero; values no tile could have (NaN, huge) land outside the map.
int CutToTile(float v) {
    if (!(v > -1.0e6f && v < 1.0e6f)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

// The tile passes move memory in 16-byte pieces: under the address sanitizer each load or store is one check,
// whatever its width, so a tile stored whole in pieces costs 8 checks where field by field it costs 20 or more.
__extension__ using Piece = unsigned __int128;
__extension__ using TilePiece [[gnu::may_alias, gnu::aligned(8)]] = unsigned __int128;
__extension__ using EntryRow [[gnu::may_alias]] = unsigned __int128;
using Entry [[gnu::may_alias, gnu::aligned(4)]] = uint32_t;
using TileTail [[gnu::may_alias]] = uint64_t;
static_assert(std::is_standard_layout_v<TileInfo>);
static_assert(std::endian::native == std::endian::little, "pieces and entries are read as little-endian words");
static_assert(sizeof(TileInfo) % 8 == 0 && alignof(TileInfo) == 8);

static_assert(sizeof(TileInfo) > 7 * sizeof(Piece) && sizeof(TileInfo) <= 8 * sizeof(Piece));

// A new tile, as a constant: its pieces fold into the code instead of being copied for every tile.
constexpr TileInfo kNewTile{};

// Word `i` (8 bytes) of a new tile. Tiles are composed in 8-byte words, which are plain values throughout: a
// sanitizer check on a local array or object would keep it in memory, checked at every access.
[[gnu::always_inline]] inline uint64_t NewTileWord(size_t i) {
    uint64_t w = 0;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&kNewTile) + i * sizeof(w), sizeof(w));
    return w;
}

// `word`, word number `W` of a tile, with the field at `Offset` of `Size` bytes set to the low bytes of `value`.
template <size_t W, size_t Offset, size_t Size>
[[gnu::always_inline]] inline uint64_t Placed(uint64_t word, uint64_t value) {
    static_assert(Offset / 8 == W && Offset % 8 + Size <= 8, "the field is in word W");
    constexpr unsigned shift = Offset % 8 * 8;
    constexpr uint64_t mask = (Size == 8 ? ~uint64_t{0} : (uint64_t{1} << (Size * 8)) - 1) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}

// The field at `Offset` of `Size` bytes in piece number `I` of a tile, as its low bytes.
template <size_t I, size_t Offset, size_t Size> [[gnu::always_inline]] inline uint64_t FieldIn(Piece piece) {
    static_assert(Offset / sizeof(Piece) == I && Offset % sizeof(Piece) + Size <= sizeof(Piece),
                  "the field is in piece I");
    return static_cast<uint64_t>(piece >> (Offset % sizeof(Piece) * 8)) & ((uint64_t{1} << (Size * 8)) - 1);
}

[[gnu::always_inline]] inline Piece LoadPiece(const TileInfo& t, size_t i) {
    return *reinterpret_cast<const TilePiece*>(reinterpret_cast<const unsigned char*>(&t) + i * sizeof(Piece));
}

// Two words as one 16-byte store; a vector, which every compiler keeps in registers.
typedef uint64_t TileWords __attribute__((vector_size(16), may_alias, aligned(8)));

[[gnu::always_inline]] inline void StoreTile(TileInfo& to, uint64_t w0, uint64_t w1, uint64_t w2, uint64_t w3,
                                             uint64_t w4, uint64_t w5, uint64_t w6, uint64_t w7, uint64_t w8,
                                             uint64_t w9, uint64_t w10, uint64_t w11, uint64_t w12, uint64_t w13,
                                             uint64_t w14) {
    auto* out = reinterpret_cast<unsigned char*>(&to);
    const auto put = [out](size_t i, uint64_t low, uint64_t high) __attribute__((always_inline)) {
        *reinterpret_cast<TileWords*>(out + i * sizeof(TileWords)) = TileWords{low, high};
    };
    put(0, w0, w1), put(1, w2, w3), put(2, w4, w5), put(3, w6, w7), put(4, w8, w9), put(5, w10, w11), put(6, w12, w13);
    *reinterpret_cast<TileTail*>(out + 7 * sizeof(TileWords)) = w14;
}

// The tile entries of a level block, 16-byte aligned: the block itself when it allows that, else a copy with
// zeros past its end, which is what a short block reads as.
const uint8_t* AlignedEntries(const std::vector<uint8_t>& block) {
    constexpr size_t kRoom = static_cast<size_t>(TileMap::TileGrid::kCount) * 4;
    if (block.size() >= kRoom && reinterpret_cast<uintptr_t>(block.data()) % alignof(Piece) == 0) {
        return static_cast<const uint8_t*>(__builtin_assume_aligned(block.data(), alignof(Piece)));
    }
    alignas(Piece) thread_local std::array<uint8_t, kRoom> copy;
    const size_t n = std::min(block.size(), kRoom);
    std::copy_n(block.data(), n, copy.data());
    std::fill(copy.begin() + static_cast<long>(n), copy.end(), 0);
    return static_cast<const uint8_t*>(__builtin_assume_aligned(copy.data(), alignof(Piece)));
}

} // namespace

TileMap::TileMap(int NewLevelNo) : thisLevelNo(static_cast<int16_t>(NewLevelNo)) {}

bool TileMap::ValidTile(int tileX, int tileY) {
    return tileX >= 0 && tileX <= TileMapSizeX && tileY >= 0 && tileY <= TileMapSizeY;
}

bool TileMap::ValidTile(const glm::vec3& location) const {
    const int x = CutToTile(location.x / kTileSize);
    const int y = CutToTile(location.z / kTileSize);
    if (!ValidTile(x, y)) {
        return false;
    }
    const TileInfo& t = Tiles[x][y];
    return t.Render && t.tileType != TILE_SOLID;
}

int TileMap::GetTileType(int tileX, int tileY) const {
    return ValidTile(tileX, tileY) ? Tiles[tileX][tileY].tileType : 0;
}

int TileMap::GetFloorHeight(int tileX, int tileY) const {
    return ValidTile(tileX, tileY) ? Tiles[tileX][tileY].floorHeight : 0;
}

int TileMap::GetRoom(int tileX, int tileY) const {
    return ValidTile(tileX, tileY) ? Tiles[tileX][tileY].roomRegion : 0;
}

glm::vec3 TileMap::getTileVector(int tileX, int tileY) const {
    return {static_cast<float>(tileX) * kTileSize + 0.6f,
            static_cast<float>(GetFloorHeight(tileX, tileY)) * kHeightStep,
            static_cast<float>(tileY) * kTileSize + 0.6f};
}

glm::vec3 TileMap::getTileVector(float tileX, float tileY) const {
    const int x = CutToTile(tileX);
    const int y = CutToTile(tileY);
    if (x == std::numeric_limits<int>::min() || y == std::numeric_limits<int>::min()) {
        return {0.0f, 0.0f, 0.0f};
    }
    return getTileVector(x, y);
}

glm::vec3 TileMap::getTileVector(int tileX, int tileY, float zpos) const {
    return {static_cast<float>(tileX) * kTileSize + 0.6f, zpos, static_cast<float>(tileY) * kTileSize + 0.6f};
}

std::string TileMap::getSignature() const {
    // Written into room for the longest values and cut to length after: appending number by number costs more
    // than the digits.
    constexpr size_t kLongest = 6; // "-32768"
    // The room is kept between calls: the string made is the length of the digits, not of the room.
    thread_local std::vector<char> room(static_cast<size_t>(TileMapSizeX) * TileMapSizeY * 2 * kLongest);
    char* out = room.data();
    const auto put = [&out](int v) __attribute__((always_inline)) {
        if (v >= 0 && v < 10) {
            *out++ = static_cast<char>('0' + v);
        } else if (v >= 10 && v < 100) {
            out[0] = static_cast<char>('0' + v / 10);
            out[1] = static_cast<char>('0' + v % 10);
            out += 2;
        } else {
            out = std::to_chars(out, out + kLongest, v).ptr;
        }
    };
    static_assert(offsetof(TileInfo, floorHeight) == offsetof(TileInfo, tileType) + 2 &&
                  offsetof(TileInfo, tileType) % 4 == 0);
    const auto columns = Tiles.Columns();
    for (int x = 0; x < TileMapSizeX; ++x) {
        const TileInfo* column = columns[x];
        for (int y = 0; y < TileMapSizeY; ++y) {
            // Both values with one load.
            const uint32_t both = *reinterpret_cast<const Entry*>(reinterpret_cast<const unsigned char*>(&column[y]) +
                                                                  offsetof(TileInfo, tileType));
            put(static_cast<int16_t>(both & 0xFFFF));
            put(static_cast<int16_t>(both >> 16));
        }
    }
    return std::string(room.data(), out);
}

bool TileMap::isTerrainWater(int terrain) {
    return terrain == 16 || terrain == 64 || terrain == 72 || terrain == 80 || terrain == 88 || terrain == 96;
}

bool TileMap::isTerrainLava(int terrain) {
    return terrain == 32 || terrain == 128;
}

bool TileMap::isTerrainIce(int terrain) {
    return terrain == 192 || terrain == 232 || terrain == 248;
}

bool TileMap::BuildTileMapGK(int levelNo, const DataLoader::GKBlock& lev_ark, const DataLoader::GKBlock& tex_ark,
                             const DataLoader::GKBlock& ovl_ark) {
    GK_CEILING_HEIGHT = 32;
    CEILING_HEIGHT = 32;
    // The switch reads 31750 of the block's 31752 bytes; the last two are never used.
    if (static_cast<int64_t>(lev_ark.Data.size()) < LEVEL_BLOCK_SIZE - 2) {
        engine::LogErrorf("Level block {} is {} bytes, shorter than {}: the rest reads as zeros", levelNo,
                          lev_ark.Data.size(), LEVEL_BLOCK_SIZE - 2);
    }

    // Every tile below is written whole, so only the rest of the map goes back to the defaults.
    StartRead(true);

    int ceilingTexture = 0;
    BuildTextureMap(tex_ark, ceilingTexture, levelNo);

    const TileInfo::FloorTable floors = TileInfo::FloorTable::Of(this);
    uint32_t nothingFloors = 0; // bit f: floor texture f is the nothing texture
    for (int f = 0; f < 16; ++f) {
        nothingFloors |= floors.nothing[f] ? 1u << f : 0u;
    }
    const uint8_t* entries = AlignedEntries(lev_ark.Data);
    // The entry of tile (x, y) is at (y * 64 + x) * 4: two words, the wall texture in the low six bits of the
    // second. Four columns are made together, so that one 16-byte load gives the entries of a row of four and
    // the side neighbours cost two more; the rows above and below are the previous and next loads.
    const auto row = [entries](int x0, int y) __attribute__((always_inline)) {
        return static_cast<Piece>(*reinterpret_cast<const EntryRow*>(entries + (y * 64 + x0) * 4));
    };
    const auto wallOf = [entries](int x, int y) __attribute__((always_inline)) {
        const uint32_t entry = *reinterpret_cast<const Entry*>(entries + (y * 64 + x) * 4);
        return static_cast<int16_t>(TileInfo::getWallTex(static_cast<int>(entry >> 16)));
    };
    // The half of a row of four entries that holds entry k.
    const auto half = [](Piece p, int k) __attribute__((always_inline)) {
        return static_cast<uint64_t>(k < 2 ? p : p >> 64);
    };
    const auto wallIn = [half](Piece p, int k) __attribute__((always_inline)) {
        return static_cast<int16_t>(TileInfo::getWallTex(static_cast<int>(half(p, k) >> (32 * (k & 1) + 16))));
    };
    const auto columns = Tiles.Columns();
    int nothing = 0;
    int firstNothing = TileGrid::kCount; // y major, as the block
    // Each tile is a new tile's pieces with the fields of its entry placed in them, stored whole.
    static_assert(sizeof(TileInfo) == 15 * 8);
    const uint64_t n0 = NewTileWord(0), n1 = NewTileWord(1), n2 = NewTileWord(2), n3 = NewTileWord(3);
    const uint64_t n4 = NewTileWord(4), n5 = NewTileWord(5), n6 = NewTileWord(6), n7 = NewTileWord(7);
    const uint64_t n8 = NewTileWord(8), n9 = NewTileWord(9), n10 = NewTileWord(10), n11 = NewTileWord(11);
    const uint64_t n12 = NewTileWord(12), n13 = NewTileWord(13), n14 = NewTileWord(14);
#define HM_PLACE(W, field, value) w##W = Placed<W, offsetof(TileInfo, field), sizeof(TileInfo::field)>(w##W, value)
    const auto u16 = [](int v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
    for (int x0 = 0; x0 <= TileMapSizeX; x0 += 4) {
        Piece below = 0;
        Piece here = row(x0, 0);
        for (int y = 0; y <= TileMapSizeY; ++y) {
            const Piece above = y < TileMapSizeY ? row(x0, y + 1) : 0;
            const int16_t west = x0 > 0 ? wallOf(x0 - 1, y) : -1;
            const int16_t east = x0 + 4 <= TileMapSizeX ? wallOf(x0 + 4, y) : -1;
            for (int k = 0; k < 4; ++k) {
                const auto entry = static_cast<uint32_t>(half(here, k) >> (32 * (k & 1)));
                const int word0 = static_cast<int>(entry & 0xFFFF);
                const int word1 = static_cast<int>(entry >> 16);
                const int x = x0 + k;
                const int type = TileInfo::getTile(word0);
                const int floor = TileInfo::getFloorTex(word0);
                // What InitTileInfoFromWords sets; the entry's fields are always in range, so no clamp is needed.
                uint64_t w0 = n0, w1 = n1, w4 = n4, w5 = n5, w6 = n6, w7 = n7, w9 = n9, w13 = n13;
                HM_PLACE(0, map, reinterpret_cast<uintptr_t>(this));
                HM_PLACE(1, indexObjectList, static_cast<uint32_t>(TileInfo::getObject(word1)));
                HM_PLACE(1, _terrain, static_cast<uint32_t>(floors.terrain[floor]));
                HM_PLACE(4, tileX, u16(x));
                HM_PLACE(4, tileY, u16(y));
                HM_PLACE(4, tileType, u16(type));
                HM_PLACE(4, floorHeight, u16(TileInfo::getHeight(word0) * 2));
                HM_PLACE(5, ceilingHeight, 0);
                HM_PLACE(5, _floorTexture, u16(floor));
                HM_PLACE(5, wallTexture, u16(TileInfo::getWallTex(word1)));
                HM_PLACE(5, North, u16(y < TileMapSizeY ? wallIn(above, k) : -1));
                HM_PLACE(6, South, u16(y > 0 ? wallIn(below, k) : -1));
                HM_PLACE(6, East, u16(k < 3 ? wallIn(here, k + 1) : east));
                HM_PLACE(6, West, u16(k > 0 ? wallIn(here, k - 1) : west));
                HM_PLACE(6, voltanCeilingTexture, u16(ceilingTexture));
                HM_PLACE(7, flags, u16((word0 >> 8) & 0x3));
                HM_PLACE(7, noMagic, u16((word0 >> 14) & 0x1));
                HM_PLACE(7, doorBit, u16((word0 >> 15) & 0x1));
                HM_PLACE(9, voltanSlopeFlag, u16(SLOPE_FLOOR_ONLY));
                if (type >= 2) {
                    HM_PLACE(9, voltanSteep, 2);
                }
                HM_PLACE(13, Grouped, 0);
                const bool isNothing = (nothingFloors >> floor) & 1;
                HM_PLACE(13, isNothing, isNothing ? 1 : 0);
                if (isNothing) {
                    ++nothing;
                    firstNothing = std::min(firstNothing, y * 64 + x);
                }
                StoreTile(columns[x][y], w0, w1, n2, n3, w4, w5, w6, w7, n8, w9, n10, n11, n12, w13, n14);
            }
            below = here;
            here = above;
        }
    }
#undef HM_PLACE
    if (nothing > 0) {
        engine::Logf("Level {} : {} tiles have the nothing floor texture, the first at {},{}", levelNo, nothing,
                     firstNothing % 64, firstNothing / 64);
    }

    if (_RES == GAME_GK1) {
        if (ovl_ark.DataLen != 0) {
            ReadOverlays(ovl_ark.Data, 0);
        }
    } else if (_RES == GAME_GK2) {
        ReadOverlays(lev_ark.Data, LEVEL_BLOCK_SIZE);
    }
    return true;
}

void TileMap::StartRead(bool everyTileWritten) {
    TextureMapSize = TEXTURE_MAP_ENTRIES;
    if (tilesRead_) {
        if (!everyTileWritten) {
            Tiles.Reset();
        }
        texture_map.fill(0);
        Overlays.fill(Overlay{});
        CEILING_HEIGHT = 32;
        GK_CEILING_HEIGHT = 32;
        VOLTAN_CEILING_HEIGHT = 0;
    }
    tilesRead_ = true;
}

void TileMap::ReadOverlays(std::span<const uint8_t> data, int64_t offset) {
    for (int j = 0; j < NO_OF_OVERLAYS; ++j) {
        const int64_t at = offset + 6 * j;
        if (at + 5 >= static_cast<int64_t>(data.size())) {
            break; // the rest keep what they hold
        }
        Overlay& o = Overlays[j];
        o.header = Loader::ReadWord(data, at);
        o.link = (o.header >> 6) & 0x3FF;
        o.duration = Loader::ReadWord(data, at + 2);
        o.tileX = data[at + 4];
        o.tileY = data[at + 5];
    }
}

void TileMap::BuildTextureMap(const DataLoader::GKBlock& tex_ark, int& CeilingTexture, int LevelNo) {
    CeilingTexture = 0;
    int wordEntries = 0; // entries read as 16-bit values
    int byteEntries = 0; // entries read as one byte after them
    int floorOffset = 0; // added to entries 48 to 57
    int ceilingEntry = 0;
    int64_t expectedSize = 0;
    if (_RES == GAME_GK1) {
        wordEntries = 58, byteEntries = 6, floorOffset = 210, ceilingEntry = 57, expectedSize = 122;
    } else if (_RES == GAME_GKDEMO) {
        wordEntries = 58, byteEntries = 5, floorOffset = 48, ceilingEntry = 57, expectedSize = 121;
    } else if (_RES == GAME_GK2) {
        wordEntries = 64, byteEntries = 6, floorOffset = 0, ceilingEntry = 15, expectedSize = 134;
    } else {
        return;
    }
    if (static_cast<int64_t>(tex_ark.Data.size()) < expectedSize) {
        engine::LogErrorf("Texture map block of level {} is {} bytes, shorter than {}: the rest reads as zeros",
                          LevelNo, tex_ark.Data.size(), expectedSize);
    }

    const std::span<const uint8_t> data(tex_ark.Data);
    int64_t offset = 0;
    for (int i = 0; i < wordEntries + byteEntries; ++i) {
        int value;
        if (i < wordEntries) {
            value = Loader::ReadWord(data, offset);
            offset += 2;
            if (i >= 48 && i <= 57) {
                value += floorOffset;
            }
        } else {
            value = Loader::ReadByte(data, offset);
            offset += 1;
        }
        texture_map[i] = static_cast<int16_t>(value);
        if (i == ceilingEntry) {
            CeilingTexture = ceilingEntry;
        }
    }
    if (_RES == GAME_GK2 && LevelNo == 68) {
        CeilingTexture = 16;
    }
}

void TileMap::SetTileWallFacesGK(int x, int y) {
    TileInfo& t = Tiles[x][y];
    if (t.tileType < 0) {
        return;
    }
    t.North = y < TileMapSizeY ? Tiles[x][y + 1].wallTexture : -1;
    t.South = y > 0 ? Tiles[x][y - 1].wallTexture : -1;
    t.East = x < TileMapSizeX ? Tiles[x + 1][y].wallTexture : -1;
    t.West = x > 0 ? Tiles[x - 1][y].wallTexture : -1;
}

void TileMap::SetTileMapWallFacesGK() {
    // SetTileWallFacesGK for every tile, through the columns.
    const auto columns = Tiles.Columns();
    for (int x = 0; x <= TileMapSizeX; ++x) {
        TileInfo* column = columns[x];
        for (int y = 0; y <= TileMapSizeY; ++y) {
            TileInfo& t = column[y];
            if (t.tileType < 0) {
                continue;
            }
            t.North = y < TileMapSizeY ? column[y + 1].wallTexture : -1;
            t.South = y > 0 ? column[y - 1].wallTexture : -1;
            t.East = x < TileMapSizeX ? columns[x + 1][y].wallTexture : -1;
            t.West = x > 0 ? columns[x - 1][y].wallTexture : -1;
        }
    }
}

std::vector<uint8_t> TileMap::TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen) const {
    return TileMapToBytes(lev_ark_file_data, datalen, GameWorldController::LevelObjectList(thisLevelNo));
}

std::vector<uint8_t> TileMap::TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen,
                                             const ObjectLoader* objList) const {
    std::vector<uint8_t> block;
    TileMapToBytes(lev_ark_file_data, datalen, objList, block);
    return block;
}

void TileMap::TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen, const ObjectLoader* objList,
                             std::vector<uint8_t>& block) const {
    block.resize(LEVEL_BLOCK_SIZE);
    TileMapToBytes(lev_ark_file_data, datalen, objList, std::span<uint8_t, LEVEL_BLOCK_SIZE>(block));
}

void TileMap::TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen, const ObjectLoader* objList,
                             std::span<uint8_t, LEVEL_BLOCK_SIZE> block) const {
    constexpr size_t kEntryBytes = static_cast<size_t>(TileGrid::kCount) * 4;
    // The entries are all written below; the rest starts from zeros.
    std::memset(block.data() + kEntryBytes, 0, block.size() - kEntryBytes);

    DataLoader::GKBlock stored;
    std::span<const uint8_t> bytes;
    datalen = 0;
    if (DataLoader::LoadGKBlockBytes(lev_ark_file_data, thisLevelNo, LEVEL_BLOCK_SIZE, stored, bytes)) {
        datalen = stored.DataLen;
        const size_t begin = ObjectLoader::UNINTERPRETED_ADDRESS;
        const size_t end = std::min(block.size(), bytes.size());
        if (begin < end) {
            std::copy(bytes.begin() + static_cast<long>(begin), bytes.begin() + static_cast<long>(end),
                      block.begin() + static_cast<long>(begin));
        }
    }

#define HM_FIELD(I, field)                                                                                             \
    static_cast<decltype(TileInfo::field)>(FieldIn<I, offsetof(TileInfo, field), sizeof(TileInfo::field)>(q##I))
    // A tile's entry from three pieces of it, where reading its fields one by one would be eight loads.
    const auto entryOf = [](const TileInfo& t) __attribute__((always_inline)) {
        const Piece q0 = LoadPiece(t, 0), q2 = LoadPiece(t, 2), q3 = LoadPiece(t, 3);
        const int word0 = (HM_FIELD(2, tileType) & 0xF) | (((HM_FIELD(2, floorHeight) / 2) & 0xF) << 4) |
                          ((HM_FIELD(3, flags) & 0x3) << 8) | ((HM_FIELD(2, _floorTexture) & 0xF) << 10) |
                          ((HM_FIELD(3, noMagic) & 0x1) << 14) | ((HM_FIELD(3, doorBit) & 0x1) << 15);
        const int word1 = (HM_FIELD(2, wallTexture) & 0x3F) | ((HM_FIELD(0, indexObjectList) & 0x3FF) << 6);
        return static_cast<uint32_t>(word0) | (static_cast<uint32_t>(word1) << 16);
    };
#undef HM_FIELD
    // In the tiles' order, four columns at a time: the four entries of a row are one 16-byte store.
    const auto columns = Tiles.Columns();
    uint8_t* out = block.data();
    const bool aligned = reinterpret_cast<uintptr_t>(out) % alignof(EntryRow) == 0;
    for (int x0 = 0; x0 <= TileMapSizeX; x0 += 4) {
        const TileInfo* c0 = columns[x0];
        const TileInfo* c1 = columns[x0 + 1];
        const TileInfo* c2 = columns[x0 + 2];
        const TileInfo* c3 = columns[x0 + 3];
        for (int y = 0; y <= TileMapSizeY; ++y) {
            const Piece row = Piece{entryOf(c0[y])} | (Piece{entryOf(c1[y])} << 32) | (Piece{entryOf(c2[y])} << 64) |
                              (Piece{entryOf(c3[y])} << 96);
            uint8_t* at = out + (y * 64 + x0) * 4;
            if (aligned) {
                *reinterpret_cast<EntryRow*>(at) = row;
            } else {
                std::memcpy(at, &row, sizeof(row));
            }
        }
    }

    if (!objList) {
        engine::LogErrorf("Level {} has no object list: its block is written without objects", thisLevelNo);
        return;
    }
    objList->RecordsToBytes(block);
}

bool TileMap::IsObjectFree(int index) const {
    return IsObjectFree(GameWorldController::LevelObjectList(thisLevelNo), index);
}

bool TileMap::IsObjectFree(const ObjectLoader* objList, int index) {
    return objList && objList->IsListedFree(index);
}

std::vector<uint8_t> TileMap::TextureMapToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(TEXTURE_MAP_BLOCK_SIZE_GK1);
    for (int i = 0; i < 48; ++i) {
        DataLoader::WriteInt16(out, texture_map[i]);
    }
    for (int i = 48; i <= 57; ++i) {
        DataLoader::WriteInt16(out, texture_map[i] - 210);
    }
    for (int i = 58; i <= 63; ++i) {
        DataLoader::WriteInt8(out, texture_map[i]);
    }
    return out;
}

std::vector<uint8_t> TileMap::OverlayInfoToBytes() const {
    std::vector<uint8_t> out(OVERLAY_BLOCK_SIZE);
    OverlayInfoToBytes(std::span<uint8_t, OVERLAY_BLOCK_SIZE>(out));
    return out;
}

void TileMap::OverlayInfoToBytes(std::span<uint8_t, OVERLAY_BLOCK_SIZE> out) const {
    static_assert(6 * NO_OF_OVERLAYS == OVERLAY_BLOCK_SIZE);
    uint8_t* at = out.data();
    for (const Overlay& o : Overlays) {
        const int header = (o.link & 0x3FF) << 6;
        *at++ = static_cast<uint8_t>(header);
        *at++ = static_cast<uint8_t>(header >> 8);
        *at++ = static_cast<uint8_t>(o.duration);
        *at++ = static_cast<uint8_t>(o.duration >> 8);
        *at++ = static_cast<uint8_t>(o.tileX);
        *at++ = static_cast<uint8_t>(o.tileY);
    }
}

} // namespace Hollowmark
