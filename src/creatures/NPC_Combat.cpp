/*
 * Runs a creature's fight and its death. NPCCombatUpdate moves AttackState from positioning
 * through a ranged or melee animation, execution and a wait back to positioning; it sets and reads
 * WaitTimer but relies on it being counted down between calls. The Execute methods carry out the
 * blow, spell or shot against the current goal target. OnDeath lets SpecialDeathCases refuse the
 * death first, then marks the record, starts the death animation and spills the loot; DumpRemains
 * leaves the remains and destroys the object.
 */
#include "creatures/NPC.h"

#include "conversation/ConversationVM.h"
#include "core/CritLoader.h"
#include "core/ObjectDatLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC_Animation.h"
#include "cutscenes/MusicController.h"
#include "geometry/Impact.h"
#include "objects/ObjectVerbs.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/ProjectileDamage.h"
#include "traps/trigger_base.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Hollowmark {

namespace {

constexpr float StepTime = 0.8f; // each combat step lasts until the timer falls to 0.2
constexpr float StepEnd = 0.2f;

bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// Without a quest object, or with a number outside the variables, the write is dropped.
void SetQ(int n, int value = 1) {
    if (Quest* q = Quest::instance; q && n >= 0 && n < static_cast<int>(q->QuestVariables.size())) {
        q->QuestVariables[static_cast<size_t>(n)] = value;
    }
}

// Returns a reference so that callers can count in place. When there is no such variable they get
// a shared scratch value, set to 0 on each such call, so a read gives 0 and a write is lost.
int& QRef(int n) {
    static int none = 0;
    Quest* q = Quest::instance;
    if (!q || n < 0 || n >= static_cast<int>(q->QuestVariables.size())) {
        none = 0;
        return none;
    }
    return q->QuestVariables[static_cast<size_t>(n)];
}

// The object at a list index fires, when it is a trigger.
void ActivateAt(int index, engine::SceneObject* src) {
    const ObjectLoaderInfo* info = ObjectLoader::getObjectInfoAt(index);
    ObjectInteraction* o = info ? info->instance.get() : nullptr;
    if (trigger_base* b = o ? o->GetComponent<trigger_base>() : nullptr) {
        b->Activate(src);
    }
}

// Where a blow or a shot at the target aims: its impact point.
glm::vec3 AimPoint(engine::SceneObject& target) {
    // An object_base is asked first, then a Character; a target with neither is aimed at by its
    // plain position, so there is always a point to aim for.
    if (auto* b = target.GetComponent<object_base>()) {
        return b->GetImpactPoint();
    }
    if (auto* c = target.GetComponent<Character>()) {
        return c->GetImpactPoint();
    }
    return target.transform().position();
}

// Experience for a kill, whoever made it.
void GiveExperience(int exp) {
    if (GKCharacter* player = GKCharacter::Instance) {
        player->AddXP(exp);
    }
}

} // namespace

// ---- Combat.

