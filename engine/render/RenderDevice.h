#pragma once

#include "engine/render/Color32.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"

#include <vector>

namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
};

// Draws frames. The screen is whatever the device draws to when a camera has no target texture.
class RenderDevice {
public:
    virtual ~RenderDevice();

    virtual const char* name() const = 0;
    virtual void Render(const RenderFrame& frame) = 0;
    // Pixels of the screen (source null) or of a render texture, row by row from the bottom. Parts of the block
    // outside the source read as transparent black.
    virtual std::vector<Color32> ReadPixels(int x, int y, int width, int height,
                                            const RenderTexture* source = nullptr) = 0;

    // The size of the screen in pixels; the window layer calls it when the drawable changes.
    virtual void Resize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Copies a block of the source into the texture at (destX, destY), clipped to the texture; the caller applies
    // it. False when nothing of the block lands on the texture.
    bool ReadPixels(Texture2D& destination, int destX, int destY, int x, int y, int width, int height,
                    const RenderTexture* source = nullptr);

    const RenderStats& lastFrameStats() const { return stats_; }

    // The interface over the screen, after the cameras of the frame. The base counts what would be drawn.
    virtual void RenderUi(const UiDrawList& list);
    // Draw calls and quads of the last interface pass.
    int lastUiDrawCalls() const { return uiDrawCalls_; }
    size_t lastUiQuads() const { return uiQuads_; }

protected:
    // A read-back block larger than any texture is refused; returns false and logs.
    static bool CheckReadSize(int width, int height);

    RenderStats stats_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int uiDrawCalls_ = 0;
    size_t uiQuads_ = 0;
};

} // namespace engine
