#pragma once

#include "core/GKEBase.h"

#include "engine/render/Ray.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>

namespace engine {
struct RaycastHit;
}

namespace Hollowmark {

class GKCharacter;
class NPC;
class ObjectInteraction;
class SpellEffect;
class SpellProp;

// The player's spell book: mana, runes, the runes laid out for casting and the readied spell. It casts the spell
// of the laid-out runes on the cast key, and casts by spell-effect id for items, traps, creatures and saves.
class Magic : public GKEBase {
public:
    static bool InfiniteMana;            // from the settings: mana is refilled every frame
    static constexpr int kCastKey = 113; // Q, the cast action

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

    // ---- Casting from runes.

    // Refills mana while InfiniteMana is set, and casts the laid-out runes on the cast key.
    void Update() override;
    // Casts the laid-out runes: tested, cast with ready set, then paid. Not while a blow charges or strikes, nor
    // while a spell is readied.
    void CastSpell();
    // The full test of a cast with its messages: words, circle against level, mana, and the casting roll.
    bool TestSpellCast(GKCharacter* caster, int Rune1, int Rune2, int Rune3);
    std::string TranslateSpellRune(int Rune1, int Rune2, int Rune3) const;
    void castSpell(engine::SceneObject& caster, int Rune1, int Rune2, int Rune3, bool ready);
    // The word dispatcher: sets SpellCost for the words and runs their routine; with `ready` clear a readied
    // spell is released on its target.
    void castSpell(engine::SceneObject& caster, const std::string& MagicWords, bool ready);
    void SetSpellCost(int circle) { SpellCost = circle * 3; }
    void ApplySpellCost();
    void SpellIncantationFailed(engine::SceneObject& caster);
    void TestSpell(engine::SceneObject& /*caster*/) {}

    // The circle of the words in the current game (-1: not a spell), and the mana they cost.
    static int SpellCircle(const std::string& words);
    static int SpellTableCost(const std::string& words);

    // ---- Casting by spell-effect id.

    // The spell of an effect id from caster on target (none: the caster itself). SpellRule 0 on the target, 1 on
    // the caster, 2 fired along a direction; CastType 1 uses a passive effect slot, any other an active one. Gives
    // the timed effect it placed, or none.
    virtual SpellEffect* CastEnchantment(engine::SceneObject& caster, engine::SceneObject* target, int index,
                                         int SpellRule, int CastType);
    // The same, except that a spell that needs aiming is cast at once instead of being readied on the cursor.
    SpellEffect* CastEnchantmentImmediate(engine::SceneObject& caster, engine::SceneObject* target, int index,
                                          int SpellRule, int CastType);
    SpellEffect* CastEnchantmentGK1(engine::SceneObject& caster, engine::SceneObject* target, int EffectID, bool ready,
                                    int SpellRule, int CastType);
    SpellEffect* CastEnchantmentGK2(engine::SceneObject& caster, engine::SceneObject* target, int EffectID, bool ready,
                                    int SpellRule, int CastType);

    // ---- Timed effect slots.

