/*
 * Puts a player body on a flat floor and checks how terrain, falls, water, lava, spells and gait
 * change its state. The fixture builds the scene, lets the player start in one frame of zero
 * length, then switches the player off; the motor is off already. From there a test writes
 * velocities and flags by hand and calls single steps, or it enables the player again and runs
 * whole frames. Steps called by hand depend on the shared engine::Time::deltaTime, so it must hold
 * the wanted time step first. Some tests also change static state, such as the game in
 * GKEBase::_RES.
 */
#include "player/GKCharacter.h"

#include "EngineTest.h"
#include "creatures/SpellEffectFlameproof.h"
#include "creatures/SpellEffectMagicResistant.h"
#include "creatures/SpellProp.h"
#include "cutscenes/MusicController.h"
#include "objects/ObjectInteraction.h"
#include "player/CameraBob.h"
#include "player/Skills.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

// These values go into terrainType as they are. A current counts as water too: the terrain table
// expects swimming on kFlowEast as well as on kWater.
constexpr int kWater = 16, kLava = 32, kFlowEast = 96, kIce = 192, kNormal = 0;

// The player's body standing on a floor of the level's layer, its origin 0.5 above it, outside any level.
class Movement : public EngineTest {
protected:
    // The floor box is 1 high and centred at -0.5, so its top lies at y = 0. The body starts at
    // 0.55, which is half its height of 1 plus the skin width of 0.05. The layers are named before
    // the player's first frame, because its ground-ray mask is built then.
    Movement() {
        engine::Layers::SetName(8, "MapMesh");
        engine::Layers::SetName(9, "Lava");
        engine::Layers::SetName(10, "Ice");
        floor = &Scene().CreateObject("Tile_10_10");
        floor->layer(8);
        floor->transform().position({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>().size({40.0f, 1.0f, 40.0f});

        engine::SceneObject& body = Scene().CreateObject("Gronk");
        body.transform().position({0.0f, 0.55f, 0.0f});
        controller = &body.AddComponent<engine::CharacterController>();
        controller->radius(0.3f);
        controller->height(1.0f);
        controller->skinWidth = 0.05f;
        motor = &body.AddComponent<engine::CharacterMotor>();
        skills = &body.AddComponent<Skills>();
        player = &body.AddComponent<GKCharacter>();
        player->playerMotor = motor;
        player->playerController = controller;
        bob = &Scene().CreateObject("MainCamera", &body).AddComponent<CameraBob>();
        player->cameraBob = bob;
        player->walkSpeed = 3.0f;
        player->SwimSpeed = 1.0f;
        player->MoveSpeed = 1.0f;
        player->CurVIT(100);
        player->MaxVIT(100);
        // With the motor off, the velocity and the wanted direction a test writes stay as written
        // while the player's steps read them.
        motor->enabled(false);
        Frames(1, 0.0f);        // the player starts: its ground-ray mask is built
        player->enabled(false); // the tests run its steps themselves
        // At 0.1 ten calls of a step make one second, which the current and lava tests count on.
        engine::Time::deltaTime = 0.1f;
    }

    // The ground ray and the terrain step of one frame on terrain `kind`.
    void TerrainFrame(int kind) {
        // The order matters: the terrain step takes both the kind and Grounded as input, and water
        // or lava has no effect on a body that is not grounded.
        player->terrainType = kind;
        player->Grounded = player->IsGrounded();
        player->TerrainAndCurrentsUpdate();
    }

    // These pointers own nothing; the objects and components belong to the scene.
    engine::SceneObject* floor;
    engine::CharacterController* controller;
    engine::CharacterMotor* motor;
    Skills* skills;
    GKCharacter* player;
    CameraBob* bob;
};

} // namespace

TEST_F(Movement, terrainStepSetsSwimmingIceLavaAndCurrentsByKindGroundAndProtection) {
    struct Case {
        const char* what;
        int kind;
        bool grounded, waterWalking, bridge;
        bool swimming, ice, lava;
        glm::vec3 current;
    };
    // Water walking stops swimming and the current but not lava, while a bridge keeps the lava
    // below from counting. The motor moves at 2 eastward in each row, yet only ice turns that into
    // a slide, at 3; the current gives 0.5 whatever the velocity.
    const Case cases[] = {
        {"water", kWater, true, false, false, true, false, false, {0, 0, 0}},
        {"a current east", kFlowEast, true, false, false, true, false, false, {0.5f, 0, 0}},
        {"ice, entered at 2 eastward", kIce, true, false, false, false, true, false, {3, 0, 0}},
        {"lava", kLava, true, false, false, false, false, true, {0, 0, 0}},
        {"ordinary ground", kNormal, true, false, false, false, false, false, {0, 0, 0}},
        {"water, not grounded", kWater, false, false, false, false, false, false, {0, 0, 0}},
        {"lava, not grounded", kLava, false, false, false, false, false, false, {0, 0, 0}},
        {"lava under a bridge", kLava, true, false, true, false, false, false, {0, 0, 0}},
        {"water while water walking", kFlowEast, true, true, false, false, false, false, {0, 0, 0}},
        {"lava while water walking", kLava, true, true, false, false, false, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slide velocity and onIcePrev carry over from one frame to the next. Without this
        // reset the lava row would begin with the 3 left by the ice row.
        player->IceCurrentVelocity = glm::vec3(0.0f);
        player->onIcePrev = false;
        player->isWaterWalking = c.waterWalking;
        // The floor's name is all that changes for the bridge row, so the bridge is recognised by
        // the name of the object under the player.
        floor->name(c.bridge ? "a_bridge" : "Tile_10_10");
        // At a height of 5 the floor is out of the ground ray's reach, which makes IsGrounded
        // false.
        player->transform().position({0.0f, c.grounded ? 0.55f : 5.0f, 0.0f});
        motor->movement.velocity = {2.0f, 0.0f, 0.0f};
        TerrainFrame(c.kind);
        EXPECT_EQ(player->isSwimming(), c.swimming);
        EXPECT_EQ(player->onIce, c.ice);
        EXPECT_EQ(player->onLava, c.lava);
        EXPECT_EQ(player->onBridge, c.bridge);
        EXPECT_NEAR(glm::length(player->IceCurrentVelocity - c.current), 0.0f, 1e-5f);
    }
}

TEST_F(Movement, aCurrentPushesTheBodyAndBrakesWithinASecondOfOrdinaryGround) {
    const float x0 = player->transform().position().x;
    TerrainFrame(kFlowEast);
    EXPECT_NEAR(player->transform().position().x - x0, 0.05f, 1e-3f) << "0.5 units per second for 0.1 s";

    // Ten frames of 0.1 are one second. The check after the loop asks for exactly zero, so the
    // braking has to end at zero and may neither creep towards it nor overshoot.
    for (int i = 0; i < 10; ++i) {
        TerrainFrame(kNormal);
    }
    EXPECT_EQ(player->IceCurrentVelocity, glm::vec3(0.0f)) << "gone after a second";
}

TEST_F(Movement, aSlideOnIceBouncesOffAWallAtTheSameSpeed) {
    motor->movement.velocity = {2.0f, 0.0f, 0.0f};
    TerrainFrame(kIce);
    ASSERT_TRUE(player->onIce);
    // The hit is built by hand, with no wall in the scene. Reflecting the slide of 3 on the normal
    // -1 gives 3 - 2 * (-3) * (-1) = -3, the same speed back west.
    engine::ControllerColliderHit hit;
    hit.collider = floor->GetComponent<engine::BoxCollider>();
    hit.normal = {-1.0f, 0.0f, 0.0f}; // a north-south wall facing west
    player->OnControllerColliderHit(hit);
    EXPECT_NEAR(glm::length(player->IceCurrentVelocity - glm::vec3(-3.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    // The motor now moves north at 5. If a later ice frame took the slide from the motor again, x
    // would be 0 instead of negative.
    motor->movement.velocity = {0.0f, 0.0f, 5.0f};
    TerrainFrame(kIce);
    EXPECT_LT(player->IceCurrentVelocity.x, 0.0f) << "later ice frames keep the slide";
}

TEST_F(Movement, landingDamageComesFromTheFallSpeedAboveTheAcrobatSkill) {
    struct Case {
        float speed;
        int acrobat;
        bool hurts;
    };
    // Speed 6 hurts at Acrobat 0 but not at 10, and 4.9 is harmless even without the skill. The
    // accepted range of 96 to 99 is a loss of 1 to 4, for a landing at 20 just as for one at 6.
    for (const Case c : {Case{6, 0, true}, Case{6, 10, false}, Case{4.9f, 0, false}, Case{20, 0, true}}) {
        skills->Acrobat = c.acrobat;
        // Vitality is refilled for each row, otherwise losses would add up and leave the accepted
        // range.
        player->CurVIT(100);
        player->onLanding(c.speed);
        if (c.hurts) {
            EXPECT_GE(player->CurVIT(), 96);
            EXPECT_LE(player->CurVIT(), 99);
        } else {
            EXPECT_EQ(player->CurVIT(), 100);
        }
    }
}

TEST_F(Movement, aFallIsCountedOnlyWhileItAccelerates) {
    // Grounded and the vertical velocity are written directly, so a fall is played through without
    // moving the body. A frame with grounded true after airborne ones is the landing.
    auto frame = [&](bool grounded, float vy) {
        player->Grounded = grounded;
        motor->movement.velocity = {0.0f, vy, 0.0f};
        player->FallDamageUpdate();
    };
    // The speed grows from 3 to 6 between the frames, so the fall counts. It is kept as a positive
    // number although the velocity is negative.
    frame(false, -3.0f);
    frame(false, -6.0f);
    EXPECT_FLOAT_EQ(player->fallSpeed, 6.0f);
    frame(true, 0.0f);
    EXPECT_LT(player->CurVIT(), 100) << "landing at 6 hurts";

    player->CurVIT(100);
    // From -10 to -20 the body still accelerates. The second -20 brings no gain, so the counted
    // speed drops back to 0 and the landing that follows costs nothing.
    frame(false, -10.0f);
    frame(false, -20.0f);
    frame(false, -20.0f); // steady at the motor's limit
    EXPECT_EQ(player->fallSpeed, 0.0f);
    frame(true, 0.0f);
    EXPECT_EQ(player->CurVIT(), 100) << "a fall at the limit speed is not counted";
}

TEST_F(Movement, swimmersAreSafeForFifteenSecondsPerSkillPointPlusFive) {
    struct Case {
        int skill;
        float safe, factor;
    };
    // The safe time is skill * 15 + 5 seconds: 5 for skill 0, 140 for 9 and 455 for 30. The speed
    // factor is still 0.3 at skill 9 and reaches 1 at 30.
    for (const Case c : {Case{0, 5, 0.3f}, Case{9, 140, 0.3f}, Case{30, 455, 1.0f}}) {
        SCOPED_TRACE(c.skill);
        skills->Swimming = c.skill;
        // Both timers add up over calls, so each row has to start them from 0.
        player->SwimTimer = 0.0f;
        player->SwimDamageTimer = 0.0f;
        player->CurVIT(100);
        engine::Time::deltaTime = 0.5f;
        // The last pass is at t = safe + 9.0, since 9.4 lies between two steps. For a safe time of
        // 5 that is 28 calls without damage. The 29th, at 14.5 s, costs the first point: the call
        // that reaches 5 s already counts towards the ten, and calls 10 to 29 are twenty halves of
        // a second.
        for (float t = 0.5f; t <= c.safe + 9.4f; t += 0.5f) {
            player->SwimmingEffects();
        }
        EXPECT_EQ(player->CurVIT(), 100) << "safe, then 10 s before the first damage";
        player->SwimmingEffects();
        EXPECT_EQ(player->CurVIT(), 99);
        EXPECT_FLOAT_EQ(player->swimSpeedMultiplier, c.factor);
    }
    // InteractionMode is static on Character, so the swimming step changes it for the whole
    // program and not just for this player.
    Character::InteractionMode = Character::InteractionModeAttack;
    player->SwimmingEffects();
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeWalk) << "no fighting while swimming";
}

TEST_F(Movement, lavaBurnsTenEachSecondUnlessFireProof) {
    // At 0.1 per call, 25 calls are 2.5 s, which holds two full seconds and so two burns of 10:
    // 100 - 20 = 80. The 20 calls after the spell is added last 2 s and take nothing.
    for (int i = 0; i < 25; ++i) {
        player->OnLavaUpdate();
    }
    EXPECT_EQ(player->CurVIT(), 80);
    player->sceneObject().AddComponent<SpellEffectFlameproof>();
    for (int i = 0; i < 20; ++i) {
        player->OnLavaUpdate();
    }
    EXPECT_EQ(player->CurVIT(), 80);
}

TEST_F(Movement, motorLimitsFollowWalkingFlyingFloatingAndRoaming) {
    player->enabled(true);
    struct Case {
        const char* what;
        bool flying, floating, roaming, airborne;
        float forward, fall;
    };
    // Flight changes the limits only in the air, where flySpeed replaces the walking speed and the
    // fall limit becomes 0. Floating touches the fall limit alone.
    const Case cases[] = {
        {"walking", false, false, false, false, 3, 20},
        {"flying on the ground walks", true, false, false, false, 3, 20},
        {"floating keeps the speed limits", false, true, false, true, 3, 0.1f},
        {"flying in the air", true, false, false, true, 4, 0},
        {"roaming", false, false, true, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->isFlying = c.flying;
        player->isFloating = c.floating;
        player->isRoaming = c.roaming;
        player->flySpeed = 4.0f;
        player->transform().position({0.0f, c.airborne ? 5.0f : 0.55f, 0.0f});
        Frames(1, 0.02f);
        EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, c.forward);
        // Sideways and backward limits are derived from the forward one: 3 gives 2 and 1, and
        // flying at 4 gives about 2.67 and 1.33.
        EXPECT_FLOAT_EQ(motor->movement.maxSidewaysSpeed, c.forward * 2 / 3);
        EXPECT_FLOAT_EQ(motor->movement.maxBackwardsSpeed, c.forward / 3);
        EXPECT_FLOAT_EQ(motor->movement.maxFallSpeed, c.fall);
    }
    player->isLeaping = true;
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 0.2f);
    EXPECT_FLOAT_EQ(motor->jumping.extraHeight, 1.6f);
}

TEST_F(Movement, detectionRangeShrinksWithSneakAndStealthUnlessALightIsLit) {
    player->enabled(true);
    struct Case {
        int sneak, stealth;
        bool light;
        float range;
    };
    // The unlit rows fit 0.2 + 5.8 * (30 - sneak - stealth) / 30. Sneak 20 with stealth 16 gives
    // 0.2 + 5.8 * (-6) / 30 = -0.96, so the range may go below zero and is not clamped. A light
    // brings back the full 6 even at sneak 30.
    for (const Case c :
         {Case{30, 0, false, 0.2f}, Case{0, 0, false, 6.0f}, Case{20, 16, false, -0.96f}, Case{30, 0, true, 6.0f}}) {
        skills->Sneak = c.sneak;
        player->StealthLevel = c.stealth;
        player->LightActive = c.light;
        Frames(1, 0.02f);
        EXPECT_NEAR(player->DetectionRange, c.range, 1e-5f);
    }
}

TEST_F(Movement, aTeleportTargetIsHeldForATenthOfASecond) {
    player->enabled(true);
    player->TeleportPosition = {5.0f, 0.0f, 6.0f};
    player->JustTeleported = true;
    player->teleportedTimer = 0.0f;
    // A slide of 3 northward would carry the body 0.06 per frame, so the exact x and z after four
    // frames show that the target overrides it.
    player->IceCurrentVelocity = {0.0f, 0.0f, 3.0f};
    Frames(4, 0.02f);
    EXPECT_FLOAT_EQ(player->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(player->transform().position().z, 6.0f);
    // Four frames reach 0.08 s, still inside the hold; two more make 0.12 s and end it.
    Frames(2, 0.02f);
    EXPECT_FALSE(player->JustTeleported);
}

TEST_F(Movement, gk2ParalysisLastsItsTimerAndSwitchesTheMotorOff) {
    // The game is a static setting that later tests share, which is why it is put back at the end.
    // The checks between are EXPECT ones, so a failed one does not skip that line.
    GKEBase::_RES = GKEBase::GAME_GK2;
    player->enabled(true);
    motor->enabled(true);
    player->ParalyzeTimer = 0.1f;
    // The first frame leaves 0.05 on the timer and the second, of 0.06, uses it up.
    Frames(1, 0.05f);
    EXPECT_TRUE(player->Paralyzed);
    EXPECT_FALSE(motor->enabled());
    Frames(1, 0.06f);
    EXPECT_FALSE(player->Paralyzed);
    EXPECT_TRUE(motor->enabled()) << "on again in the frame the timer reaches 0";
    GKEBase::_RES = GKEBase::GAME_GK1;
}

TEST_F(Movement, theCameraBobFollowsTheGait) {
    // The body is not rotated and faces +z, so z is forward and x is sideways. The velocity tells
    // whether it moves, and the wanted direction tells which gait it is.
    auto gait = [&](glm::vec3 velocity, glm::vec3 wanted) {
        motor->movement.velocity = velocity;
        motor->inputMoveDirection = wanted;
        TerrainFrame(kNormal);
        return bob->mode;
    };
    using Mode = CameraBob::Mode;
    EXPECT_EQ(gait({0, 0, 2}, {0, 0, 1}), Mode::WALK_FORWARD);
    EXPECT_FLOAT_EQ(bob->moveSpeed, 2.0f);
    EXPECT_EQ(gait({2, 0, 0}, {1, 0, 0}), Mode::STRAFE);
    EXPECT_EQ(gait({0, 0, -1}, {0, 0, -1}), Mode::NONE) << "walking backwards";
    EXPECT_EQ(gait({0, 0, 0}, {0, 0, 1}), Mode::NONE) << "standing";
    EXPECT_EQ(gait({0, 0, 2}, {0, 0, 0}), Mode::WALK_FORWARD) << "no wanted direction counts as straight on";
    // The body still stands on the floor here, so the flag alone is enough to choose FLY over
    // walking.
    player->isFlying = true;
    EXPECT_EQ(gait({0, 0, 2}, {0, 0, 1}), Mode::FLY);
    player->isFlying = false;
    TerrainFrame(kWater);
    EXPECT_EQ(bob->mode, Mode::SWIM);
}

TEST_F(Movement, luckAndACurseCancelEachOther) {
    using Luck = GKCharacter::LuckState;
    // The setter combines the new state with the current one instead of storing it. Cursed on top
    // of Lucky gives Neutral, and a second Cursed then takes effect.
    player->isLucky(Luck::Lucky);
    player->isLucky(Luck::Cursed);
    EXPECT_EQ(player->isLucky(), Luck::Neutral);
    player->isLucky(Luck::Cursed);
    EXPECT_EQ(player->isLucky(), Luck::Cursed);
    player->isLucky(Luck::Lucky);
    EXPECT_EQ(player->isLucky(), Luck::Neutral);
}

TEST_F(Movement, headingAndSpellResistance) {
    player->transform().eulerAngles({0.0f, 90.0f, 0.0f});
    // A full turn spans 255 and the result is cut off: 90 / 360 * 255 = 63.75 becomes 63, where a
    // scale of 256 would give 64.
    EXPECT_EQ(player->HeadingFull(), 63);
    player->transform().eulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(player->HeadingFull(), 0);

    SpellProp fire;
    fire.damagetype = SpellProp::DamageTypes::fire;
    SpellProp electric;
    electric.damagetype = SpellProp::DamageTypes::electric;
    // Resistance starts at 1 and gains 1 for each effect that applies. Fire gets both and reaches
    // 3, while electric damage gets only the magic resistance and stays at 2.
    EXPECT_EQ(player->getSpellResistance(fire), 1);
    player->sceneObject().AddComponent<SpellEffectFlameproof>();
    player->sceneObject().AddComponent<SpellEffectMagicResistant>();
    EXPECT_EQ(player->getSpellResistance(fire), 3);
    EXPECT_EQ(player->getSpellResistance(electric), 2);
}

TEST_F(Movement, landingFootstepsAndWaterPlayTheirSoundsOnThePlayersSources) {
    auto& music = Scene().CreateObject("Music").AddComponent<MusicController>();
    // The effects are looked up by position in this list, so naming each clip after its index
    // shows which one was played.
    music.SoundEffects.clear();
    for (int i = 0; i < 30; ++i) {
        music.SoundEffects.push_back(engine::AudioClip::Create("effect " + std::to_string(i), 22050, 1, 22050));
    }
    player->aud = &player->sceneObject().AddComponent<engine::AudioSource>();
    player->footsteps = &Scene().CreateObject("Feet", &player->sceneObject()).AddComponent<engine::AudioSource>();
    auto clipOn = [](const engine::Ref<engine::AudioSource>& source) {
        return source->clip ? source->clip->name() : std::string("none");
    };

    player->onLanding(1.0f);
    EXPECT_EQ(clipOn(player->aud), "effect 0") << "every landing sounds, harmless or not";
    TerrainFrame(kWater);
    EXPECT_EQ(clipOn(player->footsteps), "effect 25") << "the splash of entering the water";

    player->enabled(true);
    motor->inputMoveDirection = {1.0f, 0.0f, 0.0f}; // walking
    player->footsteps->Stop();
    player->terrainType = kNormal;
    // Half a second is enough for one footstep but not two; step being false afterwards shows that
    // it flipped once.
    Frames(5, 0.1f);
    EXPECT_EQ(clipOn(player->footsteps), "effect 1") << "the first footstep";
    EXPECT_FALSE(player->step) << "the next one is the other";

    ObjectInteraction::PlaySoundEffects = false;
    player->aud->Stop();
    // With the clip cleared first, anything the landing assigned would show up in the check below.
    player->aud->clip = nullptr;
    player->onLanding(1.0f);
    EXPECT_EQ(player->aud->clip, nullptr) << "sound effects off";
}
