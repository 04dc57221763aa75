/*
 * Turns a missile's contacts into a hit roll and damage. Attach hangs a child object on the
 * missile, whose trigger box is made in Awake, and both contact callbacks lead to HandleImpact.
 * That method rolls with Misses, works out the harm with DamageAfterArmour and passes it to the
 * target. hasHit and LastTarget carry the state from one contact to the next, and the first real
 * contact starts the routine that removes the child.
 */
#include "player/ProjectileDamage.h"

#include "creatures/NPC.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Hollowmark {

void ProjectileDamage::Awake() {
    const int layer = engine::Layers::NameToLayer("MagicProjectile");
    // A negative number means the layer is not defined, and the object then keeps the layer it
    // has.
    if (layer >= 0) {
        sceneObject().layer(layer);
    }
    auto& box = sceneObject().AddComponent<engine::BoxCollider>();
    box.size({0.3f, 0.3f, 0.3f});
    box.center({0.0f, 0.1f, 0.0f});
    box.isTrigger(true);
}

ProjectileDamage* ProjectileDamage::Attach(ObjectInteraction& missile, engine::SceneObject& source, int16_t damage,
                                           int attackScore, float attackCharge, int armourDamage) {
    engine::SceneObject& child =
        missile.sceneObject().scene().CreateObject(missile.sceneObject().name() + "_damage", &missile.sceneObject());
    child.transform().position(missile.transform().position());
    auto& pd = child.AddComponent<ProjectileDamage>();
    // Filled in after AddComponent, so Awake must not rely on these fields.
    pd.Source = &source;
    pd.Damage = damage;
    pd.AttackScore = attackScore;
    pd.AttackCharge = attackCharge;
    pd.ArmourDamage = armourDamage;
    return &pd;
}

void ProjectileDamage::OnTriggerEnter(engine::Collider& other) {
    HandleImpact(other.sceneObject());
}

void ProjectileDamage::OnCollisionEnter(engine::Collision& collision) {
    if (collision.sceneObject) {
        HandleImpact(*collision.sceneObject);
    }
}

bool ProjectileDamage::Misses(int roll, int defence, int attackScore) {
    // With defence 20 and score 12 the limit is 8, so rolls 1 to 7 miss. The limit is at least 1,
    // which no roll from 1 up is below, so a score that reaches the defence cannot miss.
    return roll < std::max(1, defence - attackScore);
}

int ProjectileDamage::DamageAfterArmour(float attackCharge, int16_t damage, int armour) {
    // Charge 50 and damage 15 give 7.5, cut to 7, and armour 3 leaves 4. Both floors of 1 make
    // sure that a hit does some harm.
    const float amount = std::max(attackCharge / 100.0f * static_cast<float>(damage), 1.0f);
    return std::max(1, static_cast<int>(amount) - armour);
}

void ProjectileDamage::HandleImpact(engine::SceneObject& other) {
    if (!Source) {
        Source = &sceneObject();
    }
    if (!hasHit) {
        // Checked only until the first hit, so the firer can be struck once the missile has
        // touched something else.
        if (other.name() == Source->name()) {
            return; // the missile leaving its firer
        }
        hasHit = true;
        StartRoutine(EndProjectile());
    }
    if (other.name() == LastTarget) {
        return;
    }
    // Set before the roll, so a target that was missed gets no second roll from the next contact
    // in a row.
    LastTarget = other.name();
    GKCharacter* player = GKCharacter::Instance;
    const bool isPlayer = player && &other == &player->sceneObject();
    int defence = 0;
    int armour = 0;
    if (isPlayer) {
        const Skills* s = player->PlayerSkills.get();
        defence = s ? s->GetSkill(Skills::SkillDefense) + s->GetSkill(Skills::SkillMissile) / 2 : 0;
        armour = player->playerInventory ? player->playerInventory->ArmourProtection() : 0;
    } else if (NPC* npc = other.GetComponent<NPC>()) {
        defence = npc->Defence();
    } else {
        // Walls and other objects take no harm, but touching them has already started the
        // countdown.
        return;
    }
    if (Misses(engine::Random::Range(1, 31), defence, AttackScore)) {
        return;
    }
    const int damage = DamageAfterArmour(AttackCharge, Damage, armour);
    if (ObjectInteraction* obj = other.GetComponent<ObjectInteraction>()) {
        obj->Attack(static_cast<int16_t>(damage), Source.get());
    } else if (isPlayer) {
        player->ApplyDamage(damage, *Source);
        if (damage > armour && player->playerInventory) {
            player->playerInventory->ApplyArmourDamage(
                static_cast<int16_t>(engine::Random::Range(0, ArmourDamage + 1)));
        }
    }
}

engine::Routine ProjectileDamage::EndProjectile() {
    // The box stays active during this second, so another target can still be hit.
    co_await engine::WaitForSeconds{1.0f};
    sceneObject().scene().Destroy(sceneObject());
}

} // namespace Hollowmark
