// Door frames, pillars and bridge slabs: level geometry that comes from objects of the list, built as ready-quad
// pieces like the tiles'.

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "objects/ObjectInteraction.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <fmt/format.h>

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;

// The side pieces are 0.2 wide on a 1.2 wide tile, so the opening starts at 0.2 / 1.2 = 1/6 of the
// texture's width and ends at 5/6.
constexpr float kSixth = 0.16666667f;
constexpr float kFiveSixths = 0.8333333f;

// Six quads of a box `a` across and from zb to zt, in the order the columns and slabs use.
std::vector<glm::vec3> BoxQuads(float a, float zb, float zt) {
    // `a` is measured from the box's axis to a side, so 0.6 gives a box 1.2 wide. Here z is the
    // height, and every four corners make one quad. The upright quads list a bottom corner, the
    // two top ones and the other bottom one, the order RepeatedUVs relies on.
    return {{-a, a, zb},  {-a, a, zt},  {a, a, zt},  {a, a, zb},  {a, -a, zb},  {a, -a, zt},
            {-a, -a, zt}, {-a, -a, zb}, {a, a, zb},  {a, a, zt},  {a, -a, zt},  {a, -a, zb},
            {-a, -a, zb}, {-a, a, zb},  {a, a, zb},  {a, -a, zb}, {-a, -a, zb}, {-a, -a, zt},
            {-a, a, zt},  {-a, a, zb},  {a, -a, zt}, {a, a, zt},  {-a, a, zt},  {-a, -a, zt}};
}

// Gives each quad the same four corners, with the texture repeated v times from the first corner
// to the second, which on BoxQuads' upright faces is from bottom to top.
std::vector<glm::vec2> RepeatedUVs(int quads, float v) {
    std::vector<glm::vec2> uvs;
    uvs.reserve(static_cast<size_t>(quads) * 4);
    for (int k = 0; k < quads; ++k) {
        uvs.insert(uvs.end(), {{0.0f, 0.0f}, {0.0f, v}, {1.0f, v}, {1.0f, 0.0f}});
    }
    return uvs;
}

bool Exists(const ObjectLoader& list, int i) {
    return i >= 0 && i < static_cast<int>(list.objInfo.size()) && list.objInfo[static_cast<size_t>(i)].InUseFlag == 1;
}

// The one doorway whose over pieces are drawn as objects rather than level geometry.
bool OverPiecesAreObjects(const TileMap& level, const ObjectLoaderInfo& door) {
    return GKClass::_RES == GKClass::GAME_GK1 && level.thisLevelNo == 3 && door.ObjectTileX == 12 &&
           door.ObjectTileY == 51;
}

// The player's capsule with its skin is exactly as tall as the opening, so a solid lintel would stop it in every
// doorway: the pieces over the opening are drawn but not collided with.
void WithoutCollider(engine::SceneObject* piece) {
    if (piece) {
        if (auto* collider = piece->GetComponent<engine::MeshCollider>()) {
            collider->enabled(false);
        }
    }
}

void SetLayer(engine::SceneObject* piece, const char* name) {
    if (piece) {
        // A negative number means there is no layer of that name, and the piece then stays on the
        // layer it has.
        if (const int layer = engine::Layers::NameToLayer(name); layer >= 0) {
            piece->layer(layer);
        }
    }
}

// An object material of the wall-object image set, or null when there is none of that number.
const std::shared_ptr<engine::Material>* ObjectMaterial(int n) {
    // The result points into the shared list rather than holding the material, so it must not be
    // kept across a change of that list.
    const auto& list = LevelMaterials::MaterialObj;
    return n >= 0 && n < static_cast<int>(list.size()) && list[static_cast<size_t>(n)] ? &list[static_cast<size_t>(n)]
                                                                                       : nullptr;
}

int TextureMapAt(const TileMap& level, int entry) {
    return level.TextureMapAt(entry);
}

} // namespace

// Passes on each record's own index, which RenderDoor uses as a position in objInfo; the two must
// agree or another object's doorway would be built.
void TileMapRenderer::RenderDoorways(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList) {
    if (!objList) {
        return;
    }
    for (const ObjectLoaderInfo& r : objList->objInfo) {
        if (r.item_id >= 320 && r.item_id <= 335 && r.InUseFlag == 1) {
            RenderDoor(parent, Level, objList, r.index);
        }
    }
}

