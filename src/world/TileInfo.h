#pragma once

#include "core/GKClass.h"

#include <array>
#include <cstdint>

namespace Hollowmark {

class TileMap;

// One tile of a level: shape, heights, textures, the first object on it, and the render state that the
// clean-up and the mesh builder work on. A plain data class: it reads no file of its own, so it carries no reader
// state; a read resets all 4096 tiles of a level as one block copy.
class TileInfo : public GKClass {
public:
    // How a floor texture turns into a terrain; fixed by the game id, so bulk readers work it out once.
    enum class TerrainRule : uint8_t { None, GK1Family, GK2 };
    // The rule of GKClass::_RES, and whether that is GK0 (whose water is a texture map value).
    static TerrainRule CurrentTerrainRule();
    static bool CurrentGameIsDemo();

    // Fields are grouped by size: a level holds 4096 tiles and reading one writes them all.
    TileMap* map = nullptr;
    int32_t indexObjectList = 0;
    int32_t _terrain = 0;
    std::array<int32_t, 4> VOLTANSTATE{};

    int16_t tileX = 0;
    int16_t tileY = 0;
    int16_t tileType = 0;
    int16_t floorHeight = 0;
    int16_t ceilingHeight = 0;
    int16_t _floorTexture = 0;
    int16_t wallTexture = 0;
    int16_t North = 0;
    int16_t South = 0;
    int16_t East = 0;
    int16_t West = 0;
    int16_t voltanCeilingTexture = 0;
    int16_t flags = 0;
    int16_t noMagic = 0;
    int16_t doorBit = 0;
    int16_t PressureTriggerIndex = 0;
    int16_t DimX = 1;
    int16_t DimY = 1;
    int16_t roomRegion = 0;
    int16_t UseAdjacentTextures = 0;
    int16_t voltanSlopeFlag = 0;
    int16_t voltanSteep = 0;
    int16_t voltanTextureOffset = 0;
    int16_t voltanNorthOffset = 0;
    int16_t voltanSouthOffset = 0;
    int16_t voltanEastOffset = 0;
    int16_t voltanWestOffset = 0;
    int16_t voltanShadeUpper = 0;
    int16_t voltanShadeLower = 0;
    int16_t voltanNorthCeilHeight = 0;
    int16_t voltanSouthCeilHeight = 0;
    int16_t voltanEastCeilHeight = 0;
    int16_t voltanWestCeilHeight = 0;
    int16_t voltanFloorOrientation = 0;
    int16_t voltanCeilOrientation = 0;

    bool isDoor = false;
    bool TerrainChange = false;
    bool hasBridge = false;
    bool Render = true;
    bool Grouped = false;
    bool NeedsReRender = false;
    bool isNothing = false;
    std::array<bool, 6> VisibleFaces{true, true, true, true, true, true};

    TileInfo() = default;
    // A tile of a level block from its two words; the ceiling texture is the level's ceiling position.
    TileInfo(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture);
    TileInfo(TileMap* tm, int X, int Y, int newtiletype, int newfloorHeight, int newceilingHeight, int newfloorTexture,
             int newwallTexture, int newceilTexture, int newFlags, int newnoMagic, int newdoorBit,
             int newindexObjectList);

    void InitTileInfo(TileMap* tm, int X, int Y, int newtiletype, int newfloorHeight, int newceilingHeight,
                      int newfloorTexture, int newwallTexture, int newceilTexture, int newFlags, int newnoMagic,
                      int newdoorBit, int newindexObjectList);

    // InitTileInfo with the fields of the two words of a level-block tile entry.
    void InitTileInfoFromWords(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture);
    // What each of the 16 floor textures a level-block tile can name gives on map `tm` (its texture map read)
    // for the current game id: worked out once per level instead of once per tile.
    struct FloorTable {
        std::array<int32_t, 16> terrain{};
        std::array<bool, 16> nothing{};
        static FloorTable Of(TileMap* tm);
    };

    int16_t floorTexture() const { return _floorTexture; }
    // Every change of a floor texture goes through here so that the terrain follows it.
    void floorTexture(int value);
    void UpdateTerrain();
    void UpdateTerrain(TerrainRule rule) { _terrain = LookUpTerrain(rule); }

    int32_t terrain() const { return _terrain; }
    bool isWater() const;
    bool isLava() const;
    bool isIce() const;
    bool isLand() const;

    void TileNeedsUpdate();
    // The texture index shown on face `direction`, -1 when that face is hidden.
    int VisibleWallTexture(int direction) const;

    // Fields of the two words of a level-block tile entry.
    static int getTile(int word0) { return word0 & 0x0F; }
    static int getHeight(int word0) { return (word0 >> 4) & 0x0F; }
    static int getFloorTex(int word0) { return (word0 >> 10) & 0x0F; }
    static int getWallTex(int word1) { return word1 & 0x3F; }
    static int getObject(int word1) { return (word1 >> 6) & 0x3FF; }

private:
    static constexpr int16_t kSlopeFloorOnly = 2; // TileMap::SLOPE_FLOOR_ONLY, which includes this header

    // InitTileInfo's fields other than the terrain and the nothing mark.
    [[gnu::always_inline]] void SetFields(TileMap* tm, int X, int Y, int newtiletype, int newfloorHeight,
                                          int newceilingHeight, int newfloorTexture, int newwallTexture,
                                          int newceilTexture, int newFlags, int newnoMagic, int newdoorBit,
                                          int newindexObjectList) {
        map = tm;
        tileType = static_cast<int16_t>(newtiletype);
        tileX = static_cast<int16_t>(X);
        tileY = static_cast<int16_t>(Y);
        floorHeight = static_cast<int16_t>(newfloorHeight);
        ceilingHeight = static_cast<int16_t>(newceilingHeight);
        // Out-of-range textures become 0. The terrain is looked up once after this rather than by the property on
        // each store: the lookup has no other effect and its last answer is the one that stands.
        _floorTexture = static_cast<int16_t>(newfloorTexture < 0 || newfloorTexture > 261 ? 0 : newfloorTexture);
        wallTexture = static_cast<int16_t>(newwallTexture >= 256 ? 0 : newwallTexture);
        voltanCeilingTexture = static_cast<int16_t>(newceilTexture);
        noMagic = static_cast<int16_t>(newnoMagic);
        flags = static_cast<int16_t>(newFlags);
        Grouped = false;
        doorBit = static_cast<int16_t>(newdoorBit);
        indexObjectList = newindexObjectList;
        voltanSlopeFlag = kSlopeFloorOnly;
        if (tileType >= 2) {
            voltanSteep = 2;
        }
        North = South = East = West = wallTexture;
    }
    void MarkNothing(bool nothing, int X, int Y);
    int LookUpTerrain() const;
    int LookUpTerrain(TerrainRule rule) const;
};

} // namespace Hollowmark
