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

// Game ids are a few letters; compared inline, as every tile of a level asks on reading.
bool IsGame(const std::string& id) {
    const std::string& res = GKClass::_RES;
    if (res.size() != id.size()) {
        return false;
    }
    for (size_t i = 0; i < res.size(); ++i) {
        if (res[i] != id[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

TileInfo::TileInfo(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture) {
    InitTileInfoFromWords(tm, X, Y, word0, word1, ceilTexture);
}

void TileInfo::InitTileInfoFromWords(TileMap* tm, int X, int Y, int word0, int word1, int ceilTexture) {
    InitTileInfo(tm, X, Y, getTile(word0), getHeight(word0) * 2, 0, getFloorTex(word0), getWallTex(word1), ceilTexture,
                 (word0 >> 8) & 0x3, (word0 >> 14) & 0x1, (word0 >> 15) & 0x1, getObject(word1));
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
    map = tm;
    tileType = static_cast<int16_t>(newtiletype);
    tileX = static_cast<int16_t>(X);
    tileY = static_cast<int16_t>(Y);
    floorHeight = static_cast<int16_t>(newfloorHeight);
    ceilingHeight = static_cast<int16_t>(newceilingHeight);
    // Out-of-range textures become 0. The terrain is looked up once below rather than by the property on each
    // store: the lookup has no other effect and its last answer is the one that stands.
    _floorTexture = static_cast<int16_t>(newfloorTexture < 0 || newfloorTexture > 261 ? 0 : newfloorTexture);
    wallTexture = static_cast<int16_t>(newwallTexture >= 256 ? 0 : newwallTexture);
    voltanCeilingTexture = static_cast<int16_t>(newceilTexture);
    noMagic = static_cast<int16_t>(newnoMagic);
    flags = static_cast<int16_t>(newFlags);
    Grouped = false;
    doorBit = static_cast<int16_t>(newdoorBit);
    indexObjectList = newindexObjectList;

    _terrain = LookUpTerrain();
    if (map && map->TextureMapAt(_floorTexture + 48) == kGK0WaterFloorValue && IsGame(GKClass::GAME_GKDEMO)) {
        _terrain = kWater;
    }

    voltanSlopeFlag = TileMap::SLOPE_FLOOR_ONLY;
    if (tileType >= 2) {
        voltanSteep = 2;
    }
    North = South = East = West = wallTexture;

    isNothing = map && map->TextureMapAt(_floorTexture) == kNothingTexture;
    if (isNothing) {
        engine::Logf("instance of isnothing Why the hell does this exist?{},{}", X, Y);
    }
}

void TileInfo::floorTexture(int value) {
    _floorTexture = static_cast<int16_t>(value);
    UpdateTerrain();
}

void TileInfo::UpdateTerrain() {
    _terrain = LookUpTerrain();
}

int TileInfo::LookUpTerrain() const {
    if (!map) {
        return 0;
    }
    if (IsGame(GKClass::GAME_GK1) || IsGame(GKClass::GAME_GKDEMO)) {
        return LevelServices::TerrainAt(map->TextureMapAt(_floorTexture + 48) + 46);
    }
    if (IsGame(GKClass::GAME_GK2)) {
        return LevelServices::TerrainAt(map->TextureMapAt(_floorTexture));
    }
    return 0;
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
bool TileInfo::isLand() const {
    return !isWater() && !isLava() && !isNothing;
}

void TileInfo::TileNeedsUpdate() {
    NeedsReRender = true;
    GameWorldController::WorldReRenderPending = true;
}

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
