// Voltan levels: the tile map and texture map from the chunks of the level archive.

#include "world/TileMap.h"

#include "engine/core/Log.h"

namespace Hollowmark {

namespace {

// Fills a TileMap from three chunks of a level archive: one gives the height shift, one the
// texture map and one the tile records. BuildTileMapVoltan goes over the grid twice. The first
// pass decodes each record through ReadVoltanTile, which gives all four sides the tile's own wall
// texture, offset and ceiling height; the second replaces those side values from the neighbours.
// The shift has to be known before the first pass because it scales every height, and the second
// pass needs all tiles decoded.
constexpr int kLevelInfo = 4, kTiles = 5, kTextureMap = 7;
constexpr int64_t kHeightShiftAt = 16;

// Turns the chunk kind k into an archive chunk number through VoltanChunk and logs a failed load,
// so a caller only has to return false.
bool LoadLevelChunk(std::span<const uint8_t> archive, int levelNo, int k, DataLoader::Chunk& chunk) {
    if (!DataLoader::LoadChunk(archive, TileMap::VoltanChunk(levelNo, k), chunk)) {
        engine::LogErrorf("TileMap.BuildTileMapVoltan : level {} has no chunk {}", levelNo,
                          TileMap::VoltanChunk(levelNo, k));
        return false;
    }
    return true;
}

} // namespace

// Loads info, texture map and tiles in that order; the first failure returns false before any tile
// is decoded. If the tile chunk is the one that fails, the ceiling heights and texture_map already
// hold this level's values.
bool TileMap::BuildTileMapVoltan(std::span<const uint8_t> archive, int levelNo) {
    StartRead();
    DataLoader::Chunk info, tiles, textures;
    if (!LoadLevelChunk(archive, levelNo, kLevelInfo, info)) {
        return false;
    }
    int64_t s = getValAtAddress(info.data, kHeightShiftAt, 32);
    // Values outside 0 to 2 count as 3, which keeps the shift in 0 to 3 and the ceiling at 256,
    // 128, 64 or 32.
    if (s > 2 || s < 0) {
        s = 3;
    }
    const int shift = static_cast<int>(s);
    CEILING_HEIGHT = static_cast<int16_t>(256 >> shift);
    VOLTAN_CEILING_HEIGHT = CEILING_HEIGHT;

    if (!LoadLevelChunk(archive, levelNo, kTextureMap, textures)) {
        return false;
    }
    const size_t entries = textures.data.size() / 2;
    if (entries > texture_map.size()) {
        engine::Logf("TileMap.BuildTileMapVoltan : level {} texture map holds {} entries; the first {} are used",
                     levelNo, entries, texture_map.size());
    }
    // Stops at the shorter of the two; entries past the end of a short chunk are not written here.
    for (size_t i = 0; i < entries && i < texture_map.size(); ++i) {
        texture_map[i] = static_cast<int16_t>(ReadWord(textures.data, static_cast<int64_t>(2 * i)));
    }

    if (!LoadLevelChunk(archive, levelNo, kTiles, tiles)) {
        return false;
    }
    const std::span<const uint8_t> data(tiles.data);
    if (data.size() < 64 * 64 * VOLTAN_TILE_RECORD_SIZE) {
        engine::LogErrorf("TileMap.BuildTileMapVoltan : level {} tile chunk holds {} bytes of {}; the missing tiles "
                          "read as zero",
                          levelNo, data.size(), 64 * 64 * VOLTAN_TILE_RECORD_SIZE);
    }
    // A record that the chunk does not hold in full is decoded from these zeros, so ReadVoltanTile
    // can index its bytes without checking lengths.
    static const uint8_t zeros[VOLTAN_TILE_RECORD_SIZE] = {};
    const TileInfo::TerrainRule rule = TileInfo::CurrentTerrainRule();
    const auto columns = Tiles.Columns();
    for (int y = 0; y <= TileMapSizeY; ++y) {
        for (int x = 0; x <= TileMapSizeX; ++x) {
            // Records lie row by row, so x 3, y 2 is record 2 * 64 + 3 = 131, while columns is
            // indexed x first.
            const size_t at = static_cast<size_t>(y * 64 + x) * VOLTAN_TILE_RECORD_SIZE;
            const auto record =
                at + VOLTAN_TILE_RECORD_SIZE <= data.size() ? data.subspan(at, VOLTAN_TILE_RECORD_SIZE) : zeros;
            ReadVoltanTile(record, columns[x][y], x, y, shift, rule);
        }
    }

    // Sides take the neighbour's wall texture unless the neighbour keeps its own; border tiles keep their own.
    for (int x = 1; x < TileMapSizeX; ++x) {
        // This cannot be merged into the decoding loop: the east and north neighbours would not be
        // read yet, and ReadVoltanTile resets a whole tile. Leaving out the border keeps x - 1, x
        // + 1, y - 1 and y + 1 on the map.
        for (int y = 1; y < TileMapSizeY; ++y) {
            TileInfo& t = columns[x][y];
            const TileInfo& east = columns[x + 1][y];
            const TileInfo& west = columns[x - 1][y];
            const TileInfo& north = columns[x][y + 1];
            const TileInfo& south = columns[x][y - 1];
            if (east.UseAdjacentTextures != 1) {
                t.East = east.wallTexture;
                t.voltanEastOffset = east.voltanTextureOffset;
            }
            if (west.UseAdjacentTextures != 1) {
                t.West = west.wallTexture;
                t.voltanWestOffset = west.voltanTextureOffset;
            }
            if (north.UseAdjacentTextures != 1) {
                t.North = north.wallTexture;
                t.voltanNorthOffset = north.voltanTextureOffset;
            }
            if (south.UseAdjacentTextures != 1) {
                t.South = south.wallTexture;
                t.voltanSouthOffset = south.voltanTextureOffset;
            }
            // Computed for each inner tile, even where the neighbour's flag kept its texture from
            // being taken.
            t.voltanEastCeilHeight = CalcNeighbourCeilHeight(t, east, fEAST);
            t.voltanWestCeilHeight = CalcNeighbourCeilHeight(t, west, fWEST);
            t.voltanNorthCeilHeight = CalcNeighbourCeilHeight(t, north, fNORTH);
            t.voltanSouthCeilHeight = CalcNeighbourCeilHeight(t, south, fSOUTH);
        }
    }
    return true;
}

void TileMap::ReadVoltanTile(std::span<const uint8_t> record, int x, int y, int s) {
    ReadVoltanTile(record, Tiles[x][y], x, y, s, TileInfo::CurrentTerrainRule());
}

// The record must have at least 16 bytes, as bytes up to 15 are read unchecked, and s is expected
// in 0 to 3.
void TileMap::ReadVoltanTile(std::span<const uint8_t> record, TileInfo& t, int x, int y, int s,
                             TileInfo::TerrainRule rule) {
    t = TileInfo();
    t.map = this;
    t.tileX = static_cast<int16_t>(x);
    t.tileY = static_cast<int16_t>(y);

    int type = record[0];
    // Swaps 4 with 5 (9 - 4 = 5) and 7 with 8 (15 - 7 = 8); other types pass unchanged.
    if (type == 4 || type == 5) {
        type = 9 - type;
    } else if (type == 7 || type == 8) {
        type = 15 - type;
    }
    t.tileType = static_cast<int16_t>(type);
    // Low byte first, the word packs 6 bits of wall, 5 of ceiling and 5 of floor. For example
    // 0x1045 gives wall 5, ceiling 1 and floor 2.
    const int textures = record[6] | (record[7] << 8);
    t.wallTexture = static_cast<int16_t>(textures & 0x3F);
    t.voltanCeilingTexture = static_cast<int16_t>((textures >> 6) & 0x1F);
    t._floorTexture = static_cast<int16_t>((textures >> 11) & 0x1F);
    t.UpdateTerrain(rule);
    t.North = t.South = t.East = t.West = t.wallTexture;
    // Multiplying by 8 before a shift of at most 3 loses no bits: a raw 5 becomes 40 at shift 0
    // and 5 at shift 3. The largest raw value, 31, stays below CEILING_HEIGHT at every shift.
    t.floorHeight = static_cast<int16_t>(((record[1] & 0x1F) * 8) >> s);
    t.voltanFloorOrientation = static_cast<int16_t>((record[1] >> 5) & 3);
    t.ceilingHeight = static_cast<int16_t>(((record[2] & 0x1F) * 8) >> s);
    t.voltanCeilOrientation = static_cast<int16_t>((record[2] >> 5) & 3);
    t.voltanNorthCeilHeight = t.voltanSouthCeilHeight = t.voltanEastCeilHeight = t.voltanWestCeilHeight =
        t.ceilingHeight;
    t.voltanSteep = static_cast<int16_t>(((record[3] & 0x0F) * 8) >> s);
    // Keeps type and steepness in agreement: a type above 5 without steepness becomes open, and an
    // open tile has no steepness.
    if (t.voltanSteep == 0) {
        if (t.tileType > 5) {
            t.tileType = TILE_OPEN;
        }
    } else if (t.tileType == TILE_OPEN) {
        t.voltanSteep = 0;
    }
    t.indexObjectList = record[4] | (record[5] << 8);
    const uint32_t bits = static_cast<uint32_t>(record[8]) | static_cast<uint32_t>(record[9]) << 8 |
                          static_cast<uint32_t>(record[10]) << 16 | static_cast<uint32_t>(record[11]) << 24;
    t.voltanTextureOffset = static_cast<int16_t>(bits & 0x0F);
    // When this is 1, the neighbour pass does not copy this tile's wall texture and offset to the
    // tiles around it.
    t.UseAdjacentTextures = static_cast<int16_t>((bits >> 8) & 1);
    t.voltanSlopeFlag = static_cast<int16_t>((bits >> 10) & 3);
    t.voltanShadeLower = static_cast<int16_t>((bits >> 16) & 0x0F);
    t.voltanShadeUpper = static_cast<int16_t>((bits >> 24) & 0x0F);
    // These hold for border tiles and for sides whose neighbour keeps its texture to itself.
    t.voltanNorthOffset = t.voltanSouthOffset = t.voltanEastOffset = t.voltanWestOffset = t.voltanTextureOffset;
    for (size_t k = 0; k < 4; ++k) {
        t.VOLTANSTATE[k] = record[12 + k];
    }
}

} // namespace Hollowmark
