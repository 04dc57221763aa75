#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A colour (RGBA8) and optional depth buffer that a camera draws into; its pixels live on the device and are read
// back with RenderDevice::ReadPixels.
class RenderTexture : public Texture {
public:
    // depthBits 0 (no depth buffer), 16 or 24; other values become 24.
    RenderTexture(int width, int height, int depthBits = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    int depthBits() const { return depthBits_; }
    // Drops the device's copy; it is made anew at the next use.
    void Resize(int width, int height);

private:
    int depthBits_;
};

} // namespace engine
