// The trigger kinds that others set off: timer, look, use, open, close and scheduled triggers.

#include "traps/a_close_trigger.h"
#include "traps/a_look_trigger.h"
#include "traps/a_scheduled_trigger.h"
#include "traps/a_timer_trigger.h"
#include "traps/a_use_trigger.h"
#include "traps/an_open_trigger.h"
#include "traps/trap_base.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {
constexpr int kSearchSkill = 12;
} // namespace

// ---- Timer

void a_timer_trigger::Start() {
    trigger_base::Start();
    // A zpos of 0 counts as 1, since with an interval of 0 the timer would fire on nearly every
    // update.
    interval = zpos() == 0 ? 1.0f : static_cast<float>(zpos());
}

void a_timer_trigger::Update() {
    const GameWorldController* world = GameWorldController::instance;
    const bool enabled = !world || world->EnableTimerTriggers;
    // The base update runs even while timer triggers are switched off; only the counting below
    // stops, so traptime later resumes from where it was.
    trigger_base::Update();
    if (!enabled) {
        return;
    }
    traptime += engine::Time::deltaTime;
    const float rate = world ? world->TimerRate : 1.0f;
    // With zpos 5 and a TimerRate of 2 the trigger fires once traptime passes 10. The reset to 0
    // drops any overshoot, so a long frame causes one activation, not several.
    if (traptime > interval * rate) {
        traptime = 0.0f;
        Activate(&sceneObject());
    }
}

bool a_timer_trigger::Activate(engine::SceneObject* src) {
    if (EditorMode) {
        return true;
    }
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    FireTrapAt(link());
    PostActivate(src);
    return true;
}

// ---- Look

bool a_look_trigger::Activate(engine::SceneObject* src) {
    if (zpos() >= 1) {
        const GKCharacter* player = GKCharacter::Instance;
        const Skills* skills = player ? player->PlayerSkills.get() : nullptr;
        const int search = skills ? skills->GetSkill(kSearchSkill) : 0;
        // The sum has to exceed zpos: with zpos 10 and a skill of 8, a roll of 2 fails and a roll
        // of 3 passes. Without a player the skill counts as 0.
        if (search + engine::Random::Range(0, 16) <= zpos()) {
            engine::Log("unable to activate look trigger due to skills");
            return false;
        }
    }
    return trigger_base::Activate(src);
}

bool a_look_trigger::ForceActivate(engine::SceneObject* src) {
    return trigger_base::Activate(src);
}

// ---- Use

bool a_use_trigger::Activate(engine::SceneObject* src, bool mode) {
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    // The next field is followed only when mode is false and next is not 0; otherwise link is the
    // target.
    const int target = mode || next() == 0 ? link() : next();
    if (engine::SceneObject* obj = ObjectAtLink(target)) {
        // A trap component is tried before a trigger. It receives this trigger's quality and owner
        // as its trigger x and y.
        if (trap_base* trap = obj->GetComponent<trap_base>()) {
            trap->Activate(this, quality(), owner(), flags());
        } else if (trigger_base* trigger = obj->GetComponent<trigger_base>()) {
            trigger->Activate(&sceneObject());
        }
    }
    PostActivate(src);
    return true;
}

// ---- Open and close

bool trigger_base::FireTrapThenNext(engine::SceneObject* src, int skippedType) {
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    FireTrapAt(link());
    // An open trigger skips a close trigger at next and a close trigger skips an open one, so
    // firing one of a linked pair does not set off the other as well.
    if (next() != 0 && ObjectLoader::GetItemTypeAt(next()) != skippedType) {
        if (trigger_base* trigger = TriggerAt(next())) {
            trigger->Activate(&sceneObject());
        }
    }
    PostActivate(src);
    return true;
}

bool an_open_trigger::Activate(engine::SceneObject* src) {
    return FireTrapThenNext(src, ObjectInteraction::A_CLOSE_TRIGGER);
}

void an_open_trigger::PostActivate(engine::SceneObject* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    trigger_base::PostActivate(src);
}

bool a_close_trigger::Activate(engine::SceneObject* src) {
    return FireTrapThenNext(src, ObjectInteraction::AN_OPEN_TRIGGER);
}

void a_close_trigger::PostActivate(engine::SceneObject* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    trigger_base::PostActivate(src);
}

// ---- Scheduled

bool a_scheduled_trigger::Activate(engine::SceneObject*) {
    engine::Log("scheduled trigger " + sceneObject().name());
    // The caller's source is replaced by this trigger's own scene object, and the base result is
    // dropped, so callers get true even if the base returns false.
    trigger_base::Activate(&sceneObject());
    return true;
}

} // namespace Hollowmark
