/*
 * Checks what happens when an object's body touches water, mud or lava: whether it is destroyed,
 * which splash or smoke appears, which sound plays and whether a quest moves on. Most tests build
 * a collision by hand with Hit and pass it to TileContact::Touched, which goes by the layer of the
 * piece that was hit and by the kind of the tile under the contact point. Effects are then counted
 * with Live and sounds read from the recorded list. The last test lets physics produce the contact
 * on a tile built by the renderer.
 */
#include "geometry/TileContact.h"

#include "geometry/AnimationOverlay.h"
#include "geometry/TileContactLava.h"
#include "geometry/TileContactMud.h"
#include "geometry/TileContactWater.h"
#include "geometry/TileMapRenderer.h"
#include "objects/ObjectServices.h"
#include "player/Container.h"
#include "src/objects/ObjectTestSupport.h"
#include "world/Quest.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

using namespace Hollowmark;

namespace {

using R = TileMapRenderer;
// The layers of land, water and lava pieces. The fixture has to name the land and lava layers
// itself.
constexpr int kMapMesh = 8, kWater = 4, kLava = 10; // "Water" is a default layer

// Level 0 in play with its tile map; water at tile (5, 5), mud at (6, 5), lava at (7, 5); the effect rows
// animated; the sound effects the objects play are recorded.
class TileContactTest : public objects_test::ObjectTest {
protected:
    TileContactTest() {
        GKEBase::_RES = GKEBase::GAME_GK1;
        GKClass::_RES = GKClass::GAME_GK1;
        engine::Layers::SetName(kMapMesh, "MapMesh");
        engine::Layers::SetName(kLava, "Lava");
        // The tile map has to exist before the Contact calls below, which write into its tiles.
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        for (int id : {453, 456}) {
            Row(id, ObjectInteraction::ANIMATION, false, false, 0, 4);
        }
        Row(200, 1);                            // an ordinary item
        Row(260, ObjectInteraction::KEY);       // a key that water never takes
        Row(10, 1);                             // a talisman
        Row(70, 0);                             // a creature
        Row(320, ObjectInteraction::DOOR);      // static
        Row(128, ObjectInteraction::CONTAINER); // a sack
        Row(230, 1);                            // the potion that is GK2's basilisk oil
        Contact(5, 5, TileContact::Kind::Water);
        Contact(6, 5, TileContact::Kind::Mud);
        Contact(7, 5, TileContact::Kind::Lava);
        ObjectInteraction::PlaySoundEffects = true;
        // Replaces the sound output with a list of "item id:effect" entries, so a test sees both
        // which object played and what, as in "453:24" for the splash.
        ObjectServices::PlaySoundEffect = [this](ObjectInteraction& obj, int effect) {
            sounds.push_back(std::to_string(obj.item_id) + ":" + std::to_string(effect));
        };
    }
    // Marks a tile by hand, without building its geometry. The tile's own coordinates are written
    // first, because SetKind is given nothing else that tells where the tile lies.
    void Contact(int x, int y, TileContact::Kind kind) {
        TileInfo& t = world->Tilemaps[0]->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
        t.tileX = static_cast<int16_t>(x);
        t.tileY = static_cast<int16_t>(y);
        TileContact::SetKind(t, kind);
    }
    // A piece of `layer` and the collision that a listed object's body has with it at `point`.
    engine::Collision Hit(ObjectInteraction& obj, int layer, glm::vec3 point) {
        engine::SceneObject& piece = Scene().CreateObject("Tile_piece");
        piece.layer(layer);
        auto* mine = obj.sceneObject().GetComponent<engine::BoxCollider>();
        // An object may be hit several times in one test, so its collider is reused and not added
        // again.
        if (!mine) {
            mine = &obj.sceneObject().AddComponent<engine::BoxCollider>();
        }
        engine::Collision c;
        c.sceneObject = &piece;
        c.collider = &piece.AddComponent<engine::BoxCollider>();
        // One contact with an upward normal, as if the object lay on the piece: the object's own
        // collider comes first, the piece's second.
        c.contacts.push_back({point, {0.0f, 1.0f, 0.0f}, 0.0f, mine, c.collider});
        return c;
    }
    // The record is written before the object is made from it, so index names the slot in use;
    // tests give each object a different one.
    ObjectInteraction& Item(int index, int item_id) {
        Record(index, item_id);
        return Make(index);
    }
    // Live objects of an item id under the object marker.
    std::vector<ObjectInteraction*> Live(int item_id) {
        std::vector<ObjectInteraction*> found;
        for (auto* child : objectMarker->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && !child->sceneObject().pendingDestroy() && obj->item_id == item_id) {
                found.push_back(obj);
            }
        }
        return found;
    }

