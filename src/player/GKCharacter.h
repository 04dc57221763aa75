#pragma once

#include "player/Character.h"

#include "engine/core/Routine.h"
#include "engine/physics/CharacterController.h"

#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace Hollowmark {

class CameraBob;
class GKCombat;
class PlayerInventory;
class Skills;
class Magic;
class SpellEffect;
class SpellProp;

// The player: one component on the player's scene object, reached through GKCharacter::Instance. Its other
// components (skills, spell book, inventory) sit beside it. It owns the player's status and runs its per-frame
// update: movement, terrain and hazards on top of the character motor, the camera bob's gait, the spell step and
// the creatures' detection range.
class GKCharacter : public Character, public engine::ControllerColliderHitReceiver {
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
    std::array<engine::Ref<SpellEffect>, 3> ActiveSpell{};
    std::array<engine::Ref<SpellEffect>, 10> PassiveSpell{};
    int StealthLevel = 0;
    int Resistance = 0;
    bool Paralyzed = false;
    float ParalyzeTimer = 0.0f;
    float currYVelocity = 0.0f;
    float fallSpeed = 0.0f;
    float braking = 0.0f;
    float bounceMult = 1.0f;
    glm::vec3 BounceMovement{0.0f};
    engine::Ref<CameraBob> cameraBob;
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
    bool decode = false;
    bool recode = false;
    bool recode_cheat = false;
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
    engine::Ref<GKCombat> PlayerCombat;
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

    bool isSwimming() const { return _isSwimming; }
    // Entering the water splashes.
    void isSwimming(bool value);
    LuckState isLucky() const { return _IsLucky; }
    // Luck and a curse cancel each other out.
    void isLucky(LuckState value);
    int16_t play_poison() const { return _play_poison; }
    // The health flask takes its poisoned look when poison starts, its normal look when it ends, and redraws.
    void play_poison(int16_t value);
    // The motor's no-clip switch (none without a motor).
    bool NoClipEnabled() const;
    void NoClipEnabled(bool value);
    // The revivals that end a death's animation (the small cutscene player calls them).
    static void ResurrectPlayerGK1();
    static void ResurrectPlayerGK2();
    // What every revival does; at least 1 vitality, so that a maximum of 1 does not die again at once.
    static void ResurrectCommon();
    // Gives back the maximum mana that GK1's orb level drained.
    static void ResetTrueMana();
    bool Injured() const { return Instance && Instance->CurVIT() <= 10; }
    // The body's yaw as 0 to 254.
    int HeadingFull() const;
    bool CanBeResurrected() const { return ResurrectLevel != 0; }
    bool IsSpellReady() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Start of the player for the current game id; the world controller calls it after the HUD's.
    void Begin() override;
    void Update() override;

    // The interaction rays of the player.
    float GetUseRange() override;
    float GetPickupRange() override;
    void PickupMode(int ptrId) override;
    void LookMode() override;
    void TalkMode();
    // The typed quantity of a stack waiting in QuantityObj; 0 cancels.
    virtual void OnSubmitPickup(int quant);

    // 1 to 3: the divisor of a spell's effect on the player.
    int getSpellResistance(const SpellProp& sp) const;
    bool isFireProof() const;
    bool isPoisonResistant() const;
    bool isMagicResistant() const;
    bool IsCastSpellKeyPressed() const;
    void SpellMode();
    int GetBaseStealthLevel() const;

    // The steps of movement, terrain and hazards, in the order of the per-frame update.
    void NoClipMode();
    void FlyingMode();
    bool IsGrounded();
    void TerrainAndCurrentsUpdate();
    void FallDamageUpdate();
    void onLanding(float fallSpeed);
    void BounceUpdate();
    void TeleportUpdate();
    void ParalyzeUpdate();
    void SwimUpdate();
    void SwimmingEffects();
    void OnLavaUpdate();
    void OnControllerColliderHit(engine::ControllerColliderHit& hit) override;
    engine::Routine playfootsteps();
    void PlaySplashSound();

    // Called by the game clock: every 30 game seconds, and every game minute in this order.
    void PoisonUpdate();
    void RegenMana();
    void UpdateHungerAndFatigue();

    // The hunger and fatigue texts of the compass report (block 1).
    std::string GetFedStatus() const;
    std::string GetFatiqueStatus() const;
    // Eats the first food in the backpack, bags within it included.
    void AutoEatFood();

    // Experience: the only way it is gained; it sets the level from the game's table.
    void AddXP(int xp);
    void SetCharLevel(int level);
    // The level of an experience total: GK2's table (16: beyond it) or the other games'.
    static int ExperienceLevel(int exp, bool gk2);

    // Death: the animation of the game's rules; the small cutscene player revives or ends the game.
    void PlayerDeath();
    void DeathHandlingGK1();
    void DeathHandlingGK2();
    bool WasIKilledByAFriend() const;

    // Sleep, from beds, bedrolls, a drink and the sleep trap. A sleep runs in one call; one asked for while a
    // sleep runs (by whatever the hours of sleep set off) is ignored.
    void Sleep();
    void SleepGK1();
    void SleepGK2();
    bool CheckForMonsters() const;
    bool IsVirudarTime() const;
    void PlayVirudarDream(int dreamIndex);
    void IncenseDream(ObjectInteraction& incense);
    engine::Routine SleepDelay();
    void SleepRegen();
    bool Sleeping() const { return sleeping_; }
    // GK2's dream world: a timed visit to level 68.
    void DreamTravelToVoid();
    void DreamTravelFromVoid();
    void DreamWorldUpdate();
    static void WakeUp(GKCharacter& sunshine);
    static void RestoreHealthMana(GKCharacter& sunshine);

private:
    // Sound effect `index` on `source` while sound effects are on; unless `restart`, not while it plays.
    static void PlayEffect(engine::AudioSource* source, int index, bool restart = false);
    bool FlyKey(int keyCode) const;
    void MotorLimits();
    void UpdateDetectionRange();
    // The motor's vertical velocity; 0 without a motor.
    float MotorVelocityY() const;

    bool _isSwimming = false;
    LuckState _IsLucky = LuckState::Neutral;
    int16_t _play_poison = 0;
    bool sleeping_ = false;
};

} // namespace Hollowmark
