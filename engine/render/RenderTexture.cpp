/*
 * Sets up render textures with bilinear, clamped sampling; a resize stores the new size before the
 * version bump that makes cached copies stale.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(Kind::RenderTexture, width, height, "RenderTexture"),
      depthBits_(depthBits == 0 || depthBits == 16 ? depthBits : 24) {
    filterMode = FilterMode::Bilinear;
    wrapMode = WrapMode::Clamp;
}

void RenderTexture::Resize(int width, int height) {
    SetSize(width, height, "RenderTexture.Resize");
    BumpVersion();
}

} // namespace engine
