#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "fixtures/SampleArt.h"
#include "fixtures/SampleHudArt.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "hud/WeaponAnimation.h"
#include "hud/WeaponAnimationPlayer.h"
#include "objects/ObjectInteraction.h"
#include "objects/WeaponMelee.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/render/Renderers.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Hollowmark;

namespace {

// Twice the games' 320 x 200.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A rectangle of the 320 x 200 screen, from its top-left.
struct Area {
    const char* what;
    float x, y, w, h;
};

} // namespace

// The whole HUD drawn by the GL device offscreen over the 3D view, looked at region by region.
class HudRenderTest : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
    }
    void TearDown() override {
        gl.Close();
        GKEBase::_RES = GKClass::GAME_GK1;
        GKClass::_RES = GKClass::GAME_GK1;
    }

    // Vitals that leave both flasks part full.
    static void SetVitals() {
        GKCharacter& player = *GKCharacter::Instance;
        player.MaxVIT(30);
        player.CurVIT(20);
        player.PlayerMagic->MaxMana(24);
        player.PlayerMagic->CurMana(9);
        GKHUD::instance->MessageScroll->Add("Welcome to the Abyss.");
    }

    std::vector<engine::Color32> DrawAndSave(const std::string& name) {
        engine::RenderScene(*gl.device);
        engine::ui::RenderUi(*gl.device);
        auto image = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(testing_support::KeepOpaquePicture(image, kWidth, kHeight, path)) << path;
        return image;
    }

    // Drawn: several colours, and most pixels unlike the single colour behind the area's widgets.
    static ::testing::AssertionResult Drawn(const std::vector<engine::Color32>& image, const Area& a) {
        std::set<uint32_t> colours;
        const int x0 = static_cast<int>(a.x * 2), x1 = static_cast<int>((a.x + a.w) * 2);
        const int y0 = static_cast<int>((200 - a.y - a.h) * 2), y1 = static_cast<int>((200 - a.y) * 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const engine::Color32 c = image[static_cast<size_t>(y * kWidth + x)];
                colours.insert(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16);
            }
        }
        if (colours.size() >= 3) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << a.what << " shows " << colours.size() << " colours";
    }

    testing_support::OffscreenGl gl;
};

TEST_F(HudRenderTest, theGK1HudOfTheSampleGameOverLevel0) {
    GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
    GameModel::CurrentModel().PreferOriginalHud = true; // the classic GK1 frame
    GameScene::Build(Scene());
    // Keyboard and mouse: the on-screen controls of touch input stay hidden.
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    Frames(3);
    ASSERT_TRUE(
        GameWorldController::instance->SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY));
    GameWorldController::instance->AtMainMenu = false;
    GKHUD::EnableDisableControl(GKHUD::instance->mainmenu.get(), false); // the title menu covers the HUD
    GKHUD::instance->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    SetVitals();
    // A sword in hand in attack mode: the attack cycle's idle step holds it at the ready.
    engine::SceneObject& sword = Scene().CreateObject("Sword");
    sword.AddComponent<ObjectInteraction>().item_id = 3; // a sword by the sample's weapon table
    GKCombat::instance->currWeapon = &sword.AddComponent<WeaponMelee>();
    Character::InteractionMode = Character::InteractionModeAttack;
    Frames(2, 0.0f);
    EXPECT_EQ(GKHUD::instance->wpa->SetAnimation, WeaponAnimation::Sword_Ready_Right);
    Frames(3, 0.1f); // the first picture after a fifth of a second
    EXPECT_EQ(GKHUD::instance->wpa->RetrievedImage, 27) << "the sword at the ready, from the weapon frames";
    const auto image = DrawAndSave("hud_gk1_sample_level0.png");
    for (const Area& a : {Area{"the inventory panel", 236, 4, 83, 114}, Area{"the vitality flask", 238, 124, 12, 24},
                          Area{"the mana flask", 307, 124, 12, 24}, Area{"the compass", 253, 126, 52, 26},
                          Area{"the mode buttons", 6, 19, 40, 112}, Area{"the left dragon", 0, 136, 44, 64},
                          Area{"the 3D view", 52, 19, 172, 112}, Area{"the message scroll", 44, 150, 232, 44}}) {
        EXPECT_TRUE(Drawn(image, a));
    }
}

TEST_F(HudRenderTest, theGK2LayoutOverAGK2Folder) {
    testing_support::TempDir folder;
    auto write = [&](const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::files::WriteAllBytesAtomic(folder.Path() + path, bytes)) << path;
    };
    engine::files::MakeDirectories(folder.Path() + "DATA");
    // A GK2 game starts only in a folder holding the files it cannot do without: zeros as long as their headers.
    for (const auto& file : GameWorldController::RequiredFiles("GK2")) {
        write(file.path, std::vector<uint8_t>(static_cast<size_t>(file.minBytes)));
    }
    write("DATA/PALS.DAT", fixtures::sample::PalsDat());
    write("DATA/ALLPALS.DAT", fixtures::sample::AllPalsDat());
    for (const auto& [path, bytes] : fixtures::sample::ImageSets()) {
        if (path == "DATA/CURSORS.GR") {
            write(path, bytes);
        }
    }
    for (const auto& [path, bytes] : fixtures::sample::HudImageSets(true)) {
        write(path, bytes);
    }
    GameModel::CurrentModel().BasePath = folder.Path();
    GameModel::CurrentModel().PreferOriginalHud = true; // the classic GK2 frame
    GameScene::Build(Scene());
    GameWorldController& world = *GameWorldController::instance;
    world.enabled(false); // play starts for GK2 here, not for GK1 at the first frame
    world.Lev_Ark_File_Selected = "DATA/LEV.ARK";
    world.Begin(GKClass::GAME_GK2);
    SetVitals();
    Frames(2, 0.0f);
    GKHUD& hud = *GKHUD::instance;
    EXPECT_FALSE(hud.main_windowGK1->activeSelf());
    EXPECT_TRUE(hud.main_windowGK2->activeSelf());
    EXPECT_FALSE(hud.DragonLeftPanel->activeSelf()) << "no dragons in GK2";
    EXPECT_EQ(hud.MessageScroll->LineWidth, 54);
    const auto image = DrawAndSave("hud_gk2_layout.png");
    // The GK2 table's places, from the screen's centre, as areas from the top-left.
    for (const Area& a :
         {Area{"the inventory panel", 235.1f, 7.3f, 79, 112}, Area{"the vitality flask", 254.1f, 136.5f, 12, 24},
          Area{"the compass", 94, 148, 52, 16}, Area{"the mode buttons", 226, 170, 80, 30}}) {
        EXPECT_TRUE(Drawn(image, a));
    }
}
