/*
 * Checks the player's vitality, carrying capacity and compass, and the two effects that move the
 * view, shake and bob. CharacterTest builds one body with skills, inventory and character, and
 * hangs a MainCamera with a CameraShake beneath it, so damage applied to the player can be
 * observed on the camera. The character rules are mostly called directly, while Frames advances
 * time where an effect has to run down. CameraBob is tested first as a bare curve and then as a
 * component that moves a camera.
 */
#include "player/Character.h"

#include "EngineTest.h"
#include "core/GameModel.h"
#include "player/CameraBob.h"
#include "player/CameraShake.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"

#include "engine/core/Time.h"
#include "engine/device/Haptics.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

class CharacterTest : public EngineTest {
protected:
    CharacterTest() {
        auto& body = Scene().CreateObject("Gronk");
        skills = &body.AddComponent<Skills>();
        inventory = &body.AddComponent<PlayerInventory>();
        player = &body.AddComponent<GKCharacter>();
        shake = &Scene().CreateObject("MainCamera", &body).AddComponent<CameraShake>();
        // The later figures count from this 30: damage of 4 leaves 26, and two poison steps leave
        // 24.
        player->CurVIT(30);
    }
    Skills* skills;
    PlayerInventory* inventory;
    GKCharacter* player;
    CameraShake* shake;
};

TEST_F(CharacterTest, damageCostsVitalityAndShakesUnlessAShakeRuns) {
    player->ApplyDamage(4);
    EXPECT_EQ(player->CurVIT(), 26);
    EXPECT_EQ(engine::Haptics::pulseCount(), 1);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.1f);

    // One frame is needed before the shake counts as running; only then is the second request
    // turned away.
    Frames(1, 0.05f); // the shake runs
    EXPECT_TRUE(shake->shaking);
    shake->ShakeEarthQuake(2.0f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.1f) << "a running shake is not replaced";

    // Invincibility keeps the vitality at 26 and the switched-off feedback keeps the pulse count
    // at 1, so the two settings are checked with one blow.
    Character::Invincible = true;
    GameModel::CurrentModel().EnableHaptickFeedback = false;
    player->ApplyDamage(4);
    EXPECT_EQ(player->CurVIT(), 26);
    EXPECT_EQ(engine::Haptics::pulseCount(), 1);

    // Five more frames add 0.25 seconds, enough to run out a shake of 0.2. The offset must return
    // to zero, or the view would stay displaced.
    Frames(5, 0.05f);
    EXPECT_FALSE(shake->shaking);
    EXPECT_EQ(CameraShake::CurrentShake, glm::vec3(0.0f));
    player->ApplyDamage(1); // invincible, but the view still shakes
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
}

TEST_F(CharacterTest, damageIsNotClampedAndInvincibilityKeepsVitality) {
    struct Case {
        bool invincible;
        int damage;
        int left;
    };
    for (const Case c : {Case{true, 30, 100}, Case{false, 30, 70}, Case{false, 200, -100}}) {
        Character::Invincible = c.invincible;
        player->CurVIT(100);
        // Clearing the old shake ensures that the duration checked below was set by this blow.
        shake->shakeDuration = 0.0f;
        shake->shaking = false;
        player->ApplyDamage(c.damage);
        EXPECT_EQ(player->CurVIT(), c.left);
        EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f) << "every hit shakes the view";
    }
}

TEST_F(CharacterTest, poisonCostsThreeVitalityPerStepWithoutTheDamageRules) {
    Character::Invincible = true;
    player->play_poison(2);
    player->PoisonUpdate();
    player->PoisonUpdate();
    // Only two steps of poison were given, so the third update finds none left: 30 - 2 x 3 = 24.
    // Invincibility does not help against it, and no shake starts.
    player->PoisonUpdate();
    EXPECT_EQ(player->CurVIT(), 24);
    EXPECT_EQ(player->play_poison(), 0);
    EXPECT_FALSE(shake->shakeDuration > 0.0f);
}

TEST_F(CharacterTest, carryingCapacityDependsOnStrengthAndGame) {
    skills->STR = 15;
    // The game is read at the time of the call. Strength 15 carries 30, twice its value, in GK1
    // and 49.5, or 3.3 times, in GK2.
    GKEBase::_RES = "GK1";
    EXPECT_FLOAT_EQ(inventory->getEncumberance(), 30.0f);
    GKEBase::_RES = "GK2";
    EXPECT_FLOAT_EQ(inventory->getEncumberance(), 49.5f);
}

