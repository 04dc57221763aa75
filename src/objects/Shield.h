#pragma once

#include "objects/Equipment.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class SpellEffect;

// Behaviour of shields: protection by condition, and the spell of an enchanted shield while it is held.
class Shield : public Equipment {
public:
    engine::Ref<SpellEffect> SpellEffectApplied;

    int GetActualSpellIndex() override;
    int16_t Protection() override;
    bool EquipEvent(int16_t slotNo) override;
    bool UnEquipEvent(int16_t slotNo) override;
    bool LookAt() override;
};

} // namespace Hollowmark
