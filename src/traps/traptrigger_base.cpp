/*
 * Decides whether a trap or trigger may fire and stay, resolves list links to live components,
 * guards a running chain against loops and excess depth, and removes a spent object. A ChainStep
 * pushes its object onto one shared stack and pops it when destroyed, so steps must nest like the
 * calls they guard. trigger_base::Activate tests its step before firing and reaches Consume
 * through PostActivate.
 */
#include "traps/traptrigger_base.h"

#include "traps/trap_base.h"
#include "traps/trigger_base.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Hollowmark {

namespace {

// The objects of the chain that is running, outermost first.
std::vector<const traptrigger_base*>& Firing() {
    static std::vector<const traptrigger_base*> firing;
    return firing;
}

const bool registered = engine::Statics::Register([] { Firing().clear(); });

} // namespace

bool traptrigger_base::WillFire() {
    return (flags() & 4) != 0;
}

bool traptrigger_base::WillFireRepeatedly() {
    return (flags() & 2) != 0;
}

engine::SceneObject* traptrigger_base::ObjectAtLink(int index) {
    if (index <= 0) {
        return nullptr;
    }
    engine::SceneObject* obj = ObjectLoader::getGameObjectAt(index);
    return obj && !obj->pendingDestroy() ? obj : nullptr;
}

trap_base* traptrigger_base::TrapAt(int index) {
    engine::SceneObject* obj = ObjectAtLink(index);
    return obj ? obj->GetComponent<trap_base>() : nullptr;
}

trigger_base* traptrigger_base::TriggerAt(int index) {
    engine::SceneObject* obj = ObjectAtLink(index);
    return obj ? obj->GetComponent<trigger_base>() : nullptr;
}

traptrigger_base::ChainStep::ChainStep(traptrigger_base& object) {
    std::vector<const traptrigger_base*>& firing = Firing();
    if (std::find(firing.begin(), firing.end(), &object) != firing.end()) {
        engine::Log(object.sceneObject().name() + " is already firing in this chain and is skipped");
        return;
    }
    // The size counts the objects already running, so with 64 of them the 65th is refused;
    // entered_ stays false and the caller must stop.
    if (static_cast<int>(firing.size()) >= MaxChainDepth) {
        engine::LogWarning(object.sceneObject().name() + " is skipped: the chain is deeper than " +
                           std::to_string(MaxChainDepth) + " objects");
        return;
    }
    firing.push_back(&object);
    entered_ = true;
}

traptrigger_base::ChainStep::~ChainStep() {
    // A refused step pushed nothing; popping here would remove the entry of an outer step that is
    // still firing.
    if (entered_) {
        Firing().pop_back();
    }
}

void traptrigger_base::Consume(engine::SceneObject* src) {
    if (src) {
        ObjectInteraction* source = src->GetComponent<ObjectInteraction>();
        // A source that links elsewhere keeps its link; only one that names this object would be
        // left pointing at a spent entry.
        if (source && source->link == ObjectIndex()) {
            source->link = 0;
        }
    }
    if (ObjectInteraction* o = objInt(); o && o->objectloaderinfo) {
        o->objectloaderinfo->InUseFlag = 0;
    }
    sceneObject().scene().Destroy(sceneObject());
}

} // namespace Hollowmark
