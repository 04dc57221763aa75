// Magic projectiles: made in the level's list, launched along their facing, flown, turned by homing and detonated
// on what they meet; the bouncing kind flies back instead.
#include "../objects/ObjectTestSupport.h"

#include "creatures/BouncingProjectile.h"
#include "creatures/Magic.h"
#include "creatures/MagicProjectile.h"
#include "creatures/NPC.h"
#include "creatures/SpellEffectFlameproof.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_Homing.h"
#include "creatures/SpellProp_MagicArrow.h"
#include "geometry/AnimationOverlay.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

using namespace Hollowmark;
using objects_test::ObjectTest;

namespace {

// Item ids by which the tests find effect objects in the level's records: Impacts() counts the
// first, and the trail test collects the second.
constexpr int kImpactItem = 459;
constexpr int kPuffItem = 462;

// A behaviour that counts the blows it takes.
class Target : public object_base {
public:
    // Damage is added up rather than stored, so a second blow from one hit would show in the
    // total.
    bool ApplyAttack(int16_t damage, engine::SceneObject* source) override {
        taken += damage;
        from = source;
        return true;
    }
    int taken = 0;
    engine::SceneObject* from = nullptr;
};

// A set that records what the projectile asked of it.
class Recording : public SpellProp_MagicArrow {
public:
    // These overrides do not call the base set. The tests using this set still find one impact
    // object, so that object is not made by onImpact.
    void onImpact(engine::Transform&) override { ++impacts; }
    void onHit(ObjectInteraction& obj) override { hit = &obj; }
    void onHitPlayer() override { ++playerHits; }
    int impacts = 0, playerHits = 0;
    ObjectInteraction* hit = nullptr;
};

class MagicProjectileTest : public ObjectTest {
protected:
    MagicProjectileTest() {
        // The row's type decides what an item is made into, so each item the sets may launch needs
        // its row before a projectile is created.
        for (int item : {20, 21, 22, 23, 27}) {
            Row(item, ObjectInteraction::A_MAGIC_PROJECTILE);
        }
        Row(kImpactItem, ObjectInteraction::ANIMATION);
        Row(kPuffItem, ObjectInteraction::CLUTTER);
        Row(200, ObjectInteraction::CLUTTER);
        // The game scene's layers: spells pass through their own effects.
        engine::Layers::SetName(16, "MagicProjectile");
        engine::Layers::SetName(17, "Animation");
        // Projectiles also ignore one another, which lets several start from the same spot.
        engine::Physics::IgnoreLayerCollision(16, 16);
        engine::Physics::IgnoreLayerCollision(16, 17);
    }

