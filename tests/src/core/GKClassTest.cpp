/*
 * Checks the static helpers of GKClass and GKEBase inside a small running engine: path cleaning,
 * access to the current level, the object in hand, and freezing of rigid bodies; the last test
 * covers PersistObject across a scene load. The accessors work on whatever the scene holds at the
 * time, so the tests first call them with nothing there and then add the components one step at a
 * time.
 */
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/PersistObject.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "EngineTest.h"

#include "engine/physics/Rigidbody.h"

using namespace Hollowmark;

// Trailing separators of both kinds are stripped before one forward slash is added, so a mixed
// ending such as \/ also becomes a single slash.
TEST(GKClass, cleanPathLeavesExactlyOneSeparator) {
    EXPECT_EQ(GKClass::CleanPath("/games/gk1//"), "/games/gk1/");
    EXPECT_EQ(GKClass::CleanPath("/games/gk1\\/"), "/games/gk1/");
    EXPECT_EQ(GKClass::CleanPath("/games/gk1"), "/games/gk1/");
}

class BaseClassesTest : public EngineTest {};

TEST_F(BaseClassesTest, levelAccessorsAreNullWhileNoLevelIsLoaded) {
    EXPECT_EQ(GKClass::CurrentTileMap(), nullptr) << "no world controller yet";
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    EXPECT_EQ(GameWorldController::instance, &world);
    // -1 means no level is loaded. The accessors must check for it, since a controller exists from
    // here on but has no map or object list to give.
    EXPECT_EQ(world.LevelNo, -1);
    EXPECT_EQ(GKClass::CurrentTileMap(), nullptr);
    EXPECT_EQ(GKClass::CurrentObjectList(), nullptr);
    EXPECT_EQ(GKEBase::CurrentAutoMap(), nullptr);
    EXPECT_EQ(GKClass::_RES, "GK1");
    EXPECT_EQ(GKEBase::_RES, GKClass::_RES);
}

TEST_F(BaseClassesTest, objectInHandNeedsAPlayerWithAnInventory) {
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr) << "no player component yet";
    // CurrentObjectInHand is a pair of overloads: without an argument it reads, with a pointer it
    // sets.
    auto& item = Scene().CreateObject("item").AddComponent<ObjectInteraction>();
    GKEBase::CurrentObjectInHand(&item); // logged and ignored without a player

    auto& playerObject = Scene().CreateObject("Gronk");
    playerObject.AddComponent<PlayerInventory>();
    playerObject.AddComponent<GKCharacter>();
    GKEBase::CurrentObjectInHand(&item);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), &item);
    engine::Destroy(item.sceneObject());
    // The check comes a frame after Destroy, when the engine has dealt with the destruction; the
    // reader then gives null and not a stale pointer.
    Frames(1);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr) << "a destroyed object is no longer in hand";
}

TEST_F(BaseClassesTest, freezeAndUnfreezeChangeOnlyObjectsWithARigidBody) {
    auto& plain = Scene().CreateObject("plain");
    GKEBase::FreezeMovement(plain); // nothing to change, nothing breaks
    EXPECT_EQ(plain.GetComponent<engine::Rigidbody>(), nullptr);

    auto& body = Scene().CreateObject("body").AddComponent<engine::Rigidbody>();
    GKEBase::FreezeMovement(body.sceneObject());
    EXPECT_FALSE(body.useGravity);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeAll);
    GKEBase::UnFreezeMovement(body.sceneObject());
    EXPECT_TRUE(body.useGravity);
    // Unfreezing does not clear the constraints: the body can move again, but its rotation stays
    // locked.
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(BaseClassesTest, persistObjectSurvivesASceneLoad) {
    // The new scene is built empty, so whatever is found after the load was carried over.
    // Transient is the control that shows ordinary objects do go.
    Engine().RegisterScene(2, [](engine::Scene&) {});
    Scene().CreateObject("MusicController").AddComponent<PersistObject>();
    Scene().CreateObject("Transient");
    Engine().LoadScene(2);
    EXPECT_NE(Scene().Find("MusicController"), nullptr);
    EXPECT_EQ(Scene().Find("Transient"), nullptr);
}
