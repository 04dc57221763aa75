// The map picture of an automap: four pixels a tile, drawn in passes where later writes win.
#include "hud/AutoMap.h"

#include "core/GRLoader.h"
#include "player/GKCharacter.h"
#include "tools/IngameEditor.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <filesystem>
#include <span>

namespace Hollowmark {

const std::array<engine::Color32, 3> AutoMap::OpenTileColour{{{116, 81, 56, 255}, {102, 70, 47, 255}, {107, 75, 47, 255}}};
const std::array<engine::Color32, 2> AutoMap::WaterTileColour{{{62, 61, 134, 255}, {50, 51, 115, 255}}};
const std::array<engine::Color32, 2> AutoMap::LavaTileColour{{{115, 23, 27, 255}, {78, 15, 14, 255}}};
const std::array<engine::Color32, 3> AutoMap::IceTileColour{{{48, 144, 182, 255}, {25, 182, 252, 255}, {24, 116, 167, 255}}};
const std::array<engine::Color32, 3> AutoMap::BridgeTileColour{{{64, 28, 0, 255}, {59, 23, 0, 255}, {74, 28, 0, 255}}};
const std::array<engine::Color32, 2> AutoMap::StairsTileColour{{{79, 52, 27, 255}, {70, 41, 24, 255}}};
const std::array<engine::Color32, 4> AutoMap::BorderColour{
    {{66, 41, 22, 255}, {93, 60, 37, 255}, {98, 65, 42, 255}, {88, 56, 33, 255}}};

namespace {

// The picture's side follows from 64 tiles of four pixels; changing TileSize alone would put tiles
// outside it or leave part of it empty.
constexpr int kSize = 256;
constexpr int kTile = AutoMap::TileSize;
constexpr float kLevelWidth = 76.8f; // 64 tiles of 1.2

using Colours = std::span<const engine::Color32>;

// Types 1 and 6 to 9 count as open. The valley and ridge types, 10 to 17, do not, so they get
// neither a fill colour nor an outline, and no door mark is drawn on or towards them.
bool IsOpen(int type) {
    return type == AutoMap::TILE_OPEN || (type >= AutoMap::TILE_SLOPE_N && type <= AutoMap::TILE_SLOPE_W);
}
bool IsDiagonal(int type) {
    return type >= AutoMap::TILE_DIAG_SE && type <= AutoMap::TILE_DIAG_NW;
}

// Writes into the picture's pixels; lines and diagonals that run past the last row or column are cut there.
class Painter {
public:
    // Keeps only a view of the pixel data, so the picture has to outlive the painter.
    explicit Painter(engine::Texture2D& picture) : pixels_(picture.GetPixelData()) {}

