/*
 * Supplies wall and floor textures by number, from the game's files or from replacement TGA
 * images. The constructor settles the replacement folders; LoadImageAt then reads a texture file
 * on first use, keeps its bytes in a member buffer and decodes the wanted entry with a palette.
 * GK2 and Voltan use one buffer for everything, while the other games keep walls and floors apart
 * and divide the numbers at TextureSplit. NormalMap stands apart from this and works on a finished
 * texture.
 */
#include "core/TextureLoader.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Palette.h"
#include "core/PaletteLoader.h"
#include "core/TGALoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Hollowmark {

namespace {

// Side of the walls in pixels, and of all GK2 textures.
constexpr int kWallSide = 64;
constexpr int kVoltanFirstChunk = 1000;

// Prefers the grey ramp of the shared palette store. Without a store, a ramp is built on the first
// such call and kept for later ones.
const Palette& GreyScalePalette() {
    if (PaletteLoader* store = ArtLoader::PaletteStore()) {
        return store->GreyScale;
    }
    static const Palette grey = Palette::MakeGreyScale();
    return grey;
}

} // namespace

TextureLoader::TextureLoader() {
    static uint64_t made = 0;
    // The count is raised before it is taken, so the first loader gets 1 and the field's default
    // of 0 stays free.
    serial = ++made;
    if (_RES == GAME_GK2) {
        ModPathW = ReplacementFolder(pathTex_GK2);
    } else if (_RES == GAME_GKDEMO) {
        TextureSplit = 48;
        ModPathW = ReplacementFolder(pathTexW_GK0);
        ModPathF = ReplacementFolder(pathTexF_GK0);
    } else if (_RES == GAME_GK1) {
        ModPathW = ReplacementFolder(pathTexW_GK1);
        ModPathF = ReplacementFolder(pathTexF_GK1);
    }
    // One existing folder is enough. The test is made once, so a folder created later is not
    // noticed by this loader.
    LoadMod = (!ModPathW.empty() && engine::files::IsDirectory(ModPathW)) ||
              (!ModPathF.empty() && engine::files::IsDirectory(ModPathF));
}

std::string TextureLoader::ModPath(int index) {
    if (_RES == GAME_VOLTAN) {
        return "";
    }
    // With a split of 210, texture 209 is sought in the wall folder and 210 in the floor folder.
    // The file name keeps the full number in both, padded to three digits, as in 007.tga. GK2 uses
    // one folder for all numbers.
    const std::string& folder = _RES == GAME_GK2 || index < TextureSplit ? ModPathW : ModPathF;
    if (folder.empty()) {
        return "";
    }
    return fmt::format("{}{}{:03}.tga", folder, sep, index);
}

ArtLoader::TexturePtr TextureLoader::Replacement(const std::string& folder, int index) const {
    if (!LoadMod || folder.empty()) {
        return nullptr;
    }
    const std::string file = fmt::format("{}{}{:03}.tga", folder, sep, index);
    // LoadMod can be true on account of the other folder, so the file itself is still tested. A
    // file that exists but cannot be loaded gives null as well, and the caller goes on to the
    // game's own texture.
    return engine::files::IsFile(file) ? TGALoader::LoadTGA(file) : nullptr;
}

ArtLoader::TexturePtr TextureLoader::LoadImageAt(int index) {
    return LoadImageAt(index, StorePalette(0));
}

ArtLoader::TexturePtr TextureLoader::LoadImageAt(int index, int TextureType) {
    if (TextureType == kTextureTypeNormalMap) {
        if (ModPathW.empty()) {
            return nullptr;
        }
        // LoadMod is not consulted here, and no relief map is computed in place of a missing file:
        // the result is then null, not a placeholder.
        return TGALoader::LoadTGA(fmt::format("{}{}{:03}_normal.tga", ModPathW, sep, index));
    }
    if (TextureType == kTextureTypeIndexed) {
        return LoadImageAt(index, GreyScalePalette());
    }
    return LoadImageAt(index, StorePalette(0));
}

