#pragma once

#include "traps/traptrigger_base.h"

namespace Hollowmark {

// Base of traps: a trap does its kind's effect, passes control to the object at its link, and then goes unless
// flags bit 0 lets it stay.
class trap_base : public traptrigger_base {
public:
    // A developer switch: the next frame clears it and runs the effect alone, without the chain.
    bool ExecuteNow = false;

    void Update() override;
    bool WillFire() override;
    bool WillFireRepeatedly() override;

    // The kind's effect; the base only logs.
    virtual void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State);
    // The effect, the next link of the chain, then PostActivate; true.
    virtual bool Activate(object_base* src, int triggerX, int triggerY, int State);
    // The trigger or trap at link, fired with the same target tile and State.
    virtual void TriggerNext(int triggerX, int triggerY, int State);
    // The trap goes unless it may fire again.
    virtual void PostActivate(object_base* src);
    // Whether the chain from `link` holds a trap of item type TrapType; a delete-object trap ends the walk.
    virtual bool FindTrapInChain(int link, int TrapType);
    // Debug drawing of the engine's editor; there is no such editor, so it draws nothing.
    virtual void DrawEditorLinks();

    using traptrigger_base::Activate;

    void DestroyTrap(object_base* src);

protected:
    // The chain of traps that never fire their link: the effect, with the trap itself as source, then PostActivate.
    bool ActivateWithoutNext(object_base* src, int triggerX, int triggerY, int State);
};

} // namespace Hollowmark
