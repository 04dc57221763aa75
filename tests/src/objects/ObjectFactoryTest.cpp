/*
 * Builds objects from level records through CreateNewObject and checks what each gets: behaviour,
 * sprite, heading, colliders, body and services. The fixture replaces the billboard and overlay
 * services with callbacks that note their calls, and Create() writes an item row and a record
 * before it builds. The choice depends on item type first, then on item id, quality, link, game
 * and parent, so the tests change one of these at a time. Some outcomes also depend on global
 * switches, such as editor mode or level loading, which must be set before the object is made.
 */
#include "objects/ObjectInteraction.h"

#include "ObjectTestSupport.h"
#include "TestSupport.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "creatures/BouncingProjectile.h"
#include "creatures/MagicProjectile.h"
#include "creatures/NPC.h"
#include "creatures/SpellProp_Acid.h"
#include "fixtures/GameFolder.h"
#include "fixtures/ImageSetWriter.h"
#include "objects/Armour.h"
#include "objects/Barrel.h"
#include "objects/ButtonHandler.h"
#include "objects/DoorControl.h"
#include "objects/DoorKey.h"
#include "objects/Helm.h"
#include "objects/MagicScroll.h"
#include "objects/ObjectServices.h"
#include "objects/Readable.h"
#include "objects/ReadableTrap.h"
#include "objects/Sign.h"
#include "objects/TMAP.h"
#include "objects/Wand.h"
#include "objects/WeaponMelee.h"
#include "objects/WeaponRanged.h"
#include "objects/container_obj.h"
#include "player/Container.h"
#include "traps/a_do_trapBullfrog.h"
#include "traps/a_do_trap_camera.h"
#include "traps/a_hack_trap.h"
#include "traps/a_hack_trap_tmap_range_change.h"
#include "traps/a_move_trigger.h"
#include "traps/a_ward_trap.h"
#include "traps/trap_base.h"
#include "world/LevelServices.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <typeindex>

using namespace Hollowmark;
using objects_test::ObjectTest;

namespace {

using OI = ObjectInteraction;

// The class of the object's behaviour.
std::type_index BehaviourOf(const ObjectInteraction& obj) {
    // For a reference to a class with virtual functions, typeid gives the class of the actual
    // object, so a derived behaviour is reported as itself. The object must have a behaviour.
    const object_base& behaviour = *obj.behaviour();
    return typeid(behaviour);
}

class ObjectFactoryTest : public ObjectTest {
protected:
    ObjectFactoryTest() {
        // Under this parent a record in the mobile part gets no flight; tests that need it pass
        // objectMarker instead.
        level = &Scene().CreateObject("Level"); // a parent that is not the level's object marker
        ObjectServices::AddBillboard = [this](engine::SceneObject& sprite, bool creature) {
            billboards.push_back(&sprite);
            // A creature's sprite child is spelled "_Sprite", other objects' "_sprite", so this
            // catches a creature billboard put on the ordinary kind.
            EXPECT_FALSE(creature && sprite.name() == "_sprite");
        };
        ObjectServices::AddAnimationOverlay = [this](engine::SceneObject&, int start, int frames, int duration) {
            overlays.push_back({start, frames, duration});
        };
    }

    // Record `index` of item `item_id` (row type `type`), built under `parent` (the level by default).
    ObjectInteraction& Create(int index, int item_id, int type, engine::SceneObject* parent = nullptr,
                              int heading = 0) {
        // Rewrites the row on every call, so one item id can be given another type later. The 1
        // and 5 come back in the overlay test as start and number of frames.
        Row(item_id, type, false, false, 1, 5, "thing");
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.heading = static_cast<int16_t>(heading);
        ObjectInteraction* obj =
            ObjectInteraction::CreateNewObject(nullptr, rec, records, parent ? parent : level, {1.2f, 0.0f, 2.4f});
        EXPECT_NE(obj, nullptr);
        return *obj;
    }