void NPC::NPCCombatUpdate() {
    // A step starts at 0.8 and is over at 0.2, so it spans 0.6 on the timer.
    const auto waiting = [this] { return WaitTimer > StepEnd; };
    const auto next = [this](AttackStages s) {
        AttackState = s;
        WaitTimer = StepTime;
    };
    // Height is dropped so that the creature turns about the vertical axis only and never tilts. A
    // target straight above or below leaves no heading, and the old one is kept. A target along +z
    // gives 0 degrees, one along +x gives 90.
    const auto face = [this](const glm::vec3& at) {
        glm::vec3 look = at - transform().position();
        look.y = 0.0f;
        if (glm::dot(look, look) > 1e-6f) {
            transform().eulerAngles({0.0f, glm::degrees(std::atan2(look.x, look.z)), 0.0f});
        }
    };
    engine::SceneObject* target = gtarg();
    switch (AttackState) {
    case AttackStages::AttackPosition: {
        // Without a target the creature still goes through the wait step, which leads back here,
        // so it looks for one again after each pause.
        if (!target) {
            AgentStand();
            next(AttackStages::AttackWaitCycle);
            return;
        }
        // This is the stored distance; nothing in this method measures it, so it has to be
        // refreshed before the call.
        const float d = DistanceToGtarg;
        const glm::vec3 from = NPC_Launcher ? NPC_Launcher->transform().position() : transform().position();
        const glm::vec3 aim = AimPoint(*target);
        // Up to 1.0 every creature fights hand to hand, casters and shooters included. Below 6.0
        // those two attack from where they stand and the others close in. A blocked line makes the
        // creature walk on instead of striking; the state then stays at AttackPosition, so the
        // next call decides afresh.
        if (d <= 1.0f) {
            AgentStand();
            face(target->transform().position());
            if (AgentCanAttack(from, aim, target, d)) {
                SetRandomAttack();
                next(AttackStages::AttackAnimateMelee);
            } else {
                AgentMoveToGtarg();
            }
            return;
        }
        if (d < 6.0f) {
            if (MagicAttack() || RangeAttack()) {
                AgentStand();
                face(target->transform().position());
                if (AgentCanAttack(from, aim, target, d)) {
                    AnimRange = AI_ANIM_ATTACK_SECONDARY;
                    next(AttackStages::AttackAnimateRanged);
                } else {
                    AgentMoveToGtarg();
                }
            } else {
                AgentMoveToGtarg();
            }
            return;
        }
        const GKCharacter* player = GKCharacter::Instance;
        // The player's two ranges set the limit even when the target is another creature. If they
        // were 8 and 4, a target at 11 would be chased and one at 12 given up. Without a player
        // the limit is 0. Outside GK2, item 124 never gives up.
        const float chase = player ? player->DetectionRange + player->BaseEngagementRange : 0.0f;
        if (d < chase || (!IsGK2() && item_id() == 124)) {
            AgentMoveToGtarg();
            return;
        }
        npc_goal(npc_goal_wander_8);
        AgentStand();
        return;
    }
    case AttackStages::AttackAnimateRanged:
        if (waiting()) {
            return;
        }
        // The attack happens when the animation step runs out, not when it begins. A creature with
        // both abilities casts rather than shoots.
        if (MagicAttack()) {
            ExecuteMagicAttack();
        } else if (RangeAttack()) {
            ExecuteRangedAttack();
        }
        next(AttackStages::AttackExecute);
        return;
    case AttackStages::AttackAnimateMelee:
        if (waiting()) {
            return;
        }
        ExecuteAttack();
        next(AttackStages::AttackExecute);
        return;
    case AttackStages::AttackExecute:
        if (waiting()) {
            return;
        }
        next(AttackStages::AttackWaitCycle);
        return;
    case AttackStages::AttackWaitCycle:
        // Set on every call of this step, waiting or not. Leaving it starts no new timer, because
        // AttackPosition does not wait and can act on the next call.
        AnimRange = AI_ANIM_COMBAT_IDLE;
        if (!waiting()) {
            AttackState = AttackStages::AttackPosition;
        }
        return;
    }
}

bool NPC::AgentCanAttack(glm::vec3 src, glm::vec3 target, engine::SceneObject*, float) const {
    const GameWorldController* world = GameWorldController::instance;
    // Only map geometry and doors block the line, so other creatures in between do not. A mask of
    // 0, as when there is no world controller, counts as a clear line.
    const uint32_t mask = world ? static_cast<uint32_t>(world->MapMeshLayerMask | world->DoorLayerMask) : 0u;
    const glm::vec3 d = target - src;
    const float length = glm::length(d);
    return mask == 0 || length <= 0.0f || !engine::Physics::Raycast(src, d / length, length, mask);
}

void NPC::SetRandomAttack() {
    // The probabilities are added up until they reach the roll. With 30, 50 and 20, a roll of 65
    // passes 30 and stops at 80, which is index 1, a slash. Bash is preset for a missing row or
    // for sums that stay below the roll; CurrentAttack then keeps its value.
    const int roll = engine::Random::Range(1, 100);
    const auto* row = Critter(item_id());
    int sum = 0;
    AnimRange = AI_ANIM_ATTACK_BASH;
    for (int i = 0; row && i < 3 && i < static_cast<int>(row->AttackProbability.size()); ++i) {
        sum += row->AttackProbability[static_cast<size_t>(i)];
        if (sum >= roll) {
            CurrentAttack = i;
            AnimRange = i == 0 ? AI_ANIM_ATTACK_BASH : i == 1 ? AI_ANIM_ATTACK_SLASH : AI_ANIM_ATTACK_THRUST;
            return;
        }
    }
}

