#pragma once

#include "engine/render/Color32.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// One vertex of the interface pass, in screen pixels from the bottom-left.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color32 color{255, 255, 255, 255};
};

// A run of quads drawn with one texture (null: plain white) and one clip rectangle, in one draw call.
struct UiBatch {
    const Texture* texture = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
    bool opaque = false; // the texture's alpha is taken as 1
};

// What the interface draws over the cameras in one frame: quads of four vertices (bottom-left, top-left, top-right,
// bottom-right), back to front.
struct UiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    // Grows whenever the quads change, so a device can keep its copy of an unchanged list.
    uint64_t version = 0;
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    size_t quadCount() const { return vertices.size() / 4; }
};

} // namespace engine
