#include "tools/KelldeepGenerator.h"

#include "world/TileMap.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

KelldeepGenerator* KelldeepGenerator::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { KelldeepGenerator::instance = nullptr; });
} // namespace

void KelldeepGenerator::Awake() {
    instance = this;
}

void KelldeepGenerator::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void KelldeepGenerator::GenerateLevel(int levelseed) {
    Seed = levelseed;
}

std::unique_ptr<TileMap> KelldeepGenerator::CreateTileMap(int16_t levelNo) {
    auto map = std::make_unique<TileMap>(levelNo);
    map->CEILING_HEIGHT = map->GK_CEILING_HEIGHT = 32;
    for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
        for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
            map->Tiles[x][y] = TileInfo(map.get(), x, y, TileMap::TILE_SOLID, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
    map->SetTileMapWallFacesGK();
    return map;
}

} // namespace Hollowmark
