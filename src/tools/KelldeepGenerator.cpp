/*
 * Seeds the random generator, grows a tree of regions and flattens it into a grid of cells, which
 * then becomes a tile map. GenerateLevel must run before CreateTileMap for a grown level; the
 * cells in mappings are what passes between them.
 */
#include "tools/KelldeepGenerator.h"

#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"

#include <algorithm>
#include <cstdlib>

namespace Hollowmark {

KelldeepGenerator* KelldeepGenerator::instance = nullptr;
int KelldeepGenerator::RegionIndex = 0;

namespace {
const bool registered = engine::Statics::Register([] {
    KelldeepGenerator::instance = nullptr;
    KelldeepGenerator::RegionIndex = 0;
});

constexpr int kGeneratedTextureMapSize = 64;
constexpr int kGeneratedCeilingHeight = 32;
constexpr int kSolidFloorHeight = 30;
} // namespace

void KelldeepGenerator::Awake() {
    instance = this;
}

void KelldeepGenerator::OnDestroy() {
    // A newer generator that has taken over the pointer keeps it.
    if (instance == this) {
        instance = nullptr;
    }
}

void KelldeepGenerator::GenerateLevel(int levelseed) {
    Seed = levelseed;
    // Seeding comes before the first draw, because the root's constructor makes the remaining
    // draws.
    engine::Random::InitState(static_cast<uint32_t>(levelseed));
    const int index = RegionIndex++;
    const int n = engine::Random::Range(3, 26);
    const Region root(index, 0, 0, 0, 64, 64, n, nullptr);
    mappings = root.GetEntireMap();
}

std::unique_ptr<TileMap> KelldeepGenerator::CreateTileMap(int16_t levelNo) {
    auto tm = std::make_unique<TileMap>(levelNo);
    tm->texture_map.fill(0);
    for (int i = 0; i < kGeneratedTextureMapSize; ++i) {
        // Entries 0 to 57 hold their own number; 58 to 63 start again at 1, so 58 gives 1 and 63
        // gives 6.
        tm->texture_map[static_cast<size_t>(i)] = static_cast<int16_t>(i <= 57 ? i : i - 57);
    }
    tm->TextureMapSize = kGeneratedTextureMapSize;
    tm->CEILING_HEIGHT = kGeneratedCeilingHeight;
    tm->GK_CEILING_HEIGHT = kGeneratedCeilingHeight;
    RoomsToTileMap(*tm, tm->Tiles);
    return tm;
}

void KelldeepGenerator::RoomsToTileMap(TileMap& tm, TileMap::TileGrid& Tiles) {
    // The loops below run to the size inclusive, so the grid needs at least one more column and
    // row than that.
    const bool generated = mappings.Columns() > TileMap::TileMapSizeX && mappings.Rows() > TileMap::TileMapSizeY;
    const auto columns = Tiles.Columns();
    for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
        const GeneratorMap* cells = generated ? mappings.Column(x) : nullptr;
        TileInfo* column = columns[static_cast<size_t>(x)];
        for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
            // Before any generation every tile is rock.
            const GeneratorMap cell = cells ? cells[y] : GeneratorMap{};
            const bool open = cell.TileLayoutMap != Region::SOLID;
            const int floorHeight = open ? cell.FloorHeight : kSolidFloorHeight;
            // Room numbers are capped at 10: 7 stays 7, 23 becomes 10.
            const int floorTexture = open ? std::min(std::abs(cell.RoomMap), 10) : 1;
            column[y] = TileInfo(&tm, x, y, open ? TileMap::TILE_OPEN : TileMap::TILE_SOLID, floorHeight, 0,
                                 floorTexture, 1, 0, 0, 0, 0, 0);
        }
    }
    // Runs last, when the whole grid has its new tiles.
    tm.SetTileMapWallFacesGK();
}

} // namespace Hollowmark
