/*
 * Looks up textures by name and empties the property lists.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

// The pointer is borrowed: it shares no ownership, so replacing or clearing the entry may destroy
// the texture behind it.
const Texture* ShaderProperties::FindTexture(std::string_view name) const {
    for (const auto& [key, value] : textures_) {
        if (key == name) {
            return value.get();
        }
    }
    return nullptr;
}

// Shares ownership, so the result outlives a later change to the entry.
std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    for (const auto& [key, value] : textures_) {
        if (key == name) {
            return value;
        }
    }
    return nullptr;
}

void ShaderProperties::Clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

} // namespace engine