ArtLoader::TexturePtr TextureLoader::LoadImageAt(int index, const Palette& palToUse) {
    const std::string& base = GameModel::CurrentModel().BasePath;
    if (_RES == GAME_GKDEMO) {
        // The GK0 paths take the place of the GK1 ones so that the wall and floor branches at the
        // end serve both games. Later calls set the same values again.
        TextureSplit = 48;
        pathTexW_GK1 = pathTexW_GK0;
        pathTexF_GK1 = pathTexF_GK0;
    } else if (_RES == GAME_GK2) {
        FloorDim = 64;
    }
    const std::string label = fmt::format("{}_{:03}", _RES, index);

    if (_RES == GAME_VOLTAN) {
        // The assignment inside the condition reads the file once and keeps it. After a failed
        // read the flag stays false, so the next call tries again.
        if (!texturesFLoaded && !(texturesFLoaded = ReadStreamFile(base + pathTex_VT1, texturebufferT))) {
            return Placeholder();
        }
        DataLoader::Chunk chunk;
        // Texture 5 is chunk 1005. A chunk of any content type other than 17 or 2 counts as no
        // texture.
        if (!DataLoader::LoadChunk(texturebufferT, kVoltanFirstChunk + index, chunk) ||
            (chunk.chunkContentType != 17 && chunk.chunkContentType != 2)) {
            return Placeholder();
        }
        auto texture = DecodeVoltanTexture(chunk.data, palToUse, label);
        return texture ? texture : Placeholder();
    }

    if (_RES == GAME_GK2) {
        // The replacement is tried before the game's file is read, so it is served even when that
        // file is missing.
        if (auto replacement = Replacement(ModPathW, index)) {
            return replacement;
        }
        if (!texturesFLoaded && !(texturesFLoaded = ReadStreamFile(base + pathTex_GK2, texturebufferT))) {
            return Placeholder();
        }
        return DecodeTexture(texturebufferT, index, kWallSide, palToUse, label);
    }

    if (index < TextureSplit) {
        // Unlike for GK2, the game's file must load before a replacement is looked for; otherwise
        // the result is a placeholder. The floor branch keeps the same order.
        if (!texturesWLoaded && !(texturesWLoaded = ReadStreamFile(base + pathTexW_GK1, texturebufferW))) {
            return Placeholder();
        }
        if (auto replacement = Replacement(ModPathW, index)) {
            return replacement;
        }
        return DecodeTexture(texturebufferW, index, kWallSide, palToUse, label);
    }
    if (!texturesFLoaded && !(texturesFLoaded = ReadStreamFile(base + pathTexF_GK1, texturebufferF))) {
        return Placeholder();
    }
    if (auto replacement = Replacement(ModPathF, index)) {
        return replacement;
    }
    // Entries in the floor file count from 0, so with a split of 210 texture 215 is entry 5. The
    // label keeps the full number.
    return DecodeTexture(texturebufferF, index - TextureSplit, FloorDim, palToUse, label);
}

ArtLoader::TexturePtr TextureLoader::DecodeTexture(std::span<const uint8_t> file, int index, int side,
                                                   const Palette& pal, const std::string& label) {
    const auto size = static_cast<int64_t>(file.size());
    // The directory follows 4 leading bytes and holds one 32-bit offset per texture: the offset of
    // entry 3 is at bytes 16 to 19. A negative index, or an entry that does not fit in the file,
    // becomes offset -1 and fails the next test.
    const int64_t entry = 4 + 4 * static_cast<int64_t>(index);
    const int64_t offset = index >= 0 && entry + 4 <= size ? getValAtAddress(file, entry, 32) : -1;
    // All side * side pixels must lie in the file, one byte each: a wall of side 64 needs 4096
    // bytes from its offset.
    if (offset < 0 || offset + static_cast<int64_t>(side) * side > size) {
        if (index < 0 || entry + 4 > size) {
            engine::Logf("Texture {} (entry {} of a file of {} bytes) lies past the file's directory", label, index,
                         size);
        } else {
            engine::Logf("Texture {} (entry {} of a file of {} bytes) lies outside the file at {}", label, index, size,
                         engine::Hex(offset));
        }
        return Placeholder();
    }
    return Image(file, offset, side, side, label, pal, false);
}

