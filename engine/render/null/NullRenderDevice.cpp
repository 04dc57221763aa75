/*
 * Builds the plan for a frame, then walks its cameras and draws to count them and their triangles,
 * without any graphics calls.
 */
#include "engine/render/null/NullRenderDevice.h"

#include <glm/matrix.hpp>

namespace engine {

void NullRenderDevice::Render(const RenderFrame& frame) {
    plan_.Build(frame);
    stats_ = {};
    for (const auto& camera : plan_.cameras()) {
        ++stats_.cameras;
        // The inverse view matrix holds the camera's world position in its fourth column. Each
        // camera's choice replaces the previous one.
        lights_.Choose(frame.lights, glm::vec3(glm::inverse(camera.camera->view)[3]), frame.ambientLight);
        for (const auto& draw : plan_.DrawsOf(camera)) {
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(draw.item->mesh->GetTriangles(draw.subMesh).size() / 3);
        }
    }
}

std::vector<Color32> NullRenderDevice::ReadPixels(int, int, int width, int height, const RenderTexture*) {
    if (!CheckReadSize(width, height)) {
        return {};
    }
    return std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

} // namespace engine