    std::vector<std::string> sounds;
};

// Asks the rule directly, without a collision. Item type matters, but so do the state of the body
// and the contents of a container: the same item 200 appears as destroyable and as kept.
TEST_F(TileContactTest, whatWaterAndLavaMayDestroy) {
    ObjectInteraction& ordinary = Item(300, 200);
    ObjectInteraction& key = Item(301, 260);
    ObjectInteraction& creature = Item(302, 70);
    ObjectInteraction& door = Item(303, 320);
    ObjectInteraction& frozen = Item(304, 200);
    // A body without gravity counts as fixed in place, so the same item that would sink when
    // falling is kept.
    frozen.sceneObject().AddComponent<engine::Rigidbody>().useGravity = false;
    ObjectInteraction& falling = Item(305, 200);
    falling.sceneObject().AddComponent<engine::Rigidbody>();
    ObjectInteraction& emptySack = Item(306, 128);
    emptySack.sceneObject().AddComponent<Container>();
    // A talisman in a sack in a sack.
    ObjectInteraction& outer = Item(307, 128);
    ObjectInteraction& inner = Item(308, 128);
    ObjectInteraction& talisman = Item(309, 10);
    // The outer sack holds only another sack, so the check has to follow the contents down two
    // levels to find the talisman.
    outer.sceneObject().AddComponent<Container>().AddItemToContainer(&inner);
    inner.sceneObject().AddComponent<Container>().AddItemToContainer(&talisman);

    struct Case {
        const char* what;
        ObjectInteraction* obj;
        bool destroyable;
    };
    const Case cases[] = {
        {"ordinary item", &ordinary, true},
        {"key", &key, false},
        {"creature", &creature, false},
        {"door (static)", &door, false},
        {"frozen body", &frozen, false},
        {"falling body", &falling, true},
        {"empty sack", &emptySack, true},
        {"sack holding a talisman deep inside", &outer, false},
        {"the talisman itself", &talisman, false},
    };
    TileContactWater water;
    for (const Case& c : cases) {
        EXPECT_EQ(water.IsObjectDestroyable(*c.obj), c.destroyable) << c.what;
    }
}

