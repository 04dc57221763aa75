/*
 * Builds a level's geometry from its tile map and settles the texture, layer and contact kind of
 * its pieces. GenerateLevelFromTileMap clears the old pieces and the contact table on a full
 * build, then sends tiles through RenderTile, which picks a builder by tile type and slope flag.
 * FloorTexture and WallTexture turn a tile's own numbers into texture numbers through the current
 * level's map. SetTileLayer assigns the layer and fills the table that TileContact reads. The
 * shared ceiling, storage tiles, pillars and doorways follow on full builds of the games that use
 * them.
 */
#include "geometry/TileMapRenderer.h"

#include "geometry/GeometryServices.h"
#include "geometry/LevelMaterials.h"
#include "geometry/TileContact.h"
#include "geometry/TileMeshBuilder.h"
#include "world/GameWorldController.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Hollowmark {

bool TileMapRenderer::EnableCollision = true;
bool TileMapRenderer::debugtextures = false;
int32_t TileMapRenderer::CEILING_HEIGHT = 0;

namespace {

const bool registered = engine::Statics::Register([] {
    TileMapRenderer::EnableCollision = true;
    TileMapRenderer::debugtextures = false;
    TileMapRenderer::CEILING_HEIGHT = 0;
});

constexpr int kMaxTextureIndex = 512;

// Texture numbers come from the current level's texture map; a tile built outside play reads its own map.
const TileMap* TextureSource(const TileInfo& t) {
    const TileMap* current = GKClass::CurrentTileMap();
    return current ? current : t.map;
}

// The terrain layers, looked up again whenever a layer is named: a level asks them for each of its pieces.
struct TerrainLayers {
    uint32_t version = UINT32_MAX;
    int water = -1, lava = -1, nothing = -1, ice = -1, mapMesh = -1;
};
const TerrainLayers& Terrain() {
    static TerrainLayers layers;
    if (const uint32_t now = engine::Layers::version(); layers.version != now) {
        layers = {now,
                  engine::Layers::NameToLayer("Water"),
                  engine::Layers::NameToLayer("Lava"),
                  engine::Layers::NameToLayer("Nothing"),
                  engine::Layers::NameToLayer("Ice"),
                  engine::Layers::NameToLayer("MapMesh")};
    }
    return layers;
}

void SetLayer(engine::SceneObject& object, int layer) {
    // A negative number names no layer; the object then keeps the one it has.
    if (layer >= 0) {
        object.layer(layer);
    }
}

void DestroyChildren(engine::SceneObject& anchor) {
    const engine::Transform::ChildList children = anchor.transform().children();
    for (engine::Transform* child : children) {
        // A child already waiting to be destroyed is left alone, so Destroy isn't called on it
        // twice.
        if (!child->sceneObject().pendingDestroy()) {
            engine::Destroy(child->sceneObject());
        }
    }
}

// Room in each cell of pieces for about what the level's tiles will write there (a tile's visible faces and two more,
// a diagonal's wall), made before the first piece: a first visit's cells then grow at most once.
void ReserveCells(const TileMap& level) {
    constexpr int kCellTiles = 8;
    constexpr int kTiles = TileMap::TileMapSizeX + 1;
    for (int cy = 0; cy * kCellTiles <= TileMap::TileMapSizeY; ++cy) {
        for (int cx = 0; cx * kCellTiles < kTiles; ++cx) {
            size_t vertices = 0;
            // Cells are 8 x 8 tiles: cell 1 covers tiles 8 to 15, cut off at the map's last row
            // and column.
            for (int y = cy * kCellTiles; y < (cy + 1) * kCellTiles && y <= TileMap::TileMapSizeY; ++y) {
                for (int x = cx * kCellTiles; x < (cx + 1) * kCellTiles && x < kTiles; ++x) {
                    const TileInfo& t = level.Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
                    if (!t.Render) {
                        continue;
                    }
                    const bool diagonal =
                        t.tileType >= TileMapRenderer::TILE_DIAG_SE && t.tileType <= TileMapRenderer::TILE_DIAG_NW;
                    // Four vertices per face: 3 visible faces reserve 4 * 5 = 20, and a diagonal
                    // adds 12, making 32.
                    vertices += static_cast<size_t>(4 * (TileMeshBuilder::VisibleFaces(t) + 2) + (diagonal ? 12 : 0));
                }
            }
            if (vertices > 0) {
                // Where the cell's middle tile is built: the pieces' world positions are their tiles'.
                const float middle = static_cast<float>(kCellTiles / 2) * 1.2f;
                // For cx = 1 the middle is 9.6 + 4.8 = 14.4 units. The last argument is half the
                // vertex count, as a quad has 4 vertices and 2 triangles.
                engine::StaticPiece::Reserve({static_cast<float>(cx * kCellTiles) * 1.2f + middle, 0.0f,
                                              static_cast<float>(cy * kCellTiles) * 1.2f + middle},
                                             vertices, vertices / 2);
            }
        }
    }
}

int CurrentLevelNo() {
    // Without a controller the result is -1, so a comparison with a real level number fails.
    return GameWorldController::instance ? GameWorldController::instance->LevelNo : -1;
}

} // namespace

