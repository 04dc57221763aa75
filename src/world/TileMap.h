#pragma once

#include "core/DataLoader.h"
#include "world/TileInfo.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Hollowmark {

class ObjectLoader;

// The tile model of one level: 64 by 64 tiles indexed [x][y] (x east, y north), its texture map, its animation
// overlays and its ceiling height; with the reader and writer of the level block's tiles.
class TileMap : public Loader {
public:
    static constexpr int16_t TILE_SOLID = 0, TILE_OPEN = 1;
    static constexpr int16_t TILE_DIAG_SE = 2, TILE_DIAG_SW = 3, TILE_DIAG_NE = 4, TILE_DIAG_NW = 5;
    static constexpr int16_t TILE_SLOPE_N = 6, TILE_SLOPE_S = 7, TILE_SLOPE_E = 8, TILE_SLOPE_W = 9;
    static constexpr int16_t TILE_VALLEY_NW = 10, TILE_VALLEY_NE = 11, TILE_VALLEY_SE = 12, TILE_VALLEY_SW = 13;
    static constexpr int16_t TILE_RIDGE_SE = 14, TILE_RIDGE_SW = 15, TILE_RIDGE_NW = 16, TILE_RIDGE_NE = 17;

    // The highest tile index, not the count.
    static constexpr int16_t TileMapSizeX = 63, TileMapSizeY = 63;
    static constexpr int16_t ObjectStorageTile = 99;

    static constexpr int SURFACE_FLOOR = 1, SURFACE_CEIL = 2, SURFACE_WALL = 3, SURFACE_SLOPE = 4;
    static constexpr int SLOPE_BOTH_PARALLEL = 0, SLOPE_BOTH_OPPOSITE = 1, SLOPE_FLOOR_ONLY = 2, SLOPE_CEILING_ONLY = 3;

    static constexpr int vTOP = 0, vEAST = 1, vBOTTOM = 2, vWEST = 3, vNORTH = 4, vSOUTH = 5;
    static constexpr int fSELF = 128, fCEIL = 64, fNORTH = 32, fSOUTH = 16, fEAST = 8, fWEST = 4, fTOP = 2, fBOTTOM = 1;

    static constexpr int GK1_TEXTUREMAPSIZE = 64, GK2_TEXTUREMAPSIZE = 70, GKDEMO_TEXTUREMAPSIZE = 63;
    static constexpr int GK1_NO_OF_LEVELS = 9, GK2_NO_OF_LEVELS = 80;

    // Sizes of the level block and its companions.
    static constexpr int64_t LEVEL_BLOCK_SIZE = 0x7C08;
    static constexpr int64_t TEXTURE_MAP_BLOCK_SIZE_GK1 = 122;
    static constexpr int64_t OVERLAY_BLOCK_SIZE = 384;
    static constexpr int TEXTURE_MAP_ENTRIES = 272;
    static constexpr int NO_OF_OVERLAYS = 64;

    struct Overlay {
        int32_t header = 0;
        int32_t link = 0; // record index of the animation object
        int32_t duration = 0;
        int32_t tileX = 0;
        int32_t tileY = 0;
    };

    // Tiles[x][y]. Held on the heap: a level is far too large for a stack frame.
    class TileGrid {
    public:
        static constexpr int kSide = 64;
        static constexpr int kCount = kSide * kSide;

        // Rows copied from a default row: value-initialising each tile one by one is several times slower.
        TileGrid() : tiles_(kSide, DefaultRow()) {}
        std::array<TileInfo, 64>& operator[](size_t x) { return tiles_[x]; }
        const std::array<TileInfo, 64>& operator[](size_t x) const { return tiles_[x]; }
        // The 64 columns (x) as pointers to their tiles (y), for passes over every tile that would otherwise
        // index twice per tile.
        std::array<TileInfo*, kSide> Columns() {
            std::array<TileInfo*, kSide> columns;
            for (int x = 0; x < kSide; ++x) {
                columns[x] = tiles_[static_cast<size_t>(x)].data();
            }
            return columns;
        }
        std::array<const TileInfo*, kSide> Columns() const {
            std::array<const TileInfo*, kSide> columns;
            for (int x = 0; x < kSide; ++x) {
                columns[x] = tiles_[static_cast<size_t>(x)].data();
            }
            return columns;
        }
        // Every tile back to the defaults.
        void Reset() { std::fill(tiles_.begin(), tiles_.end(), DefaultRow()); }

    private:
        static const std::array<TileInfo, 64>& DefaultRow() {
            static const std::array<TileInfo, 64> row{};
            return row;
        }
        std::vector<std::array<TileInfo, 64>> tiles_;
    };

    TileGrid Tiles;
    std::array<int16_t, TEXTURE_MAP_ENTRIES> texture_map{};
    // How many entries of texture_map the level has (a generated level has 64); the rest read 0.
    int TextureMapSize = TEXTURE_MAP_ENTRIES;
    std::array<Overlay, NO_OF_OVERLAYS> Overlays{};
    int16_t thisLevelNo = 0;
    int16_t CEILING_HEIGHT = 32;
    int16_t GK_CEILING_HEIGHT = 32;
    int16_t VOLTAN_CEILING_HEIGHT = 0;

    static int16_t visitTileX, visitTileY;
    static int16_t visitedTileX, visitedTileY;

    explicit TileMap(int NewLevelNo);
    // Tiles point back at their map.
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;

