#pragma once

#include "objects/object_base.h"

#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Hollowmark {

class DoorObstacle;

// Doors, secret doors and portcullises: they swing or rise over frames, keep their open state in their own record
// and their lock in the lock object at `link`, answer keys, lock picks and spikes, take blows, and fire the
// triggers linked to them.
class DoorControl : public object_base {
public:
    static constexpr int SecretDoorId = 327;
    static constexpr int vTOP = 0;
    static constexpr int vEAST = 1;
    static constexpr int vBOTTOM = 2;
    static constexpr int vWEST = 3;
    static constexpr int vNORTH = 4;
    static constexpr int vSOUTH = 5;
    static constexpr int NORTH = 180;
    static constexpr int SOUTH = 0;
    static constexpr int EAST = 270;
    static constexpr int WEST = 90;
    static constexpr float OpenRotation = -90.0f;
    static constexpr float CloseRotation = 90.0f;
    static constexpr float DefaultDoorTravelTime = 1.3f;

    static constexpr int SOUND_EFFECT_DOOR_MOVE = 11;
    static constexpr int SOUND_EFFECT_DOOR_FINISH = 12;
    static constexpr int SOUND_EFFECT_PORTCULLIS = 20;

    int KeyIndex = 0;
    bool DoorBusy = false;
    bool PlayerUse = false;

    // The lock-picking roll; Skills::SkillRoll unless a test scripts it.
    static std::function<int(int skillValue, int targetValue)> LockPickRoll;

    void Start() override;
    bool Activate(engine::SceneObject* src) override;
    bool ApplyAttack(int16_t damage) override;
    bool ApplyAttack(int16_t damage, engine::SceneObject* source) override;
    bool LookAt() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;
    std::string ContextMenuDesc(int item_id) override;
    std::string ContextMenuUsedDesc() override;
    std::string UseVerb() override;
    std::string UseObjectOnVerb_World() override;

    ObjectInteraction* getLockObjInt() const;
    bool state() const;
    bool locked() const;
    bool Spiked() const;
    bool isPortcullis() const;
    int doordirection() const;
    void OpenDoor(float DoorTravelTime);
    void CloseDoor(float DoorTravelTime);
    void ToggleDoor(float DoorTravelTime, bool bPlayerUse);
    void LockDoor();
    void UnlockDoor(bool bPlayerUse);
    void ToggleLock(bool bPlayerUse);
    bool Spike();
    static void BreakLockPick(ObjectInteraction& lockpick);
    int16_t DR() const;
    std::string DoorQuality() const;

    static void CreateDoor(engine::SceneObject& myObj, ObjectInteraction& objInt);
    static void RenderHiddenDoor(DoorControl& door, int textureIndex);
    static engine::SceneObject* findDoor(int tileX, int tileY);
    // The scene name of the door on a tile: "door_" + x + "_" + y, three digits each.
    static std::string DoorName(int tileX, int tileY);

    engine::Routine RotateDoor(engine::Transform& door, glm::vec3 turningAngle, float traveltime);
    engine::Routine RaiseDoor(engine::Transform& door, glm::vec3 displacement, float traveltime);

    // The door and portcullis models, "Models/gk1_door" and "Models/Portcullis", made once per scene set-up.
    static void RegisterModels();

private:
    void PlayDoorSound(int effect);
    void SetObstacle(bool enabled);
    // The portcullis's bars stop the player (lowered) or not (raised).
    void SetBarsSolid(bool solid);
    // Fires the linked trigger, or the chain behind the lock, skipping the kinds that belong to the other move.
    void FireLinkedTriggers(int skipLinked, int skipA, int skipB);
    static ObjectInteraction* ObjectAt(int index);
};

} // namespace Hollowmark