std::string TileMapRenderer::PieceName(const char* prefix, int x, int y) {
    // Numbers outside 0 to 99 would read past the two-digit table below, so they take the general
    // formatter.
    if (x < 0 || x > 99 || y < 0 || y > 99) {
        return fmt::format("{}{:02}_{:02}", prefix, x, y);
    }
    // Thousands of pieces per level: the common two-digit case is written by hand, and the string made once.
    const size_t length = std::strlen(prefix);
    // Two digits, a separator and two digits follow the prefix. Filling with '_' leaves the
    // separator already in place: prefix "Tile_" with 3 and 12 gives "Tile_03_12".
    std::string name(length + 5, '_');
    std::copy_n(prefix, length, name.data());
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();
    char* digits = name.data() + length;
    // Each number owns two characters in the table: x = 7 starts at 14 and reads "07".
    std::copy_n(kPairs.data() + 2 * x, 2, digits);
    std::copy_n(kPairs.data() + 2 * y, 2, digits + 3);
    return name;
}

void TileMapRenderer::GenerateLevelFromTileMap(engine::SceneObject& parent, engine::SceneObject& sceneryParent,
                                               const std::string& game, TileMap& Level, ObjectLoader* objList,
                                               bool UpdateOnly) {
    CEILING_HEIGHT = Level.CEILING_HEIGHT;
    const bool voltan = game == GAME_VOLTAN;
    // The contact table has to be emptied before the tiles run, since SetTileLayer fills it again
    // as pieces are built. An update skips this block and builds only tiles with NeedsReRender
    // set.
    if (!UpdateOnly) {
        DestroyChildren(parent);
        DestroyChildren(sceneryParent);
        TileContact::ClearKinds();
        ReserveCells(Level);
    }

    // Only Voltan gets ceiling pieces tile by tile; the other games get one shared ceiling further
    // down.
    const bool skipCeil = !voltan;
    for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
        for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
            TileInfo& t = Level.Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (!UpdateOnly || t.NeedsReRender) {
                RenderTile(parent, x, y, t, false, false, false, skipCeil);
                // Without ceiling pieces the water pass builds only what lies in water.
                if (!voltan && t.isWater()) {
                    RenderTile(parent, x, y, t, true, false, false, skipCeil);
                }
            }
            // Cleared in both modes, so a full build also settles pending requests.
            t.NeedsReRender = false;
        }
    }

    if (!UpdateOnly && !voltan) {
        const int16_t ceilingTexture = Level.Tiles[0][0].voltanCeilingTexture;
        // One extra open tile at (0, 0), stretched over 64 x 64 tiles, forms the ceiling of the
        // whole map. It takes its texture from the level's first tile and has a single face
        // switched on.
        TileInfo ceiling(&Level, 0, 0, TILE_OPEN, 0, 0, 0, 0, ceilingTexture, 0, 0, 0, 0);
        ceiling.DimX = 64;
        ceiling.DimY = 64;
        ceiling.ceilingHeight = 0;
        ceiling.floorTexture(ceilingTexture);
        ceiling.voltanCeilingTexture = ceilingTexture;
        ceiling.VisibleFaces = {false, false, true, false, false, false};
        // Skips the floor and keeps the ceiling. The type must be open or solid here, because
        // RenderTile passes back a piece for those two alone.
        engine::SceneObject* piece = RenderTile(sceneryParent, 0, 0, ceiling, false, false, true, false);
        if (GameWorldController::instance) {
            GameWorldController::instance->ceiling = piece;
        }

        // The storage tiles around (99, 99), where objects kept off the map lie.
        for (int x = 98; x <= 100; ++x) {
            for (int y = 98; y <= 100; ++y) {
                // The same TileInfo is moved and reused: the centre tile is open and the eight
                // around it are solid, which walls it in.
                ceiling.tileX = static_cast<int16_t>(x);
                ceiling.tileY = static_cast<int16_t>(y);
                ceiling.tileType = static_cast<int16_t>(x == 99 && y == 99 ? TILE_OPEN : TILE_SOLID);
                RenderTile(sceneryParent, x, y, ceiling, false, false, false, false);
            }
        }
    }

    if (!UpdateOnly && _RES != GAME_VOLTAN) {
        RenderPillars(sceneryParent, Level, objList);
        RenderDoorways(sceneryParent, Level, objList);
    }

    if (UpdateOnly && GKEBase::EditorMode) {
        GeometryServices::RefreshEditorTileMap();
    }
}

