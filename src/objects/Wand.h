#pragma once

#include "objects/enchantment_base.h"

#include "objects/a_spell.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

// Behaviour of wands; it has no rules of its own yet and acts as its base class.
class Wand : public enchantment_base {
public:
    engine::Ref<a_spell> linkedspell; // the spell object the wand casts from
};

} // namespace Hollowmark
