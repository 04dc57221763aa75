#include "traps/trigger_base.h"

#include "traps/trap_base.h"
#include "traps/TrapBehaviours.h"

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {
// Every object that can reach a trigger links this file, so the factory knows the trap and trigger kinds before
// it builds a level.
const bool registered = (RegisterTrapBehaviours(), true);
} // namespace

void trigger_base::Start() {
    object_base::Start();
    const int ignore = engine::Layers::NameToLayer("Ignore Raycast");
    if (ignore >= 0) {
        sceneObject().layer(ignore);
    }
}

bool trigger_base::Activate(engine::SceneObject* src) {
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    if (WillFire()) {
        FireTrapAt(link());
    } else if (ObjectAtLink(link())) {
        engine::Log(sceneObject().name() + " will not trigger due to flag.");
    }
    PostActivate(src);
    return true;
}

bool trigger_base::FireTrapAt(int index) {
    trap_base* trap = TrapAt(index);
    if (!trap) {
        return false;
    }
    trap->Activate(this, quality(), owner(), flags());
    return true;
}

void trigger_base::Update() {
    if (TriggerMeNow) {
        TriggerMeNow = false;
        Activate(&sceneObject());
    }
}

void trigger_base::PostActivate(engine::SceneObject* src) {
    if (WillFireRepeatedly()) {
        return;
    }
    Consume(src);
}

} // namespace Hollowmark
