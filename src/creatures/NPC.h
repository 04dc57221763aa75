#pragma once

#include "creatures/MobileObject.h"
#include "core/ObjectDatLoader.h"
#include "creatures/NPC_Audio.h"

#include "engine/core/Routine.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioSource;
class CharacterController;
class NavMeshAgent;
class SceneObject;
class Texture2D;
} // namespace engine

namespace Hollowmark {

class NPC_Animation;
class SpellEffect;

// Behaviour of every creature. Its lasting state is the record's creature fields (goal, goal target, attitude,
// hit points, identity, home tile), which conversations, traps, events and spells write to steer it; this
// component keeps only what passes: timers, the navigation agent, the animation and the attack step.
class NPC : public MobileObject {
public:
    // Goals (`npc_goal`).
    enum npc_goals : int16_t {
        npc_goal_stand_still_0 = 0,
        npc_goal_goto_1 = 1,
        npc_goal_wander_2 = 2,
        npc_goal_follow = 3,
        npc_goal_wander_4 = 4,
        npc_goal_attack_5 = 5,
        npc_goal_flee = 6,
        npc_goal_stand_still_7 = 7,
        npc_goal_wander_8 = 8,
        npc_goal_attack_9 = 9,
        npc_goal_want_to_talk = 10,
        npc_goal_stand_still_11 = 11,
        npc_goal_stand_still_12 = 12,
        npc_goal_unk13 = 13,
        npc_goal_unk14 = 14,
        npc_goal_petrified = 15,
    };
    enum class NPCCategory : int {
        ethereal = 0,
        humanoid = 1,
        flying = 2,
        swimming = 3,
        creeping = 4,
        crawling = 5,
        golem = 6,
        human = 81,
    };
    enum class AttackStages : int {
        AttackPosition = 0,
        AttackAnimateRanged = 1,
        AttackAnimateMelee = 2,
        AttackExecute = 3,
        AttackWaitCycle = 4,
    };
    // Habitats; the area mask of a creature is 1 << its habitat.
    enum AgentMasks : int { LAND = 3, WATER = 4, LAVA = 5, AIR = 6 };

    static constexpr int16_t AI_ATTITUDE_HOSTILE = 0;
    static constexpr int16_t AI_ATTITUDE_UPSET = 1;
    static constexpr int16_t AI_ATTITUDE_MELLOW = 2;
    static constexpr int16_t AI_ATTITUDE_FRIENDLY = 3;

    static constexpr int AI_RANGE_IDLE = 1;
    static constexpr int AI_RANGE_MOVE = 10;
    static constexpr int AI_ANIM_DEATH = 100;
    static constexpr int AI_ANIM_ATTACK_BASH = 1000;
    static constexpr int AI_ANIM_ATTACK_SLASH = 2000;
    static constexpr int AI_ANIM_ATTACK_THRUST = 3000;
    static constexpr int AI_ANIM_COMBAT_IDLE = 4000;
    static constexpr int AI_ANIM_ATTACK_SECONDARY = 5000;

    static constexpr float WakeRange = 10.0f; // from the player's camera
    static constexpr float TalkRange = 1.5f;  // a creature that wants to talk starts within this
    static constexpr float AllyRange = 8.0f;  // same-race creatures within this join a fight
    static constexpr float NoTargetDistance = 1000.0f;

    static constexpr std::array<int16_t, 9> CompassHeadings{0, -1, -2, -3, 4, 3, 2, 1, 0};

    // ---- Transient state.
    std::string debugname;
    int NPC_IDi = 0;
    int16_t StartingHP = 0;
    engine::Ref<NPC_Animation> newAnim;
    std::unique_ptr<NPC_Audio> npc_aud;
    engine::Ref<engine::AudioSource> audMovement, audCombat, audVoice;
    bool step = false;
    engine::Ref<engine::CharacterController> CharController;
    engine::Ref<engine::SceneObject> NPC_Launcher; // blows, missiles and spells start and strike here
    engine::Ref<engine::NavMeshAgent> Agent;       // made when the creature first wakes
    int AnimRange = AI_RANGE_IDLE;
    AttackStages AttackState = AttackStages::AttackPosition;
    int CurrentAttack = 0;
    float WaitTimer = 0.0f;
    float TravelTimer = 0.0f;
    float DistanceToGtarg = 0.0f;
    int CurTileX = 0, CurTileY = 0;
    int prevTileX = -1, prevTileY = -1;
    int DestTileX = 0, DestTileY = 0;
    glm::vec3 destinationVector{0.0f};
    float targetBaseOffset = 0.0f, startBaseOffset = 0.0f, floatTime = 0.0f;
    bool ArrivedAtDestination = false;
    int16_t facingIndex = 0, CalcedFacing = 0, currentHeading = 0;
    glm::vec3 direction{0.0f};
    bool NPC_DEAD = false;
    bool Paralyzed = false, Poisoned = false;
    std::array<engine::Ref<SpellEffect>, 3> NPCStatusEffects{};
    std::optional<NPCCategory> _npcCategory;

