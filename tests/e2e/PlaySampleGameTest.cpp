// The sample game played headless on an offscreen GL window: the game scene starts on the build's sample folder,
// begins GK1 at the title menu, switches to level 0 with the player on the start tile, and draws one frame.
#include "EngineTest.h"
#include "core/GKClass.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/TextureLoader.h"
#include "fixtures/SampleLevels.h"
#include "geometry/LevelMaterials.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "objects/DoorControl.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <set>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

uint32_t Key(const engine::Color32& c) {
    return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16;
}

class PlaySampleGame : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        // The player's light reaches far enough that the lit level shows its textures' own colours.
        GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
        // Texel for texel, without mip levels, so that the pictures show the textures' own colours.
        engine::QualitySettings::SetQualityLevel(0);
    }
    void TearDown() override {
        gl.Close();
    }

    std::vector<engine::Color32> Draw() {
        engine::RenderScene(*gl.device);
        return gl.device->ReadPixels(0, 0, kWidth, kHeight);
    }

    // The colours of a texture's pixels.
    static std::set<uint32_t> Colours(const engine::Texture2D& texture) {
        std::set<uint32_t> colours;
        for (const engine::Color32& c : texture.GetPixels32()) {
            colours.insert(Key(c));
        }
        return colours;
    }

    // The frame's pixels in a square of half-size r around the screen point of a world position (pixel rows
    // counted from the bottom, as the device reads them back).
    std::vector<engine::Color32> Around(const std::vector<engine::Color32>& image, glm::vec3 world, int r) const {
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        std::vector<engine::Color32> region;
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y) {
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                    region.push_back(image[static_cast<size_t>(y * kWidth + x)]);
                }
            }
        }
        return region;
    }

    // The region shows the texture: nearly all of its pixels are colours of the texture, and several of them.
    static ::testing::AssertionResult ShowsTexture(const std::vector<engine::Color32>& region,
                                                   const std::set<uint32_t>& colours) {
        if (region.empty()) {
            return ::testing::AssertionFailure() << "the region lies off the screen";
        }
        int matching = 0;
        std::set<uint32_t> seen;
        for (const engine::Color32& c : region) {
            if (colours.contains(Key(c))) {
                ++matching;
                seen.insert(Key(c));
            }
        }
        if (matching * 10 < static_cast<int>(region.size()) * 9 || seen.size() < 3) {
            return ::testing::AssertionFailure()
                   << matching << " of " << region.size() << " pixels in " << seen.size() << " colours of the texture";
        }
        return ::testing::AssertionSuccess();
    }

    // Draws the frame and keeps it, shown opaque, as a picture in the build folder.
    std::vector<engine::Color32> DrawAndSave(const std::string& name) {
        const auto image = Draw();
        std::vector<engine::Color32> opaque = image;
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(testing_support::KeepOpaquePicture(opaque, kWidth, kHeight, path)) << path;
        return image;
    }

    testing_support::OffscreenGl gl;
};

} // namespace

TEST_F(PlaySampleGame, showsTheStartRoomsWallsFloorAndTheShieldAhead) {
    GameScene::Build(Scene());
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3); // from 0.2 s on the palette cycling gives the level's palette-indexed textures their colours
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.AtMainMenu);
    ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
    Frames(1, 0.0f);

    const auto image = DrawAndSave("sample_game_level0_start");

    // Level 0's texture map gives wall index n texture n and floor index f texture 210 + f. Their colours outside
    // the cycled ranges are those of palette 0.
    const float floor = sample::kStartHeight * 0.15f;
    const auto flagstones = Colours(*world.texLoader->LoadImageAt(210));
    EXPECT_TRUE(ShowsTexture(Around(image, {33 * 1.2f + 0.6f, floor, 5 * 1.2f + 0.6f}, 6), flagstones))
        << "the floor beyond the shield, to its right";

    // The start room's north wall, west of the door: the south face of solid tile (30, 7), half-way up.
    const auto stone = Colours(*world.texLoader->LoadImageAt(0));
    EXPECT_TRUE(ShowsTexture(Around(image, {30 * 1.2f + 0.6f, floor + 0.7f, 7 * 1.2f - 0.01f}, 6), stone))
        << "the north wall";

    // The shield's sprite, a disc standing on the floor two tiles ahead: its middle shows sprite colours, none
    // of the floor's or the wall's.
    const auto shield = Colours(*world.ObjectArt->LoadImageAt(sample::kShieldItem));
    const glm::vec3 onFloor{sample::kShieldTileX * 1.2f + 3 * 0.1714f, floor + 0.16f,
                            sample::kShieldTileY * 1.2f + 3 * 0.1714f};
    const auto middle = Around(image, onFloor, 2);
    int sprite = 0;
    for (const engine::Color32& c : middle) {
        sprite += shield.contains(Key(c)) && !flagstones.contains(Key(c)) ? 1 : 0;
    }
    EXPECT_GE(sprite * 10, static_cast<int>(middle.size()) * 8) << "the shield's sprite";
}

