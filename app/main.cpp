#include "core/GameModel.h"
#include "world/GameScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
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
#include <string>
#include <thread>

namespace {

// Until the shell lets the player choose a game folder, a desktop run without one (no settings file, or none set
// in it) plays the sample game that the build writes into the build folder, with the sample game's own music
// when no music folder is set. The settings are not saved.
void UseSampleGameWithoutGameFolder() {
    Hollowmark::GameModel& model = Hollowmark::GameModel::CurrentModel();
    if (model.BasePath.empty()) {
        model.BasePath = HM_SAMPLE_GAME_DIR;
    }
    if (model.GK1SoundBank.empty() && model.BasePath == HM_SAMPLE_GAME_DIR) {
        model.GK1SoundBank = std::string(HM_SAMPLE_GAME_DIR) + "music/";
    }
}

} // namespace

// The desktop game: one window, the engine loop, until the window is closed.
int main() {
    UseSampleGameWithoutGameFolder();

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

        engine.RegisterScene(Hollowmark::GameScene::Index, Hollowmark::GameScene::Build);
        engine.LoadScene(Hollowmark::GameScene::Index);

        engine::Stopwatch clock;
        clock.Start();
        double last = clock.ElapsedSeconds();
        while (!engine.quitRequested()) {
            const double now = clock.ElapsedSeconds();
            engine.Tick(static_cast<float>(now - last));
            last = now;
            if (engine::Time::targetFrameRate > 0) {
                const double frame = 1.0 / engine::Time::targetFrameRate;
                const double spent = clock.ElapsedSeconds() - now;
                if (spent < frame) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
                }
            }
        }
    }
    engine::AudioDevice::Close();
    device.reset(); // while its context is still current
    return 0;
}
