// The projectile operations of the spell book. Stand-in: no projectile is created or launched yet; the player's
// cast still ends the readied spell and restores the cursor.

#include "creatures/Magic.h"

#include "creatures/SpellProp.h"
#include "hud/GKHUD.h"
#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

bool Magic::CastProjectile(engine::SceneObject& caster, std::shared_ptr<SpellProp> /*spellprop*/) {
    if (caster.GetComponent<GKCharacter>()) {
        ReadiedSpell = "";
        if (GKHUD::instance) {
            GKHUD::instance->CursorIcon(GKHUD::instance->CursorIconDefault);
        }
    }
    engine::Logf("{} casts a projectile: projectiles are not launched yet", caster.name());
    return true;
}

bool Magic::CastProjectile(engine::SceneObject& caster, glm::vec3 /*targetV*/,
                           std::shared_ptr<SpellProp> /*spellprop*/) {
    engine::Logf("{} fires a projectile: projectiles are not launched yet", caster.name());
    return true;
}

} // namespace Hollowmark
