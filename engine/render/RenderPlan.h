#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

// What each camera of a frame draws and in which order; shared by every device, so the order rules live in one
// place. Cameras by depth (stable). Within a camera: items whose layer is in the culling mask and whose bounds
// meet the view volume, one draw per sub-mesh with a material; by render queue, then opaque queues grouped by
// shader and texture (stable), and queues above 2500 far to near.
class RenderPlan {
public:
    static constexpr int kLastOpaqueQueue = 2500;

    struct Draw {
        const DrawItem* item = nullptr;
        int subMesh = 0;
        const Material* material = nullptr;
        const Texture* texture = nullptr; // after the item's override
        int queue = 0;
        float viewDepth = 0.0f;
    };
    struct Camera {
        const RenderCamera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        size_t firstDraw = 0;
        size_t drawCount = 0;
    };

    // Keeps its storage between frames, and the order of the opaque draws while the frame's draws and their
    // keys stay as they were (a level's thousands of pieces, frame after frame).
    void Build(const RenderFrame& frame);

    const std::vector<Camera>& cameras() const { return cameras_; }
    std::span<const Draw> DrawsOf(const Camera& camera) const {
        return {draws_.data() + camera.firstDraw, camera.drawCount};
    }

private:
    // A sub-mesh of an item that draws, in frame order, with what orders it.
    struct Candidate {
        uint32_t item = 0;
        int subMesh = 0;
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        int queue = 0;
        uint64_t shader = 0;
        uint64_t textureId = 0;
        bool operator==(const Candidate&) const = default;
    };
    void Gather(const RenderFrame& frame);

    std::vector<Camera> cameras_;
    std::vector<Draw> draws_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> lastCandidates_;
    std::vector<uint32_t> opaqueOrder_; // the opaque candidates by queue, shader and texture (stable)
    std::vector<uint8_t> visible_;      // by item, for the camera being planned
    std::vector<float> depth_;          // by item
};

} // namespace engine