TEST_F(CharacterTest, compassHeadingCountsSixteenthsAgainstTheYaw) {
    struct Case {
        float yaw;
        int heading;
    };
    // The yaw is divided by 22.5, rounded and counted backwards modulo 16: 90 gives 4 and so 12,
    // and 350 rounds to 16 and so 0. Halves go to the even neighbour: 11.25 is 0.5 and becomes 0,
    // while 33.75 is 1.5 and becomes 2, hence 14.
    const Case cases[] = {{0, 0},   {90, 12}, {11, 0},     {12, 15},     {180, 8},
                          {270, 4}, {359, 0}, {11.25f, 0}, {33.75f, 14}, {350, 0}};
    for (const auto& c : cases) {
        player->transform().eulerAngles({0.0f, c.yaw, 0.0f});
        // The qualified name runs the base class's Update even though the object is a GKCharacter.
        player->Character::Update();
        EXPECT_EQ(player->currentHeading, c.heading) << "yaw " << c.yaw;
    }
}

TEST(CameraBob, heightAndRollFollowTheCurveOfEachGait) {
    using Mode = CameraBob::Mode;
    CameraBob bob;
    struct Case {
        Mode mode;
        float speed, t, height;
    };
    const Case cases[] = {
        {Mode::WALK_FORWARD, 4, 0.25f, 0.12f}, {Mode::WALK_FORWARD, 4, 0.0f, -0.24f}, {Mode::STRAFE, 0, 0.75f, 0.0f},
        {Mode::STRAFE, 0, 0.25f, -0.32f},      {Mode::FLY, 0, 0.25f, 0.1f},           {Mode::NONE, 3, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        bob.mode = c.mode;
        bob.moveSpeed = c.speed;
        EXPECT_NEAR(bob.Bob(c.t).height, c.height, 1e-5f) << static_cast<int>(c.mode) << " at " << c.t;
        EXPECT_EQ(bob.Bob(c.t).roll, 0.0f);
    }
    bob.mode = Mode::SWIM;
    bob.moveSpeed = 1.0f;
    // Swimming fixes the eye near -0.5 whatever the standing height, so the offset must make up
    // the difference: about -1.41 from 0.91 and -2.5 from 2.0.
    for (float defaultY : {0.91f, 2.0f}) {
        bob.defaultY = defaultY;
        for (float t = 0.0f; t < 1.0f; t += 0.05f) {
            const CameraBob::Offset o = bob.Bob(t);
            EXPECT_GE(defaultY + o.height, -0.55f - 1e-5f);
            EXPECT_LE(defaultY + o.height, -0.45f + 1e-5f);
            EXPECT_LE(std::abs(o.roll), 4.0f + 1e-5f) << "2 + (1 + speed) degrees each way";
        }
    }
}

class CameraBobOnView : public EngineTest {};

TEST_F(CameraBobOnView, theCycleEndsAtItsLengthAndStoppingFreezesTheView) {
    engine::SceneObject& camera = Scene().CreateObject("MainCamera");
    auto& bob = camera.AddComponent<CameraBob>();
    bob.mode = CameraBob::Mode::STRAFE;
    bob.timer = 0.25f;
    // A frame of no length applies the bob at the given timer without advancing it.
    Frames(1, 0.0f);
    EXPECT_NEAR(camera.transform().localPosition().y, 0.91f - 0.32f, 1e-5f);
    bob.timer = 0.8f;
    engine::Time::deltaTime = 0.3f;
    bob.LateUpdate();
    EXPECT_EQ(bob.timer, 0.0f) << "0.3 from 0.8 ends the cycle at 0, not 0.1";
    bob.timer = 0.25f;
    Frames(1, 0.0f);
    // Stopping resets the timer but does not bring the camera back to 0.91; it stays at 0.59, the
    // low point of the strafe.
    bob.mode = CameraBob::Mode::NONE;
    bob.timer = 0.5f;
    Frames(1, 0.1f);
    EXPECT_NEAR(camera.transform().localPosition().y, 0.91f - 0.32f, 1e-5f) << "the view stays where it was";
    EXPECT_EQ(bob.timer, 0.0f);
}
