#pragma once

#include "traps/trap_base.h"

#include <memory>

namespace Hollowmark {

class SpellProp;

// A ward rune on the floor that strikes what touches it with its spell, then goes.
class a_ward_trap : public trap_base {
public:
    std::unique_ptr<SpellProp> spellprop; // none for a ward item without a spell
    bool CanHitPlayer = true;

    a_ward_trap();
    ~a_ward_trap() override;

    void Start() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Hollowmark