    // A new projectile of the set at `at`, launched along `direction`.
    MagicProjectile& Launch(std::shared_ptr<SpellProp> sp, glm::vec3 direction, glm::vec3 at = {5.0f, 1.0f, 5.0f}) {
        // Runs init() on the set, so a property a test wants changed has to be set after this call
        // or inside an overridden init().
        sp->init(0, &caster);
        engine::SceneObject* p = Magic::CreateMagicProjectile(at, caster, sp);
        EXPECT_NE(p, nullptr);
        // Caster and projectile are put in the same place after creation, because for a caster
        // other than the player CreateMagicProjectile uses the caster's position and not the one
        // passed in.
        caster.transform().position(at);
        p->transform().position(at);
        // LookAt needs an up vector that is not parallel to the direction, so a shot straight up
        // or down takes the z axis instead of y.
        p->transform().LookAt(at + direction, std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        // No spread, so the launch direction is exactly the one given and headings can be compared
        // exactly.
        Magic::LaunchMagicProjectile(*p, 0.0f);
        return *p->GetComponent<MagicProjectile>();
    }

    // A contact with nothing but the other object filled in, enough to call Detonate or
    // OnCollisionEnter directly without running the physics.
    static engine::Collision With(engine::SceneObject& other) {
        engine::Collision c;
        c.sceneObject = &other;
        return c;
    }

    // Freed entries can keep their old item id, so the in-use flag has to be checked as well.
    int Impacts() const {
        int n = 0;
        for (const ObjectLoaderInfo& r : records) {
            n += r.InUseFlag == 1 && r.item_id == kImpactItem ? 1 : 0;
        }
        return n;
    }

    // Not the player, so projectiles made for it follow the rules for other casters unless a test
    // passes the player itself.
    engine::SceneObject& caster = Scene().CreateObject("caster");
};

TEST_F(MagicProjectileTest, aNewProjectileTakesAFreeEntryFromOneHundred) {
    // Entry 100 is occupied, so the search that begins there must settle on 101.
    records[100].InUseFlag = 1;
    auto arrow = std::make_shared<SpellProp_MagicArrow>();
    arrow->init(81, &caster);
    caster.transform().position({3.0f, 1.0f, 4.0f});
    engine::SceneObject* p = Magic::CreateMagicProjectile({9.0f, 9.0f, 9.0f}, caster, arrow);
    ASSERT_NE(p, nullptr);
    const ObjectLoaderInfo& rec = records[101];
    EXPECT_EQ(rec.InUseFlag, 1);
    EXPECT_EQ(rec.item_id, 23);
    EXPECT_EQ(rec.flags, 3);
    EXPECT_EQ(rec.quality, 60);
    EXPECT_EQ(rec.is_quant, 1);
    EXPECT_FALSE(rec.guid.empty());
    auto& mp = *p->GetComponent<MagicProjectile>();
    EXPECT_EQ(mp.spellprop, arrow);
    EXPECT_EQ(mp.caster.get(), &caster);
    EXPECT_EQ(p->transform().position(), glm::vec3(3.0f, 1.0f, 4.0f)) << "a caster other than the player: its place";
    ASSERT_NE(mp.rgd.get(), nullptr);
    EXPECT_FALSE(mp.rgd->useGravity);
    EXPECT_EQ(mp.rgd->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(p->GetComponent<engine::BoxCollider>()->size(), glm::vec3(0.1f));

    // The player's projectile starts where the cast asks; a creature's launcher stands for the creature.
    EXPECT_EQ(Magic::CreateMagicProjectile({9.0f, 9.0f, 9.0f}, player->sceneObject(), arrow)->transform().position(),
              glm::vec3(9.0f));
    // A launcher is a child object of its creature. The projectile records the parent as its
    // caster, so blame for the hit goes to the creature and not to the helper object.
    engine::SceneObject& launcher = Scene().CreateObject("_NPC_Launcher", &caster);
    EXPECT_EQ(Magic::CreateMagicProjectile({}, launcher, arrow)->GetComponent<MagicProjectile>()->caster.get(),
              &caster);

    // Together the two loops occupy everything from entry 100 to the end. Entries below 100 are
    // not touched here, so the null result also shows that the search does not turn back to them.
    for (int i = 100; i < 256; ++i) {
        records[static_cast<size_t>(i)].InUseFlag = 1;
    }
    for (size_t i = 256; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    EXPECT_EQ(Magic::CreateMagicProjectile({}, caster, arrow), nullptr) << "a full list makes none";
}

// The major heading counts 45 degree sectors clockwise from north, 0 to 7, and the minor one
// counts 32nds of a sector, fractions dropped. A direction 30 degrees west of north is 330
// degrees: sector 7 starts at 315, and the remaining 15 degrees give 15 * 32 / 45 = 10.67, so
// minor 10.
TEST_F(MagicProjectileTest, theLaunchDirectionSetsHeadingMinorPitchAndSign) {
    struct Case {
        glm::vec3 d;
        int major, minor, pitch, sign;
    };
    // Due south comes out as sector 3 with all 32 minor steps, 135 + 45 degrees, rather than as 4
    // and 0. Straight down has no compass direction; its angle from north is 90 degrees, hence
    // major 2, with the sign 0 for downwards.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, 0, 0, 0, 1},    {{1.0f, 0.0f, 0.0f}, 2, 0, 0, 1},
        {{1.0f, 0.0f, 1.0f}, 1, 0, 0, 1},    {{-0.5f, 0.0f, 0.8660254f}, 7, 10, 0, 1},
        {{0.0f, 0.0f, -1.0f}, 3, 32, 0, 1},  {{-1.0f, 0.0f, 0.0f}, 6, 0, 0, 1},
        {{-1.0f, 0.0f, -2.0f}, 4, 18, 0, 1}, // -153.4 degrees: south turned 18 steps clockwise
        {{-1.0f, 0.0f, -1.0f}, 5, 0, 0, 1},  {{0.0f, -1.0f, 0.0f}, 2, 0, 7, 0},
        {{0.0f, 0.6f, 0.8f}, 0, 26, 4, 1}, // the pitch widens the angle from north: 36.9 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.x << " " << c.d.y << " " << c.d.z);
        MagicProjectile& mp = Launch(std::make_shared<SpellProp_MagicArrow>(), c.d);
        EXPECT_EQ(mp.ProjectileHeadingMajor(), c.major);
        EXPECT_EQ(mp.ProjectileHeadingMinor(), c.minor);
        EXPECT_EQ(mp.Projectile_Pitch(), c.pitch);
        EXPECT_EQ(mp.Projectile_Sign(), c.sign);
        EXPECT_EQ(mp.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the facing is reset";
    }
}

TEST_F(MagicProjectileTest, aSpreadScattersWithinItsConeAndHomingSetsStartTheirRoutines) {
    auto wind = std::make_shared<SpellProp_MagicArrow>();
    wind->init(0, &caster);
    // Set after init() and handed to the launch separately, since LaunchMagicProjectile takes the
    // spread as an argument.
    wind->spread = 5.0f;
    int scattered = 0;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject* p = Magic::CreateMagicProjectile({}, caster, wind);
        Magic::LaunchMagicProjectile(*p, wind->spread);
        const auto& mp = *p->GetComponent<MagicProjectile>();
        // atan(5 / 10) is 26.6 degrees: never past the first minor steps either side of north.
        const int major = mp.ProjectileHeadingMajor();
        const int minor = mp.ProjectileHeadingMinor();
        // The limit of 26.6 degrees is 18.9 minor steps east of north. To the west it is 333.4
        // degrees, 18.4 past sector 7's start at 315, which is minor 13; hence the two bounds.
        EXPECT_TRUE((major == 0 && minor <= 19) || (major == 7 && minor >= 13)) << major << " " << minor;
        EXPECT_LE(mp.Projectile_Pitch(), 3);
        scattered += major != 0 || minor != 0 || mp.Projectile_Pitch() != 0 ? 1 : 0;
        // Removed at once, so that fifty projectiles do not gather at one spot.
        p->scene().DestroyImmediate(*p);
    }
    // The scatter is random and a shot may by chance go straight ahead, so the test asks for more
    // than 40 of the 50 and not for all.
    EXPECT_GT(scattered, 40);
}

TEST_F(MagicProjectileTest, itFliesThreeAndAHalfUnitsASecondAlongItsHeading) {
    MagicProjectile& east = Launch(std::make_shared<SpellProp_MagicArrow>(), {1.0f, 0.0f, 0.0f});
    // Ten frames of 0.1 s at 3.5 units a second carry it 3.5 units, from x 5 to 8.5.
    Frames(10, 0.1f);
    EXPECT_NEAR(east.transform().position().x, 8.5f, 0.01f);
    EXPECT_NEAR(east.transform().position().z, 5.0f, 0.01f);
    // The tile is worked out before the frame's move, so it lags one step behind: 5 + 9 * 0.35 =
    // 8.15.
    EXPECT_EQ(east.npc_xhome(), 6) << "the tile under it as the last frame began, x 8.15";
    EXPECT_EQ(east.npc_yhome(), 4);
}

// The first index is the current heading and the second the wanted one; 1 is a step clockwise and
// -1 a step back. From 6 to 1 is three steps clockwise across the wrap at 8, but five the other
// way, so the entry is 1.
TEST_F(MagicProjectileTest, theTurnTableStepsTheShorterWayAndClockwiseWhenOpposite) {
    const auto& t = MagicProjectile::turningHeading;
    EXPECT_EQ(t[0][0], 0);
    EXPECT_EQ(t[0][1], 1);
    EXPECT_EQ(t[0][4], 1);
    EXPECT_EQ(t[0][5], -1);
    EXPECT_EQ(t[6][1], 1);
    EXPECT_EQ(t[1][6], -1);
    EXPECT_EQ(t[7][0], 1);

    struct Case {
        glm::vec3 to;
        int wanted;
    };
    for (const Case& c : {Case{{0, 0, 1}, 0}, Case{{1, 0, 1}, 1}, Case{{1, 0, 0}, 2}, Case{{1, 0, -1}, 3},
                          Case{{0, 0, -1}, 4}, Case{{-1, 0, -1}, 5}, Case{{-1, 0, 0}, 6}, Case{{-1, 0, 1}, 7}}) {
        EXPECT_EQ(MagicProjectile::WantedHeading({}, c.to, 3), c.wanted);
    }
    // A position that is not a number has no bearing, so the heading passed as the last argument
    // comes back unchanged.
    EXPECT_EQ(MagicProjectile::WantedHeading({}, {NAN, 0.0f, 0.0f}, 3), 3);
}

// The dart starts north with its target due south, the case where both ways round are equally
// long. The turn table breaks the tie clockwise, so the headings must run 0, 1, 2, 3, 4.
TEST_F(MagicProjectileTest, aHomingProjectileTurnsOneStepATenthOfASecondTowardsTheCreature) {
    Row(70, ObjectInteraction::NPC_TYPE);
    Record(5, 70);
    ObjectInteraction& creature = MakeComponent(5, nullptr);
    NPC& npc = creature.sceneObject().AddComponent<NPC>();
    // Switched off so that the creature does not act and stays where the test puts it.
    npc.enabled(false);
    creature.sceneObject().AddComponent<engine::BoxCollider>();
    creature.transform().position({5.0f, 0.0f, 2.0f}); // due south, below
    Frames(1);

    // Launch calls init() itself, so the trail has to be turned off inside init(); a flag cleared
    // beforehand could be set again.
    struct NoTrail : SpellProp_Homing {
        void init(int effectId, engine::SceneObject* SpellCaster) override {
            SpellProp_Homing::init(effectId, SpellCaster);
            hasTrail = false;
        }
    };
    MagicProjectile& dart = Launch(std::make_shared<NoTrail>(), {0.0f, 0.0f, 1.0f}, {5.0f, 1.0f, 5.0f});
    dart._speedMultiplier = 0.0f; // held in place, so the bearing stays due south
    EXPECT_EQ(dart.ProjectileHeadingMajor(), 0);
    std::vector<int> headings{0};
    int frames = 0;
    // The frame limit ends the loop if the dart never reaches south, so a broken turn fails the
    // checks below instead of hanging.
    for (; frames < 20 && dart.ProjectileHeadingMajor() != 4; ++frames) {
        Frames(1, 0.05f);
        if (dart.ProjectileHeadingMajor() != headings.back()) {
            headings.push_back(dart.ProjectileHeadingMajor());
        }
    }
    EXPECT_EQ(headings, (std::vector<int>{0, 1, 2, 3, 4})) << "clockwise, one step at a time";
    // Four turns a tenth of a second apart take about 0.4 s, eight frames of 0.05 s. The bound of
    // 7 leaves a frame's slack for rounding, while a turn on every frame would be done in 4.
    EXPECT_GE(frames, 7) << "ten decisions a second, not one a frame";
    // Two more decision times pass here, so a dart that kept turning would have left heading 4.
    Frames(4, 0.05f);
    EXPECT_EQ(dart.ProjectileHeadingMajor(), 4) << "on course it stays";
    EXPECT_EQ(dart.target.get(), &npc);
    EXPECT_EQ(dart.Projectile_Pitch(), 1);
    EXPECT_EQ(dart.Projectile_Sign(), 0) << "above its target: down";
}

TEST_F(MagicProjectileTest, aTrailLeavesAPuffEveryHalfSecondWhereTheProjectileIs) {
    MagicProjectile& dart = Launch(std::make_shared<SpellProp_Homing>(), {1.0f, 0.0f, 0.0f});
    std::vector<float> puffs;
    // Eleven frames reach 1.1 s: one frame beyond the second puff, to allow for rounding in the
    // summed time, and well short of a third at 1.5 s.
    for (int i = 0; i < 11; ++i) {
        Frames(1, 0.1f);
        for (ObjectLoaderInfo& r : records) {
            // The owner value tells the trail's puffs from other objects of the same item.
            if (r.InUseFlag == 1 && r.item_id == kPuffItem && r.owner == 56 && r.instance) {
                puffs.push_back(r.instance->transform().position().x);
                // Clearing the flag keeps the next pass from counting the same puff twice.
                r.InUseFlag = 0; // counted
            }
        }
    }
    ASSERT_EQ(puffs.size(), 2u) << "at 0.5 and 1.0 seconds";
    EXPECT_NEAR(puffs[0], 5.0f + 0.5f * 3.5f, 0.05f) << "where it is after that frame's flight";
    EXPECT_NEAR(puffs[1], 5.0f + 1.0f * 3.5f, 0.05f);
    EXPECT_FALSE(dart.HasHit) << "its own puffs do not set it off";
}

TEST_F(MagicProjectileTest, aHitOnAnObjectStrikesItWithTheSetAndFreesTheEntry) {
    auto set = std::make_shared<Recording>();
    MagicProjectile& mp = Launch(set, {1.0f, 0.0f, 0.0f});
    // Read before the hit, because detonation gives the entry back and the test needs its number
    // afterwards.
    const int slot = mp.objInt()->objectloaderinfo->index;
    Record(300, 200);
    ObjectInteraction& barrel = Make<Target>(300);
    // Dereferencing the new collision gives an lvalue that lives until the end of the statement,
    // so it can be passed by reference without a named variable.
    mp.Detonate(*std::make_unique<engine::Collision>(With(barrel.sceneObject())));
    EXPECT_TRUE(mp.HasHit);
    EXPECT_EQ(set->impacts, 1);
    EXPECT_EQ(set->hit, &barrel);
    auto& target = *barrel.sceneObject().GetComponent<Target>();
    EXPECT_EQ(target.taken, 3);
    // The blow is credited to the caster, not to the projectile that delivered it.
    EXPECT_EQ(target.from, &caster);
    EXPECT_EQ(Impacts(), 1);
    EXPECT_EQ(records[static_cast<size_t>(slot)].InUseFlag, 0);
    // The object is only marked for destruction at this point, which is why mp can still be read
    // after Detonate.
    EXPECT_TRUE(mp.sceneObject().pendingDestroy());
}

// The fireball's direct hit of 16 is halved to 8 by the flameproof effect on the player, taking
// vitality from 40 to 32.
TEST_F(MagicProjectileTest, aFireballOnAFireproofPlayerDealsHalfAndCallsOnHitPlayer) {
    player->MaxVIT(40);
    player->CurVIT(40);
    player->sceneObject().AddComponent<SpellEffectFlameproof>();
    struct Fire : SpellProp_Fireball {
        void onHitPlayer() override { ++hits; }
        int hits = 0;
    };
    auto set = std::make_shared<Fire>();
    MagicProjectile& mp = Launch(set, {1.0f, 0.0f, 0.0f});
    // Set after Launch, whose init() call could overwrite it. With a splash the player, standing
    // at the centre, could be hurt a second time.
    set->splashDistance = 0.0f; // the direct hit alone
    mp.Detonate(*std::make_unique<engine::Collision>(With(player->sceneObject())));
    EXPECT_EQ(player->CurVIT(), 32) << "16 / 2";
    EXPECT_EQ(set->hits, 1);
    EXPECT_EQ(Impacts(), 3) << "the fireball's three bursts, no hit effect on the player";
}

TEST_F(MagicProjectileTest, sceneryGetsTheSetsImpactFramesAndABouncingProjectileFliesBack) {
    // The wall is a bare scene object without ObjectInteraction, so nothing is there to take
    // damage and only the impact effect is left to check.
    engine::SceneObject& wall = Scene().CreateObject("wall");
    MagicProjectile& mp = Launch(std::make_shared<SpellProp_MagicArrow>(), {1.0f, 0.0f, 0.0f});
    mp.Detonate(*std::make_unique<engine::Collision>(With(wall)));
    int impacts = 0;
    for (const ObjectLoaderInfo& r : records) {
        if (r.InUseFlag == 1 && r.item_id == kImpactItem) {
            ++impacts;
            EXPECT_EQ(r.owner, 46) << "the set's first impact frame";
        }
    }
    EXPECT_EQ(impacts, 1);
    EXPECT_TRUE(mp.sceneObject().pendingDestroy());

    Row(29, ObjectInteraction::BOUNCING_PROJECTILE);
    ObjectLoaderInfo& rec = Record(120, 29);
    ObjectInteraction* obj = ObjectInteraction::CreateNewObject(nullptr, rec, records, objectMarker, {5, 1, 5});
    auto& bounce = *obj->sceneObject().GetComponent<BouncingProjectile>();
    // A frame of zero length gives the new object its start-up without moving it; its spell set is
    // examined only after this.
    Frames(1, 0.0f);
    ASSERT_NE(dynamic_cast<SpellProp_Fireball*>(bounce.spellprop.get()), nullptr);
    // This projectile is made from a level record and not by a cast, so it stands as its own
    // caster.
    EXPECT_EQ(bounce.spellprop->caster.get(), &bounce.sceneObject());
    bounce.ProjectileHeadingMajor(MagicProjectile::EAST);
    bounce.Detonate(*std::make_unique<engine::Collision>(With(wall)));
    // The bounce turns heading 2 into 6. Unlike the ordinary projectile above, it keeps its record
    // and is not destroyed, so it can go on flying.
    EXPECT_EQ(bounce.ProjectileHeadingMajor(), MagicProjectile::WEST);
    EXPECT_FALSE(bounce.HasHit);
    EXPECT_FALSE(bounce.sceneObject().pendingDestroy());
    EXPECT_EQ(rec.InUseFlag, 1);
    // Reflection is half a turn, four steps. The pairs lie at both ends of each half of the
    // compass: 3 goes up to 7, while 4 and 7 must come down to 0 and 3 rather than run past 7.
    for (const auto [from, to] : {std::pair{0, 4}, std::pair{3, 7}, std::pair{4, 0}, std::pair{7, 3}}) {
        bounce.ProjectileHeadingMajor(static_cast<int16_t>(from));
        bounce.reflectprojectile();
        EXPECT_EQ(bounce.ProjectileHeadingMajor(), to);
    }
}

TEST_F(MagicProjectileTest, contactsWithTheCasterAndWithEffectSpritesAreFlownThrough) {
    auto set = std::make_shared<Recording>();
    MagicProjectile& mp = Launch(set, {1.0f, 0.0f, 0.0f});
    // A projectile starts at its caster's place and may touch it at once, so this contact must not
    // count as a hit.
    engine::Collision touch = With(caster);
    mp.OnCollisionEnter(touch);
    engine::SceneObject& puff = Scene().CreateObject("puff");
    // The overlay component is what marks the puff as an effect; the wall below has none and does
    // set the projectile off.
    puff.AddComponent<AnimationOverlay>();
    engine::Collision sprite = With(puff);
    mp.OnCollisionEnter(sprite);
    EXPECT_EQ(set->impacts, 0);
    EXPECT_FALSE(mp.HasHit);

    engine::SceneObject& wall = Scene().CreateObject("wall");
    engine::Collision hit = With(wall);
    mp.OnCollisionEnter(hit);
    // A body may report several contacts before it is destroyed. HasHit is already set by the
    // first, so the second must change nothing.
    mp.OnCollisionEnter(hit);
    EXPECT_EQ(set->impacts, 1) << "one detonation";
}

// The only test here that leaves the hit to the physics. The wall's near face is at x 6.75 and the
// projectile's half width is 0.05, so they meet after 1.7 units, about 25 frames at 0.07 a frame;
// 60 leaves ample room.
TEST_F(MagicProjectileTest, flyingIntoAWallDetonatesIt) {
    engine::SceneObject& wall = Scene().CreateObject("wall");
    wall.transform().position({7.0f, 1.0f, 5.0f});
    wall.AddComponent<engine::BoxCollider>().size({0.5f, 3.0f, 3.0f});
    auto set = std::make_shared<Recording>();
    MagicProjectile& mp = Launch(set, {1.0f, 0.0f, 0.0f});
    // The reference turns false once the object is destroyed, which ends the loop. After that mp
    // is dangling, so only the shared set and the records are examined.
    engine::Ref<engine::SceneObject> flying = &mp.sceneObject();
    for (int i = 0; i < 60 && flying; ++i) {
        Frames(1, 0.02f);
    }
    EXPECT_FALSE(flying) << "destroyed at the wall";
    EXPECT_EQ(set->impacts, 1);
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(MagicProjectileTest, theCastsLaunchOneProjectileEachAlongTheirDirection) {
    auto arrow = std::make_shared<SpellProp_MagicArrow>();
    arrow->init(81, &caster);
    // Set to three to show that these two overloads, taking a direction or a target, ignore the
    // count and launch one projectile a call.
    arrow->noOfCasts = 3;
    caster.transform().position({5.0f, 1.0f, 5.0f});
    EXPECT_TRUE(Magic::CastProjectile(caster, glm::vec3(1.0f, 0.0f, 0.0f), arrow));
    engine::SceneObject& target = Scene().CreateObject("target");
    target.transform().position({5.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Magic::CastProjectile(caster, target, arrow));
    std::vector<int> headings;
    for (int i = 100; i < 256; ++i) {
        if (records[static_cast<size_t>(i)].InUseFlag == 1) {
            const ObjectInteraction* obj = records[static_cast<size_t>(i)].instance.get();
            ASSERT_NE(obj, nullptr);
            headings.push_back(obj->ProjectileHeadingMajor);
        }
    }
    // The target is due south, which the launch stores as major 3 with a full minor part, so the
    // major heading alone reads 3.
    EXPECT_EQ(headings, (std::vector<int>{2, 3})) << "east, then south (south-east turned a full step)";
}

// A caster that is neither the player nor given a direction or target has no aim, so its volley
// goes north whatever way it faces. This overload does honour noOfCasts: entries 100 and 101 are
// used and 102 stays free.
TEST_F(MagicProjectileTest, anotherCastersVolleyLeavesFromItsImpactPointFacingNorth) {
    Record(300, 200);
    ObjectInteraction& thrower = Make(300);
    thrower.transform().position({2.0f, 1.0f, 3.0f});
    thrower.transform().eulerAngles({0.0f, 90.0f, 0.0f}); // facing east: no aim is taken from it
    auto arrow = std::make_shared<SpellProp_MagicArrow>();
    arrow->init(81, &thrower.sceneObject());
    arrow->noOfCasts = 2;
    Magic& magic = Scene().CreateObject("book").AddComponent<Magic>();
    EXPECT_TRUE(magic.CastProjectile(thrower.sceneObject(), arrow));
    for (int i : {100, 101}) {
        ASSERT_EQ(records[static_cast<size_t>(i)].InUseFlag, 1);
        const ObjectInteraction& obj = *records[static_cast<size_t>(i)].instance;
        EXPECT_EQ(obj.transform().position(), glm::vec3(2.0f, 1.0f, 3.0f));
        EXPECT_EQ(obj.ProjectileHeadingMajor, MagicProjectile::NORTH);
        EXPECT_EQ(obj.ProjectileHeadingMinor, 0);
    }
    EXPECT_EQ(records[102].InUseFlag, 0);
}

// Three outcomes of the player's cast: a clear view launches and spends the readied spell, an
// obstacle refuses and keeps it, and a set without casts launches nothing but still spends it.
TEST_F(MagicProjectileTest, thePlayersCastGoesAlongTheViewAndClearsTheReadiedSpell) {
    engine::SceneObject& eye = Scene().CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().position({5.0f, 1.0f, 5.0f});
    player->MouseLookEnabled = true;
    Magic& magic = player->sceneObject().AddComponent<Magic>();
    magic.ReadiedSpell = "Ort Jux";
    auto arrow = std::make_shared<SpellProp_MagicArrow>();
    arrow->init(81, &player->sceneObject());
    ASSERT_TRUE(magic.CastProjectile(player->sceneObject(), arrow));
    EXPECT_EQ(magic.ReadiedSpell, "");
    ASSERT_EQ(records[100].InUseFlag, 1);
    const ObjectInteraction& obj = *records[100].instance;
    // The expected start is taken from the camera's own ray through the middle of the view, so the
    // test does not depend on how the camera is set up.
    const engine::Ray view = eye.GetComponent<engine::Camera>()->ViewportPointToRay({0.5f, 0.5f});
    const glm::vec3 expected = view.origin + 0.25f * view.direction;
    EXPECT_NEAR(glm::distance(obj.transform().position(), expected), 0.0f, 1e-4f) << "a quarter unit along the view";
    EXPECT_EQ(obj.ProjectileHeadingMajor, 0);
    // Takes the first projectile out of the scene, since it hangs a quarter unit before the eye,
    // inside the range that the next cast needs clear.
    obj.sceneObject().scene().DestroyImmediate(obj.sceneObject());

    // Something within half a unit of the eye blocks the cast.
    engine::SceneObject& wall = Scene().CreateObject("wall");
    // With a depth of 0.1 the wall's near face is at z 5.35, only 0.35 from the eye.
    wall.transform().position({5.0f, 1.0f, 5.4f});
    wall.AddComponent<engine::BoxCollider>().size({2.0f, 2.0f, 0.1f});
    // A frame of zero length, so that the new collider is taken up before the cast looks for
    // obstacles and no time passes.
    Frames(1, 0.0f);
    magic.ReadiedSpell = "Ort Jux";
    EXPECT_FALSE(magic.CastProjectile(player->sceneObject(), arrow));
    // A refused cast leaves the spell readied, so the player can try again from a clear place.
    EXPECT_EQ(magic.ReadiedSpell, "Ort Jux");
    EXPECT_EQ(records[101].InUseFlag, 0);

    // No casts: nothing flies, but the readied spell is spent.
    wall.scene().DestroyImmediate(wall);
    Frames(1, 0.0f);
    arrow->noOfCasts = 0;
    EXPECT_TRUE(magic.CastProjectile(player->sceneObject(), arrow));
    EXPECT_EQ(magic.ReadiedSpell, "");
    EXPECT_EQ(records[101].InUseFlag, 0);
}

} // namespace