TEST_F(PlaySampleGame, showsTheMessageScrollOnTheHudOverTheView) {
    GameScene::Build(Scene());
    // Keyboard and mouse: the on-screen controls of touch input stay hidden.
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3);
    ASSERT_TRUE(GameWorldController::instance->SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
    GKHUD::EnableDisableControl(GKHUD::instance->mainmenu.get(), false); // the title menu covers the HUD
    Frames(1, 0.0f);
    engine::RenderScene(*gl.device);
    engine::ui::RenderUi(*gl.device);
    const auto without = gl.device->ReadPixels(0, 0, kWidth, kHeight);
    ASSERT_TRUE(GKHUD::instance && GKHUD::instance->MessageScroll);
    GKHUD::instance->MessageScroll->Add("You see a shield");
    Frames(1, 0.0f);
    engine::RenderScene(*gl.device);
    engine::ui::RenderUi(*gl.device);
    const auto with = gl.device->ReadPixels(0, 0, kWidth, kHeight);

    std::vector<engine::Color32> opaque = with;
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/sample_game_message_scroll.png";
    EXPECT_TRUE(testing_support::KeepOpaquePicture(opaque, kWidth, kHeight, path)) << path;

    // The text changes the scroll at the bottom of the screen and nothing above it (the dragons beside it may
    // turn their heads to it).
    int changedBelow = 0, changedAbove = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 44; x < kWidth - 44; ++x) {
            const size_t i = static_cast<size_t>(y * kWidth + x);
            const bool changed = with[i].r != without[i].r || with[i].g != without[i].g || with[i].b != without[i].b;
            (y < 52 ? changedBelow : changedAbove) += changed ? 1 : 0;
        }
    }
    EXPECT_GT(changedBelow, 40);
    EXPECT_EQ(changedAbove, 0);
}

TEST_F(PlaySampleGame, showsTheDoorOutOfTheStartRoomAndThePortcullisOutOfTheHall) {
    GameScene::Build(Scene());
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, 5));
    Frames(1, 0.0f);

    // The closed door two tiles ahead wears door material 0, the door image set's first image.
    engine::SceneObject* door = DoorControl::findDoor(32, 7);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(Scene().Find(door->name() + "_Model"), nullptr);
    const auto& doorTexture = LevelMaterials::MaterialDoors[0]->mainTexture;
    ASSERT_NE(doorTexture, nullptr);
    const float floor = sample::kStartHeight * 0.15f;
    const auto image = DrawAndSave("sample_game_level0_door");
    EXPECT_TRUE(ShowsTexture(Around(image, {32 * 1.2f + 0.6f, floor + 0.5f, 7 * 1.2f + 0.5f}, 5),
                             Colours(*std::static_pointer_cast<engine::Texture2D>(doorTexture))))
        << "the door leaf";

    // The portcullis on the hall's north side, seen from two tiles south: its bars stand before the dark corridor.
    ASSERT_TRUE(world.SwitchLevel(0, sample::kPortcullisX, sample::kPortcullisY - 2));
    Frames(1, 0.0f);
    engine::SceneObject* gate = DoorControl::findDoor(sample::kPortcullisX, sample::kPortcullisY);
    ASSERT_NE(gate, nullptr);
    engine::SceneObject* bars = Scene().Find("Portcullis_bars");
    ASSERT_NE(bars, nullptr);
    const auto grille = DrawAndSave("sample_game_level0_portcullis");
    const glm::vec3 barAt = bars->transform().TransformPoint({-0.08f, 0.0f, 0.5f});
    const auto onBar = Around(grille, barAt, 1);
    ASSERT_FALSE(onBar.empty());
    const engine::Color32 iron = onBar[onBar.size() / 2];
    EXPECT_NEAR(iron.r, 0.35f * 255, 3) << "a bar of the grille";
    EXPECT_NEAR(iron.b, 0.3f * 255, 3);
}

TEST_F(PlaySampleGame, showsTheStoreroomsBarrelsChestAndTable) {
    GameScene::Build(Scene());
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
    Frames(1, 0.0f);

    // From the middle of the storeroom, looking north at its barrels, chest and table.
    const float floor = sample::kStoreroomFloor * 0.15f;
    const auto at = [floor](int tileX, int tileY, float up) {
        return glm::vec3(tileX * 1.2f + 3 * 1.2f / 7, floor + up, tileY * 1.2f + 3 * 1.2f / 7);
    };
    engine::Camera& camera = *engine::Camera::main();
    camera.transform().position({11.3f, floor + 0.7f, 29.5f});
    camera.transform().LookAt({11.3f, floor + 0.15f, 31.7f}, {0, 1, 0});
    const auto image = DrawAndSave("sample_game_storeroom");

    // The barrel's mesh is drawn with image 30 of the wall-object set, untinted.
    const auto wood = Colours(*world.TmObjArt->LoadImageAt(30));
    const auto barrel = Around(image, at(sample::kBarrelTileX, sample::kBarrelTileY, 0.17f), 3);
    int woodPixels = 0;
    for (const engine::Color32& c : barrel) {
        woodPixels += wood.contains(Key(c)) ? 1 : 0;
    }
    EXPECT_GE(woodPixels * 10, static_cast<int>(barrel.size()) * 8) << "the middle barrel";

    // The chest is red below its green lid.
    const auto chest = Around(image, at(sample::kChestTileX, sample::kChestTileY, 0.1f), 1);
    int tinted = 0;
    for (const engine::Color32& c : chest) {
        tinted += (c.r > 2 * c.g && c.r > 2 * c.b) || (c.g > 2 * c.r && c.g > 2 * c.b) ? 1 : 0;
    }
    EXPECT_GE(tinted * 10, static_cast<int>(chest.size()) * 8) << "the chest";

    // GK1's table is a sprite of its object art (a ring, open in the middle).
    const auto table = Colours(*world.ObjectArt->LoadImageAt(344));
    const auto middle = Around(image, at(sample::kTableTileX, sample::kTableTileY, 0.2f), 5);
    int sprite = 0;
    for (const engine::Color32& c : middle) {
        sprite += table.contains(Key(c)) ? 1 : 0;
    }
    EXPECT_GE(sprite, 6) << "the table";
}
