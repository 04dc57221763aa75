// The render preparation of a freshly read level: buried tiles hidden, matching tiles merged into runs, faces
// against solid neighbours switched off. The mesh builder draws only what this leaves visible.

#include "world/TileMap.h"

#include "world/GameWorldController.h"

#include <algorithm>

namespace Hollowmark {

namespace {

constexpr int kLast = TileMap::TileMapSizeX; // 63: the highest index on both axes

bool Solid(const TileInfo& t) {
    return t.tileType == TileMap::TILE_SOLID;
}
bool Open(const TileInfo& t) {
    return t.tileType == TileMap::TILE_OPEN;
}

// With no world controller in existence the preparation still runs; only a controller whose
// DoCleanUp is off stops it.
bool CleanUpEnabled() {
    const GameWorldController* world = GameWorldController::instance;
    return world == nullptr || world->DoCleanUp;
}

// A solid neighbour hides the face toward it only while neither side can change shape in play.
bool Hides(const TileInfo& neighbour) {
    return Solid(neighbour) && !neighbour.TerrainChange;
}

} // namespace

// The passes depend on their order: burial sets Render, merging reads Render and grows DimX and
// DimY, the solid-face pass looks past those sizes, and the leader pass gathers members' faces
// once the face passes are done. Run it once per read. On a map already merged, the burial pass
// would turn Render back on for exposed solid tiles that a leader has absorbed, so they would be
// drawn as well as the run.
void TileMap::CleanUp(const std::string& game) {
    if (!CleanUpEnabled()) {
        return;
    }

    for (int y = 0; y <= kLast; ++y) {
        Tiles[0][y].VisibleFaces[vTOP] = false;
        Tiles[0][y].VisibleFaces[vBOTTOM] = false;
    }

    // A buried solid tile is drawn only when something beside it is open or may open.
    for (int x = 0; x <= kLast; ++x) {
        for (int y = 0; y <= kLast; ++y) {
            TileInfo& t = Tiles[x][y];
            // A solid tile with an object list, or one that may change, keeps the Render value it
            // came with.
            if (!Solid(t) || t.indexObjectList != 0 || t.TerrainChange) {
                continue;
            }
            const auto exposes = [](const TileInfo& n) { return !Solid(n) || n.TerrainChange; };
            bool exposed = false;
            if (y == 0) {
                exposed = exposes(x < kLast ? Tiles[x + 1][y] : Tiles[x - 1][y]) || exposes(Tiles[x][y + 1]);
            } else {
                if (y < kLast) {
                    exposed = exposes(Tiles[x][y + 1]);
                }
                // This branch has y of at least 1, so y - 1 needs no guard of its own.
                exposed = exposed || exposes(Tiles[x][y - 1]);
                if (x < kLast) {
                    exposed = exposed || exposes(Tiles[x + 1][y]);
                }
                if (x > 0) {
                    exposed = exposed || exposes(Tiles[x - 1][y]);
                }
            }
            t.Render = exposed;
        }
    }

    // Leaving before the merge keeps DimX and DimY of a Voltan level as they were read, so each
    // tile is still drawn on its own.
    if (game == GAME_VOLTAN) {
        return;
    }

    // Runs along y first; a tile grouped here never joins a run along x.
    for (int x = 0; x < kLast; ++x) {
        for (int y = 0; y < kLast; ++y) {
            TileInfo& t = Tiles[x][y];
            if (t.Grouped) {
                continue;
            }
            int l = 1;
            // Candidates are compared with the leader, not with the tile before them, so a run
            // cannot drift. A hidden leader fails at once and keeps its size. DimY must not grow
            // inside the loop, because DoTilesMatch compares the sizes and the next candidate
            // would no longer match.
            while (y + l <= kLast && t.Render) {
                TileInfo& n = Tiles[x][y + l];
                if (!n.Render || n.Grouped || !DoTilesMatch(t, n)) {
                    break;
                }
                n.Render = false;
                n.Grouped = true;
                // The leader is marked only once it has absorbed a tile, so a tile that found no
                // partner along y stays free for the pass along x.
                t.Grouped = true;
                ++l;
            }
            // l counts the leader too: when y = 10 absorbs 11, 12 and 13, l ends at 4 and a DimY
            // of 1 becomes 1 + 4 - 1 = 4, covering 10 to 13.
            t.DimY = static_cast<int16_t>(t.DimY + l - 1);
        }
    }
    for (int y = 0; y < kLast; ++y) {
        // With x in the inner loop, the westernmost tile of a run becomes its leader, just as the
        // southernmost does in the pass along y.
        for (int x = 0; x < kLast; ++x) {
            TileInfo& t = Tiles[x][y];
            if (t.Grouped) {
                continue;
            }
            int l = 1;
            while (x + l <= kLast && t.Render) {
                TileInfo& n = Tiles[x + l][y];
                if (!n.Render || n.Grouped || !DoTilesMatch(t, n)) {
                    break;
                }
                n.Render = false;
                n.Grouped = true;
                t.Grouped = true;
                ++l;
            }
            t.DimX = static_cast<int16_t>(t.DimX + l - 1);
        }
    }

    // Solid tiles: the map's outer faces, and the faces between two solid tiles.
    for (int y = 0; y <= kLast; ++y) {
        for (int x = 0; x <= kLast; ++x) {
            TileInfo& t = Tiles[x][y];
            if (!Solid(t)) {
                continue;
            }
            if (x == kLast) {
                t.VisibleFaces[vEAST] = false;
            }
            if (x == 0) {
                t.VisibleFaces[vWEST] = false;
            }
            if (y == kLast) {
                t.VisibleFaces[vNORTH] = false;
            }
            if (y == 0) {
                t.VisibleFaces[vSOUTH] = false;
            }
            // A tile or run that reaches the east or north edge has no tile beyond it there;
            // either case skips both comparisons below, which keeps the indexes within 63.
            if (x + t.DimX > kLast || y + t.DimY > kLast) {
                continue;
            }
            // The neighbour is the first tile past the run: a leader at x = 10 with DimX 3 is
            // compared with x = 13. Absorbed tiles go through this pass too, and the leader pass
            // later reads their faces.
            TileInfo& e = Tiles[x + t.DimX][y];
            if (Solid(e) && !t.TerrainChange && !e.TerrainChange) {
                t.VisibleFaces[vEAST] = false;
                e.VisibleFaces[vWEST] = false;
            }
            TileInfo& n = Tiles[x][y + t.DimY];
            if (Solid(n) && !t.TerrainChange && !n.TerrainChange) {
                t.VisibleFaces[vNORTH] = false;
                n.VisibleFaces[vSOUTH] = false;
            }
        }
    }

    // A diagonal's closed half against solid ground: neither side shows its face.
    for (int y = 1; y < kLast; ++y) {
        // Staying within 1 to 62 lets the cases below index one tile either way without a check.
        for (int x = 1; x < kLast; ++x) {
            TileInfo& t = Tiles[x][y];
            const auto hideAgainst = [&t](TileInfo& n, int own, int facing) {
                if (Hides(n)) {
                    t.VisibleFaces[own] = false;
                    n.VisibleFaces[facing] = false;
                }
            };
            // The type names the open corner, so the closed sides are the two opposite: a
            // south-east diagonal is closed to the north and west.
            switch (t.tileType) {
            case TILE_DIAG_SE:
                hideAgainst(Tiles[x][y + 1], vNORTH, vSOUTH);
                hideAgainst(Tiles[x - 1][y], vWEST, vEAST);
                break;
            case TILE_DIAG_SW:
                hideAgainst(Tiles[x][y + 1], vNORTH, vSOUTH);
                hideAgainst(Tiles[x + 1][y], vEAST, vWEST);
                break;
            case TILE_DIAG_NE:
                hideAgainst(Tiles[x][y - 1], vSOUTH, vNORTH);
                hideAgainst(Tiles[x - 1][y], vWEST, vEAST);
                break;
            case TILE_DIAG_NW:
                hideAgainst(Tiles[x][y - 1], vSOUTH, vNORTH);
                hideAgainst(Tiles[x + 1][y], vEAST, vWEST);
                break;
            default:
                break;
            }
        }
    }

    // An open tile shows no wall toward a neighbour whose floor is at least as high.
    for (int y = 1; y < kLast; ++y) {
        for (int x = 1; x < kLast; ++x) {
            TileInfo& t = Tiles[x][y];
            if (!Open(t) || t.TerrainChange) {
                continue;
            }
            // Solid ground covers at any height. With a floor of 8, an open neighbour at 8 or 10
            // hides the face and one at 6 leaves it; slopes and diagonals do not cover at all.
            const auto covers = [&t](const TileInfo& n) {
                return !n.TerrainChange && (Solid(n) || (Open(n) && n.floorHeight >= t.floorHeight));
            };
            if (covers(Tiles[x + 1][y])) {
                t.VisibleFaces[vEAST] = false;
            }
            if (covers(Tiles[x - 1][y])) {
                t.VisibleFaces[vWEST] = false;
            }
            if (covers(Tiles[x][y + 1])) {
                t.VisibleFaces[vNORTH] = false;
            }
            if (covers(Tiles[x][y - 1])) {
                t.VisibleFaces[vSOUTH] = false;
            }
        }
    }

    // A run's leader carries the far end's faces and every face that any tile of the run shows.
    for (int y = 1; y < kLast; ++y) {
        for (int x = 1; x < kLast; ++x) {
            TileInfo& t = Tiles[x][y];
            if (!Solid(t) && !Open(t)) {
                continue;
            }
            // Runs never leave the map; the clamp only guards a map whose sizes came from elsewhere.
            const int dimX = std::clamp<int>(t.DimX, 1, kLast + 1 - x);
            // At y = 62 the upper limit is 63 + 1 - 62 = 2, which is tiles 62 and 63.
            const int dimY = std::clamp<int>(t.DimY, 1, kLast + 1 - y);
            if (dimX >= 2) {
                // This replaces the leader's own value, which for an open tile was worked out
                // against the next member of its own run and so says nothing about the run's end.
                t.VisibleFaces[vEAST] = Tiles[x + dimX - 1][y].VisibleFaces[vEAST];
            }
            if (dimY >= 2) {
                t.VisibleFaces[vNORTH] = Tiles[x][y + dimY - 1].VisibleFaces[vNORTH];
            }
            // Absorbed tiles are no longer drawn, so a face that only one of them shows must pass
            // to the leader. If just the middle tile of three shows north, the whole run shows
            // north.
            for (int i = 0; i < dimX; ++i) {
                const TileInfo& r = Tiles[x + i][y];
                t.VisibleFaces[vNORTH] = t.VisibleFaces[vNORTH] || r.VisibleFaces[vNORTH];
                t.VisibleFaces[vSOUTH] = t.VisibleFaces[vSOUTH] || r.VisibleFaces[vSOUTH];
            }
            for (int j = 0; j < dimY; ++j) {
                const TileInfo& r = Tiles[x][y + j];
                t.VisibleFaces[vEAST] = t.VisibleFaces[vEAST] || r.VisibleFaces[vEAST];
                t.VisibleFaces[vWEST] = t.VisibleFaces[vWEST] || r.VisibleFaces[vWEST];
            }
        }
    }

    // The border tiles' faces toward the inside of the map are forced on. This has to come last,
    // since the passes above may have switched them off.
    for (int i = 0; i <= kLast; ++i) {
        Tiles[0][i].VisibleFaces[vEAST] = true;
        Tiles[kLast][i].VisibleFaces[vWEST] = true;
        Tiles[i][0].VisibleFaces[vNORTH] = true;
        Tiles[i][kLast].VisibleFaces[vSOUTH] = true;
    }
}

bool TileMap::DoTilesMatch(const TileInfo& t1, const TileInfo& t2) {
    if (_RES == GAME_VOLTAN) {
        return false;
    }
    // Only t1's type is tested, because both comparisons below also demand the same type of t2.
    // Slopes and diagonals therefore never lead or join a run.
    if ((!Solid(t1) && !Open(t1)) || t1.TerrainChange || t2.TerrainChange) {
        return false;
    }
    // Between two solid tiles only the wall and side textures count; floor and ceiling differences
    // do not keep them apart.
    if (Solid(t1) && Solid(t2)) {
        return t1.wallTexture == t2.wallTexture && t1.West == t2.West && t1.South == t2.South && t1.East == t2.East &&
               t1.North == t2.North && t1.UseAdjacentTextures == t2.UseAdjacentTextures;
    }
    return t1.voltanCeilingTexture == t2.voltanCeilingTexture && t1._floorTexture == t2._floorTexture &&
           t1.floorHeight == t2.floorHeight && t1.ceilingHeight == t2.ceilingHeight && t1.DimX == t2.DimX &&
           t1.DimY == t2.DimY && t1.wallTexture == t2.wallTexture && t1.tileType == t2.tileType && !t1.isDoor &&
           !t2.isDoor;
}

// Direction takes the f masks, not the v face indexes. The two overlap, so a mix-up goes
// unnoticed: vNORTH and fWEST are both 4. The result depends on t2 alone.
int16_t TileMap::CalcNeighbourCeilHeight(const TileInfo& /*t1*/, const TileInfo& t2, int Direction) {
    const bool sloped = !Solid(t2) && !Open(t2) &&
                        (t2.voltanSlopeFlag == SLOPE_BOTH_OPPOSITE || t2.voltanSlopeFlag == SLOPE_CEILING_ONLY);
    const bool acrossX =
        (Direction == fWEST || Direction == fEAST) && (t2.tileType == TILE_SLOPE_E || t2.tileType == TILE_SLOPE_W);
    const bool acrossY =
        (Direction == fSOUTH || Direction == fNORTH) && (t2.tileType == TILE_SLOPE_N || t2.tileType == TILE_SLOPE_S);
    if (sloped && (acrossX || acrossY)) {
        // The raised end counts only along the slope's own axis. For an east slope with a sloping
        // ceiling, height 10 and steepness 2, fWEST or fEAST gives 12, while fNORTH or fSOUTH
        // gives 10.
        return static_cast<int16_t>(t2.ceilingHeight + t2.voltanSteep);
    }
    return t2.ceilingHeight;
}

} // namespace Hollowmark
