#pragma once

#include "objects/object_base.h"

#include "creatures/SpellProp.h"

#include <memory>

namespace Hollowmark {

// Behaviour of magic projectiles; it acts as its base class until its own rules are written.
class MagicProjectile : public object_base {
public:
    std::shared_ptr<SpellProp> spellprop;

    virtual void BeginHoming() {}
    virtual void BeginVapourTrail() {}
};

} // namespace Hollowmark