void TileMapRenderer::RenderDoor(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList, int i) {
    if (!objList || !Exists(*objList, i)) {
        return;
    }
    const ObjectLoaderInfo& door = objList->objInfo[static_cast<size_t>(i)];
    if (!TileMap::ValidTile(door.ObjectTileX, door.ObjectTileY)) {
        return;
    }
    const TileInfo& t = Level.Tiles[door.ObjectTileX][door.ObjectTileY];
    if (t.tileType == TILE_SOLID) {
        return;
    }
    // Tile heights count steps of 0.15, so a floorHeight of 8 puts the floor at 1.2.
    float floorHeight = static_cast<float>(t.floorHeight) * 0.15f;
    const int bridge =
        ObjectLoader::findObjectByTypeInTile(objList->objInfo, door.ObjectTileX, door.ObjectTileY, OI::BRIDGE);
    // A bridge in the door's tile takes the place of the floor: the opening is then measured from
    // the bridge object's height.
    if (bridge >= 0) {
        floorHeight = ObjectLoader::CalcObjectXYZ(Level, *objList, bridge, 0).y;
    }
    RenderDoorwayFront(parent, Level, objList, door, floorHeight);
    RenderDoorwayRear(parent, Level, objList, door, floorHeight);
}

namespace {

struct DoorwayHalf {
    glm::vec3 position;
    bool alongY;
};

// Places one half of the frame. For headings 0 and 4 the frame runs along x and is centred on its
// tile, so tile 5 gives 5 * 1.2 + 0.6 = 6.6, while the door's own position sets the depth;
// headings 2 and 6 swap the axes. The height is 0 in these cases because the frame pieces carry
// their heights in their corners. The caller's `side` sets the halves apart: 0.02 and -0.02 leave
// 0.04 between them, the depth of the filler quads.
DoorwayHalf HalfPlacement(const TileMap& level, const ObjectLoader& list, const ObjectLoaderInfo& door, float side) {
    const glm::vec3 p = ObjectLoader::CalcObjectXYZ(level, list, door.index, 0);
    switch (door.heading) {
    case 0:
    case 4:
        return {{static_cast<float>(door.ObjectTileX) * 1.2f + 0.6f, 0.0f, p.z + side}, false};
    case 2:
    case 6:
        return {{p.x + side, 0.0f, static_cast<float>(door.ObjectTileY) * 1.2f + 0.6f}, true};
    default:
        return {p, false};
    }
}

// The left side, the piece over the opening and the right side of one half of a frame.
std::array<engine::SceneObject*, 3> FrameSides(engine::SceneObject& parent, const TileMap& level,
                                               const ObjectLoaderInfo& door, const DoorwayHalf& half, float floorHeight,
                                               const char* prefix) {
    const float C = static_cast<float>(TileMapRenderer::CEILING_HEIGHT) * 0.15f;
    // Top of the opening: the door's height above the floor or bridge that RenderDoor chose.
    const float F = floorHeight + TileMapRenderer::doorheight;
    // The texture rises 0.125 per height step, one repeat per 8 steps or 1.2 units, so an opening
    // that ends at 1.2 gives v = 1. Starting the upper piece at v continues the pattern of the
    // sides, whose 4 repeats are this same scale over 32 steps.
    const float v = F / 0.15f * 0.125f;
    const float c = static_cast<float>(TileMapRenderer::CEILING_HEIGHT) * 0.125f;
    // Lays a corner out along the frame's own direction: h goes to y for headings 2 and 6, to x
    // otherwise, and z stays the height.
    auto at = [&](float h, float z) { return half.alongY ? glm::vec3(0.0f, h, z) : glm::vec3(h, 0.0f, z); };
    const std::string name = ObjectLoader::UniqueObjectName(door);
    const auto& material =
        LevelMaterials::Material(TextureMapAt(level, TileMap::ValidTile(door.ObjectTileX, door.ObjectTileY)
                                                         ? level.Tiles[door.ObjectTileX][door.ObjectTileY].wallTexture
                                                         : 0));
    std::array<engine::SceneObject*, 3> pieces{};
    // The sides run from height 0 up to the ceiling whatever the floor height is, so only the
    // piece over the opening depends on F.
    pieces[0] = TileMapRenderer::RenderCuboid(parent, {at(-0.6f, 0), at(-0.6f, C), at(-0.4f, C), at(-0.4f, 0)},
                                              {{0, 0}, {0, 4}, {kSixth, 4}, {kSixth, 0}}, half.position, {material}, 1,
                                              std::string(prefix) + "_leftside_" + name);
    pieces[1] = TileMapRenderer::RenderCuboid(parent, {at(-0.4f, F), at(-0.4f, C), at(0.4f, C), at(0.4f, F)},
                                              {{kSixth, v}, {kSixth, c}, {kFiveSixths, c}, {kFiveSixths, v}},
                                              half.position, {material}, 1, std::string(prefix) + "_over_" + name);
    pieces[2] = TileMapRenderer::RenderCuboid(parent, {at(0.4f, 0), at(0.4f, C), at(0.6f, C), at(0.6f, 0)},
                                              {{kFiveSixths, 0}, {kFiveSixths, 4}, {1, 4}, {1, 0}}, half.position,
                                              {material}, 1, std::string(prefix) + "_rightside_" + name);
    WithoutCollider(pieces[1]);
    if (OverPiecesAreObjects(level, door)) {
        SetLayer(pieces[1], "GKObjects");
    }
    return pieces;
}

} // namespace

