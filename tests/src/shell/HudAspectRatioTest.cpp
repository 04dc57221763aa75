/*
 * Builds a small 320 x 240 HUD and checks that it keeps its shape in wider windows, first through
 * its layout values and then through rendered pixels. The preserver takes a HUD root and two bar
 * objects, fixes the root's size and shows or hides the bars by a setting in the game model. The
 * pixel test renders a green 3D background, draws the interface over it and samples the result
 * from an offscreen device. A last test covers the canvas that moves in front of the others
 * depending on a setting and mouse look. The model is shared state, so each test sets the options
 * it relies on before using them.
 */
#include "core/GameModel.h"
#include "player/GKCharacter.h"
#include "shell/CanvasSortOrderChanger.h"
#include "shell/HudAspectRatioPreserver.h"
#include "shell/NavigatorHolder.h"

#include "engine/render/ImageFile.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRender.h"

#include "EngineTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;
using Hollowmark::GameModel;
using Hollowmark::Game::CanvasSortOrderChanger;
using Hollowmark::Game::HudAspectRatioPreserver;

namespace {

// A canvas at the classic 320 x 240 scaled to fit the window, a HUD root stretched over it with a black bar
// on each side, and on the HUD a blue background, a white title along the top, a red button at the bottom right
// and a 2 x 2 pixel-art crest at the bottom left.
struct ClassicHud {
    // Both pointers refer to components that live in the scene, so they are valid only as long as
    // its objects.
    RectTransform* hud = nullptr;
    HudAspectRatioPreserver* preserver = nullptr;

    explicit ClassicHud(engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateObject("Canvas");
        auto& canvas = root.AddComponent<Canvas>();
        canvas.uiScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
        canvas.referenceResolution({320, 240});
        // Expand takes the smaller of the two window ratios, so the whole reference area fits. At
        // 800 x 480 the ratios are 2.5 and 2; the scale is 2 and the canvas measures 400 x 240
        // units, 80 wider than the HUD.
        canvas.screenMatchMode(Canvas::ScreenMatchMode::Expand);

        engine::SceneObject& hudObject = scene.CreateObject("HUD", &root);
        hud = &hudObject.AddComponent<RectTransform>();
        // The root starts out stretched over the canvas, so the centred anchors and fixed size the
        // test expects must come from the preserver.
        hud->Stretch();
        // The size is added to the area the anchors span. With anchors over the whole parent, {0,
        // 0} fills it; with anchors along the top edge, {0, 30} is full width and 30 units high.
        const auto place = [&scene](const char* name, engine::SceneObject& parent, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                                    glm::vec2 at) -> engine::SceneObject& {
            engine::SceneObject& o = scene.CreateObject(name, &parent);
            auto& r = o.AddComponent<RectTransform>();
            r.SetAnchors(anchorMin, anchorMax);
            r.pivot(pivot);
            r.sizeDelta(size);
            r.anchoredPosition(at);
            return o;
        };
        // The background comes first because later siblings are drawn over earlier ones; placed
        // last it would cover the title, the crest and the button.
        place("Background", hudObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            .AddComponent<Image>()
            .color(engine::Color::Blue());
        auto& title = place("Title", hudObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}).AddComponent<Text>();
        title.text("HOLLOWMARK");
        title.fontSize(20);
        title.alignment(TextAnchor::MiddleCenter);
        // Pixel art: a 2 x 2 picture with point filtering, 40 units a side.
        auto crest = engine::Texture2D::Create(2, 2);
        crest->filterMode = engine::FilterMode::Point;
        // The first two texels form the bottom row, yellow then green; the next two form the top
        // row, magenta then cyan.
        crest->SetPixels32(
            std::vector<engine::Color32>{{255, 255, 0, 255}, {0, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}});
        crest->Apply();
        place("Crest", hudObject, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {10, 10}).AddComponent<Image>().texture(crest);
        auto& button = place("Start", hudObject, {0, 0}, {0, 0}, {0, 0}, {70, 30}, {240, 10});
        button.AddComponent<Image>().color(engine::Color::Red());
        button.AddComponent<Button>();

        // The pivot on the inner side makes the bar grow outwards from the HUD's edge. Its 1000
        // units far exceed the 40 units left over on each side at 800 x 480, and the surplus falls
        // outside the window.
        engine::SceneObject& left = place("LeftBar", hudObject, {0, 0}, {0, 1}, {1, 0.5f}, {1000, 0}, {0, 0});
        left.AddComponent<Image>().color(engine::Color::Black());
        engine::SceneObject& right = place("RightBar", hudObject, {1, 0}, {1, 1}, {0, 0.5f}, {1000, 0}, {0, 0});
        right.AddComponent<Image>().color(engine::Color::Black());

        preserver = &hudObject.AddComponent<HudAspectRatioPreserver>();
        // The references are filled in after the component is added, so no frame may run before
        // this point.
        preserver->_hudRoot = hud;
        preserver->_blackSprites = {&left, &right};
    }
};

class HudAspectRatio : public EngineTest {};

} // namespace

