#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture(Kind::Texture2D, width, height, "Texture2D") {
    pixels_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), Color32{});
}

int Texture2D::Wrap(int v, int size, WrapMode mode) {
    if (v >= 0 && v < size) {
        return v;
    }
    if (mode == WrapMode::Clamp) {
        return std::clamp(v, 0, size - 1);
    }
    int m = v % size;
    return m < 0 ? m + size : m;
}

size_t Texture2D::Index(int x, int y) const {
    return static_cast<size_t>(Wrap(y, height(), wrapMode)) * static_cast<size_t>(width()) +
           static_cast<size_t>(Wrap(x, width(), wrapMode));
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        LogErrorf("Texture2D.SetPixels32: {} pixels given for a {}x{} texture", pixels.size(), width(), height());
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

static bool BlockInside(int x, int y, int w, int h, int width, int height) {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width - w && y <= height - h;
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
    if (!BlockInside(x, y, blockWidth, blockHeight, width(), height()) ||
        pixels.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        LogErrorf("Texture2D.SetPixels32: block {}x{} at ({}, {}) with {} pixels does not fit a {}x{} texture",
                  blockWidth, blockHeight, x, y, pixels.size(), width(), height());
        return false;
    }
    for (int row = 0; row < blockHeight; ++row) {
        auto src = pixels.begin() + static_cast<ptrdiff_t>(row) * blockWidth;
        std::copy(src, src + blockWidth, pixels_.begin() + static_cast<ptrdiff_t>(Index(x, y + row)));
    }
    return true;
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(x, y, blockWidth, blockHeight, width(), height())) {
        LogErrorf("Texture2D.GetPixels32: block {}x{} at ({}, {}) does not fit a {}x{} texture", blockWidth,
                  blockHeight, x, y, width(), height());
        return {};
    }
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row) {
        auto src = pixels_.begin() + static_cast<ptrdiff_t>(Index(x, y + row));
        out.insert(out.end(), src, src + blockWidth);
    }
    return out;
}

void Texture2D::Fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture2D::Resize(int width, int height) {
    SetSize(width, height, "Texture2D.Resize");
    pixels_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), Color32{});
    BumpVersion();
}

} // namespace engine
