#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace Hollowmark::Game {

// The shell scene (index 0), built in code: the navigator holder that opens the start screen, the logger, the
// application component, and the input and interface plumbing the shell's screens need.
class ShellScene {
public:
    static constexpr int Index = 0;

    static void Build(engine::Scene& scene);
    // The templates of the shell's screens ("Views/RootView", "Views/SettingsView", ...); both scenes use them.
    static void RegisterViews();
    // The canvas the shell's screens are built under, on a scene object of that name.
    static engine::SceneObject& ViewsCanvas(engine::Scene& scene, const char* name);
};

} // namespace Hollowmark::Game
