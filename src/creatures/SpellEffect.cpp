/*
 * Runs the life of a timed effect from start to end. Go applies it and starts TickRoutine, which
 * counts counter down, calls EffectOverTime and finally calls CancelEffect. CancelEffect undoes
 * the effect, empties the slots that hold it and destroys the component. Active is the shared
 * signal: clearing it makes the routine end the effect at its next tick.
 */
#include "creatures/SpellEffect.h"

#include "core/StringController.h"
#include "creatures/NPC.h"
#include "player/GKCharacter.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <initializer_list>
#include <utility>

namespace Hollowmark {

namespace {

// Ids that are not listed stay at -1, meaning no icon. The ids index the array unchecked, so N
// must be greater than the largest of them.
template <size_t N> std::array<int, N> Icons(std::initializer_list<std::pair<int, int>> entries) {
    std::array<int, N> icons{};
    icons.fill(-1);
    for (const auto& [id, icon] : entries) {
        icons[static_cast<size_t>(id)] = icon;
    }
    return icons;
}

} // namespace

const std::array<int, SpellEffect::kGK1Icons> SpellEffect::GK1_Spell_Icons = Icons<kGK1Icons>({
    {1, 17},   {2, 17},   {3, 17},   {4, 17},   {5, 19},   {6, 20},   {7, 20},   {17, 0},   {18, 1},
    {19, 2},   {20, 3},   {21, 4},   {34, 15},  {35, 16},  {37, 18},  {50, 6},   {51, 7},   {52, 8},
    {53, 9},   {54, 10},  {176, 13}, {183, 12}, {184, 14}, {187, 11}, {256, 17}, {257, 15}, {260, 6},
    {261, 0},  {263, 1},  {268, 13}, {269, 7},  {270, 19}, {273, 16}, {274, 3},  {276, 2},  {278, 10},
    {290, 20}, {291, 14}, {292, 4},  {295, 8},  {298, 18}, {300, 12}, {302, 11}, {384, 0},  {385, 1},
    {386, 2},  {387, 3},  {388, 4},  {390, 6},  {391, 7},  {392, 8},  {394, 10}, {395, 11}, {396, 12},
    {398, 14}, {399, 15}, {400, 16}, {401, 17}, {402, 18}, {403, 19}, {404, 20},
});

const std::array<int, SpellEffect::kGK2Icons> SpellEffect::GK2_Spell_Icons = Icons<kGK2Icons>({
    {1, 23},   {2, 23},   {3, 23},   {4, 23},   {5, 25},   {6, 24},   {7, 24},   {17, 0},   {18, 1},   {19, 2},
    {20, 3},   {21, 4},   {22, 5},   {34, 21},  {35, 22},  {37, 24},  {50, 7},   {51, 8},   {52, 9},   {53, 10},
    {54, 11},  {58, 13},  {59, 16},  {176, 19}, {183, 18}, {184, 20}, {187, 17}, {257, 6},  {259, 21}, {261, 23},
    {262, 5},  {265, 13}, {269, 1},  {270, 0},  {276, 25}, {278, 19}, {279, 3},  {282, 16}, {284, 11}, {285, 21},
    {287, 10}, {288, 2},  {295, 20}, {298, 26}, {301, 9},  {313, 4},  {314, 17}, {315, 24}, {317, 18}, {384, 0},
    {385, 1},  {386, 2},  {387, 3},  {388, 4},  {389, 5},  {390, 6},  {391, 7},  {392, 8},  {393, 9},  {394, 10},
    {395, 11}, {399, 12}, {400, 16}, {401, 17}, {402, 18}, {403, 19}, {404, 20}, {405, 21}, {406, 22}, {407, 23},
    {408, 24}, {409, 25}, {410, 26},
});

void SpellEffect::Go() {
    // counter must be set before Go is called: 999 marks an effect that does not run down.
    if (counter == 999) {
        Permanent = true;
    }
    ApplyEffect();
    StartRoutine(TickRoutine());
}

void SpellEffect::ApplyEffect() {
    Active = true;
}

// A counter of 3 gives EffectOverTime at 2 and at 1; the third tick ends the effect without that
// call. A Permanent effect keeps its counter, so it lasts until Active is cleared or CancelEffect
// is called.
engine::Routine SpellEffect::TickRoutine() {
    if (!Active) {
        CancelEffect();
        co_return;
    }
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(TickTime)};
        if (!Permanent) {
            --counter;
        }
        if (counter <= 0) {
            Active = false;
        } else if (Active) {
            EffectOverTime();
        }
        if (!Active) {
            CancelEffect();
            co_return;
        }
    }
}

void SpellEffect::CancelEffect() {
    Undo();
    // Cleared before Destroy, so that OnDestroy finds nothing left to undo and does not run Undo a
    // second time.
    Active = false;
    // Compares by identity, so another effect of the same kind keeps its slot.
    const auto empty = [this](auto& slots) {
        for (auto& slot : slots) {
            if (slot.get() == this) {
                slot.reset();
            }
        }
    };
    if (GKCharacter* player = GKCharacter::Instance) {
        empty(player->ActiveSpell);
        empty(player->PassiveSpell);
    }
    if (NPC* npc = GetComponent<NPC>()) {
        empty(npc->NPCStatusEffects);
    }
    if (!destroyed()) {
        scene().Destroy(*this);
    }
}

// Active is still set here only if the component went away without CancelEffect, for example along
// with its object.
void SpellEffect::OnDestroy() {
    if (Active) {
        Active = false;
        Undo();
    }
}

// Id 58 gives icon 13 in GK2 and -1 in GK1; an id outside the table also gives -1.
int SpellEffect::EffectIcon() const {
    if (EffectID < 0) {
        return -1;
    }
    const size_t id = static_cast<size_t>(EffectID);
    if (_RES == GAME_GK2) {
        return id < GK2_Spell_Icons.size() ? GK2_Spell_Icons[id] : -1;
    }
    return id < GK1_Spell_Icons.size() ? GK1_Spell_Icons[id] : -1;
}

std::string SpellEffect::getSpellDescription() const {
    return StringController::instance ? StringController::instance->GetString(6, EffectID) : "";
}

} // namespace Hollowmark
