#pragma once

#include "creatures/SpellEffectLight.h"

#include "engine/render/GreyLevelView.h"
#include "engine/scene/Ref.h"

namespace Hollowmark {

// Light with the view in grey levels; only one grey view is added however many run.
class SpellEffectNightVision : public SpellEffectLight {
public:
    static bool inUse;
    engine::Ref<engine::GreyLevelView> gs;

    void ApplyEffect() override;
    void LightUpdate() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
