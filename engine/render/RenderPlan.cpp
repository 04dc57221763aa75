/*
 * Turns a frame into one flat list of draws, with a slice of it for each camera. Gather first
 * lists the drawable sub-meshes once for the whole frame and sorts the opaque ones by state; Build
 * then culls the items per camera and picks from that list. Opaque order is shared by the cameras,
 * while blended draws are sorted again for each, because their view depths differ. The plan points
 * into the frame, so it can be used only while the frame and its contents stay put.
 */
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
    // GLM stores columns, so the transpose makes t[i] a row. A point is inside when -w <= x <= w
    // in clip space, and row 3 plus row 0 gives the left half of that test. The planes are not
    // normalised, which is enough because BoxOutside looks only at a sign.
    const glm::mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Errs towards drawing: a box is dropped only when it lies wholly behind one plane, so one that
// misses the volume near a corner can still be kept.
bool BoxOutside(const Planes& planes, const Bounds& local, const glm::mat4& model) {
    // World-space box of the local box: centre moved, extents through the absolute rotation-scale.
    const glm::vec3 center = glm::vec3(model * glm::vec4(local.center, 1.0f));
    const glm::mat3 m(model);
    const glm::vec3 e =
        glm::abs(m[0]) * local.extents.x + glm::abs(m[1]) * local.extents.y + glm::abs(m[2]) * local.extents.z;
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        // How far the box extends along the plane's normal. For normal (1, 0, 0), w 5 and centre x
        // -7, a reach of 1 gives -1 and the box is outside; a reach of 3 gives 1 and it stays.
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, center) + p.w + reach < 0.0f) {
            return true;
        }
    }
    return false;
}

} // namespace

void RenderPlan::Gather(const RenderFrame& frame) {
    candidates_.clear();
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (!item.mesh || item.layer < 0 || item.layer > 31 || item.mesh->vertexCount() == 0) {
            continue;
        }
        const int subMeshes = std::min(item.mesh->subMeshCount(), static_cast<int>(item.materials.size()));
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = item.materials[static_cast<size_t>(s)].get();
            if (!material || item.mesh->GetTriangles(s).empty()) {
                continue;
            }
            const Texture* texture = item.mainTexture ? item.mainTexture : material->mainTexture.get();
            // Resource ids start at 1, so 0 stands for no texture and sorts ahead of any real one.
            candidates_.push_back({static_cast<uint32_t>(i), s, material, texture, material->renderQueue(),
                                   material->shader()->resourceId(), texture ? texture->resourceId() : 0});
        }
    }
    // The same keys in the same order sort the same way: the last order stands.
    if (candidates_ == lastCandidates_) {
        return;
    }
    // The order holds indices into candidates_, so it can be reused only when the whole list
    // matches, items and sub-meshes included.
    opaqueOrder_.clear();
    for (size_t c = 0; c < candidates_.size(); ++c) {
        if (candidates_[c].queue <= kLastOpaqueQueue) {
            opaqueOrder_.push_back(static_cast<uint32_t>(c));
        }
    }
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), [this](uint32_t x, uint32_t y) {
        const Candidate& a = candidates_[x];
        const Candidate& b = candidates_[y];
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.shader != b.shader) {
            return a.shader < b.shader;
        }
        return a.textureId < b.textureId;
    });
    lastCandidates_ = candidates_;
}

void RenderPlan::Build(const RenderFrame& frame) {
    cameras_.clear();
    draws_.clear();

    for (const auto& camera : frame.cameras) {
        cameras_.push_back({&camera, camera.projection * camera.view, 0, 0});
    }
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera& a, const Camera& b) { return a.camera->depth < b.camera->depth; });
    // Leaves before Gather, so the remembered opaque order survives a frame without cameras.
    if (cameras_.empty()) {
        return;
    }
    Gather(frame);
    visible_.assign(frame.items.size(), 0);
    depth_.assign(frame.items.size(), 0.0f);

    for (auto& planned : cameras_) {
        const RenderCamera& camera = *planned.camera;
        planned.firstDraw = draws_.size();
        const Planes planes = FrustumPlanes(planned.viewProjection);
        // Tested once per item and camera; all sub-meshes of the item share the result.
        for (size_t i = 0; i < frame.items.size(); ++i) {
            const DrawItem& item = frame.items[i];
            const bool seen = item.mesh && item.layer >= 0 && item.layer <= 31 &&
                              ((camera.cullingMask >> item.layer) & 1u) && item.mesh->vertexCount() > 0 &&
                              !BoxOutside(planes, item.mesh->bounds(), item.model);
            visible_[i] = seen ? 1 : 0;
            // An unseen item keeps an old depth here, which is never read because both loops below
            // check visible_ first.
            if (seen) {
                const glm::vec3 center = glm::vec3(item.model * glm::vec4(item.mesh->bounds().center, 1.0f));
                depth_[i] = (camera.view * glm::vec4(center, 1.0f)).z;
            }
        }
        auto draw = [&](const Candidate& c) {
            return Draw{&frame.items[c.item], c.subMesh, c.material, c.texture, c.queue, depth_[c.item]};
        };
        for (uint32_t index : opaqueOrder_) {
            const Candidate& c = candidates_[index];
            if (visible_[c.item]) {
                draws_.push_back(draw(c));
            }
        }
        const size_t firstBlended = draws_.size();
        for (const Candidate& c : candidates_) {
            if (c.queue > kLastOpaqueQueue && visible_[c.item]) {
                draws_.push_back(draw(c));
            }
        }
        // Sorts only this camera's blended tail, leaving its opaque draws and earlier cameras
        // alone. In one queue, depth 9 comes before depth 4, so nearer surfaces blend over farther
        // ones; equal depths keep frame order.
        std::stable_sort(draws_.begin() + static_cast<ptrdiff_t>(firstBlended), draws_.end(),
                         [](const Draw& a, const Draw& b) {
                             return a.queue != b.queue ? a.queue < b.queue : a.viewDepth > b.viewDepth;
                         });
        planned.drawCount = draws_.size() - planned.firstDraw;
    }
}

} // namespace engine
