/*
 * Runs a door whose open flag, lock and collider change at once while its picture catches up in a
 * routine. A click enters at OnMouseDown, which checks the lock, then Activate picks OpenDoor or
 * CloseDoor by `state`; those two do not look at the lock themselves. Opening and closing share
 * the Animate loop and differ only in first frame and step, and setSprite draws each frame.
 */
#include "objects/DoorControlVoltan.h"

#include "core/GRLoader.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Hollowmark {

namespace {

// The first sprite renderer of the object or of its children, depth first.
engine::SpriteRenderer* FirstSprite(engine::SceneObject& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        return sprite;
    }
    for (engine::Transform* child : object.transform().children()) {
        if (auto* sprite = FirstSprite(child->sceneObject())) {
            return sprite;
        }
    }
    return nullptr;
}

} // namespace

// The collider is added only if a sprite was found and the door stands closed. A lock set before
// Start is dropped here.
void DoorControlVoltan::Start() {
    sc = FirstSprite(sceneObject());
    if (sc && !state) {
        AddDoorCollision();
    }
    locked = false;
}

// `bc` doubles as the sign that a box exists, so closing a door that already has one adds no
// second.
void DoorControlVoltan::AddDoorCollision() {
    if (bc) {
        return;
    }
    auto& box = sceneObject().AddComponent<engine::BoxCollider>();
    box.center({0.0f, 0.317f, 0.0f});
    box.size({0.64f, 0.64f, 0.01f});
    bc = &box;
}

void DoorControlVoltan::RemoveDoorCollision() {
    if (engine::BoxCollider* box = bc.get()) {
        engine::Destroy(*box);
        bc = nullptr;
    }
}

void DoorControlVoltan::OpenDoor() {
    if (DoorBusy) {
        return;
    }
    engine::Log("Move door to open position");
    // The way is free before the animation has run: `state` reads open while the frames are still
    // changing.
    RemoveDoorCollision();
    StartRoutine(AnimateDoorOpen(1.0f));
    state = true;
}

void DoorControlVoltan::CloseDoor() {
    if (DoorBusy) {
        return;
    }
    engine::Log("Move door to closed position");
    AddDoorCollision();
    StartRoutine(AnimateDoorClose(1.0f));
    state = false;
}

void DoorControlVoltan::Activate() {
    if (state) {
        CloseDoor();
    } else {
        OpenDoor();
    }
}

void DoorControlVoltan::OnMouseDown() {
    if (locked) {
        engine::Log(sceneObject().name() + " is locked");
        return;
    }
    Activate();
}

void DoorControlVoltan::LockDoor() {
    engine::Log("Locking door");
    locked = true;
}
void DoorControlVoltan::UnlockDoor() {
    locked = false;
}
void DoorControlVoltan::ToggleLock() {
    locked = !locked;
}

void DoorControlVoltan::ToggleDoor() {
    if (state) {
        CloseDoor();
        LockDoor();
    } else {
        // Unlocking comes first so that the door can be clicked shut again; closing through this
        // method locks it.
        UnlockDoor();
        OpenDoor();
    }
}

void DoorControlVoltan::setSprite(int index) {
    // The frame is recorded even when there is no sprite or object art to draw it with.
    CurrentFrame = index;
    engine::SpriteRenderer* sprite = sc.get();
    GameWorldController* world = GameWorldController::instance;
    if (sprite && world && world->ObjectArt) {
        sprite->sprite = world->ObjectArt->RequestSprite(DoorSpriteIndex + index);
    }
}

engine::Routine DoorControlVoltan::AnimateDoorOpen(float travelTime) {
    return Animate(travelTime, 1, 1);
}
engine::Routine DoorControlVoltan::AnimateDoorClose(float travelTime) {
    return Animate(travelTime, NoOfFrames - 2, -1);
}

engine::Routine DoorControlVoltan::Animate(float travelTime, int firstFrame, int step) {
    // Without frames the division below would be by zero, so nothing is shown at all.
    if (NoOfFrames <= 0 || travelTime <= 0.0f) {
        co_return;
    }
    const float frameTime = travelTime / static_cast<float>(NoOfFrames);
    int frame = firstFrame;
    float next = frameTime;
    float t = 0.0f;
    setSprite(frame);
    while (t < travelTime) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime / travelTime;
        // A long game frame can cover several door frames, so the loop catches up, but it takes no
        // step once the time is up.
        while (t >= next && t < travelTime) {
            frame += step;
            next += frameTime;
            setSprite(frame);
        }
    }
}

} // namespace Hollowmark
