/*
 * Picks the lights for one camera by a bounded insertion sort, then packs them into the uniform
 * arrays. Entries from count onwards keep whatever an earlier call left, so readers must stop at
 * count.
 */
#include "engine/render/LightList.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void LightList::Choose(std::span<const RenderLight> lights, glm::vec3 eye, Color ambientLight) {
    std::array<float, RenderFrame::kMaxLights> key{};
    // These pointers refer into the caller's span and are used only within this call.
    std::array<const RenderLight*, RenderFrame::kMaxLights> chosen{};
    count = 0;
    for (const RenderLight& light : lights) {
        if (light.range <= 0.0f || light.intensity <= 0.0f) {
            continue;
        }
        // Negative when the eye is within reach: distance 3 and range 10 give -7.
        const float k = glm::length(light.position - eye) - light.range;
        // Insertion into the few kept so far; a later light only displaces one strictly farther.
        int at = count;
        while (at > 0 && key[static_cast<size_t>(at - 1)] > k) {
            --at;
        }
        if (at >= RenderFrame::kMaxLights) {
            continue;
        }
        // When the list is full, the shift starts at the last slot and overwrites the farthest
        // light.
        const int last = std::min(count, RenderFrame::kMaxLights - 1);
        for (int i = last; i > at; --i) {
            key[static_cast<size_t>(i)] = key[static_cast<size_t>(i - 1)];
            chosen[static_cast<size_t>(i)] = chosen[static_cast<size_t>(i - 1)];
        }
        key[static_cast<size_t>(at)] = k;
        chosen[static_cast<size_t>(at)] = &light;
        count = std::min(count + 1, RenderFrame::kMaxLights);
    }
    for (int i = 0; i < count; ++i) {
        const RenderLight& l = *chosen[static_cast<size_t>(i)];
        posRange[static_cast<size_t>(i)] = glm::vec4(l.position, l.range);
        // The fourth component is scaled too, so it holds the intensity.
        color[static_cast<size_t>(i)] = glm::vec4(l.color.r, l.color.g, l.color.b, 1.0f) * l.intensity;
    }
    ambient = {ambientLight.r, ambientLight.g, ambientLight.b, 1.0f};
}

} // namespace engine
