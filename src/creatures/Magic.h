#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string>

namespace Hollowmark {

class ObjectInteraction;
class SpellEffect;
class SpellProp;

// The player's spell book: mana, runes, the runes laid out for casting and the readied spell. It holds
// only what the start of play and the skills need: the mana and the infinite-mana switch.
class Magic : public GKEBase {
public:
    static bool InfiniteMana; // from the settings: mana is refilled every frame

    std::array<std::string, 24> Runes{"An",   "Bet", "Corp",  "Des", "Ex",   "Flam", "Grav", "Hur",
                                      "In",   "Jux", "Kal",   "Lor", "Mani", "Nox",  "Ort",  "Por",
                                      "Quas", "Rel", "Sanct", "Tym", "Uus",  "Vas",  "Wis",  "Ylem"};
    std::array<bool, 24> PlayerRunes{};
    std::array<int, 3> ActiveRunes{0, 0, 0}; // -1 marks an empty place
    int TrueMaxMana = 0;
    int SpellCost = 0;
    std::string ReadiedSpell;
    bool InventorySpell = false;
    engine::Ref<ObjectInteraction> ObjectInSlot;

    // Setting either redraws the mana flask.
    int MaxMana() const { return _MaxMana; }
    void MaxMana(int value);
    int CurMana() const { return _CurMana; }
    void CurMana(int value);

    // Casts the spell named by its rune words; with `ready` false a readied spell is released on its target.
    // The spells themselves are not written yet: it logs the words and casts nothing.
    void castSpell(engine::SceneObject& caster, const std::string& MagicWords, bool ready);
    // Casts the spell of a spell-effect id (what items, traps, creatures and saves name spells by) from caster on
    // target (none: the caster itself); the running effect, or none. The effects themselves are not written
    // yet: it logs the id and casts nothing.
    virtual SpellEffect* CastEnchantment(engine::SceneObject& caster, engine::SceneObject* target, int index,
                                         int SpellRule, int CastType);

    // --- Magic projectiles (defined in MagicProjectiles.cpp) ---
    // Casts spellprop.noOfCasts projectiles: a creature's from its launch point along world north, the player's
    // along the aiming ray (false, and nothing changes, when something lies within 0.5 units of the eye).
    bool CastProjectile(engine::SceneObject& caster, const std::shared_ptr<SpellProp>& spellprop);
    // One projectile from the caster towards the target (true).
    static bool CastProjectile(engine::SceneObject& caster, engine::SceneObject& target,
                               const std::shared_ptr<SpellProp>& spellprop);
    // One projectile from the caster along the direction targetV (true).
    static bool CastProjectile(engine::SceneObject& caster, glm::vec3 targetV,
                               const std::shared_ptr<SpellProp>& spellprop);
    // A new projectile in a free entry of the current level's list from index 100, or none when the list is full.
    static engine::SceneObject* CreateMagicProjectile(glm::vec3 Location, engine::SceneObject& Caster,
                                                      const std::shared_ptr<SpellProp>& spellprop);
    // Sets the flight fields from the projectile's facing, scattered by up to atan(spread / 10), and starts homing
    // and trail as its set asks.
    static void LaunchMagicProjectile(engine::SceneObject& projectile, float spread);
    // --- end of magic projectiles ---

    // Refills mana while InfiniteMana is set; the cast key arrives with the spell casting.
    void Update() override;

private:
    int _MaxMana = 0;
    int _CurMana = 0;
};

} // namespace Hollowmark
