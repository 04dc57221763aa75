#include "geometry/LevelMaterials.h"

#include "core/GKClass.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/Palette.h"
#include "core/TextureLoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/IndexMips.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Hollowmark {

std::vector<std::shared_ptr<engine::Material>> LevelMaterials::MaterialMasterList;
std::array<std::shared_ptr<engine::Material>, 1> LevelMaterials::SpecialMaterials;
std::shared_ptr<engine::Material> LevelMaterials::EditorSolidMaterial;
std::array<std::shared_ptr<engine::Material>, 13> LevelMaterials::MaterialDoors;
std::vector<std::shared_ptr<engine::Material>> LevelMaterials::MaterialObj;

namespace {

// The materials last made from one texture loader, never handed out themselves: a later call for the same loader,
// game and folder (a restored game) gives copies of them instead of decoding every texture again, and what play
// does to its copies (a screen showing another image) stays in the game that did it.
struct MadeMaterials {
    uint64_t loader = 0;
    std::string game;
    std::string basePath;
    std::vector<std::shared_ptr<engine::Material>> textures; // flat where the texture could not be read
    std::shared_ptr<engine::Material> maze;                  // null: flat
    int flat = 0;
};
MadeMaterials made;

// The door and wall-object materials last made, kept like the level materials: under the two image sets' loaders
// (0: none) and their image counts, the game and the folder.
struct MadeObjectMaterials {
    uint64_t tmObjArt = 0;
    uint64_t doorArt = 0;
    int tmObjImages = 0;
    int doorImages = 0;
    std::string game;
    std::string basePath;
    bool made = false;
    std::vector<std::shared_ptr<engine::Material>> objects;
    std::array<std::shared_ptr<engine::Material>, 13> doors; // none for Voltan
};
MadeObjectMaterials madeObjects;

const bool registered = engine::Statics::Register([] {
    LevelMaterials::MaterialMasterList.clear();
    LevelMaterials::SpecialMaterials = {};
    LevelMaterials::EditorSolidMaterial = nullptr;
    LevelMaterials::MaterialDoors = {};
    LevelMaterials::MaterialObj.clear();
    LevelMaterials::ForgetMadeMaterials();
});

// The GK games' levels are lit by the player's light; the sibling games' by their own rules.
bool LitLevels() {
    const std::string& game = GKClass::_RES;
    return game == GKClass::GAME_GKDEMO || game == GKClass::GAME_GK1 || game == GKClass::GAME_GK2;
}

std::shared_ptr<engine::Material> Flat(std::string name, std::array<uint8_t, 4> rgba) {
    auto material = engine::Material::Create(engine::Shader::kUnlit);
    material->name = std::move(name);
    material->color = engine::Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1.0f);
    material->lit = LitLevels();
    return material;
}

std::shared_ptr<engine::Material> FlatTexture(int k) {
    return Flat(fmt::format("texture_{:03}", k), LevelMaterials::FlatColour(k));
}

void MakeFlatSpecials() {
    LevelMaterials::SpecialMaterials[0] = Flat("texture_224_maze", {255, 235, 4, 255});
    LevelMaterials::EditorSolidMaterial = Flat("editor_solid", {128, 128, 128, 255});
}

std::shared_ptr<engine::Material> Copy(const std::shared_ptr<engine::Material>& material) {
    return std::make_shared<engine::Material>(*material);
}

// The image set's own picture (sets keep what they decode), given its mip levels once: these are drawn only in
// the level, where they are seen from afar.
std::shared_ptr<engine::Texture2D> WithMips(std::shared_ptr<engine::Texture2D> texture) {
    if (texture && texture->mipLevelCount() == 1 && texture->width() * texture->height() > 1) {
        texture->GenerateMipmaps();
        texture->Apply();
    }
    return texture;
}

// Replacement art takes the level's lights by distance, as the game's own textures do, so that both kinds sit
// side by side at one brightness.
constexpr const char* kReplacementShader = engine::Shader::kUnlit;