engine::SceneObject* TileMapRenderer::RenderTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                                 bool /*invert*/, bool skipFloor, bool skipCeil) {
    using Builder = void (*)(engine::SceneObject&, int, int, TileInfo&, bool, bool);
    // By tile type 6 to 17: the floor piece, then the ceiling piece by slope kind 0, 1 and 3.
    struct Shape {
        Builder floor;
        Builder ceiling[3];
    };
    // Rows must follow the numbering of the tile types. Column 1 holds the opposite direction: for
    // the north slope it is RenderSlopeSTile. In columns 0 and 2 a valley floor is paired with the
    // ridge builder of the same corner, and a ridge floor with the valley builder.
    static constexpr Shape kShapes[12] = {
        {RenderSlopeNTile, {RenderSlopeNTile, RenderSlopeSTile, RenderSlopeNTile}},
        {RenderSlopeSTile, {RenderSlopeSTile, RenderSlopeNTile, RenderSlopeSTile}},
        {RenderSlopeETile, {RenderSlopeETile, RenderSlopeWTile, RenderSlopeETile}},
        {RenderSlopeWTile, {RenderSlopeWTile, RenderSlopeETile, RenderSlopeWTile}},
        {RenderValleyNWTile, {RenderRidgeNWTile, RenderValleySETile, RenderRidgeNWTile}},
        {RenderValleyNETile, {RenderRidgeNETile, RenderValleySWTile, RenderRidgeNETile}},
        {RenderValleySETile, {RenderRidgeSETile, RenderValleyNWTile, RenderRidgeSETile}},
        {RenderValleySWTile, {RenderRidgeSWTile, RenderValleyNETile, RenderRidgeSWTile}},
        {RenderRidgeSETile, {RenderValleySETile, RenderRidgeNWTile, RenderValleySETile}},
        {RenderRidgeSWTile, {RenderValleySWTile, RenderRidgeNETile, RenderValleySWTile}},
        {RenderRidgeNWTile, {RenderValleyNWTile, RenderRidgeSETile, RenderValleyNWTile}},
        {RenderRidgeNETile, {RenderValleyNETile, RenderRidgeSWTile, RenderValleyNETile}},
    };
    static constexpr Builder kDiagonals[4] = {RenderDiagSETile, RenderDiagSWTile, RenderDiagNETile, RenderDiagNWTile};

    const int type = t.tileType;
    // Solid and open tiles pass their builder's result back; diagonals and slopes build their
    // pieces and still return null, as do unknown types.
    if (type == TILE_SOLID) {
        return RenderSolidTile(parent, x, y, t, Water);
    }
    if (type == TILE_OPEN) {
        if (skipFloor && skipCeil) {
            return nullptr;
        }
        return RenderOpenTile(parent, x, y, t, Water, skipFloor);
    }
    if (type >= TILE_DIAG_SE && type <= TILE_DIAG_NW) {
        // The table's order SE, SW, NE, NW must match the numbering of the tile types.
        const Builder diagonal = kDiagonals[type - TILE_DIAG_SE];
        if (!skipFloor) {
            diagonal(parent, x, y, t, Water, false);
        }
        if (!skipCeil) {
            diagonal(parent, x, y, t, Water, true);
        }
        return nullptr;
    }
    if (type < TILE_SLOPE_N || type > TILE_RIDGE_NE) {
        return nullptr;
    }
    const int flag = t.voltanSlopeFlag;
    // The flag picks a table column below, so a value outside the four kinds must not get through.
    if (flag < SLOPE_BOTH_PARALLEL || flag > SLOPE_CEILING_ONLY) {
        return nullptr;
    }
    const Shape& shape = kShapes[type - TILE_SLOPE_N];
    if (!skipFloor) {
        if (flag == SLOPE_CEILING_ONLY) {
            RenderOpenTile(parent, x, y, t, Water, false);
        } else {
            shape.floor(parent, x, y, t, Water, false);
        }
    }
    if (!skipCeil) {
        if (flag == SLOPE_FLOOR_ONLY) {
            RenderOpenTile(parent, x, y, t, Water, true);
        } else {
            // Kind 2, a sloped floor alone, was handled above, so kinds 0 and 1 index directly and
            // kind 3 moves down to column 2.
            shape.ceiling[flag == SLOPE_CEILING_ONLY ? 2 : flag](parent, x, y, t, Water, true);
        }
    }
    return nullptr;
}

