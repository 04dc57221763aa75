#pragma once

#include "objects/Model3D.h"

#include <string>

namespace Hollowmark {

// Behaviour of shrines. It has no verbs of its own yet.
class Shrine : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    engine::Color ModelColour(int meshNo) override;

    // The typed mantra; it is not judged yet.
    virtual void OnSubmitPickup(const std::string& /*mantra*/) {}
};

} // namespace Hollowmark
