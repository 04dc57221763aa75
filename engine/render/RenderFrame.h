#pragma once

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// One frame as the device sees it. Everything is borrowed for the duration of RenderDevice::Render only.

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Shows the view as luminance; with a ramp (a 256x1 texture) the luminance picks the colour along it.
struct GreyLevelEffect {
    bool enabled = false;
    const Texture* ramp = nullptr;
};

struct RenderCamera {
    glm::mat4 view{1.0f};                  // world to view: x right, y up, looking along +z
    glm::mat4 projection{1.0f};            // view to clip (see CameraMath)
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f}; // normalised part of the target, from the bottom-left
    float depth = 0.0f;                    // cameras draw from low depth to high, ties in frame order
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Black();
    uint32_t cullingMask = 0xFFFFFFFFu;    // bit n set: draws items on layer n
    const RenderTexture* target = nullptr; // null: the screen
    GreyLevelEffect greyLevel;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    // Sub-mesh i is drawn with materials[i]; sub-meshes without a (non-null) material are not drawn.
    std::span<const std::shared_ptr<Material>> materials;
    glm::mat4 model{1.0f};
    int layer = 0; // 0..31
    // Per-renderer overrides (a sprite renderer's sprite texture and tint): when set, the texture replaces the
    // materials' main texture; the colour multiplies theirs.
    const Texture* mainTexture = nullptr;
    Color color = Color::White();
};

// A point light for shaders that take light (the built-in Diffuse one): full at its position, fading smoothly to
// nothing at its range.
struct RenderLight {
    glm::vec3 position{0.0f};
    Color color = Color::White();
    float range = 10.0f;
    float intensity = 1.0f;
};

struct RenderFrame {
    // Lit shaders see at most this many lights per camera, the nearest to the camera first.
    static constexpr int kMaxLights = 8;

    int screenWidth = 0; // 0: the device's size
    int screenHeight = 0;
    std::vector<RenderCamera> cameras;
    std::vector<DrawItem> items;
    std::vector<RenderLight> lights;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

} // namespace engine
