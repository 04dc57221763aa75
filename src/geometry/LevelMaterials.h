#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace Hollowmark {

// The level geometry's materials: one wall and floor material per texture number, GK1's maze floor and the
// material that solid tiles show in the editor. Until the materials are made from the game's textures, one
// flat-coloured material per texture number stands in.
class LevelMaterials {
public:
    static std::vector<std::shared_ptr<engine::Material>> MaterialMasterList;
    static std::array<std::shared_ptr<engine::Material>, 1> SpecialMaterials;
    static std::shared_ptr<engine::Material> EditorSolidMaterial;

    // Fills the table with `count` flat-coloured materials, a distinct colour for each texture number; the maze
    // and editor materials get their own colours.
    static void MakeFlatMaterials(int count);
    // The number of wall and floor materials of a game: GK0 58, GK1 260, GK2 256, VOLTAN 273 (0 for others).
    static int MaterialCount(const std::string& game);
    // Entry `textureNo` of the table; entry 0 for a number outside it, null when the table is empty.
    static const std::shared_ptr<engine::Material>& Material(int textureNo);
    // The flat colour that MakeFlatMaterials gives texture number `textureNo`, as RGBA bytes.
    static std::array<uint8_t, 4> FlatColour(int textureNo);
};

} // namespace Hollowmark