    static engine::SceneObject* SpriteChild(ObjectInteraction& obj) {
        // Null when there is no such child, which the tests use to show that an object has no
        // sprite. The name is case-sensitive, so creatures' "_Sprite" is not found here.
        engine::Transform* t = obj.transform().Find("_sprite");
        return t ? &t->sceneObject() : nullptr;
    }

    static float Yaw(ObjectInteraction& obj) { return obj.transform().eulerAngles().y; }

    engine::SceneObject* level = nullptr;
    std::vector<engine::SceneObject*> billboards;
    std::vector<std::array<int, 3>> overlays;
};

TEST_F(ObjectFactoryTest, theItemTypeChoosesTheBehaviourAndTheSpriteBillboardAndHeading) {
    struct Case {
        // The expected outcome of one record. The three flags are separate because a button has a
        // sprite without a billboard and a projectile has both but ignores its heading.
        int type, item_id;
        std::type_index behaviour;
        bool sprite, billboard, heading;
        int quality = 0, enchantment = 0, link = 0;
    };
    // Rows sharing a type show what else decides. Among weapons item 24 is ranged and item 3
    // melee; among books item 276 is a trap. For A_DO_TRAP the quality selects the script: 2 the
    // camera, 24 the bullfrog, and 99, which matches no script of its own, the general
    // a_hack_trap. Container 347 has no sprite, unlike container 128. The type 200 falls back to
    // the plain object_base.
    const Case cases[] = {
        {OI::WEAPON, 24, typeid(WeaponRanged), true, true, true},
        {OI::WEAPON, 3, typeid(WeaponMelee), true, true, true},
        {OI::ARMOUR, 32, typeid(Armour), true, true, true},
        {OI::HELM, 33, typeid(Helm), true, true, true},
        {OI::DOOR, 320, typeid(DoorControl), false, false, false},
        {OI::KEY, 100, typeid(DoorKey), true, true, true},
        {OI::BUTTON, 368, typeid(ButtonHandler), true, false, true},
        {OI::SIGN, 358, typeid(Sign), true, false, true},
        {OI::BOOK, 130, typeid(Readable), true, true, true},
        {OI::BOOK, 276, typeid(ReadableTrap), true, true, true},
        {OI::SCROLL, 131, typeid(MagicScroll), true, true, true, 0, 1, 5},
        {OI::CONTAINER, 128, typeid(container_obj), true, true, true},
        {OI::CONTAINER, 347, typeid(container_obj), false, false, true},
        {OI::CLUTTER, 190, typeid(object_base), true, true, true},
        {OI::A_DO_TRAP, 385, typeid(a_do_trap_camera), false, false, true, 2},
        {OI::A_DO_TRAP, 385, typeid(a_do_trapBullfrog), false, false, true, 24},
        {OI::A_DO_TRAP, 385, typeid(a_hack_trap), false, false, true, 99},
        {OI::A_WARD_TRAP, 390, typeid(a_ward_trap), false, false, true},
        {OI::A_STEP_ON_TRIGGER, 420, typeid(a_move_trigger), false, false, true},
        {OI::TMAP_SOLID, 366, typeid(TMAP), false, false, true},
        {OI::UNIMPLEMENTED_TRAP, 399, typeid(trap_base), false, false, true},
        {OI::A_MAGIC_PROJECTILE, 20, typeid(MagicProjectile), true, true, false},
        {OI::BOUNCING_PROJECTILE, 21, typeid(BouncingProjectile), true, true, false},
        {OI::AMMO, 16, typeid(object_base), true, true, true},
        {200, 300, typeid(object_base), true, true, true}, // a type above the table
    };
    int index = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " item " << c.item_id << " quality " << c.quality);
        billboards.clear();
        Row(c.item_id, c.type, false, false, 0, 1, "thing");
        ObjectLoaderInfo& rec = Record(index, c.item_id);
        rec.quality = static_cast<int16_t>(c.quality);
        rec.enchantment = static_cast<int16_t>(c.enchantment);
        rec.link = c.link;
        // Headings count in steps of 45 degrees, so 2 becomes the yaw of 90 expected below.
        rec.heading = 2;
        ObjectInteraction& obj = *ObjectInteraction::CreateNewObject(nullptr, rec, records, level, {});
        ASSERT_NE(obj.behaviour(), nullptr);
        EXPECT_EQ(BehaviourOf(obj), c.behaviour);
        engine::SceneObject* sprite = SpriteChild(obj);
        EXPECT_EQ(sprite != nullptr, c.sprite);
        // The stored reference must agree with the child found by name.
        EXPECT_EQ(obj.ObjectSprite.get() != nullptr, c.sprite);
        EXPECT_EQ(!billboards.empty(), c.billboard);
        // A door is also turned about x, so its yaw alone says little; a test of its own compares
        // the whole rotation.
        if (c.type != OI::DOOR) {
            EXPECT_NEAR(Yaw(obj), c.heading ? 90.0f : 0.0f, 1e-3f);
        }
        ++index;
    }
}

