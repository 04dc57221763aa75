#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// Objects made from a template by resource path ("Views/SettingsView"). A template builds its object, with its
// children and components, under the parent it is given, in the parent's local space. Paths are case-sensitive.
class Resources {
public:
    using Template = std::function<SceneObject&(Scene& scene, SceneObject* parent)>;

    // Replaces a template of the same path.
    static void Register(std::string path, Template build);
    static bool Exists(std::string_view path);
    // The new object, or null (an ordinary "none") when no template has the path.
    static SceneObject* Instantiate(std::string_view path, Scene& scene, SceneObject* parent = nullptr);
};

} // namespace engine
