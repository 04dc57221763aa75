/*
 * Maps resource paths to shared textures in one process-wide table, which Register fills, Texture
 * reads and a callback handed to Statics empties.
 */
#include "engine/render/TextureResources.h"

#include "engine/core/Statics.h"

#include <unordered_map>

namespace engine::Resources {

namespace {
std::unordered_map<std::string, std::shared_ptr<engine::Texture>>& Library() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Texture>> library;
    return library;
}
const bool registered = Statics::Register([] { Library().clear(); });
} // namespace

std::shared_ptr<engine::Texture> Texture(const std::string& path) {
    const auto found = Library().find(path);
    return found == Library().end() ? nullptr : found->second;
}

void Register(const std::string& path, std::shared_ptr<engine::Texture> texture) {
    // Registering a path again replaces its texture; a null texture stored here reads back like an
    // unknown path.
    Library()[path] = std::move(texture);
}

} // namespace engine::Resources
