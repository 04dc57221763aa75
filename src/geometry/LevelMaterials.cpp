#include "geometry/LevelMaterials.h"

#include "core/GKClass.h"

#include "engine/core/Statics.h"
#include "engine/render/Material.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Hollowmark {

std::vector<std::shared_ptr<engine::Material>> LevelMaterials::MaterialMasterList;
std::array<std::shared_ptr<engine::Material>, 1> LevelMaterials::SpecialMaterials;
std::shared_ptr<engine::Material> LevelMaterials::EditorSolidMaterial;

namespace {
const bool registered = engine::Statics::Register([] {
    LevelMaterials::MaterialMasterList.clear();
    LevelMaterials::SpecialMaterials = {};
    LevelMaterials::EditorSolidMaterial = nullptr;
});

std::shared_ptr<engine::Material> Flat(std::string name, std::array<uint8_t, 4> rgba) {
    auto material = engine::Material::Create(engine::Shader::kUnlit);
    material->name = std::move(name);
    material->color = engine::Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1.0f);
    return material;
}
} // namespace

std::array<uint8_t, 4> LevelMaterials::FlatColour(int textureNo) {
    // Neighbouring numbers get clearly different colours: the hue steps by the golden angle.
    const float h = std::fmod(static_cast<float>(std::abs(textureNo)) * 137.508f, 360.0f) / 60.0f;
    const float value = textureNo % 2 == 0 ? 0.9f : 0.6f;
    const float chroma = value * 0.8f;
    const float x = chroma * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const float m = value - chroma;
    auto byte = [m](float c) { return static_cast<uint8_t>((c + m) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), 255};
}

void LevelMaterials::MakeFlatMaterials(int count) {
    MaterialMasterList.clear();
    MaterialMasterList.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        MaterialMasterList.push_back(Flat(fmt::format("texture_{:03}", k), FlatColour(k)));
    }
    SpecialMaterials[0] = Flat("texture_224_maze", {255, 235, 4, 255});
    EditorSolidMaterial = Flat("editor_solid", {128, 128, 128, 255});
}

int LevelMaterials::MaterialCount(const std::string& game) {
    if (game == GKClass::GAME_GKDEMO) {
        return 58;
    }
    if (game == GKClass::GAME_GK1) {
        return 260;
    }
    if (game == GKClass::GAME_GK2) {
        return 256;
    }
    return game == GKClass::GAME_VOLTAN ? 273 : 0;
}

const std::shared_ptr<engine::Material>& LevelMaterials::Material(int textureNo) {
    static const std::shared_ptr<engine::Material> none;
    if (MaterialMasterList.empty()) {
        return none;
    }
    if (textureNo < 0 || textureNo >= static_cast<int>(MaterialMasterList.size())) {
        return MaterialMasterList.front();
    }
    return MaterialMasterList[static_cast<size_t>(textureNo)];
}

} // namespace Hollowmark
