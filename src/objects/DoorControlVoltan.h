#pragma once

#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Hollowmark {

// A sprite-drawn door of a Voltan level on the scene object that carries it: a thin box collider while closed,
// opened and closed by a click, lockable. It has no record, lock object, keys or triggers, and its state is not
// saved. The open and close routines step the door's frame; setSprite shows frame `index` as object-art image
// DoorSpriteIndex + index.
class DoorControlVoltan : public engine::Component {
public:
    bool locked = false;
    bool state = false; // open
    bool DoorBusy = false;
    int NoOfFrames = 0;
    int KeyIndex = 0;
    int DoorSpriteIndex = 0;
    engine::Ref<engine::SpriteRenderer> sc;
    engine::Ref<engine::BoxCollider> bc;
    // The frame the routines last showed.
    int CurrentFrame = 0;

    void Start() override;

    void Activate();
    void OpenDoor();
    void CloseDoor();
    void ToggleDoor();
    void LockDoor();
    void UnlockDoor();
    void ToggleLock();
    void AddDoorCollision();
    void RemoveDoorCollision();
    void setSprite(int index);
    // A mouse click on the door's collider.
    void OnMouseDown() override;

    engine::Routine AnimateDoorOpen(float travelTime);
    engine::Routine AnimateDoorClose(float travelTime);

private:
    engine::Routine Animate(float travelTime, int firstFrame, int step);
};

} // namespace Hollowmark
