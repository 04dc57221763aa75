#include "player/GKCharacter.h"

#include "player/PlayerInventory.h"

#include "engine/core/Statics.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

GKCharacter* GKCharacter::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { GKCharacter::Instance = nullptr; });
} // namespace

void GKCharacter::Awake() {
    Instance = this;
    if (!playerInventory) {
        playerInventory = sceneObject().GetComponent<PlayerInventory>();
    }
}

void GKCharacter::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

} // namespace Hollowmark