TEST_F(ObjectFactoryTest, gk2ChoosesItsOwnScriptedTrapsAndShowsTheWardTrap) {
    GKEBase::_RES = GKEBase::GAME_GK2;
    Row(385, OI::A_DO_TRAP);
    // The quality that selects a_do_trapBullfrog in the table above selects another class in GK2.
    Record(300, 385).quality = 24;
    EXPECT_EQ(BehaviourOf(*ObjectInteraction::CreateNewObject(nullptr, records[300], records, level, {})),
              typeid(a_hack_trap_tmap_range_change));
    // In the table above the same item and type have no sprite, so here the game alone brings it.
    EXPECT_NE(SpriteChild(Create(301, 390, OI::A_WARD_TRAP)), nullptr);
}

TEST_F(ObjectFactoryTest, theComponentIsTiedToItsRecordAndCopiesIt) {
    Row(176, OI::FOOD, true, true, 0, 1, "an_apple");
    ObjectLoaderInfo& rec = Record(300, 176);
    rec.link = 3;
    // The quantity flag turns link into a count, so the link of 3 is read back as a quantity of 3.
    rec.is_quant = 1;
    rec.quality = 40;
    rec.owner = 5;
    rec.flags = 2;
    rec.zpos = 12;
    rec.xpos = 4;
    rec.ypos = 5;
    rec.next = 301;
    rec.ObjectTileX = 1;
    rec.ObjectTileY = 2;
    ObjectInteraction& obj = *ObjectInteraction::CreateNewObject(nullptr, rec, records, level, {1.2f, 0.5f, 2.4f});
    // The tie runs both ways: the record finds its component through instance, and the component
    // finds its record through objectloaderinfo.
    EXPECT_EQ(rec.instance.get(), &obj);
    EXPECT_EQ(obj.objectloaderinfo, &rec);
    EXPECT_EQ(obj.ObjectIndex(), 300);
    EXPECT_EQ(obj.GetQty(), 3);
    EXPECT_EQ(obj.quality, 40);
    EXPECT_EQ(obj.owner, 5);
    EXPECT_EQ(obj.flags, 2);
    EXPECT_EQ(obj.zpos, 12);
    EXPECT_EQ(obj.next, 301);
    EXPECT_EQ(obj.ObjectTileY, 2);
    // The display index is the item id itself, which selects the picture in the object art.
    EXPECT_EQ(obj.WorldDisplayIndex, 176);
    // Only the start of the name is fixed by this check; what follows the item's name is left
    // open.
    EXPECT_TRUE(obj.sceneObject().name().starts_with("an_apple"));
    EXPECT_EQ(&obj.transform().parent()->sceneObject(), level);
    EXPECT_EQ(obj.transform().position(), glm::vec3(1.2f, 0.5f, 2.4f));
    ASSERT_NE(obj.rg, nullptr); // a movable object gets a frozen body
    // Without gravity the object stays where the level put it.
    EXPECT_FALSE(obj.rg->useGravity);
    const std::vector<engine::BoxCollider*> boxes = obj.sceneObject().GetComponents<engine::BoxCollider>();
    ASSERT_EQ(boxes.size(), 1u);
    // Exactly one solid box, 0.2 on each side and centred 0.08 above the object's origin.
    EXPECT_EQ(boxes[0]->size(), glm::vec3(0.2f));
    EXPECT_EQ(boxes[0]->center(), glm::vec3(0.0f, 0.08f, 0.0f));
    EXPECT_FALSE(boxes[0]->isTrigger());
}