    int CheckActiveSpellEffect(engine::SceneObject* caster) const;
    int CheckPassiveSpellEffectPC(engine::SceneObject* caster) const;
    int CheckPassiveSpellEffectNPC(engine::SceneObject* caster) const;
    // A new, not yet started effect of the kind of EffectID on the caster, stored in the slot.
    template <size_t N>
    SpellEffect* SetSpellEffect(engine::SceneObject& caster, std::array<engine::Ref<SpellEffect>, N>& ActiveSpellArray,
                                int index, int EffectID) {
        SpellEffect* effect = AddEffectOfKind(caster, EffectID);
        ActiveSpellArray[static_cast<size_t>(index)] = effect;
        return effect;
    }
    // The effect routines: a parameter set, a new effect in the slot with its values, started.
    template <size_t N> using Slots = std::array<engine::Ref<SpellEffect>, N>;
    template <size_t N> void Cast_Light(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_NightVision(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Leap(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_SlowFall(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Levitate(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_WaterWalk(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Speed(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Resistance(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Flameproof(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_ResistPoison(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N>
    void Cast_ResistanceAgainstType(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Stealth(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Telekinesis(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_RoamingSight(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Hallucination(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_MazeNavigation(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_FreezeTime(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Paralyze(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_CursedItem(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_Bounce(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_ManaRegen(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N> void Cast_HealthRegen(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot);
    template <size_t N>
    void Cast_Luck(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot, int NewLuckState);

    // ---- Cast routines of the spell words.

    // Self effects through a free active slot of the player; none free: the incantation fails.
    void Cast_LightSpells(engine::SceneObject& caster, int EffectID);
    void Cast_ResistanceSpells(engine::SceneObject& caster, int EffectID);
    void Cast_StealthSpells(engine::SceneObject& caster, int EffectID);
    void Cast_UusPor(engine::SceneObject& caster, int EffectID);
    void Cast_RelDesPor(engine::SceneObject& caster, int EffectID);
    void Cast_RelTymPor(engine::SceneObject& caster, int EffectID);
    void Cast_YlemPor(engine::SceneObject& caster, int EffectID);
    void Cast_SanctFlam(engine::SceneObject& caster, int EffectID);
    void Cast_LevitateSpells(engine::SceneObject& caster, int EffectID);
    void Cast_OrtPorYlem(engine::SceneObject& caster, int EffectID);
    void Cast_OrtPorWis(engine::SceneObject& caster, int EffectID);
    void Cast_AnTym(engine::SceneObject& caster, int EffectID);
    void Cast_GravSanctPor(engine::SceneObject& caster, int EffectID);
    // Readied projectiles: ready set waits for the player's aim, ready clear fires along the caster's ray.
    void Cast_OrtJux(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_OrtGrav(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_PorFlam(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_DeadlySeeker(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_Acid(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_FlamHur(engine::SceneObject& caster, int EffectID);
    void Cast_VasOrtGrav(engine::SceneObject& caster, int EffectID, bool CastFromWindow);
    // Spells on a creature in view.
    void Cast_QuasCorp(engine::SceneObject& caster, int EffectID);
    void Cast_VasAnWis(engine::SceneObject& caster, int EffectID);
    void Cast_InManiRel(engine::SceneObject& caster, int EffectID);
    void Cast_AnExPor(engine::SceneObject& caster, int EffectID);
    void Cast_Curse(engine::SceneObject& caster, int EffectID);
    void Cast_NoxYlem(engine::SceneObject& caster, int EffectID);
    void Cast_AnCorpMani(engine::SceneObject& caster, int EffectID);
    // Objects and the inventory, readied.
    void Cast_NameEnchantment(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_Enchantment(engine::SceneObject& caster, bool ready, int EffectID);
    // Doors, readied: strengthened, or opened (a portcullis through its parent door).
    void Cast_SanctJux(engine::SceneObject& caster, bool ready, int EffectID);
    void Cast_ExYlem(engine::SceneObject& caster, bool ready, int EffectID);
    // The world.
    void Cast_DetectMonster(engine::SceneObject& caster, int EffectID);
    void Cast_MapArea(engine::SceneObject& caster);
    // Sets off the look triggers linked to the objects near the caster.
    void Cast_Reveal(engine::SceneObject& caster);
    void Cast_VasKalCorp(engine::SceneObject& caster);
    void Cast_VasRelPor(engine::SceneObject& caster);
    void Cast_StoneStrike(engine::SceneObject& caster, engine::SceneObject* target, int EffectID);
    void IronFleshXClock();
    // The player's own state.
    void Cast_Heal(engine::SceneObject& caster, int EffectID);
    void Cast_Mana(engine::SceneObject& caster, int EffectID);
    void Cast_AnNox(engine::SceneObject& caster);
    void Cast_DispelHunger(engine::SceneObject& caster);

    // ---- Enchanting and targeting.

    void EnchantObject(ObjectInteraction& obj);
    void InitialEnchantObject(ObjectInteraction& obj);
    void IncreaseEnchantment(ObjectInteraction& obj);
    // Through the middle of the view in mouse look (or from the window), else through the pointer. A caster
    // without a player component has no mouse look.
    engine::Ray getRay(engine::SceneObject& caster) const;
    engine::Ray getRay(engine::SceneObject& caster, bool castFromWindow) const;
    // The first creature near the caster that its camera sees and nothing hides (isUndead 0 all, 1 undead, 2
    // living); none without a camera on the caster.
    static NPC* GetNPCTargetRandom(engine::SceneObject& caster, engine::RaycastHit& hit, int isUndead = 0);
    // The first creature within range, seen or not.
    static NPC* GetNPCTargetRandom(engine::SceneObject& caster, float range);
    // The direction from a creature (or its launcher) to its goal target; a plain object's forward.
    glm::vec3 GetBestSpellVector(engine::SceneObject& casterToEval) const;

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

private:
    SpellEffect* AddEffectOfKind(engine::SceneObject& caster, int EffectID);
    // The effect routine shared shape: a parameter set of kind Prop initialised with the id and the caster, a new
    // effect in the slot with the set's counter, `fill` copying the rest, then started.
    template <typename Prop, typename Effect, size_t N, typename Fill>
    void CastTimed(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot, Fill fill);
    template <typename Fn> void SelfEffect(engine::SceneObject& caster, int EffectID, Fn routine);
    void ReadyWithCursor(const std::string& words, int cursor);
    // A creature in view takes a mind or curse effect of EffectID; `existing` decides what an effect of the same
    // kind already on it gets.
    template <typename Effect> void MindOnCreature(engine::SceneObject& caster, int EffectID, int existingCounter);
    ObjectInteraction* ReleaseOnObject(engine::SceneObject& caster);

    int _MaxMana = 0;
    int _CurMana = 0;
};

} // namespace Hollowmark
