/*
 * Logs the name of what the component touches or collides with while the player's onIce flag is
 * set; it changes no motion or state, and without a player instance both handlers stay silent.
 */
#include "player/IceCollision.h"

#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {
bool OnIce() {
    return GKCharacter::Instance && GKCharacter::Instance->onIce;
}
} // namespace

void IceCollision::OnTriggerEnter(engine::Collider& other) {
    if (OnIce()) {
        engine::Log("bounce off of " + other.sceneObject().name());
    }
}

void IceCollision::OnCollisionEnter(engine::Collision& collision) {
    if (OnIce() && collision.sceneObject) {
        engine::Log("collision off o f " + collision.sceneObject->name());
    }
}

} // namespace Hollowmark