void TileMapRenderer::RenderDoorwayFront(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList,
                                         const ObjectLoaderInfo& currDoor, float floorHeight) {
    if (!objList) {
        return;
    }
    // RenderDoorwayRear passes the opposite offset; the fillers that close the gap between the
    // halves are built here alone.
    const DoorwayHalf half = HalfPlacement(Level, *objList, currDoor, 0.02f);
    FrameSides(parent, Level, currDoor, half, floorHeight, "front");

    const std::string name = ObjectLoader::UniqueObjectName(currDoor);
    // Tiles is indexed directly, so the door's tile must be valid, as RenderDoor checks before it
    // calls this.
    const auto& material = LevelMaterials::Material(
        TextureMapAt(Level, Level.Tiles[currDoor.ObjectTileX][currDoor.ObjectTileY].wallTexture));
    // Unlike the frame pieces, the fillers are placed at floor height, and their corners run from
    // 0 to the door's height.
    const glm::vec3 at{half.position.x, floorHeight, half.position.z};
    const std::vector<glm::vec2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float H = doorheight;
    using Quad = std::vector<glm::vec3>;
    // The same headings for which HalfPlacement sets alongY; the two must stay in step or the
    // fillers would lie across the frame.
    const bool across = currDoor.heading == 2 || currDoor.heading == 6;
    // The fillers line the opening: side1 and side2 stand at -0.4 and 0.4, where the frame's side
    // pieces end, and `over` lies flat at the door's height. The corner order differs between the
    // two directions and should be kept as it is, since it decides which way a quad faces.
    const Quad side1 = across ? Quad{{0.04f, -0.4f, H}, {0.04f, -0.4f, 0}, {0, -0.4f, 0}, {0, -0.4f, H}}
                              : Quad{{-0.4f, 0, 0}, {-0.4f, 0, H}, {-0.4f, -0.04f, H}, {-0.4f, -0.04f, 0}};
    const Quad over = across ? Quad{{0, 0.4f, H}, {0.04f, 0.4f, H}, {0.04f, -0.4f, H}, {0, -0.4f, H}}
                             : Quad{{0.4f, 0, H}, {0.4f, -0.04f, H}, {-0.4f, -0.04f, H}, {-0.4f, 0, H}};
    const Quad side2 = across ? Quad{{0.04f, 0.4f, 0}, {0.04f, 0.4f, H}, {0, 0.4f, H}, {0, 0.4f, 0}}
                              : Quad{{0.4f, 0, H}, {0.4f, 0, 0}, {0.4f, -0.04f, 0}, {0.4f, -0.04f, H}};
    RenderCuboid(parent, side1, uvs, at, {material}, 1, "side1_filler_" + name);
    engine::SceneObject* overFiller = RenderCuboid(parent, over, uvs, at, {material}, 1, "over_filler_" + name);
    // This quad lies at the very top of the opening, so it is left out of collision like the
    // frame's upper piece.
    WithoutCollider(overFiller);
    if (OverPiecesAreObjects(Level, currDoor)) {
        SetLayer(overFiller, "GKObjects");
    }
    RenderCuboid(parent, side2, uvs, at, {material}, 1, "side2_filler_" + name);
}

