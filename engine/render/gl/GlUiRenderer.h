#pragma once

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <functional>
#include <memory>

namespace engine {

// The interface pass of the gl device: the frame's quads over the screen, alpha-blended, one draw call per batch,
// each batch's texture bound by the device (so it shares the device's texture copies and filter modes).
class GlUiRenderer {
public:
    // Null (and logged) when its shader fails. Needs the device's context current, at creation and destruction.
    static std::unique_ptr<GlUiRenderer> Create();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Returns the draw calls made.
    int Draw(const UiDrawList& list, const std::function<void(const Texture*)>& bindTexture);

private:
    GlUiRenderer() = default;
    unsigned program_ = 0;
    int screenSizeLocation_ = -1;
    int opaqueLocation_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    size_t vboQuads_ = 0;
    size_t iboQuads_ = 0;
    const UiDrawList* uploaded_ = nullptr;
    uint64_t uploadedVersion_ = 0;
};

} // namespace engine