TEST_F(HudAspectRatio, keepsTheClassicHudCentredWithBarsOnlyWhileTheSettingIsOn) {
    GameModel::CurrentModel().PreferOriginalHud = true;
    ClassicHud ui(Scene());
    Frames(1);
    EXPECT_TRUE(Scene().Find("LeftBar")->activeSelf());
    EXPECT_EQ(ui.hud->anchorMin(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(ui.hud->anchorMax(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(ui.hud->sizeDelta(), glm::vec2(320, 240));

    // Turned off in the settings: the bars go when the root view closes, the HUD keeps its size.
    GameModel::CurrentModel().PreferOriginalHud = false;
    // The event alone applies the changed setting; no frame runs between it and the checks.
    Hollowmark::Game::NavigatorHolder::OnRootViewClosed.Invoke();
    EXPECT_FALSE(Scene().Find("LeftBar")->activeSelf());
    EXPECT_EQ(ui.hud->sizeDelta(), glm::vec2(320, 240));
}

TEST_F(HudAspectRatio, drawsTheLetterboxedHudAndItsTextWhereTheyBelong) {
    GameModel::CurrentModel().PreferOriginalHud = true;
    ClassicHud ui(Scene());
    Frames(1);
    struct Size {
        int width, height;
        // At 640 x 480 the HUD fills the window. At 800 x 480 it is 640 pixels wide, which leaves
        // (800 - 640) / 2 = 80 on each side.
        int left; // first HUD column
    };
    const engine::Color32 black{0, 0, 0, 255}, blue{0, 0, 255, 255}, red{255, 0, 0, 255}, yellow{255, 255, 0, 255},
        green{0, 255, 0, 255}, magenta{255, 0, 255, 255};
    for (const Size size : {Size{640, 480, 0}, Size{800, 480, 80}}) {
        auto gl = testing_support::OpenOffscreenGl(size.width, size.height);
        ASSERT_TRUE(gl.window && gl.device) << "no offscreen GL (SDL_VIDEODRIVER=offscreen, Mesa)";
        // The 3D view behind the interface clears to green, so a missing bar shows.
        engine::RenderFrame frame;
        engine::RenderCamera camera;
        camera.backgroundColor = engine::Color::Green();
        frame.cameras.push_back(camera);
        gl.device->Render(frame);
        // The interface goes on top of the finished camera image; in the other order the camera's
        // clear would wipe it out.
        RenderUi(*gl.device);
        const auto pixels = gl.device->ReadPixels(0, 0, size.width, size.height);
        // Row 0 is the bottom of the window, as in the HUD's own units, so a HUD position converts
        // by doubling it and adding the left margin to x.
        const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * size.width + x)]; };

        auto image = engine::Texture2D::Create(size.width, size.height);
        image->SetPixels32(pixels);
        // The picture is written before the pixel checks, so it is there to look at when one of
        // them fails.
        const std::string png = std::string(HM_TEST_OUTPUT_DIR) + "/ui_classic_hud_" + std::to_string(size.width) +
                                "x" + std::to_string(size.height) + ".png";
        EXPECT_TRUE(engine::ImageFile::WritePng(png, *image));

        // Two screen pixels a HUD unit in both windows.
        if (size.left > 0) {
            EXPECT_EQ(at(size.left / 2, 240), black);
            EXPECT_EQ(at(size.width - size.left / 2, 240), black);
        }
        EXPECT_EQ(at(size.left + 4, 240), blue);
        EXPECT_EQ(at(size.left + 636, 240), blue);
        // The button spans units 240..310 by 10..40, so (275, 25) is its centre. In the wider
        // window that is pixel (630, 50).
        EXPECT_EQ(at(size.left + 2 * 275, 2 * 25), red); // the button
        // The crest's texels stay sharp up to the seam in its middle (units 10..50, seam at 30).
        EXPECT_EQ(at(size.left + 2 * 30 - 1, 2 * 30 - 1), yellow);
        EXPECT_EQ(at(size.left + 2 * 30, 2 * 30 - 1), green);
        EXPECT_EQ(at(size.left + 2 * 30 - 1, 2 * 30), magenta);
        // The title: light pixels in the top 60 rows of the HUD, centred, and none below it.
        int titlePixels = 0, strayPixels = 0, leftmost = size.width, rightmost = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = size.left; x < size.left + 640; ++x) {
                const engine::Color32 c = at(x, y);
                // No fill colour of the HUD has red, green and blue high together, so only the
                // white letters pass. Their dim, blended edge pixels may drop out, which is why
                // the count is a lower bound and the centre has a tolerance.
                if (c.r > 160 && c.g > 160 && c.b > 160) {
                    (y >= 420 ? titlePixels : strayPixels)++;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(titlePixels, 300) << size.width;
        EXPECT_EQ(strayPixels, 0) << size.width;
        EXPECT_NEAR((leftmost + rightmost) / 2.0, size.left + 320, 12.0) << size.width;
        // The device is released here while the window it draws to still exists.
        gl.device.reset();
    }
}

TEST_F(HudAspectRatio, theTouchCameraCanvasComesToTheFrontOnlyUnderMouseLookAndTheSetting) {
    engine::SceneObject& object = Scene().CreateObject("TouchCamera");
    auto& canvas = object.AddComponent<Canvas>();
    // The order has to be set before the changer is added, because the changer records it as the
    // initial value on creation.
    canvas.sortingOrder(3);
    auto& changer = object.AddComponent<CanvasSortOrderChanger>();
    changer._targetSortOrderValue = 20;
    EXPECT_EQ(changer._initialSortOrderValue, 3);

    auto& player = Scene().CreateObject("Player").AddComponent<Hollowmark::GKCharacter>();
    Hollowmark::GKCharacter::Instance = &player;
    struct Case {
        bool setting;
        bool mouseLook;
        int order;
    };
    for (const Case c : {Case{true, true, 20}, Case{true, false, 3}, Case{false, true, 3}}) {
        // Each case starts from 3 again; otherwise the 20 of the first case would carry over into
        // the second.
        canvas.sortingOrder(3);
        GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode = c.setting;
        player.MouseLookEnabled = c.mouseLook;
        changer.ChangeSortOrder();
        EXPECT_EQ(canvas.sortingOrder(), c.order) << c.setting << c.mouseLook;
    }
    // The setting is still off from the last case above, so the call leaves the 20 alone. Once the
    // setting is on, the same call returns to the recorded 3.
    canvas.sortingOrder(20);
    changer.ChangeSortOrderToDefault(); // the setting is off
    EXPECT_EQ(canvas.sortingOrder(), 20);
    GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode = true;
    changer.ChangeSortOrderToDefault();
    EXPECT_EQ(canvas.sortingOrder(), 3);
}