    void Put(int x, int y, engine::Color32 c) {
        // Without the test on x, a write to column 256 would land in column 0 of the next row.
        // Tiles in column or row 63 reach 256 through their fifth pixel.
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) {
            // Rows are stored one after another from the south: the corner of tile (1, 2) is pixel
            // (4, 8), at index 8 * 256 + 4 = 2052.
            pixels_[static_cast<size_t>(y * kSize + x)] = c;
        }
    }
    // Called once per pixel, which gives a tile its speckled look. The set must not be empty.
    static engine::Color32 Pick(Colours set) {
        return set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
    }
    void Block(int tileX, int tileY, Colours set) {
        for (int i = 0; i < kTile; ++i) {
            for (int j = 0; j < kTile; ++j) {
                Put(tileX * kTile + i, tileY * kTile + j, Pick(set));
            }
        }
    }
    void Background(int tileX, int tileY) {
        for (int i = 0; i < kTile; ++i) {
            for (int j = 0; j < kTile; ++j) {
                Put(tileX * kTile + i, tileY * kTile + j, AutoMap::Background);
            }
        }
    }
    // The 5 by 5 pixels from the corner: the open half in the set's colours, the rest transparent.
    void Diagonal(int tileX, int tileY, int type, Colours set) {
        // The fifth row and column lie in the tiles to the north and east, so that the slanted
        // edge reaches its far corner. The slant itself counts as open: for TILE_DIAG_SE pixel (3,
        // 1) and pixel (2, 2) are coloured, while (1, 3) is cleared.
        for (int i = 0; i <= kTile; ++i) {
            for (int j = 0; j <= kTile; ++j) {
                bool open = false;
                switch (type) {
                case AutoMap::TILE_DIAG_SE: open = j <= i; break;
                case AutoMap::TILE_DIAG_SW: open = i + j <= kTile; break;
                case AutoMap::TILE_DIAG_NE: open = i + j >= kTile; break;
                default: open = j >= i; break;
                }
                Put(tileX * kTile + i, tileY * kTile + j, open ? Pick(set) : AutoMap::Background);
            }
        }
    }
    // South and west lines use the tile's own first row and column, but north and east lines are
    // written into the first row or column of the neighbour. For tile (10, 10) the south line is
    // at y 40 and the north line at y 44.
    void Line(int tileX, int tileY, int direction) {
        const int X = tileX * kTile;
        const int Y = tileY * kTile;
        const Colours border = AutoMap::BorderColour;
        for (int i = 0; i <= kTile; ++i) {
            const bool side = i < kTile; // the straight lines are four pixels long, the diagonals five
            switch (direction) {
            case AutoMap::NORTH: if (side) Put(X + i, Y + kTile, Pick(border)); break;
            case AutoMap::SOUTH: if (side) Put(X + i, Y, Pick(border)); break;
            case AutoMap::EAST: if (side) Put(X + kTile, Y + i, Pick(border)); break;
            case AutoMap::WEST: if (side) Put(X, Y + i, Pick(border)); break;
            case AutoMap::NORTHEAST: Put(X + kTile - i, Y + i, Pick(border)); break;
            case AutoMap::SOUTHWEST: Put(X + i, Y + kTile - i, Pick(border)); break;
            default: Put(X + i, Y + i, Pick(border)); break; // NORTHWEST and SOUTHEAST
            }
        }
    }

private:
    std::span<engine::Color32> pixels_;
};

// The first match wins, so the order matters: DisplayTypeStairGK1 and DisplayTypeIce are both 12,
// and a tile that answers to both is drawn as stairs. Doors have no set here; their mark comes in
// a later pass.
Colours FillSet(const AutoMap& map, int x, int y) {
    if (map.GetIsBridge(x, y)) {
        return AutoMap::BridgeTileColour;
    }
    if (map.GetIsWater(x, y)) {
        return AutoMap::WaterTileColour;
    }
    if (map.GetIsLava(x, y)) {
        return AutoMap::LavaTileColour;
    }
    if (map.GetIsStair(x, y)) {
        return AutoMap::StairsTileColour;
    }
    if (map.GetIsIce(x, y)) {
        return AutoMap::IceTileColour;
    }
    return AutoMap::OpenTileColour;
}

// Type 0 matches no branch and keeps the transparent pixels of the first pass.
void Fill(const AutoMap& map, Painter& paint, int x, int y) {
    const int type = map.GetTileType(x, y);
    if (type > AutoMap::TILE_SLOPE_W) {
        paint.Background(x, y);
    } else if (IsOpen(type)) {
        paint.Block(x, y, FillSet(map, x, y));
    } else if (IsDiagonal(type)) {
        paint.Diagonal(x, y, type, FillSet(map, x, y));
    }
}

// A border is drawn only towards a neighbour of type 0, so open ground runs on without lines
// between tiles. The tests against 0 and 63 leave the rim of the map without a border.
void OpenOutline(const AutoMap& map, Painter& paint, int x, int y) {
    if (y < 63 && map.GetTileType(x, y + 1) == 0) {
        paint.Line(x, y, AutoMap::NORTH);
    }
    if (y > 0 && map.GetTileType(x, y - 1) == 0) {
        paint.Line(x, y, AutoMap::SOUTH);
    }
    if (x < 63 && map.GetTileType(x + 1, y) == 0) {
        paint.Line(x, y, AutoMap::EAST);
    }
    if (x > 0 && map.GetTileType(x - 1, y) == 0) {
        paint.Line(x, y, AutoMap::WEST);
    }
}

// One side of a diagonal tile: its neighbour in that direction, and whether the side is drawn.
struct Side {
    int direction;
    int dx, dy;
};
// The line is the slant between the two halves. The solid sides lie along the closed half, the
// open sides along the walkable half, and the two pairs are tested in opposite ways.
struct DiagonalRule {
    int line;
    Side solid[2];
    Side open[2];
};
// Indexed by tile type 2 to 5.
constexpr DiagonalRule kDiagonals[4] = {
    {AutoMap::SOUTHEAST, {{AutoMap::NORTH, 0, 1}, {AutoMap::WEST, -1, 0}}, {{AutoMap::SOUTH, 0, -1}, {AutoMap::EAST, 1, 0}}},
    {AutoMap::SOUTHWEST, {{AutoMap::NORTH, 0, 1}, {AutoMap::EAST, 1, 0}}, {{AutoMap::SOUTH, 0, -1}, {AutoMap::WEST, -1, 0}}},
    {AutoMap::NORTHEAST, {{AutoMap::SOUTH, 0, -1}, {AutoMap::WEST, -1, 0}}, {{AutoMap::NORTH, 0, 1}, {AutoMap::EAST, 1, 0}}},
    {AutoMap::NORTHWEST, {{AutoMap::SOUTH, 0, -1}, {AutoMap::EAST, 1, 0}}, {{AutoMap::NORTH, 0, 1}, {AutoMap::WEST, -1, 0}}},
};

void DiagonalOutline(const AutoMap& map, Painter& paint, int x, int y, int type) {
    // The type must be 2 to 5, which the caller has checked with IsDiagonal; 2 selects the first
    // rule.
    const DiagonalRule& rule = kDiagonals[type - AutoMap::TILE_DIAG_SE];
    paint.Line(x, y, rule.line);
    auto inside = [&](const Side& s) {
        const int nx = x + s.dx, ny = y + s.dy;
        return nx >= 0 && nx <= 63 && ny >= 0 && ny <= 63;
    };
    for (const Side& s : rule.solid) {
        // Beyond the grid the neighbour is -1, which equals no tile type. A solid side needs a
        // border only where open ground or a diagonal of the same type adjoins it; next to solid
        // rock the slant is enough.
        const int neighbour = inside(s) ? map.GetTileType(x + s.dx, y + s.dy) : -1;
        if (inside(s) && (IsOpen(neighbour) || neighbour == type)) {
            paint.Line(x, y, s.direction);
        }
    }
    for (const Side& s : rule.open) {
        if (inside(s) && map.GetTileType(x + s.dx, y + s.dy) == 0) {
            paint.Line(x, y, s.direction);
        }
    }
}

void DoorMark(const AutoMap& map, Painter& paint, int x, int y) {
    if (!IsOpen(map.GetTileType(x, y))) {
        return;
    }
    const Colours border = AutoMap::BorderColour;
    // A passage running east to west gets a bar from south to north across it, and this test comes
    // first when both directions are open. With no open neighbour there is no mark. Neighbours are
    // read without an edge test, so this relies on GetTileType accepting -1 and 64.
    if (IsOpen(map.GetTileType(x + 1, y)) || IsOpen(map.GetTileType(x - 1, y))) {
        for (int j = 0; j < kTile; ++j) {
            paint.Put(x * kTile + 2, y * kTile + j, Painter::Pick(border));
        }
    } else if (IsOpen(map.GetTileType(x, y + 1)) || IsOpen(map.GetTileType(x, y - 1))) {
        for (int i = 0; i < kTile; ++i) {
            paint.Put(x * kTile + i, y * kTile + 2, Painter::Pick(border));
        }
    }
}

// Every pass runs x from 0 to 63 and, inside, y from 63 down to 0.
template <typename F> void EachTile(F&& f) {
    // The order settles who wins where tiles overlap. The eastern neighbour comes later and can
    // paint over what this tile wrote into it; the northern one has already been handled, so
    // pixels written into its first row stay for the rest of the pass.
    for (int x = 0; x < 64; ++x) {
        for (int y = 63; y >= 0; --y) {
            f(x, y);
        }
    }
}

void WriteReport(const AutoMap& map) {
    namespace fs = std::filesystem;
    std::string data = engine::files::PersistentDataPath();
    // A trailing separator would make parent_path return the data folder itself instead of the
    // folder above it: "a/b/" gives "a/b", while "a/b" gives "a".
    while (!data.empty() && (data.back() == '/' || data.back() == '\\')) {
        data.pop_back();
    }
    const fs::path folder = fs::path(data).parent_path();
    const std::string path = (folder / ("_automap_" + std::to_string(map.thisLevelNo) + ".txt")).string();
    // A failed write is only logged, and the picture is still drawn.
    if (!engine::files::WriteAllText(path, map.DisplayTypeReport())) {
        engine::Logf("AutoMap: could not write {}", path);
    }
}

} // namespace

