#pragma once

#include "objects/enchantment_base.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

// Behaviour of potions; it has no rules of its own yet and acts as its base class.
class Potion : public enchantment_base {
public:
    engine::Ref<ObjectInteraction> linked; // the spell or trap object that drinking uses
};

} // namespace Hollowmark
