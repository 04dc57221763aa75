/*
 * Shared helpers that bring the game, a log capture or an offscreen GL device into a known state
 * for tests. PlaySampleLevel0 builds the scene, lets PlayOutStartUpStills tick through the title
 * and then enters the level. Game folders are handed over through the BasePath of the current
 * GameModel, a setting shared by the whole process, so the last one set counts.
 */
#include "TestSupport.h"

#include "core/GameModel.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "hud/GKHUD.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include "engine/render/ImageFile.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

namespace testing_support {

Hollowmark::GameWorldController* PlaySampleLevel0(engine::Engine& engine, const std::string& folder, int settle) {
    Hollowmark::GameModel::CurrentModel().BasePath = folder;
    Hollowmark::GameScene::Build(engine.scene());
    // One frame runs before the controller is looked up; without a controller there is nothing to
    // enter.
    engine.Tick(0.1f);
    Hollowmark::GameWorldController* world = Hollowmark::GameWorldController::instance;
    if (!world) {
        return nullptr;
    }
    PlayOutStartUpStills(engine);
    world->AtMainMenu = false;
    if (!world->SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY)) {
        return nullptr;
    }
    for (int i = 0; i < settle; ++i) {
        engine.Tick(0.02f);
    }
    return world;
}

engine::SceneObject* Descendant(engine::SceneObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children()) {
        engine::SceneObject& o = child->sceneObject();
        // Skips the whole subtree of a dying object, so a replacement of the same name further on
        // can be found.
        if (o.pendingDestroy()) {
            continue;
        }
        if (o.name() == name) {
            return &o;
        }
        if (engine::SceneObject* found = Descendant(o, name)) {
            return found;
        }
    }
    return nullptr;
}

void PlayOutStartUpStills(engine::Engine& engine) {
    // The title menu starts them in its first frames; a title that plays none is left after those.
    bool seen = false;
    // The limit of 100 frames, ten seconds of game time, ends the wait even if a sequence never
    // stops.
    for (int frame = 0; frame < 100; ++frame) {
        engine.Tick(0.1f);
        const Hollowmark::GKHUD* hud = Hollowmark::GKHUD::instance;
        const bool playing = hud && hud->CutScenesFull && hud->CutScenesFull->PlayingSequence;
        seen = seen || playing;
        // Once a sequence has been seen, the first frame without one ends the wait. If none has
        // been seen by frame 4, the fifth tick, the title counts as having none.
        if (seen ? !playing : frame >= 4) {
            return;
        }
    }
}

LogCapture::LogCapture() {
    // The handler holds this, so the object must stay at its address while it is installed.
    // Messages are copied, as a string_view does not own its text.
    engine::SetLogHandler([this](engine::LogType, std::string_view message) { lines_.emplace_back(message); });
}

LogCapture::~LogCapture() {
    // Puts back the default handler, not an earlier capture's, so captures should not be nested.
    engine::SetLogHandler({});
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

StartableGameFolder::StartableGameFolder(const std::string& res) {
    // Paths and lengths both come from RequiredFiles, so the folder follows that list when it
    // changes.
    for (const auto& file : Hollowmark::GameWorldController::RequiredFiles(res)) {
        folder.Write(file.path, std::vector<uint8_t>(static_cast<size_t>(file.minBytes)));
    }
    Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
}

OffscreenGl OpenOffscreenGl(int width, int height) {
    engine::WindowOptions options;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    options.width = width;
    options.height = height;
    OffscreenGl gl;
    gl.window = engine::Window::Create(options);
    if (gl.window) {
        // Takes the size from the window itself, which may differ from the size asked for. Without
        // a window the device stays null too.
        gl.device = engine::GlRenderDevice::Create(gl.window->width(), gl.window->height());
    }
    return gl;
}

void OffscreenGl::Close() {
    // The device goes first because its GL objects need the window's context. Compiled shaders
    // belong to that context as well, so the library is emptied before another window is opened.
    device.reset();
    window.reset();
    engine::ShaderGlobals::Clear();
    engine::Shader::ResetLibrary();
}

bool KeepOpaquePicture(std::vector<engine::Color32>& frame, int width, int height, const std::string& path) {
    // Changes the caller's frame in place; colours stay as they were.
    for (engine::Color32& c : frame) {
        c.a = 255;
    }
    auto picture = engine::Texture2D::Create(width, height);
    picture->SetPixels32(frame);
    return engine::ImageFile::WritePng(path, *picture);
}

} // namespace testing_support
