#pragma once

#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "fixtures/GameFolder.h"

#include <memory>

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}
namespace Hollowmark {
class GameWorldController;
}

namespace testing_support {

// Collects every log message while it lives; restores the default sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    std::string Joined() const;

private:
    std::vector<std::string> lines_;
};

// The first live object of that name among parent's descendants, depth first; objects being destroyed are passed
// over.
engine::SceneObject* Descendant(engine::SceneObject& parent, const std::string& name);

// Ticks the engine (at least once) until the start-up stills that the title menu plays over the title screen have ended.
void PlayOutStartUpStills(engine::Engine& engine);

// The game scene built on the sample game folder `folder` and in play on level 0's start tile, after `settle` frames
// of 0.02 s; null when the level cannot be entered.
Hollowmark::GameWorldController* PlaySampleLevel0(engine::Engine& engine, const std::string& folder, int settle = 3);

// A unique temporary folder, ending in "/", removed with the object.
using TempDir = fixtures::TempFolder;

// A game folder set as the settings' BasePath, holding (zeros, as long as their headers) the files that game `res`
// cannot start without: enough for play to start at the title menu.
class StartableGameFolder {
public:
    explicit StartableGameFolder(const std::string& res = "GK1");
    fixtures::GameFolder folder;
};

// A hidden offscreen GL window of the given size with a device drawing into it; both null when offscreen GL
// cannot be had. Destroy the device before the window.
struct OffscreenGl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderDevice> device;

    explicit operator bool() const { return window && device; }
    // Closes the device, then the window, and forgets the shader globals and the compiled shaders drawing filled.
    // Render fixtures call it in TearDown, while their scene still exists.
    void Close();
};
OffscreenGl OpenOffscreenGl(int width, int height);
inline constexpr const char* kNoOffscreenGl = "no offscreen GL (SDL_VIDEODRIVER=offscreen, Mesa)";

// Makes a frame read back from a device opaque (its alpha is whatever the materials wrote) and writes it as a PNG
// at `path`; false when it cannot be written.
bool KeepOpaquePicture(std::vector<engine::Color32>& frame, int width, int height, const std::string& path);

} // namespace testing_support
