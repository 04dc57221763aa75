#pragma once

#include "traps/traptrigger_base.h"

namespace Hollowmark {

// Base of triggers: a trigger notices something and fires the trap at its link with its own quality, owner and
// flags as the target tile and State; it goes afterwards unless flags bit 1 lets it stay.
class trigger_base : public traptrigger_base {
public:
    // A developer switch: the next frame clears it and sets the trigger off with itself as the source.
    bool TriggerMeNow = false;

    // Puts the trigger where pointer and use rays pass through it.
    void Start() override;
    // Fires the trap at link when flags bit 2 allows, then PostActivate; true.
    bool Activate(engine::SceneObject* src) override;
    void Update() override;
    // The trigger goes unless it may fire again; `src` forgets it when its link named it.
    virtual void PostActivate(engine::SceneObject* src);

protected:
    // The trap at `index` fired with this trigger's quality, owner and flags; false when there is none.
    bool FireTrapAt(int index);
    // The door triggers' firing: the trap at link whatever flags bit 2 says, the trigger at next unless its item
    // type is skippedType, then PostActivate; true.
    bool FireTrapThenNext(engine::SceneObject* src, int skippedType);
};

} // namespace Hollowmark