ArtLoader::TexturePtr TextureLoader::DecodeVoltanTexture(std::span<const uint8_t> chunk, const Palette& pal,
                                                         const std::string& label) {
    const auto size = static_cast<int64_t>(chunk.size());
    const int64_t header = getValAtAddress(chunk, 2, 32);
    // The offset comes from the chunk itself, so the whole header must be shown to fit before its
    // fields are read.
    if (header < 0 || header + BitMapHeaderSize > size) {
        engine::Logf("Voltan texture {}: bitmap header at {} lies outside the chunk of {} bytes", label,
                     engine::Hex(header), size);
        return nullptr;
    }
    const int64_t type = getValAtAddress(chunk, header + 4, 16);
    const int width = static_cast<int>(getValAtAddress(chunk, header + 8, 16));
    const int height = static_cast<int>(getValAtAddress(chunk, header + 10, 16));
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return nullptr;
    }
    const int64_t pixels = static_cast<int64_t>(width) * height;
    // The packed form has no length that follows from its sides, so the test against the chunk's
    // end below applies only to plain pixels. The unpacked pixels start at 0 in their own buffer.
    if (type == 4) {
        std::vector<uint8_t> bits;
        UncompressBitmap(chunk, header + BitMapHeaderSize, bits, pixels);
        return Image(bits, 0, width, height, label, pal, true);
    }
    if (header + BitMapHeaderSize + pixels > size) {
        engine::Logf("Voltan texture {}: {}x{} pixels run past the end of the chunk", label, width, height);
        return nullptr;
    }
    return Image(chunk, header + BitMapHeaderSize, width, height, label, pal, true);
}

ArtLoader::TexturePtr TextureLoader::NormalMap(const TexturePtr& source, float strength) {
    if (!source) {
        engine::Log("NormalMap: no source image");
        return nullptr;
    }
    // Written as a test for greater than zero so that a strength that is not a number also becomes
    // 0, which gives a flat map.
    const float s = strength > 0.0f ? std::min(strength, 10.0f) : 0.0f;
    const int w = source->width();
    const int h = source->height();
    const auto& from = source->GetPixels32();
    std::vector<float> luminance(from.size());
    // Luminance is worked out once per pixel beforehand, since each value is read again for
    // several neighbours.
    std::transform(from.begin(), from.end(), luminance.begin(), [](engine::Color32 c32) {
        const engine::Color c = c32;
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    });
    // Neighbours across an edge follow the source's wrap mode, as its pixel reads do.
    const bool clamp = source->wrapMode == engine::WrapMode::Clamp;
    // In a row of 8, the pixel before 0 is 0 itself when clamped and 7 otherwise; the one after 7
    // is 7 or 0. Any wrap mode but Clamp is treated as repeating.
    auto before = [clamp](int v, int size) { return v > 0 ? v - 1 : (clamp ? 0 : size - 1); };
    auto after = [clamp](int v, int size) { return v < size - 1 ? v + 1 : (clamp ? size - 1 : 0); };
    auto result = engine::Texture2D::Create(w, h);
    const std::span<engine::Color32> pixels = result->GetPixelData();
    const auto W = static_cast<size_t>(w);
    for (int y = 0; y < h; ++y) {
        const float* row = luminance.data() + static_cast<size_t>(y) * W;
        const float* below = luminance.data() + static_cast<size_t>(before(y, h)) * W;
        const float* above = luminance.data() + static_cast<size_t>(after(y, h)) * W;
        engine::Color32* out = pixels.data() + static_cast<size_t>(y) * W;
        for (int x = 0; x < w; ++x) {
            // Equal neighbours give 0.5, the value for no slope. With s = 1, 0.75 on the left and
            // 0.25 on the right give (0.75 - 0.25 + 1) * 0.5 = 0.75.
            const float dx = (s * row[before(x, w)] - s * row[after(x, w)] + 1.0f) * 0.5f;
            const float dy = (s * below[x] - s * above[x] + 1.0f) * 0.5f;
            // The x slope goes to red, and the y slope to both green and alpha.
            out[x] = engine::Color(dx, dy, 1.0f, dy).ToColor32();
        }
    }
    result->name = source->name + "_normal";
    result->wrapMode = source->wrapMode;
    // The mip levels are derived from the pixels, so this must follow the loop that writes them.
    result->GenerateMipmaps();
    result->Apply();
    return result;
}

} // namespace Hollowmark
