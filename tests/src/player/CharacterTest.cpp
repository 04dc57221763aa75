#include "player/Character.h"

#include "EngineTest.h"
#include "core/GameModel.h"
#include "player/CameraShake.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"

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

    Frames(1, 0.05f); // the shake runs
    EXPECT_TRUE(shake->shaking);
    shake->ShakeEarthQuake(2.0f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.1f) << "a running shake is not replaced";

    Character::Invincible = true;
    GameModel::CurrentModel().EnableHaptickFeedback = false;
    player->ApplyDamage(4);
    EXPECT_EQ(player->CurVIT(), 26);
    EXPECT_EQ(engine::Haptics::pulseCount(), 1);

    Frames(5, 0.05f);
    EXPECT_FALSE(shake->shaking);
    EXPECT_EQ(CameraShake::CurrentShake, glm::vec3(0.0f));
    player->ApplyDamage(1); // invincible, but the view still shakes
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
}

TEST_F(CharacterTest, poisonCostsThreeVitalityPerStepWithoutTheDamageRules) {
    Character::Invincible = true;
    player->play_poison(2);
    player->PoisonUpdate();
    player->PoisonUpdate();
    player->PoisonUpdate();
    EXPECT_EQ(player->CurVIT(), 24);
    EXPECT_EQ(player->play_poison(), 0);
    EXPECT_FALSE(shake->shakeDuration > 0.0f);
}

TEST_F(CharacterTest, carryingCapacityDependsOnStrengthAndGame) {
    skills->STR = 15;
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
    const Case cases[] = {{0, 0}, {90, 12}, {11, 0}, {12, 15}, {180, 8}, {270, 4}, {359, 0}};
    for (const auto& c : cases) {
        player->transform().eulerAngles({0.0f, c.yaw, 0.0f});
        player->Character::Update();
        EXPECT_EQ(player->currentHeading, c.heading) << "yaw " << c.yaw;
    }
}