TEST_F(ObjectFactoryTest, anObjectUnderATurnedParentStillStandsUnturnedAtItsPosition) {
    // With the parent turned and doubled in size, a position or scale applied in the parent's
    // space would end up elsewhere or twice as large. The object has to be placed in world space.
    level->transform().localEulerAngles({0.0f, 90.0f, 0.0f});
    level->transform().localScale(glm::vec3(2.0f));
    ObjectInteraction& obj = Create(300, 176, OI::FOOD);
    EXPECT_NEAR(glm::distance(obj.transform().position(), glm::vec3(1.2f, 0.0f, 2.4f)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value; a dot
    // product of 1 with the identity means no turn at all.
    EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
    EXPECT_NEAR(obj.transform().lossyScale().x, 1.0f, 1e-5f);
}

TEST_F(ObjectFactoryTest, aClutterObjectLinkedToASpellBecomesAWand) {
    struct Case {
        int link, isquant, linkedType;
        bool wand;
    };
    // Only the first row makes a wand. The others break one condition each: the linked record is a
    // trap, the link is 0, the link is 1, or the quantity flag makes 600 a count instead of a
    // link.
    const Case cases[] = {{600, 0, OI::SPELL, true},
                          {600, 0, OI::A_DAMAGE_TRAP, false},
                          {0, 0, OI::SPELL, false},
                          {1, 0, OI::SPELL, false},
                          {600, 1, OI::SPELL, false}};
    Row(152, OI::CLUTTER);
    for (const Case& c : cases) {
        // Item 288 takes the linked type of the case, and its record is placed at the very index
        // that the link names.
        Row(288, c.linkedType);
        Record(c.link, 288);
        ObjectLoaderInfo& rec = Record(300, 152);
        rec.link = c.link;
        rec.is_quant = static_cast<int16_t>(c.isquant);
        ObjectInteraction& obj = *ObjectInteraction::CreateNewObject(nullptr, rec, records, level, {});
        EXPECT_EQ(BehaviourOf(obj) == typeid(Wand), c.wand) << c.link << " " << c.isquant << " " << c.linkedType;
        // Destroyed at once instead of at the end of the frame, because the next case builds on
        // record 300 again and no frame runs in between.
        engine::DestroyImmediate(obj.sceneObject());
    }
}

TEST_F(ObjectFactoryTest, aDoorTurnsByItsHeadingInWorldAxes) {
    ObjectInteraction& door = Create(300, 320, OI::DOOR, nullptr, 2);
    // The heading of 2 turns a door by -90 degrees about y, where other objects turn by +90, and
    // the door is also tipped by -90 about x. The whole rotation is compared as a quaternion, of
    // either sign.
    const glm::quat expected = engine::Transform::EulerToQuat({-90.0f, -90.0f, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(door.transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(ObjectFactoryTest, mobileObjectsUnderTheLevelMarkerGetFlightAndNoHeadingTurn) {
    Row(3, OI::WEAPON, true, true, 0, 1, "a_dagger");
    // Index 100 is below 256 and so in the mobile part of the list. Together with objectMarker as
    // parent this makes the weapon a thrown one.
    ObjectLoaderInfo& thrown = Record(100, 3);
    thrown.heading = 2;
    // A value of 2 sends it along +x, as the velocity below shows. The plain heading is also 2, so
    // the missing turn is not due to a heading of zero.
    thrown.ProjectileHeadingMajor = 2;
    thrown.npc_hp = 9;
    ObjectInteraction& dagger = *ObjectInteraction::CreateNewObject(nullptr, thrown, records, objectMarker, {});
    EXPECT_NEAR(Yaw(dagger), 0.0f, 1e-3f);
    EXPECT_TRUE(dagger.rg->useGravity);
    // Continuous detection keeps a fast body from passing through a thin obstacle between two
    // steps.
    EXPECT_EQ(dagger.rg->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(dagger.npc_hp, 9);
    // 150 newtons for one 0.02 s step on a body of 1 kilogram: 3 metres a second along +x.
    Engine().Tick(0.02f);
    // Gravity is on and acts on y, so only the two horizontal parts of the velocity are compared.
    EXPECT_NEAR(dagger.rg->velocity.x, 3.0f, 0.05f);
    EXPECT_NEAR(dagger.rg->velocity.z, 0.0f, 1e-3f);

    // The same record under the inventory marker: no mobile fields, no push, the heading turn.
    ObjectInteraction& carried = *ObjectInteraction::CreateNewObject(nullptr, thrown, records, inventoryMarker, {});
    EXPECT_NEAR(Yaw(carried), 90.0f, 1e-3f);
    EXPECT_FALSE(carried.rg->useGravity);
    EXPECT_EQ(carried.rg->collisionDetectionMode, engine::CollisionDetectionMode::Discrete);
    EXPECT_EQ(carried.npc_hp, 0);

    // A creature in the mobile part keeps its heading turn.
    ObjectInteraction& creature = Create(101, 70, OI::NPC_TYPE, objectMarker, 2);
    EXPECT_NEAR(Yaw(creature), 90.0f, 1e-3f);
}

TEST_F(ObjectFactoryTest, animationOverlaysPlayOnceOnlyForTheGameIdsEffects) {
    struct Case {
        const std::string* game;
        int item_id;
        int duration;
    };
    // The ids that count as effects depend on the game: 448 gets the short duration in GK2 but
    // 65535 in GK1, where 450 gets the short one. That duration of 5 equals the frame count in the
    // row written by Create().
    const Case cases[] = {{&GKEBase::GAME_GK1, 450, 5},
                          {&GKEBase::GAME_GK1, 448, 65535},
                          {&GKEBase::GAME_GK2, 448, 5},
                          {&GKEBase::GAME_GK2, 447, 65535}};
    int index = 300;
    for (const Case& c : cases) {
        GKEBase::_RES = *c.game;
        overlays.clear();
        Create(index++, c.item_id, OI::ANIMATION);
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_EQ(overlays[0], (std::array<int, 3>{1, 5, c.duration})) << *c.game << " " << c.item_id;
    }
    overlays.clear();
    // The type alone is not enough for an overlay: of these two items of the same type only 458
    // gets one.
    Create(index++, 457, OI::SILVERSEED);
    EXPECT_TRUE(overlays.empty());
    Create(index++, 458, OI::SILVERSEED);
    EXPECT_EQ(overlays.size(), 1u);
}

TEST_F(ObjectFactoryTest, inEditorModeObjectsWithoutSpritesGetOne) {
    // Must be set before the objects are made, as the sprite is added during creation.
    GKEBase::EditorMode = true;
    billboards.clear();
    engine::SceneObject* doorSprite = SpriteChild(Create(300, 320, OI::DOOR));
    ASSERT_NE(doorSprite, nullptr);
    // The door, which has neither sprite nor billboard in the game, gets both here.
    EXPECT_EQ(billboards, std::vector<engine::SceneObject*>{doorSprite});
    billboards.clear();
    EXPECT_NE(SpriteChild(Create(301, 368, OI::BUTTON)), nullptr);
    // A button has its own sprite in either mode, and editor mode must not turn that into a
    // billboard.
    EXPECT_TRUE(billboards.empty());
}

TEST_F(ObjectFactoryTest, barrelsCarryTheirMeshAsASecondBehaviourAfterTheContainer) {
    ObjectInteraction& barrel = Create(300, 347, OI::CONTAINER);
    EXPECT_EQ(BehaviourOf(barrel), typeid(container_obj));
    EXPECT_NE(barrel.sceneObject().GetComponent<Barrel>(), nullptr);
    ASSERT_NE(barrel.sceneObject().GetComponent<Container>(), nullptr);
    // The barrel's capacity is fixed and needs no container table, which is only created further
    // down.
    EXPECT_EQ(barrel.sceneObject().GetComponent<Container>()->MaxCapacity(), 39);

    // Any other container has its capacity from the container table, plus one slot.
    world->objDat = std::make_unique<ObjectDatLoader>(std::span<const uint8_t>{});
    // Entry 2 belongs to item 130, counting the containers from 128. Its capacity of 10 gives the
    // 11 slots expected next.
    world->objDat->containerStats[2].capacity = 10;
    EXPECT_EQ(Create(301, 130, OI::CONTAINER).GetComponent<Container>()->items.size(), 11u);
    // The chest does not read the table; like the barrel it has a fixed capacity of 39, and one
    // more slot makes 40.
    EXPECT_EQ(Create(302, 349, OI::CONTAINER).GetComponent<Container>()->items.size(), 40u) << "a chest";

    // The verbs go to the first behaviour still there: once the container's goes, the barrel's answers.
    engine::Destroy(*barrel.sceneObject().GetComponent<container_obj>());
    EXPECT_EQ(BehaviourOf(barrel), typeid(Barrel));
}

// The sound source is made when the object first sounds, through the audio layer's service; traps and triggers,
// and objects made while sound effects are off, never get one.
TEST_F(ObjectFactoryTest, anObjectGetsItsSoundSourceWhenItFirstSounds) {
    std::vector<engine::SceneObject*> asked;
    // Notes each object that the service is asked about, so the list shows both who asked and how
    // often.
    ObjectServices::AddSoundSource = [&](engine::SceneObject& object, float maxDistance) -> engine::Component* {
        asked.push_back(&object);
        EXPECT_EQ(maxDistance, 1.0f);
        return &object.AddComponent<engine::BoxCollider>(); // any component stands for the source
    };
    ObjectInteraction& apple = Create(300, 176, OI::FOOD);
    ObjectInteraction& trap = Create(301, 386, OI::A_DAMAGE_TRAP);
    // Off only while the next object is made. It is on again before any sound is asked for, so a
    // missing source on that object comes from the moment of its creation.
    ObjectInteraction::PlaySoundEffects = false;
    ObjectInteraction& quiet = Create(302, 177, OI::FOOD);
    ObjectInteraction::PlaySoundEffects = true;
    // Creation by itself must not call the service.
    EXPECT_TRUE(asked.empty());

    engine::Component* source = apple.SoundSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->sceneObject(), &apple.sceneObject());
    EXPECT_EQ(apple.aud.get(), source);
    // The second request returns the stored source. Together with the single entry expected in the
    // list below, this shows that the service is called once per object.
    EXPECT_EQ(apple.SoundSource(), source);
    // The trap and the quiet object return null without reaching the service, so neither appears
    // in the list.
    EXPECT_EQ(trap.SoundSource(), nullptr);
    EXPECT_EQ(quiet.SoundSource(), nullptr);
    EXPECT_EQ(asked, std::vector<engine::SceneObject*>{&apple.sceneObject()});
}

TEST_F(ObjectFactoryTest, creaturesGetALauncherASpriteAControllerOfTheirSizeAndAnInventory) {
    // The layer must have its name before the creature is made, since creation puts the object on
    // the layer of that name.
    engine::Layers::SetName(7, "NPCs");

    ObjectInteraction& big = Create(300, 70, OI::NPC_TYPE);
    NPC* npc = big.sceneObject().GetComponent<NPC>();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(big.sceneObject().layer(), 7);
    EXPECT_NE(big.sceneObject().GetComponent<Container>(), nullptr);
    ASSERT_TRUE(npc->NPC_Launcher);
    EXPECT_EQ(npc->NPC_Launcher->transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.2f));
    engine::CharacterController* controller = npc->CharController.get();
    ASSERT_NE(controller, nullptr);
    // The reference kept by the NPC must be the component on the object, not a second controller.
    EXPECT_EQ(controller, big.sceneObject().GetComponent<engine::CharacterController>());
    // With a height of 1.0 a centre at 0.55 puts the bottom of the controller at 0.05, just above
    // the creature's origin.
    EXPECT_EQ(controller->center(), glm::vec3(0.0f, 0.55f, 0.0f));
    EXPECT_FLOAT_EQ(controller->height(), 1.0f);
    EXPECT_FLOAT_EQ(controller->radius(), 0.3f);
    EXPECT_FLOAT_EQ(controller->skinWidth, 0.02f);
    EXPECT_FLOAT_EQ(controller->stepOffset, 0.1f);
    EXPECT_FALSE(controller->isTrigger());
    // Looked up directly because SpriteChild() searches for the lower-case name of ordinary
    // objects.
    engine::Transform* sprite = big.transform().Find("_Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->localScale(), glm::vec3(2.0f));

    // Item 64 is of a smaller size: its launcher sits at 0.15 instead of 0.5 and its controller is
    // 0.6 high instead of 1.0.
    ObjectInteraction& small = Create(301, 64, OI::NPC_TYPE);
    EXPECT_EQ(small.sceneObject().GetComponent<NPC>()->NPC_Launcher->transform().localPosition(),
              glm::vec3(0.0f, 0.15f, 0.2f));
    EXPECT_FLOAT_EQ(small.sceneObject().GetComponent<NPC>()->CharController->height(), 0.6f);

    // An id outside the sizes keeps the platform's defaults but for the step offset.
    GKEBase::_RES = GKEBase::GAME_GK2;
    // Has to exist before the creature is made, as the message is written during creation.
    testing_support::LogCapture log;
    ObjectInteraction& odd = Create(302, 130, OI::NPC_TYPE);
    EXPECT_TRUE(log.Contains("unimplemented npc"));
    // A fresh controller supplies the expected height, so the test does not depend on the number
    // chosen as the platform's default.
    const engine::CharacterController defaults;
    EXPECT_FLOAT_EQ(odd.sceneObject().GetComponent<NPC>()->CharController->height(), defaults.height());
    EXPECT_FLOAT_EQ(odd.sceneObject().GetComponent<NPC>()->CharController->stepOffset, 0.1f);
}

TEST_F(ObjectFactoryTest, zaniumIsATriggerWithASmallSolidCore) {
    engine::Layers::SetName(9, "Zanium");
    // The layer was named first, because creation looks it up.
    ObjectInteraction& zanium = Create(300, 297, OI::ZANIUM);
    EXPECT_EQ(zanium.sceneObject().layer(), 9);
    const std::vector<engine::BoxCollider*> boxes = zanium.sceneObject().GetComponents<engine::BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    // The order matters: the ordinary box comes first and becomes the trigger, and the small solid
    // one is added after it.
    EXPECT_TRUE(boxes[0]->isTrigger());
    EXPECT_FALSE(boxes[1]->isTrigger());
    EXPECT_EQ(boxes[1]->size(), glm::vec3(0.1f));
    // A cube of 0.1 centred at 0.05 reaches from 0 to 0.1, so it stands on the object's origin.
    EXPECT_EQ(boxes[1]->center(), glm::vec3(0.0f, 0.05f, 0.0f));
}

TEST_F(ObjectFactoryTest, projectilesInALevelBeingBuiltGetTheirSpell) {
    // Decides whether creation also gives a projectile its spell. The second half repeats the same
    // item with the flag off and expects none.
    GameWorldController::LoadingObjects = true;
    ObjectInteraction& acid = Create(300, 22, OI::A_MAGIC_PROJECTILE);
    MagicProjectile* projectile = acid.sceneObject().GetComponent<MagicProjectile>();
    ASSERT_NE(projectile->spellprop, nullptr);
    // The cast succeeds only for this class or one derived from it, so it shows which spell item
    // 22 selects.
    EXPECT_NE(dynamic_cast<SpellProp_Acid*>(projectile->spellprop.get()), nullptr);
    // No creature is known as the caster while a level is being built, so the projectile stands as
    // its own caster.
    EXPECT_EQ(projectile->spellprop->caster.get(), &acid.sceneObject());
    // Slightly higher than the 0.08 of an ordinary object's box.
    EXPECT_EQ(acid.sceneObject().GetComponent<engine::BoxCollider>()->center(), glm::vec3(0.0f, 0.1f, 0.0f));
    ASSERT_NE(projectile->rgd.get(), nullptr) << "a free body, to meet what it flies into";
    EXPECT_FALSE(projectile->rgd->useGravity);

    GameWorldController::LoadingObjects = false;
    EXPECT_EQ(Create(301, 22, OI::A_MAGIC_PROJECTILE).sceneObject().GetComponent<MagicProjectile>()->spellprop,
              nullptr);
}

TEST_F(ObjectFactoryTest, theMoonstoneAndTheSilverTreeMarkThePlayersReturnPoints) {
    Create(300, 226, OI::MOONSTONE);
    // Create() places objects at this position, and the player's return point must take it over
    // unchanged.
    EXPECT_EQ(player->MoonGatePosition, glm::vec3(1.2f, 0.0f, 2.4f));
    // The same item 458 that gets an overlay in the animation test.
    Create(301, 458, OI::SILVERSEED);
    EXPECT_EQ(player->ResurrectPosition, glm::vec3(1.2f, 0.0f, 2.4f));
}

TEST_F(ObjectFactoryTest, aLevelsListBuildsItsLiveObjectsWhichShowTheirObjectArt) {
    fixtures::GameFolder folder;
    fixtures::ImageSetWriter art;
    // The two images differ in size, 2 by 3 and 4 by 1, so the size of the displayed texture tells
    // which one was chosen.
    art.AddPlain8(2, 3, std::vector<uint8_t>(6, 1));
    art.AddPlain8(4, 1, std::vector<uint8_t>(4, 2));
    folder.Write("DATA/OBJECTS.GR", art.Bytes());
    // The file must be written and the base path set before the loader below is created, since it
    // finds the art through them.
    GameModel::CurrentModel().BasePath = folder.BasePath();
    world->ObjectArt = std::make_unique<GRLoader>(GRLoader::OBJECTS_GR);
    // The list builder creates objects through this service, so it has to be set before
    // RenderObjectList() runs. Here it leads straight to the factory under test.
    LevelServices::CreateNewObject = [](TileMap* tm, ObjectLoaderInfo& rec, std::vector<ObjectLoaderInfo>& list,
                                        engine::SceneObject* parent, glm::vec3 position) {
        return engine::Ref<ObjectInteraction>(ObjectInteraction::CreateNewObject(tm, rec, list, parent, position));
    };
    Row(1, OI::WEAPON, true, false, 0, 1, "a_battle_axe");
    Record(300, 1);
    // The slot has an item but is not in use, so the builder must pass over it.
    Record(301, 1).InUseFlag = 0;

    ObjectLoader::RenderObjectList(*world->objectList[0], nullptr, objectMarker);
    Frames(1);
    ASSERT_TRUE(records[300].instance);
    EXPECT_FALSE(records[301].instance);
    // A single child confirms that the unused record left nothing behind in the scene.
    EXPECT_EQ(objectMarker->transform().childCount(), 1u);
    ObjectInteraction& axe = *records[300].instance;
    // The storage area lies at tile 99 on both axes: 99 * 1.2 = 118.8.
    EXPECT_EQ(axe.transform().position(), glm::vec3(118.8f, 5.0f, 118.8f)); // no map: the storage area
    ASSERT_NE(axe.GetWorldDisplay(), nullptr);
    EXPECT_EQ(axe.GetWorldDisplay()->texture()->width(), 4); // image 1 of the object art
    EXPECT_EQ(axe.GetWorldDisplay()->texture()->height(), 1);
}

} // namespace
