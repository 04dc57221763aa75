#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine {
class AudioSource;
class Camera;
class CharacterController;
class CharacterMotor;
struct RaycastHit;
} // namespace engine

namespace Hollowmark {

class PlayerInventory;
namespace Game {
class MouseLook;
}

// Base of the player: vitality and how damage is taken, the interaction mode, the ranges of the player's rays,
// the compass heading and the view vectors that creatures and the HUD read, and the player's scene references.
class Character : public GKEBase {
public:
    static constexpr int InteractionModeOptions = 0;
    static constexpr int InteractionModeTalk = 1;
    static constexpr int InteractionModePickup = 2;
    static constexpr int InteractionModeLook = 3;
    static constexpr int InteractionModeAttack = 4;
    static constexpr int InteractionModeUse = 5;
    static constexpr int InteractionModeWalk = 6;
    static constexpr int InteractionModeInConversation = 7;
    static constexpr float BaseAIWakeRange = 8.0f;
    static constexpr float BaseDetectionRange = 6.0f;
    static constexpr float MinDetectionRange = 0.2f;

    static int InteractionMode;
    static int DefaultInteractionMode;
    static bool Invincible;
    static bool AutoKeyUse;
    static bool AutoEat;

    // Scene references.
    engine::Ref<engine::CharacterMotor> playerMotor;
    engine::Ref<engine::CharacterController> playerController;
    engine::Ref<engine::AudioSource> aud;       // landing and ice sounds; other subsystems play hit sounds on it
    engine::Ref<engine::AudioSource> footsteps; // footstep, swimming and splash sounds
    bool step = true;
    float pickupRange = 2.5f;
    float useRange = 2.0f;
    float talkRange = 20.0f;
    float lookRange = 25.0f;
    float DetectionRange = 6.0f;
    float BaseEngagementRange = 8.0f;
    engine::Ref<Game::MouseLook> XAxis;
    engine::Ref<Game::MouseLook> YAxis;
    bool MouseLookEnabled = false;
    std::string CharName;
    int currentHeading = 0;
    std::array<int, 17> CompassHeadings{0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    glm::vec3 dir{0.0f};
    glm::vec3 dirForNPC{0.0f};
    engine::Ref<engine::Camera> playerCam;
    glm::vec3 CameraPos{0.0f};
    engine::Ref<ObjectInteraction> QuantityObj;
    engine::Ref<engine::SceneObject> LastEnemyToHitMe;
    bool HelpMeMyFriends = false;
    bool LightActive = false;
    engine::Ref<engine::SceneObject> TargetPoint;

    int CurVIT() const { return _CurVit; }
    void CurVIT(int value);
    int MaxVIT() const { return _MaxVit; }
    void MaxVIT(int value);

    void ApplyDamage(int damage);
    void ApplyDamage(int damage, engine::SceneObject& src);

    glm::vec3 GetImpactPoint() override;
    virtual void Begin();
    // Compass heading, view direction, camera position and the return of a body fallen out of the level.
    void Update() override;
    virtual float GetUseRange();
    virtual float GetPickupRange();
    // ptrId: the pointer button, 0 primary, 1 secondary.
    virtual void PickupMode(int ptrId);
    // Puts an object of the world into the hand; gives it back.
    virtual ObjectInteraction* Pickup(ObjectInteraction& objPicked, PlayerInventory& pInv);
    virtual void LookMode();
    void UseMode();
    void EditorTileUse(const engine::RaycastHit& hit);

protected:
    // The ray of every interaction: from the main camera through the view's centre in mouse look, else through
    // the pointer, up to `range`, against everything rays hit by default. The hit object's component, or none.
    bool InteractionRay(float range, engine::RaycastHit& hit) const;
    static ObjectInteraction* ObjectHit(const engine::RaycastHit& hit);
    // The door object of a portcullis part that the ray hit, or null.
    static ObjectInteraction* PortcullisDoor(const engine::RaycastHit& hit);

private:
    int _MaxVit = 0;
    int _CurVit = 0;
};

} // namespace Hollowmark
