#pragma once

#include "objects/object_base.h"

#include "creatures/SpellProp.h"

#include <memory>

namespace Hollowmark {

// Behaviour of magic projectiles; it has no rules of its own yet and acts as its base class.
class MagicProjectile : public object_base {
public:
    std::shared_ptr<SpellProp> spellprop;

    virtual void BeginHoming() {}
    virtual void BeginVapourTrail() {}
};

} // namespace Hollowmark
