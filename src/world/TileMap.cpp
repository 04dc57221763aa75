#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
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

void PutWord(uint8_t* at, int value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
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
    const auto columns = Tiles.Columns();
    for (int x = 0; x < TileMapSizeX; ++x) {
        const TileInfo* column = columns[x];
        for (int y = 0; y < TileMapSizeY; ++y) {
            put(column[y].tileType);
            put(column[y].floorHeight);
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

    StartRead();

    int ceilingTexture = 0;
    BuildTextureMap(tex_ark, ceilingTexture, levelNo);

    const std::span<const uint8_t> data(lev_ark.Data);
    // The game id, the floor textures and the block's length are settled once for the 4096 tiles.
    const TileInfo::FloorTable floors = TileInfo::FloorTable::Of(this);
    const bool whole = data.size() >= static_cast<size_t>(TileGrid::kCount) * 4;
    const uint8_t* bytes = data.data();
    // The entry of tile (x, y) is at (y * 64 + x) * 4: two words, the wall texture in the low six bits of the
    // second. A whole block's entry is read with one load.
    const auto entry = [](int x, int y) { return (static_cast<int64_t>(y) * 64 + x) * 4; };
    const auto words = [&](int x, int y, int& word0, int& word1) __attribute__((always_inline)) {
        if (whole) {
            std::array<uint8_t, 4> at;
            std::memcpy(at.data(), bytes + entry(x, y), at.size());
            word0 = at[0] | (at[1] << 8);
            word1 = at[2] | (at[3] << 8);
        } else {
            word0 = Loader::ReadWord(data, entry(x, y));
            word1 = Loader::ReadWord(data, entry(x, y) + 2);
        }
    };
    const auto wall = [&](int x, int y) __attribute__((always_inline)) {
        const int64_t at = entry(x, y) + 2;
        return TileInfo::getWallTex(whole ? bytes[at] : Loader::ReadByte(data, at));
    };
    const auto columns = Tiles.Columns();
    int nothing = 0;
    int firstNothing = TileGrid::kCount; // y major, as the block
    // In the order the tiles are stored, each made in one pass: the two-word constructor's work in place, and the
    // side textures (SetTileMapWallFacesGK's) from the neighbours' entries.
    for (int x = 0; x <= TileMapSizeX; ++x) {
        TileInfo* column = columns[x];
        for (int y = 0; y <= TileMapSizeY; ++y) {
            int word0, word1;
            words(x, y, word0, word1);
            TileInfo& t = column[y];
            t.InitTileInfoFromWords(this, x, y, word0, word1, ceilingTexture, floors);
            t.North = static_cast<int16_t>(y < TileMapSizeY ? wall(x, y + 1) : -1);
            t.South = static_cast<int16_t>(y > 0 ? wall(x, y - 1) : -1);
            t.East = static_cast<int16_t>(x < TileMapSizeX ? wall(x + 1, y) : -1);
            t.West = static_cast<int16_t>(x > 0 ? wall(x - 1, y) : -1);
            if (t.isNothing) {
                ++nothing;
                firstNothing = std::min(firstNothing, y * 64 + x);
            }
        }
    }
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

void TileMap::StartRead() {
    if (tilesRead_) {
        Tiles.Reset();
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
    std::vector<uint8_t> block(LEVEL_BLOCK_SIZE, 0);

    DataLoader::GKBlock stored;
    datalen = 0;
    if (DataLoader::LoadGKBlock(lev_ark_file_data, thisLevelNo, LEVEL_BLOCK_SIZE, stored)) {
        datalen = stored.DataLen;
        const size_t begin = ObjectLoader::UNINTERPRETED_ADDRESS;
        for (size_t i = begin; i < block.size() && i < stored.Data.size(); ++i) {
            block[i] = stored.Data[i];
        }
    }

    const auto columns = Tiles.Columns();
    uint8_t* out = block.data();
    for (int y = 0; y <= TileMapSizeY; ++y) {
        for (int x = 0; x <= TileMapSizeX; ++x) {
            const TileInfo& t = columns[x][y];
            const int word0 = (t.tileType & 0xF) | (((t.floorHeight / 2) & 0xF) << 4) | ((t.flags & 0x3) << 8) |
                              ((t._floorTexture & 0xF) << 10) | ((t.noMagic & 0x1) << 14) | ((t.doorBit & 0x1) << 15);
            const int word1 = (t.wallTexture & 0x3F) | ((t.indexObjectList & 0x3FF) << 6);
            PutWord(out, word0);
            PutWord(out + 2, word1);
            out += 4;
        }
    }

    if (!objList) {
        engine::LogErrorf("Level {} has no object list: its block is written without objects", thisLevelNo);
        return block;
    }
    objList->RecordsToBytes(block);
    return block;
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
    std::vector<uint8_t> out;
    out.reserve(OVERLAY_BLOCK_SIZE);
    for (const Overlay& o : Overlays) {
        DataLoader::WriteInt16(out, (o.link & 0x3FF) << 6);
        DataLoader::WriteInt16(out, o.duration);
        DataLoader::WriteInt8(out, o.tileX);
        DataLoader::WriteInt8(out, o.tileY);
    }
    return out;
}

} // namespace Hollowmark
