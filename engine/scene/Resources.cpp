#include "engine/scene/Resources.h"

#include "engine/core/Statics.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Resources::Template, std::less<>>& Templates() {
    static std::map<std::string, Resources::Template, std::less<>> templates;
    return templates;
}
const bool registered = Statics::Register([] { Templates().clear(); });
} // namespace

void Resources::Register(std::string path, Template build) {
    Templates()[std::move(path)] = std::move(build);
}

bool Resources::Exists(std::string_view path) {
    return Templates().find(path) != Templates().end();
}

SceneObject* Resources::Instantiate(std::string_view path, Scene& scene, SceneObject* parent) {
    const auto it = Templates().find(path);
    if (it == Templates().end()) {
        return nullptr;
    }
    // A copy, so a template that registers templates cannot pull itself from under the call.
    const Template build = it->second;
    return &build(scene, parent);
}

} // namespace engine
