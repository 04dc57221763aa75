#pragma once

#include "objects/enchantment_base.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

// Behaviour of potions; it acts as its base class until its own rules are written.
class Potion : public enchantment_base {
public:
    engine::Ref<ObjectInteraction> linked; // the spell or trap object that drinking uses
};

} // namespace Hollowmark
