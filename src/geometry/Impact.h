#pragma once

#include "objects/object_base.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// Hit, spell and splash effects: ordinary objects of the current level's list whose animation plays once. No
// object carries this component; it holds the operations.
class Impact : public object_base {
public:
    static int ImpactBlood() { return 448; }
    static int ImpactDamage() { return 459; }
    static int ImpactMagic() { return 459; }

    // A new effect object of Item_ID at ImpactPosition showing images StartFrame to EndFrame - 1 once, 0.2 s
    // each, then gone with its record. None when the list has no free slot from 256 on.
    static engine::SceneObject* SpawnHitImpact(int Item_ID, glm::vec3 ImpactPosition, int StartFrame, int EndFrame);
};

} // namespace Hollowmark