TEST_F(TileContactTest, anObjectFallingIntoWaterSinksWithASplashAtTheContactButAKeyStays) {
    ObjectInteraction& item = Item(300, 200);
    // Taken before the touch, so the slot can still be looked at afterwards; InUseFlag 0 means it
    // is free for another object.
    ObjectLoaderInfo& record = *item.objectloaderinfo;
    // A tile is 1.2 wide, so 6.3 / 1.2 = 5.25 and 6.9 / 1.2 = 5.75 both fall in tile 5.
    const glm::vec3 at{6.3f, 1.2f, 6.9f}; // on tile (5, 5)
    EXPECT_TRUE(TileContact::Touched(item, Hit(item, kWater, at)));
    EXPECT_TRUE(item.sceneObject().pendingDestroy());
    EXPECT_EQ(record.InUseFlag, 0);
    const auto splashes = Live(453);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->transform().position(), at);
    EXPECT_EQ(splashes[0]->objectloaderinfo->owner, 36) << "GK1's splash starts at frame 36";
    EXPECT_EQ(splashes[0]->GetComponent<AnimationOverlay>()->NoOfFrames, 4);
    // The splash object plays the sound, not the item that sank, so the entry starts with 453 and
    // not 200.
    EXPECT_EQ(sounds, std::vector<std::string>{"453:24"});

    ObjectInteraction& key = Item(301, 260);
    // True means that the contact was with water, not that the object was destroyed; the key gets
    // true and stays.
    EXPECT_TRUE(TileContact::Touched(key, Hit(key, kWater, at)));
    EXPECT_FALSE(key.sceneObject().pendingDestroy());
    EXPECT_EQ(Live(453).size(), 1u) << "no splash and no sound for what water keeps";
    EXPECT_EQ(sounds.size(), 1u);

    // The splash landing on the water does not splash again; land and other tiles swallow nothing.
    EXPECT_TRUE(TileContact::Touched(*splashes[0], Hit(*splashes[0], kWater, at)));
    EXPECT_FALSE(splashes[0]->sceneObject().pendingDestroy());
    ObjectInteraction& other = Item(302, 200);
    // Water needs both a matching layer and a marked tile. Here the tile is right and the layer
    // wrong; the next check has the right layer over tile (0, 0), which was never marked.
    EXPECT_FALSE(TileContact::Touched(other, Hit(other, kMapMesh, at))) << "a land piece over the water tile";
    EXPECT_FALSE(TileContact::Touched(other, Hit(other, kWater, {1.0f, 1.2f, 1.0f}))) << "no contact tile there";
    EXPECT_FALSE(other.sceneObject().pendingDestroy());
}

