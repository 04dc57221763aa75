/*
 * Fills a tile from the two packed words of a level entry or from separate values, then derives
 * its terrain and nothing mark from the map's texture map. The lookup depends on the current game
 * id, so the id must be set and the texture map read before tiles are made. FloorTable does the
 * same derivation once for all sixteen floor textures, for readers that fill many tiles. The
 * remaining methods answer questions from the stored terrain and faces.
 */
#include "world/TileInfo.h"

#include "engine/core/Log.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/TileMap.h"

namespace Hollowmark {

namespace {
constexpr int kNothingTexture = 236;
constexpr int kWater = 16;
constexpr int kGK0WaterFloorValue = 56;
} // namespace

// The demo follows the GK1 rule; an unknown game id gives None, for which the terrain is 0.
TileInfo::TerrainRule TileInfo::CurrentTerrainRule() {
    const std::string& res = GKClass::_RES;
    if (res == GKClass::GAME_GK1 || res == GKClass::GAME_GKDEMO) {
        return TerrainRule::GK1Family;
    }
    return res == GKClass::GAME_GK2 ? TerrainRule::GK2 : TerrainRule::None;
}

bool TileInfo::CurrentGameIsDemo() {
    return GKClass::_RES == GKClass::GAME_GKDEMO;
}

TileInfo::TileInfo(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture) {
    InitTileInfoFromWords(tm, X, Y, word0, word1, ceilTexture);
}

// For example, word0 0x4C31 gives tile type 1, height 3 stored as 6, floor texture 3, flags 0,
// noMagic 1 and doorBit 0, and word1 0x0185 gives wall texture 5 and object 6.
void TileInfo::InitTileInfoFromWords(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture) {
    InitTileInfo(tm, X, Y, getTile(word0), getHeight(word0) * 2, 0, getFloorTex(word0), getWallTex(word1), ceilTexture,
                 (word0 >> 8) & 0x3, (word0 >> 14) & 0x1, (word0 >> 15) & 0x1, getObject(word1));
}

TileInfo::FloorTable TileInfo::FloorTable::Of(TileMap* tm) {
    FloorTable table;
    const TerrainRule rule = CurrentTerrainRule();
    const bool demo = CurrentGameIsDemo();
    TileInfo probe;
    probe.map = tm;
    for (int f = 0; f < 16; ++f) {
        // The field is set directly because the floorTexture setter would look the terrain up a
        // second time, working out the rule again for each texture.
        probe._floorTexture = static_cast<int16_t>(f);
        table.terrain[f] = probe.LookUpTerrain(rule);
        if (demo && tm && tm->TextureMapAt(f + 48) == kGK0WaterFloorValue) {
            table.terrain[f] = kWater;
        }
        table.nothing[f] = tm && tm->TextureMapAt(f) == kNothingTexture;
    }
    return table;
}

TileInfo::TileInfo(TileMap* tm, int X, int Y, int newtiletype, int newfloorHeight, int newceilingHeight,
                   int newfloorTexture, int newwallTexture, int newceilTexture, int newFlags, int newnoMagic,
                   int newdoorBit, int newindexObjectList) {
    InitTileInfo(tm, X, Y, newtiletype, newfloorHeight, newceilingHeight, newfloorTexture, newwallTexture,
                 newceilTexture, newFlags, newnoMagic, newdoorBit, newindexObjectList);
}

void TileInfo::InitTileInfo(TileMap* tm, int X, int Y, int newtiletype, int newfloorHeight, int newceilingHeight,
                            int newfloorTexture, int newwallTexture, int newceilTexture, int newFlags, int newnoMagic,
                            int newdoorBit, int newindexObjectList) {
    static_assert(kSlopeFloorOnly == TileMap::SLOPE_FLOOR_ONLY);
    SetFields(tm, X, Y, newtiletype, newfloorHeight, newceilingHeight, newfloorTexture, newwallTexture, newceilTexture,
              newFlags, newnoMagic, newdoorBit, newindexObjectList);
    // This has to follow SetFields, since the lookup reads the map and the floor texture after its
    // range check. The demo's water test comes later still, so that it overrides the looked-up
    // value.
    _terrain = LookUpTerrain();
    if (map && map->TextureMapAt(_floorTexture + 48) == kGK0WaterFloorValue && CurrentGameIsDemo()) {
        _terrain = kWater;
    }
    MarkNothing(map && map->TextureMapAt(_floorTexture) == kNothingTexture, X, Y);
}

void TileInfo::MarkNothing(bool nothing, int X, int Y) {
    isNothing = nothing;
    if (isNothing) {
        engine::Logf("instance of isnothing Why the hell does this exist?{},{}", X, Y);
    }
}

// Only the terrain is derived again; isNothing keeps its earlier value.
void TileInfo::floorTexture(int value) {
    _floorTexture = static_cast<int16_t>(value);
    UpdateTerrain();
}

void TileInfo::UpdateTerrain() {
    _terrain = LookUpTerrain();
}

int TileInfo::LookUpTerrain() const {
    return LookUpTerrain(CurrentTerrainRule());
}

int TileInfo::LookUpTerrain(TerrainRule rule) const {
    // A tile without a map gets 0, which is neither water, lava nor ice.
    if (!map) {
        return 0;
    }
    switch (rule) {
    case TerrainRule::GK1Family:
        // In this family the floor textures start at entry 48: floor 3 reads entry 51, and a value
        // of 220 there asks for terrain 266. GK2 reads entry 3 directly and adds nothing.
        return LevelServices::TerrainAt(map->TextureMapAt(_floorTexture + 48) + 46);
    case TerrainRule::GK2:
        return LevelServices::TerrainAt(map->TextureMapAt(_floorTexture));
    default:
        return 0;
    }
}

bool TileInfo::isWater() const {
    return TileMap::isTerrainWater(_terrain);
}
bool TileInfo::isLava() const {
    return TileMap::isTerrainLava(_terrain);
}
bool TileInfo::isIce() const {
    return TileMap::isTerrainIce(_terrain);
}
// Ice counts as land; a tile with the nothing texture does not.
bool TileInfo::isLand() const {
    return !isWater() && !isLava() && !isNothing;
}

void TileInfo::TileNeedsUpdate() {
    NeedsReRender = true;
    GameWorldController::WorldReRenderPending = true;
}

// The range test must come before VisibleFaces is indexed. A visible side can also give -1,
// because tiles at the map's edge store that for a missing neighbour. Directions other than the
// four sides give the floor texture.
int TileInfo::VisibleWallTexture(int direction) const {
    if (direction < 0 || direction >= static_cast<int>(VisibleFaces.size()) || !VisibleFaces[direction]) {
        return -1;
    }
    switch (direction) {
    case TileMap::vEAST:
        return East;
    case TileMap::vWEST:
        return West;
    case TileMap::vNORTH:
        return North;
    case TileMap::vSOUTH:
        return South;
    default:
        return _floorTexture;
    }
}

} // namespace Hollowmark
