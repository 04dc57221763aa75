// The level textures of GK1 as a level switch makes them from the sample game's texture files, and their upload to
// an offscreen GL device: the first frame that draws each of the 260 (the dense level's texture map reaches 200
// walls and its floors). Making them decodes every texture and builds what it carries besides its pixels; the
// upload is the frame after they are new, each drawn a few pixels wide so that drawing costs next to nothing.
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "geometry/LevelMaterials.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>


#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Hollowmark::GameWorldController;
using Hollowmark::LevelMaterials;

namespace {

class LevelTextures {
public:
    LevelTextures() {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        engine::files::SetPersistentDataPath(scratch.BasePath());
        Hollowmark::GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        Hollowmark::GameScene::Build(engine.scene());
        engine.Tick(1.0f / 60.0f);
        world = GameWorldController::instance;
        count = LevelMaterials::MaterialCount("GK1");
    }
    ~LevelTextures() {
        device.reset();
        window.reset();
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    // The materials made anew, each with textures of its own.
    void Make() {
        LevelMaterials::ForgetMadeMaterials();
        LevelMaterials::MakeMaterials(world->texLoader.get(), count);
    }

    // An offscreen window and device; false when there is none.
    bool OpenDevice() {
        if (!std::getenv("SDL_VIDEODRIVER")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        window = engine::Window::Create({.title = "bench", .width = 256, .height = 256, .visible = false,
                                         .resizable = false, .vsync = false});
        device = window ? engine::GlRenderDevice::Create(256, 256) : nullptr;
        return device != nullptr;
    }

    // One small quad per material in a grid over the screen.
    engine::RenderFrame Frame() {
        engine::RenderCamera camera;
        camera.view = engine::CameraMath::ViewMatrix({0, 0, 0}, glm::quat(1, 0, 0, 0));
        camera.projection = engine::CameraMath::Orthographic(1.0f, 1.0f, 0.1f, 50.0f);
        engine::RenderFrame frame;
        frame.cameras = {camera};
        lists.clear();
        lists.reserve(LevelMaterials::MaterialMasterList.size());
        for (const auto& material : LevelMaterials::MaterialMasterList) {
            lists.push_back({material});
        }
        for (size_t i = 0; i < lists.size(); ++i) {
            engine::DrawItem item;
            item.mesh = quad.get();
            item.materials = lists[i];
            const float x = -0.95f + 0.1f * static_cast<float>(i % 20);
            const float y = -0.95f + 0.1f * static_cast<float>(i / 20);
            item.model = glm::translate(glm::mat4(1.0f), {x, y, 5.0f});
            frame.items.push_back(item);
        }
        return frame;
    }

    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder scratch;
    engine::Engine engine;
    GameWorldController* world = nullptr;
    int count = 0;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> lists;
    std::shared_ptr<engine::Mesh> quad = [] {
        auto m = engine::Mesh::Create();
        m->SetVertices({{-0.01f, -0.01f, 0}, {-0.01f, 0.01f, 0}, {0.01f, 0.01f, 0}, {0.01f, -0.01f, 0}});
        m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
};

void BM_MakeLevelTexturesGK1(benchmark::State& state) {
    LevelTextures s;
    if (!s.world || !s.world->texLoader) {
        state.SkipWithError("the sample game did not start");
        return;
    }
    for (auto _ : state) {
        s.Make();
        benchmark::DoNotOptimize(LevelMaterials::MaterialMasterList.data());
    }
}
BENCHMARK(BM_MakeLevelTexturesGK1)->Unit(benchmark::kMillisecond);

void BM_UploadLevelTexturesGK1(benchmark::State& state) {
    LevelTextures s;
    if (!s.world || !s.world->texLoader || !s.OpenDevice()) {
        state.SkipWithError("no sample game or no offscreen GL (SDL_VIDEODRIVER=offscreen, Mesa)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        s.Make();
        const engine::RenderFrame fresh = s.Frame();
        s.device->Render(engine::RenderFrame{}); // the last round's textures are freed here, untimed
        state.ResumeTiming();
        s.device->Render(fresh);
        benchmark::DoNotOptimize(s.device->ReadPixels(0, 0, 1, 1)); // waits for the device
    }
}
BENCHMARK(BM_UploadLevelTexturesGK1)->Unit(benchmark::kMillisecond);

} // namespace
