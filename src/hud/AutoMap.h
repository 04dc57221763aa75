#pragma once

#include "core/Loader.h"
#include "hud/MapNote.h"

#include "engine/render/Color32.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Hollowmark {

class TileInfo;

// One level's automap: which tiles the player has seen, as what, and the notes written on the map. Read from
// the level archive when the levels are set up and written back into it by every save.
class AutoMap : public Loader {
public:
    static constexpr int16_t TILE_SOLID = 0, TILE_OPEN = 1;
    static constexpr int16_t TILE_DIAG_SE = 2, TILE_DIAG_SW = 3, TILE_DIAG_NE = 4, TILE_DIAG_NW = 5;
    static constexpr int16_t TILE_SLOPE_N = 6, TILE_SLOPE_S = 7, TILE_SLOPE_E = 8, TILE_SLOPE_W = 9;
    static constexpr int16_t TILE_VALLEY_NW = 10, TILE_VALLEY_NE = 11, TILE_VALLEY_SE = 12, TILE_VALLEY_SW = 13;
    static constexpr int16_t TILE_RIDGE_SE = 14, TILE_RIDGE_SW = 15, TILE_RIDGE_NW = 16, TILE_RIDGE_NE = 17;

    // The GK1 values serve every game id other than GK2.
    static constexpr int16_t DisplayTypeClear = 0;
    static constexpr int16_t DisplayTypeWaterGK1 = 1, DisplayTypeWaterGK2 = 4;
    static constexpr int16_t DisplayTypeLava = 2;
    static constexpr int16_t DisplayTypeDoorGK1 = 4, DisplayTypeDoorGK2 = 1;
    static constexpr int16_t DisplayTypeBridge1GK1 = 9, DisplayTypeBridge2GK1 = 10, DisplayTypeBridgeGK2 = 6;
    static constexpr int16_t DisplayTypeStairGK1 = 12, DisplayTypeStairGK2 = 3;
    static constexpr int16_t DisplayTypeIce = 12;

    static constexpr int TileSize = 4;

    // Line directions of the map picture, for a tile whose corner pixel is (X, Y) = (4x, 4y).
    static constexpr int NORTH = 0, SOUTH = 1, EAST = 2, WEST = 3;
    static constexpr int NORTHWEST = 4, NORTHEAST = 5, SOUTHWEST = 6, SOUTHEAST = 7;

    // Colour sets of the map picture: each pixel takes one colour of its set, drawn at random.
    static const std::array<engine::Color32, 3> OpenTileColour;
    static const std::array<engine::Color32, 2> WaterTileColour;
    static const std::array<engine::Color32, 2> LavaTileColour;
    static const std::array<engine::Color32, 3> IceTileColour;
    static const std::array<engine::Color32, 3> BridgeTileColour;
    static const std::array<engine::Color32, 2> StairsTileColour;
    static const std::array<engine::Color32, 4> BorderColour;
    static constexpr engine::Color32 Background{0, 0, 0, 0};

    static constexpr int64_t VISITED_BLOCK_SIZE = 4096;
    static constexpr int64_t NOTE_RECORD_SIZE = 54;
    static constexpr int NOTE_TEXT_SIZE = 50;
    // Notes outside the map screen end a notes block when it is read.
    static constexpr int NOTE_MAX_X = 320, NOTE_MAX_Y = 200;

    struct AutoMapTile {
        int16_t DisplayType = 0;
        int16_t tileType = 0; // 0: not seen (or solid)
    };

    // Offsets of the nine GK1 notes blocks, shared by every automap, filled by each GK1 read.
    static std::array<int64_t, 9> AutomapNoteAddresses;

    int thisLevelNo = 0;
    std::array<std::array<AutoMapTile, 64>, 64> Tiles{}; // [x][y], like the tile map
    std::vector<MapNote> MapNotes;

    AutoMap() = default;

    void InitAutoMapDemo();
    // Each starts from an unseen map without notes, so an automap read again holds what a new one would.
    void InitAutoMapGK1(int LevelNo, std::span<const uint8_t> lev_ark);
    void InitAutoMapGK2(int LevelNo, std::span<const uint8_t> lev_ark);

    // Fills the grid from the visited-map block at automapAddress.
    void ProcessAutomap(std::span<const uint8_t> lev_ark, int64_t automapAddress);
    // Adds the notes of the block from automapNotesAddress up to AUTOMAP_EOF_ADDRESS to the automap of level
    // LevelNo in the world controller's store.
    static void ProcessAutoMapNotes(int LevelNo, std::span<const uint8_t> lev_ark, int64_t automapNotesAddress,
                                    int64_t AUTOMAP_EOF_ADDRESS);
    // The same into a given automap; true when the notes end at a record that is not a note.
    static bool ProcessAutoMapNotes(AutoMap& target, std::span<const uint8_t> lev_ark, int64_t automapNotesAddress,
                                    int64_t AUTOMAP_EOF_ADDRESS);
    // Where the GK1 notes block of a level ends: the next notes block, or the end of the archive.
    static int64_t getNextAutomapBlock(int thisLevelNo, std::span<const uint8_t> lev_ark);

    // Marking. Coordinates outside 0 to 63 are ignored. MarkTile keeps a tile that shows stairs as stairs.
    void MarkTile(int tileX, int tileY, int Mark, int DisplayType);
    void MarkTileDisplayType(int tileX, int tileY, int DisplayType);
    static int16_t GetDisplayType(const TileInfo& t);

    // Queries of the map panel.
    bool GetTileVisited(int tileX, int tileY) const;
    int GetTileType(int tileX, int tileY) const;
    bool GetIsDoor(int tileX, int tileY) const;
    bool GetIsBridge(int tileX, int tileY) const;
    bool GetIsWater(int tileX, int tileY) const;
    bool GetIsLava(int tileX, int tileY) const;
    bool GetIsStair(int tileX, int tileY) const;
    bool GetIsIce(int tileX, int tileY) const;

    // The map picture: 256 by 256, four pixels a tile, north up, with the player's marker on the current level.
    // Drawn anew each time, so the random colours change its texture.
    std::shared_ptr<engine::Texture2D> TileMapImage() const;
    // The developer report of the display types, one line per row from the north.
    std::string DisplayTypeReport() const;

    std::vector<uint8_t> AutoMapVisitedToBytes() const;
    // The same into the block's place in an archive being written.
    void AutoMapVisitedToBytes(std::span<uint8_t, VISITED_BLOCK_SIZE> out) const;
    // Empty when the level has no notes.
    std::vector<uint8_t> AutoMapNotesToBytes() const;

private:
    // The notes of GK2 archive block blockNo.
    void ReadNotesGK2(std::span<const uint8_t> lev_ark, int blockNo);
};

} // namespace Hollowmark
