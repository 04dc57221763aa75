#include "shell/GravonKelldeepApplication.h"
#include "shell/RootView.h"
#include "shell/ShellScene.h"
#include "world/DesktopPlay.h"
#include "world/GameScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderers.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRender.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

// The desktop game: one window, the engine loop, until the window is closed or the start screen quits. It opens
// on the start screen; a run without a chosen game folder offers the sample game that the build writes, with its
// own music when no music folder is set. The developer arguments set the game scene's developer values.
int main(int argc, char** argv) {
    std::string error;
    if (!Hollowmark::GameScene::ReadDeveloperArguments(std::vector<std::string>(argv + 1, argv + argc),
                                                       Hollowmark::GameScene::Developer, error)) {
        std::fprintf(stderr, "hollowmark: %s\n", error.c_str());
        return 2;
    }
    Hollowmark::Game::GravonKelldeepApplication::RunGameFolder = HM_SAMPLE_GAME_DIR;
    Hollowmark::Game::GravonKelldeepApplication::RunMusicFolder = std::string(HM_SAMPLE_GAME_DIR) + "music/";
    Hollowmark::Game::RootViewPresenter::PrivacyPolicyPath = HM_PRIVACY_POLICY_PATH;

    engine::WindowOptions options;
    options.title = "Hollowmark";
    auto window = engine::Window::Create(options);
    if (!window) {
        return 1;
    }
    auto device = engine::GlRenderDevice::Create(window->width(), window->height());
    if (!device) {
        return 1;
    }

    auto input = engine::SdlInput::Start();
    if (!input) {
        return 1;
    }

    engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
    engine::AudioDevice::Open();
    {
        engine::Engine engine;
        engine.pollEvents = [&] {
            if (!input->Poll(*window)) {
                engine.Quit();
            }
            device->Resize(window->width(), window->height());
            engine::AudioDevice::Update();
        };
        engine.render = [&] {
            engine::RenderScene(*device);
            engine::ui::RenderUi(*device);
            window->SwapBuffers();
        };

        engine.RegisterScene(Hollowmark::Game::ShellScene::Index, Hollowmark::Game::ShellScene::Build);
        engine.RegisterScene(Hollowmark::GameScene::Index, Hollowmark::GameScene::Build);
        engine.LoadScene(Hollowmark::Game::ShellScene::Index);

        engine::Stopwatch clock;
        clock.Start();
        double last = clock.ElapsedSeconds();
        Hollowmark::DesktopPlay desktop;
        while (!engine.quitRequested()) {
            const double now = clock.ElapsedSeconds();
            engine.Tick(static_cast<float>(now - last));
            last = now;
            desktop.Follow();
            if (engine::Time::targetFrameRate > 0) {
                const double frame = 1.0 / engine::Time::targetFrameRate;
                const double spent = clock.ElapsedSeconds() - now;
                if (spent < frame) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
                }
            }
        }
    }
    engine::Prefs::Save(); // the on-screen control layout and the rebinds, as the scene left them
    engine::AudioDevice::Close();
    device.reset(); // while its context is still current
    return 0;
}
