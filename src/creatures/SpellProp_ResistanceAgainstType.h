#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Resistance to one kind of damage, for 5 ticks.
class SpellProp_ResistanceAgainstType : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
