/*
 * Runs a trap's effect and hands control along a chain of linked triggers and traps. Activate
 * calls ExecuteTrap, TriggerNext and PostActivate in that order, and derived traps override these
 * steps. FindTrapInChain follows the same links without firing anything.
 */
#include "traps/trap_base.h"

#include "traps/trigger_base.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

void trap_base::Update() {
    if (ExecuteNow) {
        ExecuteNow = false;
        ExecuteTrap(this, 0, 0, 0);
    }
}

bool trap_base::WillFire() {
    return true;
}

bool trap_base::WillFireRepeatedly() {
    // Flags 5 has bit 0 set and the trap stays; flags 4 does not and it goes.
    return (flags() & 1) != 0;
}

void trap_base::ExecuteTrap(object_base*, int, int, int) {
    engine::Log("Base Execute Trap " + sceneObject().name());
}

bool trap_base::Activate(object_base* src, int triggerX, int triggerY, int State) {
    // The step lives until the return, so the linked objects also fire while it is held. If it
    // tests false, nothing runs.
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    ExecuteTrap(src, triggerX, triggerY, State);
    // Must come before PostActivate, which may destroy the trap: this call still reads its link
    // and passes the trap on as the source.
    TriggerNext(triggerX, triggerY, State);
    PostActivate(src);
    return true;
}

bool trap_base::ActivateWithoutNext(object_base* src, int triggerX, int triggerY, int State) {
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    ExecuteTrap(this, triggerX, triggerY, State);
    PostActivate(src);
    return true;
}

void trap_base::TriggerNext(int triggerX, int triggerY, int State) {
    engine::SceneObject* next = ObjectAtLink(link());
    if (!next) {
        return;
    }
    // A trigger receives only this trap's scene object as its source; the target tile and State go
    // no further.
    if (trigger_base* trigger = next->GetComponent<trigger_base>()) {
        trigger->Activate(&sceneObject());
    } else if (trap_base* trap = next->GetComponent<trap_base>()) {
        trap->Activate(this, triggerX, triggerY, State);
    }
}

void trap_base::PostActivate(object_base* src) {
    if (!WillFireRepeatedly()) {
        DestroyTrap(src);
    }
}

bool trap_base::FindTrapInChain(int link, int TrapType) {
    // A walk of more steps than a list holds records has gone round a loop.
    for (int steps = 0; link != 0 && steps < ObjectLoader::NO_OF_RECORDS; ++steps) {
        ObjectInteraction* obj = ObjectLoader::getObjectIntAt(link);
        if (!obj) {
            return false;
        }
        const int type = obj->GetItemType();
        // Tested before the general match, so a trap placed after a delete-object trap is not
        // found.
        if (type == ObjectInteraction::A_DELETE_OBJECT_TRAP) {
            return TrapType == ObjectInteraction::A_DELETE_OBJECT_TRAP;
        }
        if (type == TrapType) {
            return true;
        }
        link = obj->link;
    }
    if (link != 0) {
        engine::Log("FindTrapInChain gave up after " + std::to_string(ObjectLoader::NO_OF_RECORDS) + " steps at " +
                    sceneObject().name());
    }
    return false;
}

void trap_base::DrawEditorLinks() {}

void trap_base::DestroyTrap(object_base* src) {
    engine::Log("Destroying Trap: " + sceneObject().name());
    Consume(src ? &src->sceneObject() : nullptr);
}

} // namespace Hollowmark
