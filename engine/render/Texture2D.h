#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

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
    void SetPixel(int x, int y, Color32 color) { pixels_[Index(x, y)] = color; }
    void SetPixel(int x, int y, Color color) { SetPixel(x, y, color.ToColor32()); }

    // Whole picture, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    bool SetPixels32(std::span<const Color32> pixels);
    // A block that must lie wholly inside the picture; false (and nothing written) otherwise.
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    void Fill(Color32 color);

    // New size; every pixel becomes transparent black.
    void Resize(int width, int height);

    // Makes the pixel changes visible to devices.
    void Apply() { BumpVersion(); }

    std::span<const Color32> pixels() const { return pixels_; }
    // The pixels to write in place, row by row from the bottom; Apply afterwards.
    std::span<Color32> GetPixelData() { return pixels_; }

private:
    size_t Index(int x, int y) const;
    static int Wrap(int v, int size, WrapMode mode);

    std::vector<Color32> pixels_;
};

} // namespace engine