void NPC::ExecuteAttack() {
    GKCharacter* player = GKCharacter::Instance;
    engine::SceneObject* target = gtarg();
    // Checked again here because a conversation, the player's death or the loss of the target can
    // come between the start of the swing and the blow.
    if (ConversationVM::InConversation || (player && player->Death) || !target) {
        return;
    }
    const glm::vec3 from = NPC_Launcher ? NPC_Launcher->transform().position() : transform().position();
    const glm::vec3 aim = AimPoint(*target);
    const glm::vec3 d = aim - from;
    const float length = glm::length(d);
    engine::RaycastHit hit;
    // The ray points at the target but reaches only 1.5 and admits all layers, so the first thing
    // in the way takes the blow, and a target that has moved out of reach is missed.
    if (length <= 0.0f || !engine::Physics::Raycast(from, d / length, hit, 1.5f, ~0u)) {
        return;
    }
    engine::Transform* t = hit.transform();
    if (!t) {
        return;
    }
    engine::SceneObject& other = t->sceneObject();
    // The order matters: a creature has an ObjectInteraction as well, so the NPC test must come
    // before the general object test, or creatures would be struck as plain objects.
    if (&other == &sceneObject()) {
        engine::Log("you've hit yourself ? " + sceneObject().name());
    } else if (player && other.name() == player->sceneObject().name()) {
        GKCombat::NPC_Hits_PC(*player, *this);
    } else if (NPC* npc = other.GetComponent<NPC>()) {
        GKCombat::NPC_Hits_NPC(*npc, *this);
    } else if (ObjectInteraction* o = other.GetComponent<ObjectInteraction>()) {
        o->Attack(static_cast<int16_t>(engine::Random::Range(1, CurrentAttackDamage() + 1)), &sceneObject());
    } else {
        Impact::SpawnHitImpact(Impact::ImpactDamage(), GetImpactPoint(), 46, 50);
    }
}

int NPC::SpellIndex() const {
    const int id = item_id();
    if (IsGK2()) {
        if (id == 96 || id == 104 || id == 105) {
            return 289;
        }
        return id == 88 ? 210 : 258;
    }
    switch (id) {
    case 69:
        return 305;
    case 120:
        return 280;
    case 123:
        return 287;
    default:
        return 258;
    }
}

int NPC::RangedAttackProjectile() const {
    return IsGK2() && item_id() == 110 ? 21 : 16;
}

void NPC::ExecuteMagicAttack() {
    GKCharacter* player = GKCharacter::Instance;
    // The limit of 8 is measured to the player's camera, not to the target, so a creature fighting
    // another one far from the player casts nothing.
    if (!player || player->Death || glm::distance(transform().position(), player->CameraPos) > 8.0f) {
        return;
    }
    Magic* magic = player->PlayerMagic.get();
    // The player's Magic component does the casting for the creature, with the launcher, or the
    // creature itself if it has none, given as the caster.
    engine::SceneObject* caster = NPC_Launcher ? NPC_Launcher.get() : &sceneObject();
    if (magic) {
        // Rule 2 (along the vector to the target), cast type 0 (immediate).
        magic->CastEnchantmentImmediate(*caster, gtarg(), SpellIndex(), 2, 0);
    }
}

void NPC::ExecuteRangedAttack() {
    GKCharacter* player = GKCharacter::Instance;
    engine::SceneObject* target = gtarg();
    if (!player || player->Death || !target || glm::distance(transform().position(), player->CameraPos) > 8.0f) {
        return;
    }
    const glm::vec3 p = NPC_Launcher ? NPC_Launcher->transform().position() : transform().position();
    const glm::vec3 t = AimPoint(*target);
    // Source and target at the same point would give no direction to normalise.
    if (glm::distance(p, t) <= 0.0f) {
        return;
    }
    // The added 0.3 lifts the shot into an arc; towards a level target it rises at about 17
    // degrees.
    const glm::vec3 aim = glm::normalize(t - p) + glm::vec3(0.0f, 0.3f, 0.0f);
    const glm::vec3 aimDir = glm::normalize(aim);
    // The missile is created 0.4 ahead, so the first 0.5 must be free or it would start inside an
    // obstacle.
    if (engine::Physics::Raycast(p, aimDir, 0.5f)) {
        return;
    }
    const int missile = RangedAttackProjectile();
    ObjectInteraction* shot =
        ObjectVerbs::NewObject(missile, 0, 0, 1, 256, GameWorldController::DynamicObjectMarker(), p + aimDir * 0.4f);
    if (!shot) {
        return; // a full list drops the shot (logged)
    }
    shot->isquant = 1;
    if (shot->objectloaderinfo) {
        shot->objectloaderinfo->is_quant = 1;
        // Records the shooter's list index on the missile.
        shot->objectloaderinfo->ProjectileSourceID = ObjectIndex();
    }
    UnFreezeMovement(*shot);
    if (auto* body = shot->GetComponent<engine::Rigidbody>()) {
        // The push grows with the distance, so far targets get a harder throw. For a level target
        // 5 away it is about 522, since aim itself is slightly longer than 1.
        body->AddForce(aim * glm::distance(t, p) * 100.0f);
    }
    const GameWorldController* world = GameWorldController::instance;
    // Ranged statistics begin at item 16, so missile 16 reads row 0 and missile 21 reads row 5. A
    // row outside the table gives a damage of 0.
    const int row = missile - 16;
    const int damage = world && world->objDat && row >= 0 && row < static_cast<int>(world->objDat->rangedStats.size())
                           ? world->objDat->rangedStats[static_cast<size_t>(row)].damage
                           : 0;
    ProjectileDamage::Attach(*shot, sceneObject(), static_cast<int16_t>(damage), Dexterity(), 100.0f, EquipDamage());
}

