#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine::Resources {

// Textures loaded by resource path ("Screen/0321"): those the scene or the game registered. A path nothing was
// registered under gives null, an ordinary "none".
std::shared_ptr<engine::Texture> Texture(const std::string& path);
void Register(const std::string& path, std::shared_ptr<engine::Texture> texture);

} // namespace engine::Resources
