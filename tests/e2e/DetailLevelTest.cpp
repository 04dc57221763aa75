// The options menu's detail levels on the sample game's level 0: the start view and the great hall drawn at each
// level on a 1280 x 720 offscreen window, kept as pictures side by side, and the level chosen through the menu in
// play changing the view. Far ceilings and floors of one repeated texture alias into wedges when every pixel takes
// one texel; from level 1 on the mip levels take their place.
#include "EngineTest.h"
#include "InPlay.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// High spatial frequency in a block of a frame: the mean squared luminance step to the right and upwards
// neighbours. Aliased texture minification is made of such steps; a properly filtered far surface has few.
double Energy(const std::vector<engine::Color32>& image, int width, engine::Rect block) {
    auto luminance = [&](int x, int y) {
        const engine::Color32 c = image[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    };
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(block.y); y < static_cast<int>(block.y + block.height) - 1; ++y) {
        for (int x = static_cast<int>(block.x); x < static_cast<int>(block.x + block.width) - 1; ++x) {
            const double here = luminance(x, y);
            const double right = luminance(x + 1, y) - here;
            const double up = luminance(x, y + 1) - here;
            sum += right * right + up * up;
            ++n;
        }
    }
    return n ? sum / n : 0.0;
}

class DetailLevels : public EngineTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        // The player's light reaches the far end of the hall, so the ceiling there shows its texture.
        GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
    }
    void TearDown() override {
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevels - 1);
        gl.Close();
    }

    // The view at each detail level, kept as <name><level>.png; the frames' pixels.
    std::vector<std::vector<engine::Color32>> AtEachLevel(const std::string& name) {
        std::vector<std::vector<engine::Color32>> frames;
        for (int level = 0; level < engine::QualitySettings::kLevels; ++level) {
            engine::QualitySettings::SetQualityLevel(level);
            engine::RenderScene(*gl.device);
            frames.push_back(gl.device->ReadPixels(0, 0, kWidth, kHeight));
            std::vector<engine::Color32> opaque = frames.back();
            const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + std::to_string(level) + ".png";
            EXPECT_TRUE(testing_support::KeepOpaquePicture(opaque, kWidth, kHeight, path)) << path;
        }
        return frames;
    }

    testing_support::OffscreenGl gl;
};

} // namespace

TEST_F(DetailLevels, farCeilingsLoseTheirAliasingFromLevelOneInTheStartViewAndTheGreatHall) {
    GameScene::Build(Scene());
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.AtMainMenu);
    ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
    Frames(1, 0.0f);
    // The start room, looking north: the upper half of the frame is its ceiling, the far part of which shrinks
    // towards the vanishing point (the part straight overhead is magnified, which no level filters).
    const auto start = AtEachLevel("detail_level_");
    // The great hall from its north end, looking south down its length: the ceiling near the vanishing point.
    ASSERT_TRUE(world.SwitchLevel(0, 32, 17));
    Frames(1, 0.0f);
    const auto hall = AtEachLevel("detail_level_great_hall_");

    const engine::Rect startCeiling{0, 360, kWidth, 360};
    const engine::Rect hallCeiling{340, 400, 600, 120};
    const double startAliased = Energy(start[0], kWidth, startCeiling);
    const double hallAliased = Energy(hall[0], kWidth, hallCeiling);
    ASSERT_GT(hallAliased, 100.0) << "the ceiling is drawn";
    for (int level = 1; level < engine::QualitySettings::kLevels; ++level) {
        SCOPED_TRACE(level);
        const auto l = static_cast<size_t>(level);
        EXPECT_LT(Energy(start[l], kWidth, startCeiling) * 1.25, startAliased);
        EXPECT_LT(Energy(hall[l], kWidth, hallCeiling) * 1.8, hallAliased);
    }
}

namespace {

class InPlayDetailLevel : public InPlay {
protected:
    // Escape, then the options menu's detail page and one of its levels, then back to play.
    void ChooseDetail(const std::string& button) {
        Key(engine::KeyCode::Escape);
        ASSERT_TRUE(Shown("DetailMenu")) << "the options menu is open";
        Click("DetailMenu");
        ASSERT_TRUE(Shown(button));
        Click(button);
        Click("Detail_Cancel");
        Click("ReturnMenu");
        ASSERT_FALSE(Shown("DetailMenu")) << "back in play";
        Step(2);
    }
    // The frame as drawn, read back from its picture.
    std::vector<engine::Color32> Frame(const std::string& name) {
        EXPECT_TRUE(Picture(name));
        const auto bytes = engine::files::ReadAllBytes(std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png");
        const auto picture = bytes ? engine::ImageFile::Decode(*bytes) : nullptr;
        if (!picture || picture->width() != kWidth || picture->height() != kHeight) {
            ADD_FAILURE() << "no picture " << name;
            return std::vector<engine::Color32>(static_cast<size_t>(kWidth) * kHeight);
        }
        return picture->GetPixels32();
    }
};

} // namespace

TEST_F(InPlayDetailLevel, theDetailChosenInTheOptionsMenuChangesTheViewAtOnce) {
    QuickStart();
    // Looking down the length of the start room, towards the door.
    ChooseDetail("DetailLow");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    const auto low = Frame("in_play_detail_low");
    ChooseDetail("DetailBest");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    const auto best = Frame("in_play_detail_best");

    // The 3D view (the main camera's part of the screen) changes, and loses high frequencies where far surfaces
    // shrink.
    const engine::Rect r = engine::Camera::main()->rect;
    const engine::Rect view{r.x * kWidth, r.y * kHeight, r.width * kWidth, r.height * kHeight};
    size_t changed = 0;
    for (size_t i = 0; i < low.size(); ++i) {
        changed += low[i] == best[i] ? 0 : 1;
    }
    EXPECT_GT(changed, low.size() / 20);
    // The far end of the room, round the view's centre, where the walls, floor and ceiling shrink most.
    const engine::Rect far{view.x + view.width / 3, view.y + view.height / 3, view.width / 3, view.height / 3};
    EXPECT_LT(Energy(best, kWidth, far) * 1.05, Energy(low, kWidth, far));
}