engine::SceneObject* TileMapRenderer::RenderCuboid(engine::SceneObject& parent, int x, int y, TileInfo& t,
                                                   bool /*Water*/, int Bottom, int Top, const std::string& TileName) {
    // Written into the tile itself, and before the visible faces are counted below, so the added
    // top is included and stays set.
    if (GKEBase::EditorMode && t.tileType == TILE_SOLID) {
        t.VisibleFaces[vTOP] = true;
    }
    float vB = 0;
    float vT = 0;
    // One height step is 0.15 units and an eighth of the texture, so Bottom 0 and Top 16 give
    // heights from 0 to 2.4 units and v from 0 to 2.
    CalcUV(Top, Bottom, vB, vT);
    const TileMeshBuilder::Box box =
        TileMeshBuilder::FlatBox(t, static_cast<float>(Bottom) * 0.15f, static_cast<float>(Top) * 0.15f, vB, vT);

    std::shared_ptr<engine::Material> top = LevelMaterials::Material(FloorTexture(fSELF, t));
    // Level 6 of GK1 replaces floor texture 4 with a special material. The editor's material for
    // solid tiles is assigned afterwards and overrides either choice.
    if (_RES == GAME_GK1 && CurrentLevelNo() == 6 && t.floorTexture() == 4) {
        top = LevelMaterials::SpecialMaterials[0];
    }
    if (GKEBase::EditorMode && t.tileType == TILE_SOLID) {
        top = LevelMaterials::EditorSolidMaterial;
    }

    TileMeshBuilder piece(parent, TileName, {static_cast<float>(x) * 1.2f, 0.0f, static_cast<float>(y) * 1.2f}, &t,
                          TileMeshBuilder::VisibleFaces(t));
    piece.AddBox(box, t, &top);
    return &piece.Build();
}

engine::SceneObject* TileMapRenderer::RenderCuboid(engine::SceneObject& parent, std::vector<glm::vec3> verts,
                                                   std::vector<glm::vec2> uvs, glm::vec3 position,
                                                   std::vector<std::shared_ptr<engine::Material>> MatsToUse,
                                                   int NoOfFaces, const std::string& name) {
    static const std::shared_ptr<engine::Material> kNone;
    TileMeshBuilder piece(parent, name, position, nullptr, NoOfFaces);
    // Only whole quads that the vertices hold, each with its material (none past the end of the list).
    const int quads = std::min<int>(NoOfFaces, static_cast<int>(std::min(verts.size(), uvs.size()) / 4));
    for (int k = 0; k < quads; ++k) {
        const size_t at = static_cast<size_t>(k) * 4;
        piece.AddQuad({verts[at], verts[at + 1], verts[at + 2], verts[at + 3]},
                      {uvs[at], uvs[at + 1], uvs[at + 2], uvs[at + 3]},
                      static_cast<size_t>(k) < MatsToUse.size() ? MatsToUse[static_cast<size_t>(k)] : kNone);
    }
    return &piece.Build();
}

int32_t TileMapRenderer::FloorTexture(int face, const TileInfo& t) {
    return FloorTexture(face, t, TextureSource(t));
}

int32_t TileMapRenderer::FloorTexture(int face, const TileInfo& t, const TileMap* textures) {
    if (debugtextures) {
        return t.floorTexture();
    }
    int index = 0;
    if (face == fCEIL) {
        index = t.voltanCeilingTexture;
    } else if (_RES == GAME_GK2 || _RES == GAME_VOLTAN) {
        index = t.floorTexture();
    } else {
        // For the remaining games, floor entries start 48 into the texture map: floor texture 4
        // reads entry 52.
        index = t.floorTexture() + 48;
    }
    const int v = textures ? textures->TextureMapAt(index) : 0;
    // A mapped number of exactly 512 is kept; 513 and above become 0, which is also the result
    // without a map.
    return v > kMaxTextureIndex ? 0 : v;
}

