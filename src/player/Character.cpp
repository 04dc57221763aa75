#include "player/Character.h"

#include "core/GameModel.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "player/CameraShake.h"

#include "engine/core/Statics.h"
#include "engine/device/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Hollowmark {

int Character::InteractionMode = 0;
int Character::DefaultInteractionMode = 5;
bool Character::Invincible = false;
bool Character::AutoKeyUse = false;
bool Character::AutoEat = false;

namespace {
const bool registered = engine::Statics::Register([] {
    Character::InteractionMode = 0;
    Character::DefaultInteractionMode = 5;
    Character::Invincible = false;
    Character::AutoKeyUse = false;
    Character::AutoEat = false;
});
} // namespace

namespace {
void RedrawVitality() {
    if (GKHUD::instance && GKHUD::instance->FlaskHealth) {
        GKHUD::instance->FlaskHealth->UpdateFlaskDisplay();
    }
}
} // namespace

void Character::CurVIT(int value) {
    _CurVit = value;
    RedrawVitality();
}
void Character::MaxVIT(int value) {
    _MaxVit = value;
    RedrawVitality();
}

void Character::ApplyDamage(int damage) {
    if (!Invincible) {
        if (GameModel::CurrentModel().EnableHaptickFeedback) {
            engine::Haptics::HeavyPulse();
        }
        CurVIT(CurVIT() - damage);
    }
    if (CameraShake* shake = CameraShake::instance; shake && !shake->shaking) {
        shake->shakeDuration = 0.2f;
        shake->shakeAmount = 0.1f;
    }
}

void Character::ApplyDamage(int damage, engine::SceneObject& src) {
    ApplyDamage(damage);
    LastEnemyToHitMe = &src;
    HelpMeMyFriends = true;
}

glm::vec3 Character::GetImpactPoint() {
    return TargetPoint ? TargetPoint->transform().position() : transform().position();
}

void Character::Begin() {
    if (_RES == GAME_VOLTAN) {
        InteractionMode = InteractionModePickup;
        if (playerCam) {
            playerCam->rect = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
}

void Character::Update() {
    float yaw = std::fmod(transform().eulerAngles().y, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    const int sixteenth = static_cast<int>(std::nearbyint(yaw / 22.5f)); // halves go to the even neighbour
    currentHeading = CompassHeadings[static_cast<size_t>(sixteenth)];

    const engine::Transform& view = playerCam ? playerCam->transform() : transform();
    dir = view.forward();
    dirForNPC = {dir.x, 0.0f, dir.z};
    CameraPos = view.position();
    // The rescue of a player fallen out of the level arrives with the tile map.
}

float Character::GetUseRange() {
    return useRange;
}
float Character::GetPickupRange() {
    return pickupRange;
}

} // namespace Hollowmark
