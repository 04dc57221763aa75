/*
 * Builds door frames, pillars and bridges from hand-made object records and checks the names,
 * places, faces, materials and colliders of the pieces. Each test digs out the tiles it needs with
 * SetTile, fills records with Put and then calls the renderer, which hangs its pieces under
 * sceneryModel. The pieces are looked up again by the unique name of their record. Expected
 * heights follow from 0.15 per height unit, so a floor of 8 lies at 1.2 and the ceiling of 32 at
 * 4.8.
 */
#include "GeometryTest.h"
#include "TestSupport.h"

#include "core/GKClass.h"
#include "engine/core/Statics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

// The geometry scene with a GK1 type table and an object list of 1024 records for the objects that build pieces.
class Doorways : public GeometryTest {
protected:
    Doorways() {
        GKClass::_RES = GKClass::GAME_GK1;
        world = &Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
        world->enabled(false);
        world->objectMaster = std::make_unique<ObjectMasters>();
        list.objInfo.resize(1024);
        // Each record carries its own position in the list, which lets a test pass bridge.index to
        // the renderer as the object's number.
        for (size_t i = 0; i < list.objInfo.size(); ++i) {
            list.objInfo[i].index = static_cast<int32_t>(i);
        }
        // The list is static and is appended to, so it has to be empty here for entry i to be the
        // material named tmobj_i.
        for (int i = 0; i < 64; ++i) {
            auto material = engine::Material::Create(engine::Shader::kUnlit);
            material->name = "tmobj_" + std::to_string(i);
            LevelMaterials::MaterialObj.push_back(material);
        }
    }
    // Sets the type, marks the record as in use and places it on a tile. The index stays as the
    // constructor set it, and flags are left for the caller to set on the returned record.
    ObjectLoaderInfo& Put(int index, int item, int x, int y, int xpos, int ypos, int zpos) {
        ObjectLoaderInfo& r = list.objInfo[static_cast<size_t>(index)];
        r.item_id = item;
        r.InUseFlag = 1;
        r.ObjectTileX = static_cast<int16_t>(x);
        r.ObjectTileY = static_cast<int16_t>(y);
        r.xpos = static_cast<int16_t>(xpos);
        r.ypos = static_cast<int16_t>(ypos);
        r.zpos = static_cast<int16_t>(zpos);
        return r;
    }

    GameWorldController* world = nullptr;
    ObjectLoader list;
};

} // namespace

TEST_F(Doorways, aDoorFrameIsTwoHalvesAroundTheDoorOnItsTilesFloorLinedByThreeFillers) {
    SetTile(5, 7, R::TILE_OPEN, 8, 0).wallTexture = 12;
    ObjectLoaderInfo& door = Put(400, 320, 5, 7, 3, 3, 32);
    const glm::vec3 p = ObjectLoader::CalcObjectXYZ(*map, list, 400, 0);
    R::RenderDoorways(sceneryModel, *map, &list);
    const std::string name = ObjectLoader::UniqueObjectName(door);
    // Names returns the children in their order under the anchor, so this list also fixes the
    // order of building: front half, fillers, rear half.
    std::vector<std::string> expected;
    for (const char* piece : {"front_leftside_", "front_over_", "front_rightside_", "side1_filler_", "over_filler_",
                              "side2_filler_", "rear_leftside_", "rear_over_", "rear_rightside_"}) {
        expected.push_back(piece + name);
    }
    EXPECT_EQ(Names(sceneryModel), expected);

    engine::SceneObject* front = Piece(sceneryModel, "front_over_" + name);
    engine::SceneObject* rear = Piece(sceneryModel, "rear_over_" + name);
    ASSERT_TRUE(front && rear);
    const glm::vec3 f = front->transform().position();
    // 6.6 is the middle of tile 5: 5 x 1.2 + 0.6. The two halves stand 0.02 on either side of the
    // door's own z.
    EXPECT_NEAR(f.x, 6.6f, 1e-4f);
    EXPECT_NEAR(f.z, p.z + 0.02f, 1e-4f);
    EXPECT_NEAR(rear->transform().position().z, p.z - 0.02f, 1e-4f);
    const Face over = FaceOf(*front, 0);
    EXPECT_EQ(over.v, (std::vector<glm::vec3>{{-0.4f, 0, 2.25f}, {-0.4f, 0, 4.8f}, {0.4f, 0, 4.8f}, {0.4f, 0, 2.25f}}));
    // Texture coordinates are height divided by the tile width of 1.2: 2.25 / 1.2 = 1.875 and 4.8
    // / 1.2 = 4.
    EXPECT_NEAR(over.uv[0].y, 1.875f, 1e-5f);
    EXPECT_NEAR(over.uv[1].y, 4.0f, 1e-5f);
    EXPECT_EQ(MaterialsOf(*front)[0].get(), MaterialFor(12));
    EXPECT_NEAR(Piece(sceneryModel, "over_filler_" + name)->transform().position().y, 1.2f, 1e-5f);
    // The rear half faces the other way.
    const glm::vec3 rearLeft = Piece(sceneryModel, "rear_leftside_" + name)->transform().TransformPoint({-0.6f, 0, 0});
    const glm::vec3 frontLeft =
        Piece(sceneryModel, "front_leftside_" + name)->transform().TransformPoint({-0.6f, 0, 0});
    // The same local point lands on opposite sides of the middle, so the two x values add up to
    // 13.2. Halves facing the same way would give 12 or 14.4.
    EXPECT_NEAR(rearLeft.x + frontLeft.x, 2 * 6.6f, 1e-4f);

    // A bridge on the tile sets the frame's floor; a door in a wall gets none.
    for (auto* piece : Pieces(sceneryModel)) {
        Scene().Destroy(*piece);
    }
    // The new frame's pieces get the same names, and Piece does not skip objects waiting to be
    // destroyed. The frame lets the old ones go first, so the lookup below finds the new filler.
    Frames(1);
    Put(401, 356, 5, 7, 3, 3, 64);
    R::RenderDoor(sceneryModel, *map, &list, 400);
    EXPECT_NEAR(Piece(sceneryModel, "over_filler_" + name)->transform().position().y,
                ObjectLoader::CalcObjectXYZ(*map, list, 401, 0).y, 1e-5f);
    // Tile (9, 9) was never dug out and is still solid, so the number of pieces must stay the
    // same.
    Put(402, 320, 9, 9, 3, 3, 0);
    const size_t before = Pieces(sceneryModel).size();
    R::RenderDoor(sceneryModel, *map, &list, 402);
    EXPECT_EQ(Pieces(sceneryModel).size(), before);
}