    NPC();
    ~NPC() override;

    // ---- The object_base operations, in their table's order.
    glm::vec3 GetImpactPoint() override;
    void Start() override;
    bool ApplyAttack(int16_t damage) override;
    bool ApplyAttack(int16_t damage, engine::SceneObject* source) override;
    bool LookAt() override;
    bool TalkTo() override;
    std::string ContextMenuDesc(int item_id) override;
    std::string ContextMenuUsedDesc() override;
    std::string UseVerb() override;
    engine::SceneObject* GetImpactGameObject() override;
    void Update() override;

    // ---- Critter statistics (row item_id - 64).
    // The critter row of an item id; none outside the table.
    static const ObjectDatLoader::CritterData* Critter(int item_id);
    int Strength() const;
    int Dexterity() const;
    int Intelligence() const;
    int EquipDamage() const;
    int Defence() const;
    int PoisonLevel() const;
    int GetRace() const;
    NPCCategory NpcCategory();
    int CurrentAttackScore() const;
    int CurrentAttackDamage() const;

    // The goal target's world object: the player for 0 to 4, nothing from 256 on, else the list entry's object.
    engine::SceneObject* gtarg() const;
    engine::SceneObject* getGtarg() const { return gtarg(); }
    bool isNPCFrozen() const;
    int Room() const;
    bool CanGetAngry() const;

    bool isUndead() const;
    bool MagicAttack() const;
    bool RangeAttack() const;

    static bool AreNPCSAllied(NPC& a, NPC& b);
    static int findNpcByWhoAmI(int whoami);
    static void SetNPCLocation(int index, int xhome, int yhome, int NewGoal);
    static void SetNPCAttitudeGoal(int index, int NewGoal, int NewAttitude);

    // ---- Movement.
    void AI_INIT();
    void AddAgent(uint32_t mask);
    AgentMasks AgentMask() const;
    void AgentStand();
    void AgentMoveToPosition(const glm::vec3& dest);
    void AgentMoveToGtarg();
    void AgentGotoDestTileXY();
    float getDistanceToGtarg();
    void NPCWanderUpdate();
    void SetRandomDestination();
    void NPCFollow();
    void NPCDoorUse();

    // ---- Combat, death and special rules.
    void NPCCombatUpdate();
    bool AgentCanAttack(glm::vec3 src, glm::vec3 target, engine::SceneObject* targetGtarg, float range) const;
    void SetRandomAttack();
    void ExecuteAttack();
    void ExecuteMagicAttack();
    void ExecuteRangedAttack();
    // The spell-effect id a casting creature casts, and the item id a shooting creature shoots.
    int SpellIndex() const;
    int RangedAttackProjectile() const;
    void OnDeath();
    // Story rules of a death; true when the creature lives on.
    virtual bool SpecialDeathCases();
    void PerformDeathAnim();
    void DumpRemains();
    // Fills an empty container with the critter's loot.
    void SetupNPCInventory();
    // The remains item of a critter's Remains value, -1 for none.
    static int RemainsItem(int remains);
    void UpdateSpecialNPCBehaviours();

    // ---- Sprites and sounds.
    void UpdateSprite();
    static int16_t facing(float angle);
    // The animation row of a view code and animation family; -1 leaves the animation as it is. Rows of the
    // eight-sided views loop, the others are held at their end.
    static int RowOfCode(int code, int animRange, bool& looping);
    void playAnimation(int index, bool isConstantAnim);
    std::shared_ptr<engine::Texture2D> GK2NPCPortrait() const;

    // Where the player is seen from: the point the creature's sprite faces (its camera position).
    static glm::vec3 PlayerPosition();
    // The map tile of a world position.
    static int TileOf(float coordinate) { return static_cast<int>(coordinate / 1.2f); }

private:
    int Speed() const; // the critter's walking speed
    void GoalUpdate();
    void GoHome();
    void WantToTalk();
    void UpdateFlyingHeight();
    void RouseAllies();
    uint32_t EngineAreaMask() const;
    engine::NavMeshSurface* HabitatSurface() const;
    engine::Routine IdleBarks();
    engine::Routine Footsteps();
};

} // namespace Hollowmark