TEST_F(TileContactTest, lavaSmokesForEverythingAndBurnsWhatMayBeLost) {
    ObjectInteraction& item = Item(300, 200);
    ObjectInteraction& talisman = Item(301, 10);
    const glm::vec3 edge{8.4f, 0.6f, 6.6f}; // on the edge of tile (7, 5) and (8, 5)
    EXPECT_TRUE(TileContact::Touched(item, Hit(item, kLava, edge)));
    EXPECT_TRUE(TileContact::Touched(talisman, Hit(talisman, kLava, edge)));
    // The talisman survives its first touch and is touched again, which gives the third smoke: one
    // for the item and two for the talisman.
    EXPECT_TRUE(TileContact::Touched(talisman, Hit(talisman, kLava, edge)));
    EXPECT_TRUE(item.sceneObject().pendingDestroy());
    EXPECT_FALSE(talisman.sceneObject().pendingDestroy());
    const auto smoke = Live(456);
    ASSERT_EQ(smoke.size(), 3u) << "every touch smokes";
    EXPECT_EQ(smoke[0]->objectloaderinfo->owner, 9);
    EXPECT_EQ(smoke[0]->GetComponent<AnimationOverlay>()->NoOfFrames, 3);
    TileContact::Touched(*smoke[0], Hit(*smoke[0], kLava, edge));
    EXPECT_EQ(Live(456).size(), 3u) << "the smoke itself makes no more smoke";

    // Without a free slot for the smoke the object burns all the same.
    for (size_t i = 256; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    // This object is not made through a written record as Item does it, so its item id is set by
    // hand.
    ObjectInteraction& last = MakeComponent(200, nullptr);
    last.item_id = 200;
    EXPECT_TRUE(TileContact::Touched(last, Hit(last, kLava, edge)));
    EXPECT_TRUE(last.sceneObject().pendingDestroy());
}

TEST_F(TileContactTest, theFirstBasiliskOilOnMudAdvancesTheQuestOnce) {
    Quest& quest = Scene().CreateObject("Quest").AddComponent<Quest>();
    Quest::instance = &quest;
    String(1, 332, "The mud hardens.");
    // 7.8 / 1.2 = 6.5 and 6.6 / 1.2 = 5.5, so this is the mud tile (6, 5).
    const glm::vec3 mud{7.8f, 1.0f, 6.6f};
    for (int i = 0; i < 2; ++i) {
        // Record returns the stored entry, so the link is in place before Make builds the object
        // from it.
        Record(300 + i, 230).link = 579;
        ObjectInteraction& oil = Make(300 + i);
        // Mud is hit on the water layer too; only the kind of the tile tells it from water.
        EXPECT_TRUE(TileContact::Touched(oil, Hit(oil, kWater, mud)));
        EXPECT_TRUE(oil.sceneObject().pendingDestroy()) << "sinks as any object";
    }
    // Both potions sank and splashed, but the clock and the single message show that the second
    // left the quest alone.
    EXPECT_EQ(quest.x_clocks[3], 2);
    EXPECT_EQ(Messages(), "The mud hardens. \n") << "shown once";
    EXPECT_EQ(Live(453).size(), 2u);
}

TEST_F(TileContactTest, aBodyDroppedOntoABuiltWaterTileSinksAndThePlayerIsIgnored) {
    engine::SceneObject& levelModel = Scene().CreateObject("LevelModel");
    // Turns the pieces' z axis into world height and mirrors x. The minus sign on x is needed:
    // swapping y and z alone would be a reflection, which a quaternion cannot express.
    levelModel.transform().rotation(
        glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0))));
    TileMap& map = *world->Tilemaps[0];
    TileInfo& t = map.Tiles[3][4];
    t.InitTileInfo(&map, 3, 4, R::TILE_OPEN, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    t.Render = true;
    t.VisibleFaces.fill(true);
    t._terrain = 16; // water
    R::CEILING_HEIGHT = 32;
    // Unlike the tiles of the fixture, this one is not marked through Contact. Building its water
    // piece has to register the kind, which the next line checks.
    ASSERT_NE(R::RenderTile(levelModel, 3, 4, t, true, false, false, true), nullptr);
    EXPECT_EQ(TileContact::KindAt(3, 4), TileContact::Kind::Water);

    ObjectInteraction& item = Item(300, 200);
    // The reference turns false once the object is gone, so the loop below can test it without
    // touching a destroyed object.
    engine::Ref<engine::SceneObject> alive = &item.sceneObject();
    item.transform().position({3.9f, 2.0f, 5.1f});
    item.sceneObject().AddComponent<engine::BoxCollider>().size(glm::vec3(0.2f));
    item.sceneObject().AddComponent<engine::Rigidbody>();
    // The player's body falls in beside it and is left alone.
    engine::SceneObject& body = Scene().CreateObject("Body");
    body.transform().position({4.5f, 2.0f, 5.7f});
    body.AddComponent<engine::BoxCollider>().size(glm::vec3(0.2f));
    body.AddComponent<engine::Rigidbody>();
    // At most two seconds of play, ending as soon as the item is gone. The drop from 2.0 to the
    // surface takes well under one second at normal gravity.
    for (int i = 0; i < 100 && alive; ++i) {
        Frames(1, 0.02f);
    }
    EXPECT_FALSE(alive);
    const auto splashes = Live(453);
    ASSERT_EQ(splashes.size(), 1u);
    // Height 8 in the map is 1.2 in the world, 0.15 for each step.
    EXPECT_NEAR(splashes[0]->transform().position().y, 1.2f, 0.05f) << "at the water's surface";
    // Gives the other body more time to land and settle, since the loop may end as soon as the
    // item has sunk.
    Frames(20, 0.02f);
    EXPECT_FALSE(body.pendingDestroy());
    // The centre rests half the box size above the water: 1.2 + 0.1 = 1.3.
    EXPECT_NEAR(body.transform().position().y, 1.3f, 0.05f) << "resting on the surface";
}

} // namespace
