// The sample game's level 0 drawn offscreen under the player's light: a lantern lit into a hand slot widens the
// light and brightens the view; the bridge over the hall's pool builds its slab and is drawn.
#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "objects/Bridge.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// Draws level 0 twice per test and compares the pixels read back, with one thing changed between
// the frames: the lantern lit, or the bridge's slab switched off. SetUp opens the GL device and
// sets the game folder first, because StartLevel0 builds the scene from that folder and
// DrawAndSave draws on that device. The tests reach the player and the world through their global
// instances, which exist once StartLevel0 has run.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

class SampleLightsTest : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
    }
    void TearDown() override {
        gl.Close();
    }

    // The scene needs its frames before the controller instance is used, and the last frame has
    // zero length, so the level is updated without game time passing. The level switch is checked
    // with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    GameWorldController& StartLevel0(int tileX, int tileY) {
        GameScene::Build(Scene());
        testing_support::PlayOutStartUpStills(Engine());
        Frames(3);
        GameWorldController& world = *GameWorldController::instance;
        EXPECT_TRUE(world.SwitchLevel(0, tileX, tileY));
        Frames(1, 0.0f);
        return world;
    }

    // The frame drawn, kept opaque as a picture in the build folder.
    std::vector<engine::Color32> DrawAndSave(const std::string& name) {
        engine::RenderScene(*gl.device);
        auto image = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(testing_support::KeepOpaquePicture(image, kWidth, kHeight, path)) << path;
        return image;
    }

    // Mean of red, green and blue summed per pixel, so a pixel of 10, 20, 30 counts as 60. An
    // empty image would give NaN, with which every greater-than check fails.
    static double Brightness(const std::vector<engine::Color32>& image) {
        double sum = 0.0;
        for (const engine::Color32& c : image) {
            sum += c.r + c.g + c.b;
        }
        return sum / static_cast<double>(image.size());
    }

    testing_support::OffscreenGl gl;
};

} // namespace

TEST_F(SampleLightsTest, aLanternLitInTheHandLightsTheLevelAroundThePlayer) {
    StartLevel0(sample::kStartTileX, sample::kStartTileY);
    auto* light = GKCharacter::Instance->sceneObject().GetComponentInChildren<engine::PointLight>(true);
    ASSERT_NE(light, nullptr);
    // Copied now, since the same light is read again after the lantern is lit.
    const float unlitRange = light->range;
    const auto before = DrawAndSave("sample_game_level0_no_lantern");

    ObjectInteraction* lantern = ObjectVerbs::NewObjectInHand(144, 40, 0, 1);
    ASSERT_NE(lantern, nullptr);
    GKEBase::CurrentObjectInHand(nullptr);
    EXPECT_TRUE(lantern->Use());
    EXPECT_EQ(lantern->item_id, 148) << "lit";
    EXPECT_EQ(GKCharacter::Instance->playerInventory->sRightShoulder(), lantern);
    EXPECT_GT(light->range, unlitRange);
    const auto after = DrawAndSave("sample_game_level0_lantern");
    // The margin is ten percent: from a mean of 100 the lit view must exceed 110.
    EXPECT_GT(Brightness(after), Brightness(before) * 1.1) << "the lit level brightens around the player";
}

TEST_F(SampleLightsTest, theBridgeOverTheHallsPoolIsDrawn) {
    GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
    GameWorldController& world = StartLevel0(sample::kBridgeTileX, sample::kBridgeTileY + 3);
    Bridge* bridge = nullptr;
    // With several bridges the last one found is kept; with none the pointer stays null and the
    // next check ends the test.
    for (auto* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        if (auto* b = child->sceneObject().GetComponent<Bridge>()) {
            bridge = b;
        }
    }
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->ModelInstance) << "the bridge built its slab under the scenery";
    EXPECT_EQ(&bridge->ModelInstance->transform().parent()->sceneObject(), world.SceneryModel.get());

    engine::Camera& camera = *engine::Camera::main();
    // Centre of the tile at a height of 16 steps: tiles are 1.2 wide, so tile 10 would give 12.6,
    // and 16 * 0.15 is 2.4.
    const glm::vec3 slab{sample::kBridgeTileX * 1.2f + 0.6f, 16 * 0.15f, sample::kBridgeTileY * 1.2f + 0.6f};
    camera.transform().position(slab + glm::vec3(0.0f, 1.5f, -2.5f));
    camera.transform().LookAt(slab, {0.0f, 1.0f, 0.0f});
    const auto with = DrawAndSave("sample_game_level0_bridge");
    const glm::vec3 p = camera.WorldToScreenPoint(slab);
    // Both coordinates are truncated before the row is multiplied. A row of 10.5 times 320 would
    // otherwise land 160 columns off.
    const size_t at = static_cast<size_t>(static_cast<int>(p.y) * kWidth + static_cast<int>(p.x));
    // No game frame runs between the two pictures, so the slab is the one thing the test changes.
    bridge->ModelInstance->SetActive(false);
    engine::RenderScene(*gl.device);
    const auto without = gl.device->ReadPixels(0, 0, kWidth, kHeight);
    EXPECT_TRUE(with[at].r != without[at].r || with[at].g != without[at].g || with[at].b != without[at].b)
        << "the slab covers the pool at its centre";
}
