/*
 * Holds what devices share: the screen size, the checks and clipping around a read-back, and the
 * counts of the last interface pass. The texture overload of ReadPixels trims its block, then
 * hands the rest to the virtual overload that a concrete device supplies.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void ForgetRenderDevice(const RenderDevice* device); // Renderers.cpp: the current device is never a dead one

RenderDevice::~RenderDevice() {
    ForgetRenderDevice(this);
}

void RenderDevice::Resize(int width, int height) {
    screenWidth_ = std::max(0, width);
    screenHeight_ = std::max(0, height);
}

// Zero passes here; the texture overload then finds nothing left after clipping and reports a
// miss.
bool RenderDevice::CheckReadSize(int width, int height) {
    if (width < 0 || height < 0 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        LogErrorf("ReadPixels: invalid block size {}x{}", width, height);
        return false;
    }
    return true;
}

bool RenderDevice::ReadPixels(Texture2D& destination, int destX, int destY, int x, int y, int width, int height,
                              const RenderTexture* source) {
    if (!CheckReadSize(width, height)) {
        return false;
    }
    // Clip the block to the destination first, so only what lands is read.
    const int left = std::max(0, -destX);
    const int bottom = std::max(0, -destY);
    // With destX -3, width 10 and a texture 5 wide, left is 3 and w is min(10, 8) - 3 = 5, so
    // source columns x + 3 to x + 7 land on columns 0 to 4.
    const int w = std::min(width, destination.width() - destX) - left;
    const int h = std::min(height, destination.height() - destY) - bottom;
    if (w <= 0 || h <= 0) {
        LogErrorf("ReadPixels: block {}x{} at ({}, {}) misses the {}x{} texture", width, height, destX, destY,
                  destination.width(), destination.height());
        return false;
    }
    std::vector<Color32> pixels = ReadPixels(x + left, y + bottom, w, h, source);
    return destination.SetPixels32(destX + left, destY + bottom, w, h, pixels);
}

void RenderDevice::RenderUi(const UiDrawList& list) {
    uiDrawCalls_ = static_cast<int>(list.batches.size());
    uiQuads_ = list.quadCount();
}

} // namespace engine
