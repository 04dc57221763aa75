#pragma once

#include "core/Loader.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Material;
class SceneObject;
class TerrainData;
class Texture2D;
} // namespace engine

namespace Hollowmark {

class ObjectLoader;
class ObjectLoaderInfo;
class TileInfo;
class TileMap;

// Turns a level's tile map into scene geometry: one piece per drawn tile or run, each a static piece (a range of its
// cell's shared buffers) with one sub-mesh and material per visible face, and for the GK games one ceiling over the
// whole level.
//
// Pieces are built in their anchor's frame: +z up, +y map north, -x map east. A 1 by 1 tile spans x 0 to -1.2 and
// y 0 to 1.2, its corners SW (0, 0), NW (0, 1.2), NE (-1.2, 1.2), SE (-1.2, 0). One tile is 1.2 units and one
// height step 0.15; texture U runs 1 per tile and V 0.125 per height step.
class TileMapRenderer : public Loader {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    // Every piece gets a mesh collider on its own range of its cell's buffers.
    static bool EnableCollision;
    // Materials by the tile's raw texture index rather than through the level's texture map.
    static bool debugtextures;
    // The level's ceiling height in height steps, taken from the tile map at the start of every build.
    static int32_t CEILING_HEIGHT;

    static constexpr int TILE_SOLID = 0, TILE_OPEN = 1;
    static constexpr int TILE_DIAG_SE = 2, TILE_DIAG_SW = 3, TILE_DIAG_NE = 4, TILE_DIAG_NW = 5;
    static constexpr int TILE_SLOPE_N = 6, TILE_SLOPE_S = 7, TILE_SLOPE_E = 8, TILE_SLOPE_W = 9;
    static constexpr int TILE_VALLEY_NW = 10, TILE_VALLEY_NE = 11, TILE_VALLEY_SE = 12, TILE_VALLEY_SW = 13;
    static constexpr int TILE_RIDGE_SE = 14, TILE_RIDGE_SW = 15, TILE_RIDGE_NW = 16, TILE_RIDGE_NE = 17;

    static constexpr int SLOPE_BOTH_PARALLEL = 0, SLOPE_BOTH_OPPOSITE = 1, SLOPE_FLOOR_ONLY = 2, SLOPE_CEILING_ONLY = 3;

    static constexpr int vTOP = 0, vEAST = 1, vBOTTOM = 2, vWEST = 3, vNORTH = 4, vSOUTH = 5;
    static constexpr int fSELF = 128, fCEIL = 64, fNORTH = 32, fSOUTH = 16, fEAST = 8, fWEST = 4, fTOP = 2, fBOTTOM = 1;

    static constexpr int NORTH = 180, SOUTH = 0, EAST = 270, WEST = 90;
    static constexpr int CEIL_ADJ = 0, FLOOR_ADJ = 0;

    static constexpr float doorwidth = 0.8f, doorframewidth = 1.2f, doorSideWidth = 0.2f, doorheight = 1.05f;

    // Builds the level under the two anchors: `parent` takes the tile pieces, `sceneryParent` the ceiling, the
    // storage tiles, pillars and door frames. A full build first destroys every child of both; with UpdateOnly
    // only the tiles marked NeedsReRender are built (whoever marked them removed their old pieces).
    static void GenerateLevelFromTileMap(engine::SceneObject& parent, engine::SceneObject& sceneryParent,
                                         const std::string& game, TileMap& Level, ObjectLoader* objList,
                                         bool UpdateOnly);

    // The pieces of tile record `t` as tile (x, y) in the dry (Water false) or water pass. Returns the piece of a
    // solid or open tile, null for every other shape.
    static engine::SceneObject* RenderTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                           bool invert, bool skipFloor, bool skipCeil);

    // The box of `t` between heights Bottom and Top (height steps) with the record's visible faces.
    static engine::SceneObject* RenderCuboid(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                             int Bottom, int Top, const std::string& TileName);
    // A piece from ready quads at world `position`: sub-mesh k is the quad over vertices 4k to 4k + 3.
    static engine::SceneObject* RenderCuboid(engine::SceneObject& parent, std::vector<glm::vec3> verts,
                                             std::vector<glm::vec2> uvs, glm::vec3 position,
                                             std::vector<std::shared_ptr<engine::Material>> MatsToUse, int NoOfFaces,
                                             const std::string& name);

    // Texture numbers (entries of the material table) of a floor or ceiling face and of a side face, and the V
    // offset that lines a side face's texture up with the ceiling. `face` is a face bit. The forms with `textures`
    // take the map the tile's numbers go through (TextureMap), found once for a piece's faces.
    static int32_t FloorTexture(int face, const TileInfo& t);
    static int32_t FloorTexture(int face, const TileInfo& t, const TileMap* textures);
    static int32_t WallTexture(int face, const TileInfo& t);
    static int32_t WallTexture(int face, const TileInfo& t, const TileMap* textures);
    // The current level's map, or the tile's own outside play.
    static const TileMap* TextureMap(const TileInfo& t);
    static float CalcCeilOffset(int face, const TileInfo& t);

    // Layer by terrain; water, mud and lava tiles are entered in the level's contact table (TileContact).
    static void SetTileLayer(const TileInfo& t, engine::SceneObject& Tile);
    // The "MapMesh" layer, -1 when no layer has the name.
    static int MapMeshLayer();
    static void AddLavaContact(const TileInfo& t);
    static void AddWaterContact(const TileInfo& t);