const TileMap* TileMapRenderer::TextureMap(const TileInfo& t) {
    return TextureSource(t);
}

int32_t TileMapRenderer::WallTexture(int face, const TileInfo& t) {
    return WallTexture(face, t, TextureSource(t));
}

int32_t TileMapRenderer::WallTexture(int face, const TileInfo& t, const TileMap* textures) {
    int16_t side = t.wallTexture;
    // A side face takes the texture kept for that side; other faces use the tile's own
    // wallTexture.
    switch (face) {
    case fWEST:
        side = t.West;
        break;
    case fEAST:
        side = t.East;
        break;
    case fSOUTH:
        side = t.South;
        break;
    case fNORTH:
        side = t.North;
        break;
    default:
        break;
    }
    // Unsigned, so the map edge's -1 falls back to 0 with every other index out of range.
    int index = static_cast<uint16_t>(side);
    if (index > kMaxTextureIndex) {
        index = 0;
    }
    if (debugtextures) {
        return index;
    }
    return textures ? textures->TextureMapAt(index) : 0;
}

float TileMapRenderer::CalcCeilOffset(int face, const TileInfo& t) {
    if (_RES != GAME_VOLTAN) {
        return 0.0f;
    }
    int16_t h = t.ceilingHeight;
    switch (face) {
    case fWEST:
        h = t.voltanWestCeilHeight;
        break;
    case fEAST:
        h = t.voltanEastCeilHeight;
        break;
    case fSOUTH:
        h = t.voltanSouthCeilHeight;
        break;
    case fNORTH:
        h = t.voltanNorthCeilHeight;
        break;
    default:
        break;
    }
    const TileMap* map = TextureSource(t);
    // A difference of 20 leaves 4 and gives 0.5; 8 leaves 0; 3 becomes -5 and gives -0.625.
    float d = static_cast<float>((map ? map->VOLTAN_CEILING_HEIGHT : 0) - h);
    // Once, and again while 8 or more remain: d - 8 below 8, else d's remainder after whole eights.
    d = d < 8.0f ? d - 8.0f : std::fmod(d, 8.0f);
    return d * 0.125f;
}

void TileMapRenderer::SetTileLayer(const TileInfo& t, engine::SceneObject& Tile) {
    const TerrainLayers& layers = Terrain();
    // The first match decides, so a tile that counted as both water and lava would be water. Solid
    // water tiles get the layer but no contact entry.
    if (t.isWater()) {
        SetLayer(Tile, layers.water);
        if (t.tileType != TILE_SOLID) {
            AddWaterContact(t);
        }
    } else if (t.isLava()) {
        SetLayer(Tile, layers.lava);
        AddLavaContact(t);
    } else if (t.isNothing) {
        SetLayer(Tile, layers.nothing);
    } else if (t.isIce()) {
        SetLayer(Tile, layers.ice);
    } else {
        SetLayer(Tile, layers.mapMesh);
    }
}

int TileMapRenderer::MapMeshLayer() {
    return Terrain().mapMesh;
}

void TileMapRenderer::AddLavaContact(const TileInfo& t) {
    TileContact::SetKind(t, TileContact::Kind::Lava);
}

void TileMapRenderer::AddWaterContact(const TileInfo& t) {
    // Mud is told from water by the mapped texture number, not the tile's raw floor number, and
    // only in GK2. fTOP makes FloorTexture read the floor entry rather than the ceiling's.
    const bool mud = _RES == GAME_GK2 && FloorTexture(fTOP, t) == 193;
    TileContact::SetKind(t, mud ? TileContact::Kind::Mud : TileContact::Kind::Water);
}

void TileMapRenderer::CalcUV(int Top, int Bottom, float& uv0, float& uv1) {
    // Eight height steps cover the texture once: Bottom 4 and Top 12 give 0.5 and 1.5.
    uv0 = static_cast<float>(Bottom) * 0.125f;
    uv1 = uv0 + static_cast<float>(Top - Bottom) * 0.125f;
}

} // namespace Hollowmark