// ---- Death.

void NPC::OnDeath() {
    // Must come first: a creature that lives on keeps its record and its loot and yields no
    // experience.
    if (SpecialDeathCases()) {
        return;
    }
    const int16_t index = ObjectIndex();
    if (Quest* q = Quest::instance; q && IsGK2() && q->FightingInArena) {
        for (int& slot : q->ArenaOpponents) {
            // Slot value 0 means empty, hence the test against index 0. Clearing the slot keeps a
            // second call for the same creature from counting another win. Both counters stop at
            // 255.
            if (slot == index && index != 0) {
                slot = 0;
                int& wins = QRef(129);
                wins = std::min(255, wins + 1);
                q->x_clocks[14] = std::min(255, q->x_clocks[14] + 1);
                SetQ(24);
            }
        }
    }
    if (ObjectInteraction* o = objInt(); o && o->objectloaderinfo) {
        // The record holds the creature's lasting state, so the death is written there as well as
        // in the passing NPC_DEAD flag.
        o->objectloaderinfo->InUseFlag = 0;
        o->objectloaderinfo->npc_hp = 0;
    }
    NPC_DEAD = true;
    if (Agent) {
        AgentStand();
    }
    PerformDeathAnim();
    if (Container* cn = sceneObject().GetComponent<Container>()) {
        // Loot has to be made before the spill, or it would stay in the container. A creature that
        // already carries something gets no extra loot and drops just what it has.
        SetupNPCInventory();
        cn->SpillContents();
    }
    if (const auto* row = Critter(item_id())) {
        GiveExperience(row->Exp);
    }
    if (npc_aud) {
        npc_aud->PlayDeathSound();
    }
}

void NPC::PerformDeathAnim() {
    AnimRange = AI_ANIM_DEATH;
    MusicController::LastAttackCounter = 0.0f;
    if (MusicController* music = MusicController::instance) {
        music->PlaySpecialClip(music->VictoryTracks);
    }
    WaitTimer = 0.8f;
}

int NPC::RemainsItem(int remains) {
    // Even values from 2 to 14 map to items 217 to 223: 2 gives 217 and 14 gives 223. Odd values
    // and those outside the range give -1.
    return remains >= 2 && remains <= 14 && remains % 2 == 0 ? 216 + remains / 2 : -1;
}

void NPC::DumpRemains() {
    const auto* row = Critter(item_id());
    // A missing critter row counts as 0, which leaves nothing behind and logs nothing; a value
    // without an item is logged.
    const int remains = row ? row->Remains : 0;
    const int item = RemainsItem(remains);
    if (item >= 0) {
        ObjectVerbs::NewObject(item, 0, 0, 0, 256, GameWorldController::DynamicObjectMarker(), transform().position());
    } else if (remains != 0) {
        engine::Log(sceneObject().name() + " should drop " + std::to_string(remains));
    }
    // Comes last, since the name and position of the object are still needed above.
    sceneObject().scene().Destroy(sceneObject());
}

