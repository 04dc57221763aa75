// The app as a player starts it: the shell scene's start screen, a game folder picked through the folder browser
// by clicks, the start button, and the game scene at its title menu; and the shell's screens drawn offscreen.
#include "../src/shell/ShellTestSupport.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "fixtures/SampleGame.h"
#include "shell/FolderBrowserView.h"
#include "shell/Logger.h"
#include "shell/NavigatorHolder.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowmark;
using namespace Hollowmark::Game;

namespace {

// Drives the shell by clicking widgets found by name and by queueing key events that are handled
// as frames run. One test follows the path from shell scene to game scene and checks what is gone
// and what carries on; the other draws each screen and counts light pixels in the bands where text
// belongs. The settings file on disk and the browser's static start folder outlive a scene, so the
// fixture removes the file before and after each test, and the start folder is set before the
// browser is opened.
class ShellStart : public ShellSceneTest {
protected:
    ShellStart() {
        engine::files::Remove(GameModel::_pathToModelOnDisk());
        Engine().RegisterScene(ShellScene::Index, ShellScene::Build);
        Engine().RegisterScene(GameScene::Index, GameScene::Build);
    }
    ~ShellStart() override { engine::files::Remove(GameModel::_pathToModelOnDisk()); }
    // Press and release are queued together so that the key is not left held, and a second call
    // gives a fresh press.
    void PressEscapeAndWait() {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, true));
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, false));
        Frames(2);
    }
};

} // namespace

TEST_F(ShellStart, aGameFolderPickedByClicksStartsTheGameAtItsTitleMenu) {
    testing_support::TempDir dir;
    // The game goes one level below the browser's start folder, so that it is listed there as an
    // entry to click.
    fixtures::WriteSampleGame(dir.Path() + "games/Fixture");
    FolderBrowserView::startFolder = dir.Path() + "games";
    Engine().LoadScene(ShellScene::Index);
    Frames(1);

    Click("_setPathToGameButton");
    Click("Folder: Fixture");
    Click("ChooseButton");
    // The start folder has no slash at its end, while the chosen path must have one.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, FolderBrowserView::startFolder + "/Fixture/");
    Click("_startGameButton");
    Frames(3);

    EXPECT_EQ(Engine().activeSceneIndex(), GameScene::Index);
    ASSERT_NE(GameWorldController::instance, nullptr);
    EXPECT_TRUE(GameWorldController::instance->AtMainMenu);
    EXPECT_EQ(Scene().Find("_startGameButton"), nullptr) << "the shell scene is gone";
    EXPECT_NE(Logger::Instance(), nullptr) << "the logger serves the game scene too";
    EXPECT_FALSE(NavigatorHolder::HasAnyView());

    // In the game the settings screen is the shell's root view: closing it tells the game and saves.
    int closed = 0;
    NavigatorHolder::OnRootViewClosed.Add([&] { ++closed; });
    // No view is open at this point, so the pushed one is the root, and a single Escape both
    // empties the stack and raises the closed event once.
    NavigatorHolder::_instance->PushView();
    Frames(1);
    EXPECT_NE(Scene().Find("_fov"), nullptr);
    PressEscapeAndWait();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(NavigatorHolder::HasAnyView());
    // The fixture's constructor removed this file, so finding it means that this run wrote it.
    EXPECT_TRUE(engine::files::Exists(GameModel::_pathToModelOnDisk()));
}

TEST_F(ShellStart, drawsTheStartScreenAndTheSettingsScreen) {
    GameModel::CurrentModel().BasePath = "/home/player/games/GK1/";
    Engine().LoadScene(ShellScene::Index);
    Frames(1);
    // Sized from the screen the widgets are laid out on, so that layout positions and pixel
    // positions agree.
    auto gl = testing_support::OpenOffscreenGl(engine::Screen::width, engine::Screen::height);
    ASSERT_TRUE(gl.window && gl.device) << "no offscreen GL (SDL_VIDEODRIVER=offscreen, Mesa)";
    const int w = engine::Screen::width, h = engine::Screen::height;

    const auto draw = [&](const std::string& name) {
        // An empty frame goes to the device before the UI, so the picture holds widgets and no
        // scene objects. The pixels are read only after both are drawn.
        engine::RenderFrame frame;
        gl.device->Render(frame);
        engine::ui::RenderUi(*gl.device);
        auto pixels = gl.device->ReadPixels(0, 0, w, h);
        auto image = engine::Texture2D::Create(w, h);
        image->SetPixels32(pixels);
        const std::string png = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(engine::ImageFile::WritePng(png, *image)) << png;
        return pixels;
    };
    // Light text pixels in a band of rows (counted from the top), between two columns.
    const auto textIn = [&](const std::vector<engine::Color32>& pixels, int top, int bottom, int left, int right) {
        int count = 0;
        // Pixel rows run from the bottom up, so a band counted from the top is flipped: with a
        // height of 600, the band 40 to 100 becomes rows 500 to 559.
        for (int y = h - bottom; y < h - top; ++y) {
            for (int x = left; x < right; ++x) {
                const engine::Color32 c = pixels[static_cast<size_t>(y * w + x)];
                // Blue is ignored, so white and yellowish text both count, while a pixel with red
                // 200 and green 140 does not.
                count += c.r > 180 && c.g > 150 ? 1 : 0;
            }
        }
        return count;
    };

    const auto start = draw("shell_start_screen");
    // The band is 60 rows by 400 columns, 24000 pixels, of which more than 500 must be light. The
    // bounds are low enough to leave room for changes in glyph shape.
    EXPECT_GT(textIn(start, 40, 100, 200, 600), 500) << "the title";
    EXPECT_GT(textIn(start, 190, 222, 80, 540), 200) << "the game folder";
    EXPECT_GT(textIn(start, 330, 386, 275, 525), 100) << "the start button's caption";

    Click("_showSettingsViewButton");
    const auto settings = draw("shell_settings_screen");
    EXPECT_GT(textIn(settings, 12, 50, 140, 340), 200) << "the title";
    EXPECT_GT(textIn(settings, 60, 580, 30, 250), 3000) << "the number labels";
    EXPECT_GT(textIn(settings, 60, 580, 420, 720), 3000) << "the switch labels";

    Click("_showGamepadRebindViewButton");
    const auto rebind = draw("shell_gamepad_rebind_screen");
    EXPECT_EQ(Widget<engine::ui::Text>("Rebind Jump/Binding").text(), "A (south)") << "shown from the first frame";
    EXPECT_GT(textIn(rebind, 62, 580, 120, 400), 2000) << "the action names";
    // Two views were opened on top of each other, settings and then rebinding, so it takes two
    // Escapes to get back to the start screen and its folder button.
    PressEscapeAndWait();
    PressEscapeAndWait();
    FolderBrowserView::startFolder = "/";
    Click("_setPathToGameButton");
    const auto browser = draw("shell_folder_browser");
    EXPECT_GT(textIn(browser, 100, 500, 40, 760), 500) << "the folders of /";
    // Releases the device while the window is still there, since GL objects have to be freed with
    // their context alive.
    gl.device.reset();
}
