#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// The large darkstone gem (GK2): takes the small gems, and lights the face of the world it leads to.
class LargeDarkstoneGem : public Model3D {
public:
    static constexpr int kFaces = 8;

    // Registers with the trap that turns the gem.
    void Awake() override;
    void Start() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;

    // The mesh.
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    engine::Color ModelColour(int meshNo) override;
};

} // namespace Hollowmark
