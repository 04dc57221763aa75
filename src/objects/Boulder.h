#pragma once

#include "objects/Model3D.h"

#include <string>

namespace Hollowmark {

// A boulder that a hammer breaks down: large into two medium, medium into two small, small into one or two
// stones.
class Boulder : public Model3D {
public:
    static constexpr int LargeBoulder1 = 339;
    static constexpr int LargeBoulder2 = 340;
    static constexpr int MediumBoulder = 341;
    static constexpr int SmallBoulder = 342;
    static constexpr int Hammer = 296;
    static constexpr int Stone = 16;

    void Start() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    std::string UseObjectOnVerb_World() override;

    // The mesh.
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    engine::Color ModelColour(int meshNo) override;
};

} // namespace Hollowmark