TEST_F(Doorways, theSidesOfAFrameAreSolidButThePiecesOverTheOpeningLetThePlayerThrough) {
    // The switch is static and is set before RenderDoor, because the colliders are made along with
    // the pieces.
    R::EnableCollision = true;
    SetTile(5, 7, R::TILE_OPEN, 8, 0);
    const ObjectLoaderInfo& door = Put(400, 320, 5, 7, 3, 3, 32);
    R::RenderDoor(sceneryModel, *map, &list, 400);
    const std::string name = ObjectLoader::UniqueObjectName(door);
    for (const char* piece : {"front_leftside_", "rear_rightside_", "side1_filler_"}) {
        auto* collider = Piece(sceneryModel, piece + name)->GetComponent<engine::MeshCollider>();
        EXPECT_TRUE(collider && collider->enabled()) << piece;
    }
    for (const char* piece : {"front_over_", "rear_over_", "over_filler_"}) {
        auto* collider = Piece(sceneryModel, piece + name)->GetComponent<engine::MeshCollider>();
        // A piece with no collider and one with a disabled collider both let the player pass, so
        // either is accepted.
        EXPECT_TRUE(!collider || !collider->enabled()) << piece;
    }
}

TEST_F(Doorways, aPillarIsAThinColumnFromTheFloorToTheCeilingAndABridgeASlabOfItsMaterial) {
    SetTile(3, 3, R::TILE_OPEN, 8, 0);
    ObjectLoaderInfo& pillar = Put(410, 352, 3, 3, 3, 3, 32);
    pillar.flags = 6;
    R::RenderPillars(sceneryModel, *map, &list);
    engine::SceneObject* column = Piece(sceneryModel, ObjectLoader::UniqueObjectName(pillar));
    ASSERT_NE(column, nullptr);
    const glm::vec3 p = ObjectLoader::CalcObjectXYZ(*map, list, 410, 0);
    EXPECT_EQ(MeshOf(*column).subMeshCount(), 6);
    // Heights are relative to the object, so subtracting p.y puts the column's foot at world
    // height 0 and its top at the ceiling, 4.8. The foot does not depend on the tile's own floor,
    // which is at 1.2.
    EXPECT_EQ(FaceOf(*column, 0).v[0], glm::vec3(-0.03f, 0.03f, -p.y));
    EXPECT_EQ(FaceOf(*column, 5).v[0], glm::vec3(0.03f, -0.03f, 4.8f - p.y));
    EXPECT_EQ(FaceOf(*column, 2).uv[2], glm::vec2(1.0f, 32.0f));
    EXPECT_EQ(MaterialsOf(*column)[3]->name, "tmobj_2");

    struct Case {
        int flags;
        const engine::Material* material;
    };
    // The flags choose between two sources: 5 takes level texture 51, while 1 takes entry 31 of
    // the object materials.
    for (const Case c : {Case{5, MaterialFor(51)}, Case{1, LevelMaterials::MaterialObj[31].get()}}) {
        ObjectLoaderInfo& bridge = Put(420 + c.flags, 356, 4, 4, 1, 1, 64);
        bridge.flags = static_cast<int16_t>(c.flags);
        // Tile (4, 4) is still solid, yet a slab is expected: unlike a door frame, a bridge does
        // not need an open tile.
        engine::SceneObject* slab = R::RenderBridge(sceneryModel, *map, &list, bridge.index);
        ASSERT_NE(slab, nullptr);
        EXPECT_EQ(MaterialsOf(*slab)[0].get(), c.material) << c.flags;
        // The slab is centred on the tile although the record's xpos is 1, and its half width of
        // 0.6 makes it fill the tile.
        EXPECT_NEAR(slab->transform().position().x, 4 * 1.2f + 0.6f, 1e-5f);
        EXPECT_EQ(FaceOf(*slab, 5).v[0], glm::vec3(0.6f, -0.6f, 0.075f));
    }

    // Without the pillar's material the pass ends with one log line.
    LevelMaterials::MaterialObj.resize(2);
    testing_support::LogCapture log;
    R::RenderPillars(sceneryModel, *map, &list);
    EXPECT_TRUE(log.Contains("RenderPillar: Missing material resource for tmobj/2")) << log.Joined();
}
