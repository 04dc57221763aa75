#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <span>

namespace engine {

// The point lights that lit shaders see through one camera: at most RenderFrame::kMaxLights of the frame's lights,
// those whose reach comes nearest the eye first (ties in frame order), packed as the shaders' uniforms. Choosing
// keeps no storage beyond its fixed arrays, so it costs nothing on the heap per frame.
class LightList {
public:
    void Choose(std::span<const RenderLight> lights, glm::vec3 eye, Color ambientLight);

    int count = 0;
    std::array<glm::vec4, RenderFrame::kMaxLights> posRange{}; // world position, range
    std::array<glm::vec4, RenderFrame::kMaxLights> color{};    // colour times intensity
    glm::vec4 ambient{0.0f};
};

} // namespace engine