    static bool ValidTile(int tileX, int tileY);
    // The world position lies on a tile of the map that is drawn and not solid.
    bool ValidTile(const glm::vec3& location) const;
    int GetTileType(int tileX, int tileY) const;
    int GetFloorHeight(int tileX, int tileY) const;
    int GetRoom(int tileX, int tileY) const;
    bool GetTileRender(int tileX, int tileY) const { return Tiles[tileX][tileY].Render; }
    int GetCeilingHeight(int tileX, int tileY) const { return Tiles[tileX][tileY].ceilingHeight; }
    void SetFloorHeight(int tileX, int tileY, int newHeight) {
        Tiles[tileX][tileY].floorHeight = static_cast<int16_t>(newHeight);
    }
    void SetCeilingHeight(int tileX, int tileY, int newHeight) {
        Tiles[tileX][tileY].ceilingHeight = static_cast<int16_t>(newHeight);
    }
    // The world position of the tile's floor centre.
    glm::vec3 getTileVector(int tileX, int tileY) const;
    glm::vec3 getTileVector(float tileX, float tileY) const;
    glm::vec3 getTileVector(int tileX, int tileY, float zpos) const;
    std::string getSignature() const;

    static bool isTerrainWater(int terrain);
    static bool isTerrainLava(int terrain);
    static bool isTerrainIce(int terrain);
    static bool isTextureNothing(int textureNo) { return textureNo == 236; }
    static bool isTileOpen(int TileType) { return TileType == 1 || (TileType >= 6 && TileType <= 9); }

    // Entry i of the texture map, 0 for a position outside the level's entries.
    // Forced inline: every tile read asks, and the sanitizer builds would otherwise call it.
    [[gnu::always_inline]] int TextureMapAt(int i) const {
        return i >= 0 && i < TextureMapSize && i < TEXTURE_MAP_ENTRIES ? texture_map.data()[i] : 0;
    }
    // Entry i set to value; a position outside the level's texture map is ignored.
    void TextureMapAt(int i, int value) {
        if (i >= 0 && i < TextureMapSize && i < TEXTURE_MAP_ENTRIES) {
            texture_map[static_cast<size_t>(i)] = static_cast<int16_t>(value);
        }
    }

    // Level block reading. Every tile is made anew from its entry; a map read before is first set back to what a
    // new map holds (tiles, texture map, overlays, heights), so a map may be read many times.
    bool BuildTileMapGK(int levelNo, const DataLoader::GKBlock& lev_ark, const DataLoader::GKBlock& tex_ark,
                        const DataLoader::GKBlock& ovl_ark);
    void BuildTextureMap(const DataLoader::GKBlock& tex_ark, int& CeilingTexture, int LevelNo);

    // Chunk k of Voltan level n in the level archive is n x 100 + 4000 + k.
    static int VoltanChunk(int levelNo, int k) { return levelNo * 100 + 4000 + k; }
    static constexpr int VOLTAN_TILE_RECORD_SIZE = 16;
    // A Voltan level from the level archive's chunks: level information (4004), tiles (4005) and texture map
    // (4007). False when one of them is missing; the map then holds what this read took before it. A map read
    // before starts from the defaults, as with the level block.
    bool BuildTileMapVoltan(std::span<const uint8_t> archive, int levelNo);
    // One 16-byte Voltan tile record into tile (x, y), with height shift s; the map's texture map is already read.
    void ReadVoltanTile(std::span<const uint8_t> record, int x, int y, int s);
    // The same into tile t, which is (x, y), with the game's terrain rule worked out once for the level.
    void ReadVoltanTile(std::span<const uint8_t> record, TileInfo& t, int x, int y, int s, TileInfo::TerrainRule rule);

    // Side textures of one tile and of every tile.
    void SetTileWallFacesGK(int x, int y);
    void SetTileMapWallFacesGK();

    // Render preparation of a freshly read level (skipped when the world controller's DoCleanUp is off): buried
    // tiles hidden, matching tiles merged into runs, faces against solid neighbours off; Voltan levels only
    // lose their buried tiles and edge faces.
    void CleanUp(const std::string& game);
    // Whether t2 may join the run that t1 leads.
    static bool DoTilesMatch(const TileInfo& t1, const TileInfo& t2);
    // The ceiling height of t2 as seen across its side named by Direction (fWEST, fEAST, fSOUTH or fNORTH).
    static int16_t CalcNeighbourCeilHeight(const TileInfo& t1, const TileInfo& t2, int Direction);

    // Level block writing. The first form takes the level's list from the world controller's store.
    std::vector<uint8_t> TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen) const;
    std::vector<uint8_t> TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen,
                                        const ObjectLoader* objList) const;
    // The same into `block`, whose room is kept for the next call.
    void TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen, const ObjectLoader* objList,
                        std::vector<uint8_t>& block) const;
    // The same into the block's own place, as in an archive being written.
    void TileMapToBytes(std::span<const uint8_t> lev_ark_file_data, int64_t& datalen, const ObjectLoader* objList,
                        std::span<uint8_t, LEVEL_BLOCK_SIZE> block) const;
    bool IsObjectFree(int index) const;
    static bool IsObjectFree(const ObjectLoader* objList, int index);
    std::vector<uint8_t> TextureMapToBytes() const;
    std::vector<uint8_t> OverlayInfoToBytes() const;
    void OverlayInfoToBytes(std::span<uint8_t, OVERLAY_BLOCK_SIZE> out) const;

    // Reads the 64 six-byte overlay entries from `data` at `offset`, each only when it lies wholly inside.
    void ReadOverlays(std::span<const uint8_t> data, int64_t offset);

private:
    // A map read again starts from the defaults, as a new one would; a new map holds them already. A reader that
    // writes every tile whole leaves the tiles as they are.
    void StartRead(bool everyTileWritten = false);

    bool tilesRead_ = false;
};

} // namespace Hollowmark