void TileMapRenderer::RenderDoorwayRear(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList,
                                        const ObjectLoaderInfo& currDoor, float floorHeight) {
    if (!objList) {
        return;
    }
    const DoorwayHalf half = HalfPlacement(Level, *objList, currDoor, -0.02f);
    for (engine::SceneObject* piece : FrameSides(parent, Level, currDoor, half, floorHeight, "rear")) {
        if (piece) {
            // The half turn about the height axis makes the rear half face the other way. It also
            // swaps the left and right pieces, but the frame is symmetric about its middle, so the
            // opening stays where it was.
            piece->transform().Rotate({0.0f, 0.0f, -180.0f});
        }
    }
}

void TileMapRenderer::RenderPillars(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList) {
    if (!objList) {
        return;
    }
    for (const ObjectLoaderInfo& r : objList->objInfo) {
        if (r.InUseFlag != 1 || r.GetItemType() != OI::PILLAR) {
            continue;
        }
        // The two lowest flag bits pick one of the object materials 0 to 3.
        const int n = r.flags & 3;
        const auto* material = ObjectMaterial(n);
        if (!material) {
            engine::Log("RenderPillar: Missing material resource for tmobj/" + std::to_string(n));
            return;
        }
        const glm::vec3 p = ObjectLoader::CalcObjectXYZ(Level, *objList, r.index, 0);
        const float top = static_cast<float>(Level.CEILING_HEIGHT) * 0.15f;
        // The corners are relative to the object's position, so taking p.y off both ends makes the
        // pillar span height 0 to the ceiling wherever the object stands: at p.y 1.2 the bottom
        // corner is -1.2. The texture repeats once per height step.
        RenderCuboid(parent, BoxQuads(0.03f, -p.y, top - p.y), RepeatedUVs(6, static_cast<float>(Level.CEILING_HEIGHT)),
                     p, std::vector<std::shared_ptr<engine::Material>>(6, *material), 6,
                     ObjectLoader::UniqueObjectName(r));
    }
}

void TileMapRenderer::RenderBridges(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList) {
    if (!objList) {
        return;
    }
    for (const ObjectLoaderInfo& r : objList->objInfo) {
        // Invisible bridges are skipped here and not in RenderBridge, which draws whichever bridge
        // it is given.
        if (r.InUseFlag == 1 && r.invis == 0 && r.GetItemType() == OI::BRIDGE) {
            RenderBridge(parent, Level, objList, r.index);
        }
    }
}

engine::SceneObject* TileMapRenderer::RenderBridge(engine::SceneObject& parent, TileMap& Level, ObjectLoader* objList,
                                                   int i) {
    if (!objList || !Exists(*objList, i)) {
        return nullptr;
    }
    const ObjectLoaderInfo& r = objList->objInfo[static_cast<size_t>(i)];
    // Values 0 and 1 select object materials 30 and 31; higher ones select an entry of the level's
    // texture map. With flags 2 and enchantment 0, n is 2, which gives entry 0 in GK2 and entry 48
    // otherwise.
    const int n = (r.flags & 63) | (r.enchantment << 3);
    std::shared_ptr<engine::Material> material;
    if (n > 1) {
        material = LevelMaterials::Material(TextureMapAt(Level, _RES == GAME_GK2 ? n - 2 : n + 46));
    } else if (const auto* object = ObjectMaterial(n + 30)) {
        material = *object;
    }
    const glm::vec3 p = ObjectLoader::CalcObjectXYZ(Level, *objList, i, 0);
    // The slab covers its whole tile, so x and z come from the tile's centre and only the height
    // from the object; it reaches 0.075 above and below that height.
    return RenderCuboid(
        parent, BoxQuads(0.6f, -0.075f, 0.075f), RepeatedUVs(6, 1.0f),
        {static_cast<float>(r.ObjectTileX) * 1.2f + 0.6f, p.y, static_cast<float>(r.ObjectTileY) * 1.2f + 0.6f},
        std::vector<std::shared_ptr<engine::Material>>(6, material), 6, ObjectLoader::UniqueObjectName(r));
}

} // namespace Hollowmark