// The loader answers a texture it cannot make with a 1 x 1 placeholder.
bool IsStandIn(const ArtLoader::TexturePtr& texture) {
    return !texture || (texture->width() == 1 && texture->height() == 1);
}

// Makes the materials of one game's texture numbers. A texture file that cannot be read is asked for once: the
// later numbers it holds go straight to their flat colours instead of failing (and logging) one by one.
class TextureMaterials {
public:
    TextureMaterials(TextureLoader& textures, std::string game)
        : textures_(textures), game_(std::move(game)), mips_(PaletteColours(textures), Palette::CycledEntries(game_)) {}

    // Texture k's material, named `name` (the resource name by default); null when the texture cannot be read.
    std::shared_ptr<engine::Material> Make(int k, std::string name = "") {
        const std::string modPath = textures_.ModPath(k);
        const bool replaced = !modPath.empty() && engine::files::IsFile(modPath);
        const bool wall = game_ != GKClass::GAME_GK2 && game_ != GKClass::GAME_VOLTAN && k < textures_.TextureSplit;
        bool& fileMissing = wall ? wallFileMissing_ : otherFileMissing_;
        // GK2 looks for the replacement before it reads its file, so a replacement still shows without the file.
        if (fileMissing && !(replaced && game_ == GKClass::GAME_GK2)) {
            return nullptr;
        }
        if (name.empty()) {
            name = replaced ? fmt::format("Materials/ModShaders/{}_{:03}", game_, k)
                            : fmt::format("{0}/Materials/textures/{0}_{1:03}", game_, k);
        }
        auto texture = textures_.LoadImageAt(k, replaced ? 0 : TextureLoader::kTextureTypeIndexed);
        if (IsStandIn(texture)) {
            fileMissing = fileMissing || !(wall ? textures_.texturesWLoaded : textures_.texturesFLoaded);
            return nullptr;
        }
        // Minified textures take their mip levels, so far floors and ceilings do not shimmer.
        if (replaced) {
            texture->GenerateMipmaps();
        } else {
            mips_.Make(*texture);
        }
        texture->Apply();
        auto material = engine::Material::Create(replaced ? kReplacementShader : engine::Shader::kColourReplacement);
        material->name = std::move(name);
        material->mainTexture = std::move(texture);
        material->lit = LitLevels();
        if (replaced) {
            if (auto relief = textures_.LoadImageAt(k, TextureLoader::kTextureTypeNormalMap)) {
                material->SetTexture("_BumpMap", TextureLoader::NormalMap(relief, TextureLoader::BumpMapStrength));
            }
        }
        return material;
    }

private:
    // The colours the palette shader gives the indices when the level is shown: palette 0.
    static std::array<engine::Color32, 256> PaletteColours(TextureLoader& textures) {
        std::array<engine::Color32, 256> colours{};
        const Palette& pal = textures.StorePalette(0);
        for (int i = 0; i < 256; ++i) {
            colours[static_cast<size_t>(i)] = pal.ColorAtPixel(i, true);
        }
        return colours;
    }

    TextureLoader& textures_;
    std::string game_;
    engine::IndexMips mips_;
    bool wallFileMissing_ = false;
    bool otherFileMissing_ = false;
};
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
        MaterialMasterList.push_back(FlatTexture(k));
    }
    MakeFlatSpecials();
}

