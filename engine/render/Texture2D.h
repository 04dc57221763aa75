#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// An RGBA8 picture kept on the CPU and uploaded by the device after Apply. Row 0 is the bottom row.
// Pixel coordinates outside the picture follow the wrap mode (clamped to the edge, or repeated), for reads and
// writes alike. New pixels are transparent black.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height) {
        return std::make_shared<Texture2D>(width, height);
    }

    Color32 GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    void SetPixel(int x, int y, Color32 color) {
        pixels_[Index(x, y)] = color;
        atlasFresh_ = false;
    }
    void SetPixel(int x, int y, Color color) { SetPixel(x, y, color.ToColor32()); }

    // Whole picture, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    bool SetPixels32(std::span<const Color32> pixels);
    // A block that must lie wholly inside the picture; false (and nothing written) otherwise.
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    void Fill(Color32 color);

    // New size; every pixel becomes transparent black and the mip levels go.
    void Resize(int width, int height);

    // Mip levels below the picture: level k is MipSize(width, k) by MipSize(height, k). The device uploads them
    // with the picture and minifies with them as the quality level asks; a texture without them (interface art)
    // is always sampled by its filter mode alone. They are not remade when pixels change: make them again.
    int mipLevelCount() const { return 1 + static_cast<int>(mips_.size()); }
    // The pixels of a level, row by row from the bottom (level 0: the picture); empty for a level it lacks.
    std::span<const Color32> mipPixels(int level) const;
    // Every level down to 1 x 1, each texel the average of the texels it covers, colours weighted by alpha so that
    // clear texels do not darken their neighbours.
    void GenerateMipmaps();
    // Levels 1, 2, ... made by the caller (the chain may stop before 1 x 1). False, and the old levels kept, when
    // a level has the wrong size or there are more levels than the picture has.
    bool SetMipLevels(std::vector<std::vector<Color32>> levels);
    void ClearMipmaps() {
        mips_.clear();
        atlasFresh_ = false;
    }
    static int MipSize(int size, int level) { return level >= 31 ? 1 : std::max(1, size >> level); }
    // Levels of a whole chain for a width x height picture, 1 x 1 included.
    static int FullMipCount(int width, int height);

    // Texels are palette indices in red, not colours (the palette shaders colour them): a device never blends them,
    // and with mip levels it keeps only the red channel.
    bool indexTexels = false;

    // An index texture's levels as one picture of indices alone, what a device uploads of it: level 0 on the
    // left, the others stacked upwards on its right, one byte a texel. Made with the levels (when indexTexels is
    // set first) so that the upload only copies it, and made again here after the pixels or levels changed.
    std::span<const uint8_t> IndexAtlas() const;
    int indexAtlasWidth() const { return width() + MipSize(width(), 1); }
    int indexAtlasHeight() const;

    // Makes the pixel changes visible to devices.
    void Apply() { BumpVersion(); }

    std::span<const Color32> pixels() const { return pixels_; }
    // The pixels to write in place, row by row from the bottom; Apply afterwards.
    std::span<Color32> GetPixelData() {
        atlasFresh_ = false;
        return pixels_;
    }

private:
    size_t Index(int x, int y) const;
    static int Wrap(int v, int size, WrapMode mode);

    std::vector<Color32> pixels_;
    std::vector<std::vector<Color32>> mips_; // levels 1, 2, ...
    mutable std::vector<uint8_t> atlas_;
    mutable bool atlasFresh_ = false;
};

} // namespace engine
