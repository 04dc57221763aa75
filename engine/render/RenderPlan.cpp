#include "engine/render/RenderPlan.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using Planes = std::array<glm::vec4, 6>;

// The six clip planes of a view-projection matrix, normals pointing inwards (OpenGL depth range).
Planes FrustumPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool BoxOutside(const Planes& planes, const Bounds& local, const glm::mat4& model) {
    // World-space box of the local box: centre moved, extents through the absolute rotation-scale.
    const glm::vec3 center = glm::vec3(model * glm::vec4(local.center, 1.0f));
    const glm::mat3 m(model);
    const glm::vec3 e =
        glm::abs(m[0]) * local.extents.x + glm::abs(m[1]) * local.extents.y + glm::abs(m[2]) * local.extents.z;
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, center) + p.w + reach < 0.0f) {
            return true;
        }
    }
    return false;
}

} // namespace

void RenderPlan::Build(const RenderFrame& frame) {
    cameras_.clear();
    draws_.clear();

    for (const auto& camera : frame.cameras) {
        cameras_.push_back({&camera, camera.projection * camera.view, 0, 0});
    }
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera& a, const Camera& b) { return a.camera->depth < b.camera->depth; });

    for (auto& planned : cameras_) {
        const RenderCamera& camera = *planned.camera;
        planned.firstDraw = draws_.size();
        const Planes planes = FrustumPlanes(planned.viewProjection);
        for (const auto& item : frame.items) {
            if (!item.mesh || item.layer < 0 || item.layer > 31 || !((camera.cullingMask >> item.layer) & 1u)) {
                continue;
            }
            if (item.mesh->vertexCount() == 0 || BoxOutside(planes, item.mesh->bounds(), item.model)) {
                continue;
            }
            const int subMeshes = std::min(item.mesh->subMeshCount(), static_cast<int>(item.materials.size()));
            float viewDepth = 0.0f;
            bool haveDepth = false;
            for (int s = 0; s < subMeshes; ++s) {
                const Material* material = item.materials[static_cast<size_t>(s)].get();
                if (!material || item.mesh->GetTriangles(s).empty()) {
                    continue;
                }
                if (!haveDepth) {
                    const glm::vec3 center = glm::vec3(item.model * glm::vec4(item.mesh->bounds().center, 1.0f));
                    viewDepth = (camera.view * glm::vec4(center, 1.0f)).z;
                    haveDepth = true;
                }
                const Texture* texture = item.mainTexture ? item.mainTexture : material->mainTexture.get();
                draws_.push_back({&item, s, material, texture, material->renderQueue(), viewDepth});
            }
        }
        planned.drawCount = draws_.size() - planned.firstDraw;
        auto first = draws_.begin() + static_cast<ptrdiff_t>(planned.firstDraw);
        std::stable_sort(first, draws_.end(), [](const Draw& a, const Draw& b) {
            if (a.queue != b.queue) {
                return a.queue < b.queue;
            }
            if (a.queue > kLastOpaqueQueue) {
                return a.viewDepth > b.viewDepth;
            }
            const uint64_t sa = a.material->shader()->resourceId();
            const uint64_t sb = b.material->shader()->resourceId();
            if (sa != sb) {
                return sa < sb;
            }
            const uint64_t ta = a.texture ? a.texture->resourceId() : 0;
            const uint64_t tb = b.texture ? b.texture->resourceId() : 0;
            return ta < tb;
        });
    }
}

} // namespace engine