void LevelMaterials::MakeMaterials(TextureLoader* textures, int count) {
    if (count <= 0 || textures == nullptr) {
        MakeFlatMaterials(count);
        if (count > 0) {
            engine::Logf("No texture reader: the {} level textures are drawn in flat colours", count);
        }
        return;
    }
    const std::string& game = GKClass::_RES;
    const std::string& basePath = GameModel::CurrentModel().BasePath;
    if (made.loader != textures->serial || made.game != game || made.basePath != basePath ||
        made.textures.size() != static_cast<size_t>(count)) {
        made = {textures->serial, game, basePath, {}, nullptr, 0};
        made.textures.reserve(static_cast<size_t>(count));
        TextureMaterials make(*textures, game);
        for (int k = 0; k < count; ++k) {
            auto material = make.Make(k);
            made.flat += material ? 0 : 1;
            made.textures.push_back(material ? std::move(material) : FlatTexture(k));
        }
        if (game == GKClass::GAME_GK1) {
            std::string name = fmt::format("{0}/Materials/textures/{0}_224_maze", game);
            if (count <= 224) {
                made.maze = make.Make(224, std::move(name));
            } else if (made.textures[224]->mainTexture) {
                made.maze = Copy(made.textures[224]); // the same texture under the maze's name
                made.maze->name = std::move(name);
            }
        }
    }
    MaterialMasterList.clear();
    MaterialMasterList.reserve(made.textures.size());
    for (const auto& material : made.textures) {
        MaterialMasterList.push_back(Copy(material));
    }
    MakeFlatSpecials();
    if (made.maze) {
        SpecialMaterials[0] = Copy(made.maze);
    }
    if (made.flat > 0) {
        engine::Logf("{} of the {} level textures could not be read and are drawn in flat colours", made.flat, count);
    }
}

void LevelMaterials::ForgetMadeMaterials() {
    made = {};
    madeObjects = {};
}

void LevelMaterials::MakeObjectMaterials(GRLoader* tmObjArt, GRLoader* doorArt) {
    const std::string& game = GKClass::_RES;
    const std::string& basePath = GameModel::CurrentModel().BasePath;
    const uint64_t tmObjSerial = tmObjArt ? tmObjArt->serial : 0;
    const uint64_t doorSerial = doorArt ? doorArt->serial : 0;
    const int tmObjImages = tmObjArt ? tmObjArt->NoOfImages : 0;
    const int doorImages = doorArt ? doorArt->NoOfImages : 0;
    if (!madeObjects.made || madeObjects.tmObjArt != tmObjSerial || madeObjects.doorArt != doorSerial ||
        madeObjects.tmObjImages != tmObjImages || madeObjects.doorImages != doorImages || madeObjects.game != game ||
        madeObjects.basePath != basePath) {
        madeObjects = {tmObjSerial, doorSerial, tmObjImages, doorImages, game, basePath, true, {}, {}};
        if (tmObjArt) {
            madeObjects.objects.reserve(static_cast<size_t>(std::max(tmObjArt->NoOfImages, 0)));
            for (int i = 0; i < tmObjArt->NoOfImages; ++i) {
                auto material = engine::Material::Create(engine::Shader::kUnlit);
                material->name = fmt::format("{}/Materials/tmobj/tmobj_{:02}", game, i);
                material->mainTexture = WithMips(tmObjArt->LoadImageAt(i));
                material->lit = LitLevels();
                madeObjects.objects.push_back(std::move(material));
            }
        }
        if (game != GKClass::GAME_VOLTAN) {
            for (int j = 0; j < static_cast<int>(madeObjects.doors.size()); ++j) {
                auto material =
                    Flat(fmt::format("{}/Materials/doors/doors_{:02}_material", game, j), FlatColour(300 + j));
                if (doorArt && j < doorArt->NoOfImages) {
                    material->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
                    material->mainTexture = WithMips(doorArt->LoadImageAt(j));
                }
                madeObjects.doors[static_cast<size_t>(j)] = std::move(material);
            }
        }
    }
    // Copies, as for the level materials: what play does to them stays in the game that did it.
    MaterialObj.clear();
    MaterialObj.reserve(madeObjects.objects.size());
    for (const auto& material : madeObjects.objects) {
        MaterialObj.push_back(Copy(material));
    }
    MaterialDoors = {};
    for (size_t j = 0; j < MaterialDoors.size(); ++j) {
        if (madeObjects.doors[j]) {
            MaterialDoors[j] = Copy(madeObjects.doors[j]);
        }
    }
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

const std::shared_ptr<engine::Material>& LevelMaterials::MaterialOutside() {
    static const std::shared_ptr<engine::Material> none;
    return MaterialMasterList.empty() ? none : MaterialMasterList.front();
}

} // namespace Hollowmark