void NPC::SetupNPCInventory() {
    if (!IsGK2() && item_id() == 64) {
        return;
    }
    Container* cn = sceneObject().GetComponent<Container>();
    const auto* row = Critter(item_id());
    GameWorldController* world = GameWorldController::instance;
    // The item count keeps a second call from adding a second set of loot.
    if (!cn || cn->CountItems() > 0 || !row || !world) {
        return;
    }
    engine::SceneObject* marker = world->InventoryMarker.get();
    engine::SceneObject* parent = world->_ObjectMarker.get();
    const glm::vec3 at = marker ? marker->transform().position() : glm::vec3(0.0f);
    for (int id : row->Loot) {
        if (id == -1) {
            continue;
        }
        // Item 16 comes as a stack: its quality is fixed at 40 and the rolled amount goes into
        // link. Other loot rolls its quality and has a link of 0.
        const bool stack = id == 16;
        const int quality = stack ? 40 : engine::Random::Range(1, 41);
        const int link = stack ? engine::Random::Range(1, 10) : 0;
        ObjectInteraction* item = ObjectVerbs::NewObject(id, quality, 0, link, 256, parent, at);
        if (!item) {
            continue; // a full list gives no loot (logged)
        }
        item->isquant = stack ? 1 : 0;
        if (item->objectloaderinfo) {
            item->objectloaderinfo->is_quant = item->isquant;
            item->objectloaderinfo->instance = item;
        }
        cn->AddItemToContainer(item);
    }
}

bool NPC::SpecialDeathCases() {
    GKCharacter* player = GKCharacter::Instance;
    const int whoami = npc_whoami();
    if (!IsGK2()) {
        switch (whoami) {
        case 22:
            // During a conversation no second one is started, but the death is refused all the
            // same.
            if (!ConversationVM::InConversation) {
                NPC_DEAD = false;
                TalkTo();
            }
            return true;
        case 110:
            SetQ(4);
            return false;
        case 142:
            SetQ(11);
            return false;
        case 231:
            if (Quest* q = Quest::instance) {
                q->VirudarDream = 7;
                q->DayVirudarDream = GameClock::day();
            }
            if (player && player->PlayerMagic) {
                player->PlayerMagic->CastEnchantment(sceneObject(), nullptr, 226, 1, -1);
            }
            return false;
        default:
            return false;
        }
    }
    const GameWorldController* world = GameWorldController::instance;
    // Goes by item and level rather than by whoami, so it stands before the switch, and the same
    // creature can still match a case below.
    if (item_id() == 78 && world && world->LevelNo == 3) {
        ++QRef(135);
    }
    switch (whoami) {
    case 32:
        SetQ(7);
        ActivateAt(961, nullptr);
        return false;
    case 47:
        // Variable 117 makes this happen once. At the first death it is 0, so the creature gets 50
        // hit points, stands still and talks; at the next it is 1 and the death goes on.
        if (QRef(117) == 0) {
            SetQ(117);
            npc_hp(50);
            npc_goal(npc_goal_stand_still_0);
            npc_attitude(AI_ATTITUDE_UPSET);
            TalkTo();
            return true;
        }
        return false;
    case 58:
        SetQ(50);
        return false;
    case 75:
        // The first death turns item 108 into item 94 with 92 hit points. NPC_IDi is 94 from then
        // on, so the next death is final.
        if (NPC_IDi == 108) {
            NPC_IDi = 94;
            item_id(94);
            npc_hp(92);
            NPC_DEAD = false;
            if (world && newAnim) {
                // Slot 30 fits item 94, as critters are numbered from item 64. It is loaded on
                // first need and stays with the world controller, which must outlive the plain
                // pointer given to the animation.
                auto& slot = const_cast<GameWorldController*>(world)->critsLoader[30];
                if (!slot) {
                    slot = std::make_unique<CritLoader>(30);
                }
                if (slot->critter) {
                    newAnim->critAnim = &slot->critter->AnimInfo;
                }
            }
            return true;
        }
        return false;
    case 98:
        SetQ(25);
        return false;
    case 99:
        SetQ(121);
        return false;
    case 145:
        SetQ(11);
        if (Quest* q = Quest::instance) {
            ++q->x_clocks[1];
        }
        return false;
    case 152:
        SetQ(122);
        // Both triggers get the player's object as their source, or null without a player; the
        // trigger in case 32 gets none.
        ActivateAt(638, player ? &player->sceneObject() : nullptr);
        ActivateAt(649, player ? &player->sceneObject() : nullptr);
        return false;
    default:
        return false;
    }
}

} // namespace Hollowmark
