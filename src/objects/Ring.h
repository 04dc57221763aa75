#pragma once

#include "objects/Equipment.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class SpellEffect;

// Behaviour of rings: an enchanted ring on a finger keeps its spell running until it comes off.
class Ring : public Equipment {
public:
    engine::Ref<SpellEffect> SpellEffectApplied;

    int GetActualSpellIndex() override;
    bool EquipEvent(int16_t slotNo) override;
    bool UnEquipEvent(int16_t slotNo) override;
    bool use() override;
    int16_t Protection() override;
    int16_t getDurability() override;
    bool LookAt() override;

    // The permanent effect of an enchanted ring or shield that the player puts on; none for the protection band
    // 464 to 479.
    static SpellEffect* StartWornEffect(Equipment& item);
};

} // namespace Hollowmark
