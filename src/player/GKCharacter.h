#pragma once

#include "player/Character.h"

#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace Hollowmark {

class PlayerInventory;
class Skills;
class Magic;

// The player: one component on the player's scene object, reached through GKCharacter::Instance. Its other
// components (skills, spell book, inventory) sit beside it.
class GKCharacter : public Character {
public:
    static constexpr float baseJumpHeight = 0.2f;
    static constexpr float extraJumpHeight = 0.8f;
    static constexpr float extraJumpHeightLeap = 1.6f;
    static constexpr int CharClassFighter = 0;
    static constexpr int CharClassMage = 1;
    static constexpr int CharClassBard = 2;
    static constexpr int CharClassTinker = 3;
    static constexpr int CharClassDruid = 4;
    static constexpr int CharClassPaladin = 5;
    static constexpr int CharClassRanger = 6;
    static constexpr int CharClassShepard = 7;

    enum class LuckState : int32_t { Cursed = 0, Neutral = 1, Lucky = 2 };

    static GKCharacter* Instance;

    std::array<std::string, 4> LayersForRay{"Water", "MapMesh", "Lava", "Ice"};
    glm::vec3 Rayposition{0.0f};
    glm::vec3 Raydirection{0.0f, -1.0f, 0.0f};
    float Raydistance = 1.0f;
    int mask = 0;
    int CurrentTerrain = 0;
    int terrainType = 0;
    bool Grounded = false;
    bool onIce = false;
    bool onIcePrev = false;
    bool onLava = false;
    bool onBridge = false;
    glm::vec3 IceCurrentVelocity{0.0f};
    int StealthLevel = 0;
    int Resistance = 0;
    bool Paralyzed = false;
    float ParalyzeTimer = 0.0f;
    float currYVelocity = 0.0f;
    float fallSpeed = 0.0f;
    float braking = 0.0f;
    float bounceMult = 1.0f;
    glm::vec3 BounceMovement{0.0f};
    bool WeaponDrawn = false;
    bool isFlying = false;
    bool isLeaping = false;
    bool isRoaming = false;
    bool isFloating = false;
    bool isSpeeding = false;
    bool isWaterWalking = false;
    bool isTelekinetic = false;
    bool isTimeFrozen = false;
    bool isBouncy = false;
    int FoodLevel = 0;
    int Fatigue = 0;
    int Intoxication = 0;
    float lavaDamageTimer = 0.0f;
    bool InventoryReady = false;
    bool Death = false;
    int XorKey = 0xAA;
    bool decode = true;
    bool recode = true;
    bool recode_cheat = true;
    int IndexToRecode = 0;
    int ValueToRecode = 0;
    int Body = 0;
    int CharClass = 0;
    int CharLevel = 0;
    int EXP = 0;
    int TrainingPoints = 0;
    bool isFemale = false;
    bool isLefty = false;
    float SwimSpeed = 0.0f;
    float MoveSpeed = 0.0f;
    float flySpeed = 0.0f;
    float walkSpeed = 0.0f;
    float speedMultiplier = 1.0f;
    float swimSpeedMultiplier = 1.0f;
    float SwimTimer = 0.0f;
    float SwimDamageTimer = 0.0f;
    engine::Ref<Skills> PlayerSkills;
    engine::Ref<Magic> PlayerMagic;
    engine::Ref<PlayerInventory> playerInventory;
    int16_t ResurrectLevel = 0;
    glm::vec3 ResurrectPosition{0.0f};
    glm::vec3 MoonGatePosition{0.0f};
    int16_t MoonGateLevel = 2;
    float teleportedTimer = 0.0f;
    bool JustTeleported = false;
    int16_t DreamReturnTileX = 0;
    int16_t DreamReturnTileY = 0;
    int16_t DreamReturnLevel = 0;
    float DreamWorldTimer = 30.0f;
    glm::vec3 TeleportPosition{0.0f};

    int16_t play_poison() const { return _play_poison; }
    // The health flask takes its poisoned look when poison starts, its normal look when it ends, and redraws.
    void play_poison(int16_t value);
    // The motor's no-clip switch; kept here until the first-person motor lands.
    bool NoClipEnabled() const { return noClip_; }
    void NoClipEnabled(bool value) { noClip_ = value; }
    bool Injured() const { return Instance && Instance->CurVIT() <= 10; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Start of the player for the current game id; the world controller calls it after the HUD's.
    void Begin() override;
    void Update() override;

    // Called by the game clock: every 30 game seconds, and every game minute in this order.
    void PoisonUpdate();
    void RegenMana();
    void UpdateHungerAndFatigue();

    // The hunger and fatigue texts of the compass report (block 1).
    std::string GetFedStatus() const;
    std::string GetFatiqueStatus() const;

private:
    int16_t _play_poison = 0;
    bool noClip_ = false;
};

} // namespace Hollowmark
