// A creature of the sample game seen from four sides, drawn on an offscreen GL window: the goblin of level 0's
// hall stands still (time is frozen) while the player looks at it from its front, its right, its rear and its left.
// Each view shows the standing row for that side, and the four frames are kept side by side as one picture.
#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "creatures/NPC.h"
#include "creatures/NPC_Animation.h"
#include "fixtures/SampleLevels.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <set>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 240;

class CreatureSprites : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
        GameScene::Build(Scene());
        Frames(1);
        GameWorldController::instance->AtMainMenu = false;
        ASSERT_TRUE(GameWorldController::instance->SwitchLevel(0, sample::kStartTileX, 12));
        Frames(3, 0.02f);
        player = GKCharacter::Instance;
        player->isTimeFrozen = true; // the creatures stand still for their portraits
        player->playerMotor->enabled(false);
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && npc->npc_xhome() == sample::kGoblinTileX && npc->npc_yhome() == sample::kGoblinTileY) {
                goblin = npc;
            }
        }
        ASSERT_NE(goblin, nullptr);
        ASSERT_FALSE(goblin->Agent) << "not yet woken: it stands where it is put";
        // In the open middle of the hall, clear of the pool, the pillar and the lava on every side.
        goblin->transform().position({34.5f * 1.2f, 16 * 0.15f, 20.5f * 1.2f});
        goblin->transform().eulerAngles({0.0f, 0.0f, 0.0f});
    }
    void TearDown() override { gl.Close(); }

    // The player stands 1.3 from the goblin on the side `yaw` degrees round from its front, looking at it.
    std::vector<engine::Color32> ViewFrom(float yaw) {
        const glm::vec3 at = goblin->transform().position();
        const float heading = goblin->transform().eulerAngles().y + yaw;
        const glm::vec3 side{std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
        const glm::vec3 stand = at + 1.3f * side;
        player->transform().position({stand.x, at.y + 0.5f, stand.z}); // standing on the hall floor
        player->transform().eulerAngles({0.0f, glm::degrees(std::atan2(-side.x, -side.z)), 0.0f});
        Frames(10, 0.02f);
        if (engine::SceneObject* camera = Scene().Find("MainCamera")) {
            camera->transform().localEulerAngles({35.0f, 0.0f, 0.0f}); // looking down at it
        }
        Frames(1, 0.02f);
        engine::RenderScene(*gl.device);
        return gl.device->ReadPixels(0, 0, kWidth, kHeight);
    }

    testing_support::OffscreenGl gl;
    GKCharacter* player = nullptr;
    NPC* goblin = nullptr;
};

} // namespace

TEST_F(CreatureSprites, theGoblinSeenFromFourSidesShowsTheStandingRowOfEachSide) {
    ASSERT_NE(goblin->newAnim->critAnim, nullptr) << "the kind's animations are loaded by play";
    const std::pair<float, int> views[] = {{0.0f, 14}, {90.0f, 12}, {180.0f, 10}, {270.0f, 16}};
    std::vector<engine::Color32> strip(static_cast<size_t>(4 * kWidth * kHeight));
    std::set<const engine::Sprite*> shown;
    int column = 0;
    for (const auto& [yaw, row] : views) {
        const std::vector<engine::Color32> frame = ViewFrom(yaw);
        EXPECT_EQ(goblin->newAnim->AnimationIndex, row) << "seen from " << yaw << " degrees";
        shown.insert(goblin->newAnim->output->sprite.get());
        // The middle of the view, where the goblin stands, holds its colours: many distinct ones.
        std::set<uint32_t> colours;
        for (int y = kHeight / 4; y < kHeight / 2; ++y) {
            for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x) {
                const engine::Color32 c = frame[static_cast<size_t>(y * kWidth + x)];
                colours.insert(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16);
            }
        }
        EXPECT_GE(colours.size(), 4u) << "something is drawn from " << yaw << " degrees";
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                strip[static_cast<size_t>(y * 4 * kWidth + column * kWidth + x)] =
                    frame[static_cast<size_t>(y * kWidth + x)];
            }
        }
        ++column;
    }
    EXPECT_EQ(shown.size(), 4u) << "a different sprite for each side";
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/creature_four_sides.png";
    EXPECT_TRUE(testing_support::KeepOpaquePicture(strip, 4 * kWidth, kHeight, path)) << path;
}
