#pragma once

#include "traps/trap_base.h"

#include <string>

namespace Hollowmark {

// Makes a copy of the object at its link on the target tile; its link names that model, so the chain does not go
// on from it.
class a_create_object_trap : public trap_base {
public:
    // The scene name of the object that a create-object trap made last ("" when none has).
    static std::string LastObjectCreated;

    // The effect with itself as the source, then PostActivate; no TriggerNext.
    bool Activate(object_base* src, int triggerX, int triggerY, int State) override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;

    using trap_base::Activate;

    // A copy of the model in a free record of the current list (a mobile one for a creature), placed on the
    // target tile when MoveItem is set; its container holds copies of the model's contents. None when the list
    // has no free record.
    engine::SceneObject* CloneObject(ObjectInteraction& objToClone, int triggerX, int triggerY, bool MoveItem);
};

} // namespace Hollowmark
