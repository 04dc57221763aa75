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

class GRLoader;
class TextureLoader;

// The level geometry's materials: one wall and floor material per texture number, GK1's maze floor and the
// material that solid tiles show in the editor.
class LevelMaterials {
public:
    static std::vector<std::shared_ptr<engine::Material>> MaterialMasterList;
    static std::array<std::shared_ptr<engine::Material>, 1> SpecialMaterials;
    static std::shared_ptr<engine::Material> EditorSolidMaterial;
    // The 13 door materials (images of the door image set) and one material per image of the wall-object set.
    static std::array<std::shared_ptr<engine::Material>, 13> MaterialDoors;
    static std::vector<std::shared_ptr<engine::Material>> MaterialObj;

    // Fills the table with `count` flat-coloured materials, a distinct colour for each texture number; the maze
    // and editor materials get their own colours.
    static void MakeFlatMaterials(int count);
    // Fills the table with `count` materials of the running game's textures. A game texture keeps its palette
    // indices and is coloured by the palette shader (so palette cycling shows); a replacement image is drawn in
    // its own true colours, with its relief map as "_BumpMap". A texture that cannot be read (no loader, a
    // missing or short file) keeps its flat colour, and one log line counts them.
    // A later call for the same loader, game, folder and count hands out fresh copies of the materials it made,
    // sharing their textures, instead of decoding again.
    static void MakeMaterials(TextureLoader* textures, int count);
    // The next MakeMaterials decodes every texture again, and the next MakeObjectMaterials makes its materials anew.
    static void ForgetMadeMaterials();
    // The door materials from `doorArt` (every game but Voltan) and the object materials from `tmObjArt`; a set
    // that is missing leaves flat-coloured door materials and no object materials. A later call for the same
    // loaders, game and folder hands out fresh copies of the materials it made.
    static void MakeObjectMaterials(GRLoader* tmObjArt, GRLoader* doorArt);
    // The number of wall and floor materials of a game: GK0 58, GK1 260, GK2 256, VOLTAN 273 (0 for others).
    static int MaterialCount(const std::string& game);
    // Entry `textureNo` of the table; entry 0 for a number outside it, null when the table is empty.
    static const std::shared_ptr<engine::Material>& Material(int textureNo) {
        if (textureNo >= 0 && static_cast<size_t>(textureNo) < MaterialMasterList.size()) {
            return MaterialMasterList[static_cast<size_t>(textureNo)]; // a level asks this for each face: inline
        }
        return MaterialOutside();
    }
    // The flat colour that MakeFlatMaterials gives texture number `textureNo`, as RGBA bytes.
    static std::array<uint8_t, 4> FlatColour(int textureNo);

private:
    // Entry 0, or null when the table is empty.
    static const std::shared_ptr<engine::Material>& MaterialOutside();
};

} // namespace Hollowmark
