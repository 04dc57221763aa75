#pragma once

#include "core/ArtLoader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hollowmark {

class Palette;

// Wall and floor textures of the level: the ".TR" files of the GK games or Voltan's "Texture.res", with the
// user's replacement images and relief maps.
class TextureLoader : public ArtLoader {
public:
    std::string pathTexW_GK0 = "DATA--DW64.TR";
    std::string pathTexF_GK0 = "DATA--DF32.TR";
    std::string pathTexW_GK1 = "DATA--W64.TR";
    std::string pathTexF_GK1 = "DATA--F32.TR";
    std::string pathTex_GK2 = "DATA--T64.TR";
    std::string pathTex_VT1 = "RES--DATA--Texture.res";
    std::vector<uint8_t> texturebufferW;
    std::vector<uint8_t> texturebufferF;
    std::vector<uint8_t> texturebufferT;
    bool texturesWLoaded = false;
    bool texturesFLoaded = false;
    // Texture numbers below it are walls.
    int TextureSplit = 210;
    int FloorDim = 32;
    std::string ModPathW = "";
    std::string ModPathF = "";
    static constexpr float BumpMapStrength = 1.0f;
    // This loader's own number, never given to another one (also not to one made later at the same address):
    // what was decoded from its files may be kept under it.
    uint64_t serial = 0;

    // Texture type 1 draws the palette indices themselves (grey ramp) for the palette shader; type 2 is the
    // replacement relief image.
    static constexpr int kTextureTypeIndexed = 1;
    static constexpr int kTextureTypeNormalMap = 2;

    TextureLoader();

    using ArtLoader::LoadImageAt;
    TexturePtr LoadImageAt(int index) override;
    TexturePtr LoadImageAt(int index, int TextureType);
    TexturePtr LoadImageAt(int index, const Palette& palToUse);

    // The replacement image's path for texture index ("" for Voltan).
    std::string ModPath(int index);

    // A relief map with mip levels: x and y slopes of the source's luminance (strength kept to 0..10), neighbours
    // read by the source's wrap mode.
    static TexturePtr NormalMap(const TexturePtr& source, float strength);

    // A square texture of side s from a ".TR" file image; a blank 1 x 1 image when it lies outside the file.
    static TexturePtr DecodeTexture(std::span<const uint8_t> file, int index, int side, const Palette& pal,
                                    const std::string& label);
    // A Voltan texture chunk (bitmap header at the offset held at byte 2); null when it has no pixels.
    static TexturePtr DecodeVoltanTexture(std::span<const uint8_t> chunk, const Palette& pal, const std::string& label);

private:
    // A replacement image of texture index in folder, or null.
    TexturePtr Replacement(const std::string& folder, int index) const;
};

} // namespace Hollowmark
