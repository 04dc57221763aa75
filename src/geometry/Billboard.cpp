#include "geometry/Billboard.h"

#include "player/GKCharacter.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Hollowmark {

void Billboard::Update() {
    const GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    engine::Transform& t = transform();
    if (glm::distance(t.position(), player->CameraPos) > MaxDistance) {
        return;
    }
    const glm::vec3& dir = player->dir;
    const glm::vec3& level = player->dirForNPC;
    // Looking straight up or down leaves no level direction: the sprite keeps its turn.
    if (glm::dot(dir, dir) < 1e-10f || glm::dot(level, level) < 1e-10f) {
        return;
    }
    t.rotation(glm::quatLookAtLH(glm::normalize(level), glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace Hollowmark
