/*
 * Stores a texture's width and height, passing both the constructor's and later sizes through one
 * check that logs a bad size and continues with the nearest allowed one.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Texture::Texture(Kind kind, int width, int height, const char* what) : kind_(kind) {
    SetSize(width, height, what);
}

void Texture::SetSize(int width, int height, const char* what) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        LogErrorf("{}: invalid size {}x{}, clamped to 1..{}", what, width, height, kMaxSize);
    }
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
}

} // namespace engine
