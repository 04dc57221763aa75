#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of shrines; it has no rules of its own yet and acts as its base class.
class Shrine : public Model3D {
public:
    // The typed mantra; it is not judged yet.
    virtual void OnSubmitPickup(const std::string& /*mantra*/) {}
};

} // namespace Hollowmark
