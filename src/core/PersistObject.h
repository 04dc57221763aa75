#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Keeps its scene object alive across the loading of another scene.
class PersistObject : public GKEBase {
public:
    void Awake() override;
};

} // namespace Hollowmark