std::string AutoMap::DisplayTypeReport() const {
    std::string out;
    for (int y = 63; y >= 0; --y) {
        for (int x = 0; x < 64; ++x) {
            // The stored number is written without translation, so its meaning depends on the
            // game: 4 is a door in GK1 and water in GK2.
            out += std::to_string(Tiles[x][y].DisplayType);
            out += ',';
        }
        out += '\n';
    }
    return out;
}

std::shared_ptr<engine::Texture2D> AutoMap::TileMapImage() const {
    const GameWorldController* world = GameWorldController::instance;
    // While reports are on, every drawing of the map writes the level's report again.
    if (world && world->CreateReports) {
        WriteReport(*this);
    }
    GRLoader* cursors = world ? world->grCursors.get() : nullptr;
    // Without a world controller or cursor loader the marker stays null and the map is drawn
    // without it.
    const ArtLoader::TexturePtr marker = cursors ? cursors->LoadImageAt(_RES == GAME_GKDEMO ? 10 : 18) : nullptr;

    auto picture = engine::Texture2D::Create(kSize, kSize);
    picture->filterMode = engine::FilterMode::Point;
    picture->wrapMode = engine::WrapMode::Clamp;
    Painter paint(*picture);
    EachTile([&](int x, int y) { paint.Background(x, y); });
    EachTile([&](int x, int y) {
        if (GetTileVisited(x, y)) {
            Fill(*this, paint, x, y);
        }
    });
    // Unvisited tiles are cleared a second time because diagonals and borders of their neighbours
    // spill into them. An east line drawn into an unvisited tile is removed this way, as that tile
    // follows in the pass; a north line is not.
    EachTile([&](int x, int y) {
        if (!GetTileVisited(x, y)) {
            paint.Background(x, y);
            return;
        }
        const int type = GetTileType(x, y);
        if (IsDiagonal(type)) {
            DiagonalOutline(*this, paint, x, y, type);
        } else if (IsOpen(type)) {
            OpenOutline(*this, paint, x, y);
        }
    });
    // Doors follow the outlines so that the bar lies over any border pixel it crosses.
    EachTile([&](int x, int y) {
        if (GetIsDoor(x, y) && GetTileVisited(x, y)) {
            DoorMark(*this, paint, x, y);
        }
    });
    // The editor's selected tile takes the player's place in editor mode.
    const GKCharacter* player = GKCharacter::Instance;
    // In editor mode the player may be null, since the position then comes from the editor;
    // otherwise this condition guarantees the player used below.
    if (marker && (player || GKEBase::EditorMode) && world && thisLevelNo == world->LevelNo) {
        const glm::vec3 at = GKEBase::EditorMode ? glm::vec3(static_cast<float>(IngameEditor::TileX) * 1.2f, 0.0f,
                                                             static_cast<float>(IngameEditor::TileY) * 1.2f)
                                                 : player->transform().position();
        // Turns world units into pixels: x = 20 gives 20 / 76.8 * 256 = 66.7, cut to 66, which is
        // inside tile 16 (pixels 64 to 67). The result is the marker's lower left corner, not its
        // centre.
        const int left = static_cast<int>(at.x / kLevelWidth * kSize);
        const int bottom = static_cast<int>(at.z / kLevelWidth * kSize);
        for (int j = 0; j < marker->height(); ++j) {
            for (int i = 0; i < marker->width(); ++i) {
                // Marker pixels replace the map without blending, and Put drops those beyond the
                // picture's edge.
                paint.Put(left + i, bottom + j, marker->GetPixel32(i, j));
            }
        }
    }
    picture->Apply();
    return picture;
}

} // namespace Hollowmark