    // One tile of the current level changed in play: its record, its neighbours' facing sides and, with
    // RenderImmediate, its pieces and (when the wall texture changed) its eight neighbours' drawn again at once.
    // Without RenderImmediate the caller removes the old pieces and marks the tile for the after-frame rebuild.
    static void UpdateTile(int TileX, int TileY, int16_t NewTileType, int16_t NewFloorHeight, int16_t NewFloorTexture,
                           int16_t NewWallTexture, bool RenderImmediate);
    // Removes the "Tile_" piece of tile (x, y) of the current level and, for a diagonal tile, its "Wall_" piece.
    static void DestroyTile(int x, int y);

    // Tile shapes. Each builds nothing unless the tile's Render is set; a floor piece only in the pass that
    // matches the tile's water state. `invert` builds the ceiling piece instead.
    static engine::SceneObject* RenderSolidTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water);
    static engine::SceneObject* RenderOpenTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                               bool invert);
    static void RenderDiagSETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderDiagSWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderDiagNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderDiagNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderSlopeNTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderSlopeSTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderSlopeETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderSlopeWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderValleyNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderValleyNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderValleySETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderValleySWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderRidgeNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderRidgeNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderRidgeSETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);
    static void RenderRidgeSWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert);

    // The open half of a diagonal tile, and a box whose top is the one triangle over that half.
    static engine::SceneObject* RenderDiagOpenTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                                   bool invert);
    static engine::SceneObject* RenderPrism(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                            int Bottom, int Top, const std::string& TileName);
    // The wall part of a diagonal tile, named by its open half: the diagonal face and the closed half's outer faces.
    static void RenderDiagSEPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                    const std::string& TileName);
    static void RenderDiagSWPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                    const std::string& TileName);
    static void RenderDiagNEPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                    const std::string& TileName);
    static void RenderDiagNWPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                    const std::string& TileName);

    // A box whose top (Floor) or bottom (ceiling piece) is tilted by Steepness height steps at the corners that
    // SlopeDir, a tile type 6 to 17, names.
    static engine::SceneObject* RenderSlopedCuboid(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                                   int Bottom, int Top, int SlopeDir, int Steepness, bool Floor,
                                                   const std::string& TileName);

    // The V range of a wall between two heights: uv0 = Bottom x 0.125, uv1 = uv0 + (Top - Bottom) x 0.125.
    static void CalcUV(int Top, int Bottom, float& uv0, float& uv1);

    // Door frames and pillars of the GK levels, built under the scenery anchor, and bridge slabs. A null list
    // builds nothing. A door frame is two halves 0.04 apart around the door's plane, lined by three fillers.
    static void RenderPillars(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList);
    static void RenderDoorways(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList);
    static void RenderDoor(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList, int i);
    // floorHeight is a world height: the frame stands on it.
    static void RenderDoorwayFront(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList,
                                   const ObjectLoaderInfo& currDoor, float floorHeight);
    static void RenderDoorwayRear(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList,
                                  const ObjectLoaderInfo& currDoor, float floorHeight);
    static void RenderBridges(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList);
    static engine::SceneObject* RenderBridge(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList, int i);

    // A piece name: the prefix, then x and y in at least two digits joined by "_" ("Tile_07_33").
    static std::string PieceName(const char* prefix, int x, int y);

    // Halcy maps: 513 by 513 cells of 3 bytes, row by row (texture byte, rotation and low height bits, high
    // height bits).
    static constexpr int HALCY_MAP_SIZE = 513;
    static constexpr int HALCY_CELL_BYTES = 3;
    // The decoded cells, [row * 513 + column]: texture number (0-63), rotation (0-3), signed height.
    struct HalcyCells {
        std::vector<uint8_t> texture, rotation;
        std::vector<int16_t> height;
    };
    // Decodes the cells; a chunk shorter than 513 x 513 cells leaves the missing ones 0 (logged).
    static void DecodeHalcyCells(std::span<const uint8_t> data, HalcyCells& cells);
    // The map into the world controller's Halcy terrain (its terrain component made when it has none); parent is
    // not used.
    static bool RenderHalcyMapTerrain(engine::SceneObject* parent, std::span<const uint8_t> data);
    // The map into a terrain's data: heights scaled to 0.25 to 0.75, one texture layer per texture used in rising
    // number, each cell showing its texture's layer turned by its rotation.
    static void FillHalcyTerrain(engine::TerrainData& terrain, std::span<const uint8_t> data);
    // The map as 64 mesh pieces "HALCYMAP_K_I" under parent, one sub-mesh and material per texture a block uses.
    static bool RenderHalcyMap(engine::SceneObject& parent, std::span<const uint8_t> data);
    // The 64 Halcy textures each in its four turns: 0-63 a quarter turn anticlockwise, 64-127 as they are,
    // 128-191 a quarter turn clockwise, 192-255 half a turn.
    static std::vector<TexturePtr> GetHalcyTextures();
    // One texture of SizeX by SizeY cells of 64 pixels from the cells at (offsetX, offsetY) on: cell (i, j) shows
    // alltext[rotation x 64 + texture] of grid cell [offsetX + i][offsetY + j] (grids of 513 by 513, first index
    // outer).
    static TexturePtr HalcyMegaTexure(std::span<const uint8_t> texture, std::span<const uint8_t> rotation,
                                      const std::vector<TexturePtr>& alltext, int SizeX, int SizeY, int offsetX,
                                      int offsetY);
};

} // namespace Hollowmark
