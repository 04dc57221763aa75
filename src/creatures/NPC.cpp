/*
 * Runs a creature in the level: Start sets up its animation, sounds and routines, and Update then
 * takes it through waking, target upkeep, death and its current goal. The goal, target and
 * attitude fields are the shared state that steers it; attacks and the static setters write them,
 * and a later frame acts on them. GoalUpdate needs a navigation agent on a ready nav mesh for
 * everything except wanting to talk. Statistics come from a table shared by creatures of the same
 * item id, and the lists of ids that sort creatures into kinds differ between the two games.
 */
#include "creatures/NPC.h"

#include "creatures/SpellEffectPetrified.h"

#include "conversation/ConversationVM.h"
#include "core/CritLoader.h"
#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC_Animation.h"
#include "creatures/SpellEffect.h"
#include "creatures/SpellEffectPetrified.h"
#include "hud/Eyes.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <initializer_list>

namespace Hollowmark {

namespace {

bool In(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// Item id 64 is row 0, so id 124 reads row 60. Null covers a missing world, missing data and an id
// outside the table, and callers have to check for it.
const ObjectDatLoader::CritterData* CritterRow(int item_id) {
    const GameWorldController* world = GameWorldController::instance;
    const int row = item_id - 64;
    if (!world || !world->objDat || row < 0 || row >= static_cast<int>(world->objDat->critterStats.size())) {
        return nullptr;
    }
    return &world->objDat->critterStats[static_cast<size_t>(row)];
}

// A column of the critter row of an item id; 0 without one.
int Stat(int item_id, int ObjectDatLoader::CritterData::*column) {
    const auto* row = CritterRow(item_id);
    return row ? row->*column : 0;
}

// An index outside the list reads as 0, so a missing quest variable or attack entry counts as zero
// instead of reading past the end.
int Element(const std::vector<int>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

// The names start 16 entries into string block 7: whoami 1 is entry 17.
std::string CreatureName(int whoami) {
    return ObjectVerbs::Str(7, whoami + 16);
}

// Each call adds another component, so the three calls in Start give movement, combat and voice a
// source of their own and the sounds need not share one.
engine::AudioSource& AddCreatureSource(engine::SceneObject& object) {
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.spatial = true;
    source.minDistance = 1.0f;
    source.maxDistance = 4.0f;
    return source;
}

} // namespace

NPC::NPC() = default;
NPC::~NPC() = default;

// ---- The object_base operations.

glm::vec3 NPC::GetImpactPoint() {
    return NPC_Launcher ? NPC_Launcher->transform().position() : transform().position();
}

engine::SceneObject* NPC::GetImpactGameObject() {
    // May be null. CastProjectile then uses the creature itself, which matches the position
    // GetImpactPoint falls back to.
    return NPC_Launcher.get();
}

void NPC::Start() {
    object_base::Start();
    const StringController* strings = StringController::instance;
    debugname = npc_whoami() != 0 ? CreatureName(npc_whoami())
                                  : (strings ? strings->GetSimpleObjectNameGK(item_id()) : std::string());
    NPC_IDi = item_id();
    // The hit points at this moment become the full mark against which the monster eyes are set,
    // so a creature that starts with few points is measured against those few.
    StartingHP = npc_hp();

    NPC_Animation& anim = sceneObject().AddComponent<NPC_Animation>();
    newAnim = &anim;
    const int kind = item_id() - 64;
    // The kind is the same offset from 64 as the critter row; an id outside the range leaves the
    // creature without animation data.
    if (GameWorldController* world = GameWorldController::instance; world && kind >= 0 && kind < CritLoader::kKinds) {
        auto& slot = world->critsLoader[static_cast<size_t>(kind)];
        if (!slot) {
            slot = std::make_unique<CritLoader>(kind); // shared by every creature of the kind
        }
        if (slot->critter) {
            // Points into the shared loader, so the loader has to stay in place while creatures of
            // the kind exist.
            anim.critAnim = &slot->critter->AnimInfo;
        }
    }
    // The first child with a sprite renderer becomes the picture; later ones are ignored.
    for (engine::Transform* child : transform().children()) {
        if (auto* renderer = child->sceneObject().GetComponent<engine::SpriteRenderer>()) {
            anim.output = renderer;
            break;
        }
    }
    // The destination begins as the creature's own tile, so no walk is pending.
    DestTileX = ObjectTileX();
    DestTileY = ObjectTileY();

    if (npc_goal() == npc_goal_petrified) {
        // Petrified when the level was left: the goal target holds the seconds left.
        auto& stone = sceneObject().AddComponent<SpellEffectPetrified>();
        // The counter has to be set before Go starts the effect.
        stone.counter = npc_gtarg();
        stone.Go();
    }

    audMovement = &AddCreatureSource(sceneObject());
    audCombat = &AddCreatureSource(sceneObject());
    audVoice = &AddCreatureSource(sceneObject());
    // Stays null when there is no interaction or its sound source is not an engine audio source;
    // NPC_Audio is then built with that null.
    engine::AudioSource* physical = nullptr;
    if (ObjectInteraction* o = objInt()) {
        physical = dynamic_cast<engine::AudioSource*>(o->SoundSource());
    }
    npc_aud = std::make_unique<NPC_Audio>(*this, audMovement, audCombat, audVoice, physical);
    StartRoutine(Footsteps());
    StartRoutine(IdleBarks());
    audVoice->volume = 0.5f;
}

// Adds the creature's reaction when the player is the source, then passes the damage on to the
// plain overload. Blows from other sources only do damage.
bool NPC::ApplyAttack(int16_t damage, engine::SceneObject* source) {
    GKCharacter* player = GKCharacter::Instance;
    if (source && player && source == &player->sceneObject()) {
        // A petrified creature keeps its goal and target, because its target field holds the
        // seconds left and 1 would overwrite them. It still takes damage and rouses its allies.
        if (npc_goal() != npc_goal_petrified) {
            npc_attitude(AI_ATTITUDE_HOSTILE);
            npc_gtarg(1);
            npc_goal(npc_goal_attack_5);
        }
        // Looks at the hit points before this blow is taken off: a creature with 6 points that
        // takes 4 can be frightened by the next hit, not by this one.
        if (npc_hp() <= 4 && engine::Random::Range(0, 5) == 4) {
            if (Magic* magic = player->PlayerMagic.get()) {
                constexpr int CauseFear = 113; // the same id in both games
                magic->CastEnchantment(player->sceneObject(), &sceneObject(), CauseFear, 0, -1);
            }
        }
        RouseAllies();
    }
    return ApplyAttack(damage);
}

void NPC::RouseAllies() {
    // An object with several colliders can turn up more than once, which changes nothing since the
    // same values are written again. CanGetAngry leaves out petrified creatures, whose target
    // field is a timer.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), AllyRange)) {
        NPC* other = collider->sceneObject().GetComponent<NPC>();
        if (other && AreNPCSAllied(*this, *other) && other->CanGetAngry()) {
            other->npc_attitude(AI_ATTITUDE_HOSTILE);
            other->npc_gtarg(1);
            other->npc_goal(npc_goal_attack_5);
        }
    }
}

bool NPC::ApplyAttack(int16_t damage) {
    // Outside GK2 item id 124 takes no damage, yet the attack still reports true.
    if (!IsGK2() && item_id() == 124) {
        return true;
    }
    npc_hp(static_cast<int16_t>(npc_hp() - damage));
    if (GKHUD* hud = GKHUD::instance; hud && hud->MonsterEyes) {
        // Set before the clamp below, so the eyes can receive a negative value: 3 points less 5
        // passes -2.
        hud->MonsterEyes->SetTargetFrame(npc_hp(), StartingHP);
    }
    // Death is not handled here. The points stop at 0, and Update calls OnDeath when it finds them
    // there.
    if (npc_hp() < 0) {
        npc_hp(0);
    }
    return true;
}

bool NPC::LookAt() {
    const StringController* strings = StringController::instance;
    const int attitude = npc_attitude();
    // Attitudes 0 to 2 pick entries 96 to 98 of block 5; other values fall back to 99.
    const std::string mood = ObjectVerbs::Str(5, attitude >= 0 && attitude <= 2 ? 96 + attitude : 99);
    std::string text;
    if (item_id() != 123 && strings && objInt()) {
        text = strings->GetFormattedObjectNameGK(*objInt(), mood);
    }
    const int whoami = npc_whoami();
    // A named creature normally gets its name added only after it has been talked to. Ids 231 and
    // 207 replace the whole text and need no earlier talk.
    if (whoami >= 1 && whoami <= 254) {
        const std::string name = CreatureName(whoami);
        if (whoami == 231) {
            text = "You see Tyrvald";
        } else if (whoami == 207) {
            text = "You see an " + mood + " " + name;
        } else if (npc_talkedto() != 0) {
            text += " named " + name;
        }
    }
    ObjectVerbs::Say(text);
    return true;
}

// The world controller's conversation machine starts the creature's conversation.
bool NPC::TalkTo() {
    ConversationVM::StartTalk(*this);
    return true;
}

// The name is held back until the creature has been talked to; before that the general description
// is used.
std::string NPC::ContextMenuDesc(int id) {
    if (npc_talkedto() != 0 && npc_whoami() != 0) {
        return CreatureName(npc_whoami());
    }
    return object_base::ContextMenuDesc(id);
}

std::string NPC::ContextMenuUsedDesc() {
    // Asking for the description also marks talking as available, so this call is more than a
    // lookup.
    TalkAvail = true;
    return object_base::ContextMenuUsedDesc();
}

std::string NPC::UseVerb() {
    return "talk";
}

// ---- Each frame.

void NPC::Update() {
    if (EditorMode || ConversationVM::InConversation) {
        return; // everything stands still while a conversation runs
    }
    const bool frozen = isNPCFrozen();
    NPC_Animation* anim = newAnim.get();
    if (anim) {
        anim->FreezeAnimFrame = frozen;
    }
    // The timer stands still while the creature is frozen, so a freeze delays whatever waits for
    // it, including the remains of a dead creature.
    if (WaitTimer > 0.0f && !frozen) {
        WaitTimer = std::max(0.0f, WaitTimer - engine::Time::deltaTime);
    }
    if (frozen && Agent) {
        AgentStand();
    }
    // A dead creature only has its picture updated until the timer runs out and its remains are
    // left. Returning here keeps it from waking, choosing targets or dying a second time.
    if (NPC_DEAD) {
        UpdateSprite();
        if (WaitTimer <= 0.0f && !frozen) {
            DumpRemains();
        }
        return;
    }
    const glm::vec3 position = transform().position();
    // The tile grid lies in the x-z plane, since y is height. The tile has to be current before
    // the agent is set up and before the goals compare it with home.
    CurTileX = TileOf(position.x);
    CurTileY = TileOf(position.z);

    // Waking.
    const GKCharacter* player = GKCharacter::Instance;
    const float d = player ? glm::distance(position, player->CameraPos) : NoTargetDistance;
    const bool awake = d <= WakeRange;
    // Setup waits until the player is within WakeRange and the creature stands on a valid tile. It
    // is tried again on later frames as long as there is no agent.
    if (awake && !Agent && objInt() && TileMap::ValidTile(CurTileX, CurTileY)) {
        AI_INIT();
    }
    // Distance switches off only the animation; the goal update below still runs for a creature
    // out of range. The flag is written only when it changes.
    if (anim && anim->enabled() != awake) {
        anim->enabled(awake);
    }

    // Comes before the goals, so a home moved here is already used in the same frame.
    UpdateSpecialNPCBehaviours();
    UpdateSprite();

    // Target upkeep.
    const int16_t goal = npc_goal();
    // An attacker whose target object no longer exists turns to the player: it follows with an
    // attitude above 0 and attacks otherwise. With target 40 gone and attitude 0 it goes on
    // attacking, now with target 1.
    if (npc_gtarg() >= 6 && !gtarg() && (goal == npc_goal_attack_5 || goal == npc_goal_attack_9)) {
        npc_goal(npc_attitude() > 0 ? npc_goal_follow : npc_goal_attack_5);
        npc_gtarg(1);
    }
    // Catches hit points that reached 0 by whatever route, not only through ApplyAttack.
    if (npc_hp() <= 0) {
        OnDeath();
        return;
    }
    GoalUpdate();
}

void NPC::GoalUpdate() {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent) {
        // A creature too far away to have an agent can still start a talk, since that needs no
        // movement.
        if (GameWorldController::NavMeshReady && npc_goal() == npc_goal_want_to_talk) {
            WantToTalk();
        }
        return;
    }
    // Asking an agent off the mesh to move would fail, so the goal waits until the agent stands on
    // it and the mesh is ready.
    if (!agent->isOnNavMesh() || isNPCFrozen() || !GameWorldController::NavMeshReady) {
        return;
    }
    // Measured first because the noticing test below depends on it.
    DistanceToGtarg = getDistanceToGtarg();
    const GKCharacter* player = GKCharacter::Instance;
    // A hostile creature with another goal switches to attacking when the player comes within
    // detection range. One whose target number is above 3 is after something else and is not
    // diverted.
    if (npc_attitude() == AI_ATTITUDE_HOSTILE && npc_goal() != npc_goal_attack_5 && npc_goal() != npc_goal_attack_9 &&
        player && DistanceToGtarg <= player->DetectionRange && npc_gtarg() <= 3) {
        npc_goal(npc_goal_attack_5); // noticed the player
        npc_gtarg(1);
    }
    UpdateFlyingHeight();

    // Read after the noticing test, so a creature that has just noticed the player fights in this
    // same frame. The door test below also uses this copy, even if a behaviour changes the goal
    // meanwhile.
    const int16_t goal = npc_goal();
    switch (goal) {
    case npc_goal_stand_still_0:
    case npc_goal_goto_1:
    case npc_goal_stand_still_7:
    case npc_goal_stand_still_11:
    case npc_goal_stand_still_12:
        GoHome();
        break;
    case npc_goal_wander_2:
    case npc_goal_wander_4:
    case npc_goal_flee:
    case npc_goal_wander_8:
        NPCWanderUpdate();
        break;
    case npc_goal_follow:
        NPCFollow();
        break;
    case npc_goal_attack_5:
    case npc_goal_attack_9:
        NPCCombatUpdate();
        break;
    case npc_goal_want_to_talk:
        WantToTalk();
        break;
    case npc_goal_petrified:
        AgentStand();
        break;
    default:
        // Logged on each update for as long as the goal stays unknown; the creature gets no new
        // orders.
        engine::Logf("Unimplemented goal {}", goal);
        break;
    }

    // Doors are considered only on entering another tile, not on each frame spent in one.
    if (CurTileX != prevTileX || CurTileY != prevTileY) {
        const bool homeBound = In(goal, {0, 7, 10, 11, 12});
        if (!homeBound || (CurTileX != npc_xhome() && CurTileY != npc_yhome())) {
            NPCDoorUse();
        }
    }
    prevTileX = CurTileX;
    prevTileY = CurTileY;
}

void NPC::GoHome() {
    DestTileX = npc_xhome();
    DestTileY = npc_yhome();
    // Being home means standing on the same tile, not at an exact point, so the creature stops as
    // soon as it enters it.
    if (CurTileX == DestTileX && CurTileY == DestTileY) {
        AnimRange = AI_RANGE_IDLE;
        AgentStand();
    } else {
        AnimRange = AI_RANGE_MOVE;
        AgentGotoDestTileXY();
    }
}

void NPC::WantToTalk() {
    AnimRange = AI_RANGE_IDLE;
    const GKCharacter* player = GKCharacter::Instance;
    // Waits while the player roams or another talk runs. Once a conversation has begun, Update
    // returns early, so this is not repeated during it.
    if (!player || player->isRoaming || ConversationVM::InConversation) {
        return;
    }
    if (glm::distance(transform().position(), player->CameraPos) <= TalkRange) {
        TalkTo();
    }
}

// ---- Combat and death.

void NPC::UpdateSpecialNPCBehaviours() {
    // One GK2 creature gets the new home (40, 38) on level 0 while quest variable 120 is 1. It is
    // written on each update, so a home set elsewhere does not last while that holds. The creature
    // walks there only if its goal sends it home.
    if (!IsGK2() || npc_whoami() != 142) {
        return;
    }
    const GameWorldController* world = GameWorldController::instance;
    const Quest* quest = Quest::instance;
    if (world && world->LevelNo == 0 && quest && Element(quest->QuestVariables, 120) == 1) {
        npc_xhome(40);
        npc_yhome(38);
    }
}

// ---- Critter statistics.

const ObjectDatLoader::CritterData* NPC::Critter(int item_id) {
    return CritterRow(item_id);
}

int NPC::Strength() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Strength);
}
int NPC::Dexterity() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Dexterity);
}
int NPC::Intelligence() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Intelligence);
}
int NPC::EquipDamage() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::EquipDamage);
}
int NPC::Defence() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Defence);
}
int NPC::PoisonLevel() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Poison);
}
int NPC::Speed() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Speed);
}
int NPC::GetRace() const {
    return Stat(item_id(), &ObjectDatLoader::CritterData::Race);
}
NPC::NPCCategory NPC::NpcCategory() {
    // Looked up once and kept: a later change of item id does not alter the category, and a 0 from
    // a missing row stays as well. The other statistics are read from the table on each call.
    if (!_npcCategory) {
        const auto* row = CritterRow(item_id());
        _npcCategory = static_cast<NPCCategory>(row ? row->Category : 0);
    }
    return *_npcCategory;
}
int NPC::CurrentAttackScore() const {
    const auto* row = CritterRow(item_id());
    // CurrentAttack selects the entry, and a creature without a row or with an attack outside the
    // list scores 0.
    return row ? Element(row->AttackChanceToHit, CurrentAttack) : 0;
}
int NPC::CurrentAttackDamage() const {
    const auto* row = CritterRow(item_id());
    return row ? Element(row->AttackDamage, CurrentAttack) : 0;
}

// Target numbers 0 to 4 mean the player and 5 to 255 are places in the object list; others give
// null. The object is looked up again on each call, so null also tells Update that a target has
// gone.
engine::SceneObject* NPC::gtarg() const {
    const int target = npc_gtarg();
    if (target >= 256 || target < 0) {
        return nullptr;
    }
    if (target <= 4) {
        GKCharacter* player = GKCharacter::Instance;
        return player ? &player->sceneObject() : nullptr;
    }
    return ObjectLoader::getGameObjectAt(target);
}

bool NPC::isNPCFrozen() const {
    const GKCharacter* player = GKCharacter::Instance;
    // Stopped time freezes each creature, paralysis only this one. Being petrified is not
    // included, as it is a goal of its own.
    return (player && player->isTimeFrozen) || Paralyzed;
}

// Uses the tile from the last Update that reached the tile step, so it can lag behind after the
// creature has been moved.
int NPC::Room() const {
    const TileMap* map = CurrentTileMap();
    return map ? map->GetRoom(CurTileX, CurTileY) : 0;
}

bool NPC::CanGetAngry() const {
    if (npc_goal() == npc_goal_petrified) {
        return false;
    }
    // Outside GK2 the creature with whoami 27 is never roused by its allies.
    return IsGK2() || npc_whoami() != 27;
}

bool NPC::isUndead() const {
    // The same id can be a different creature in each game, so the lists must not be merged: 72
    // counts only in GK2 and 97 only in the other game.
    return IsGK2() ? In(item_id(), {72, 85, 93, 105, 106, 107}) : In(item_id(), {97, 99, 100, 101, 105, 110, 113});
}

bool NPC::MagicAttack() const {
    return IsGK2() ? In(item_id(), {75, 88, 96, 104, 105, 111, 117})
                   : In(item_id(), {69, 75, 81, 102, 103, 106, 107, 108, 109, 110, 115, 120, 122, 123});
}

bool NPC::RangeAttack() const {
    return IsGK2() ? In(item_id(), {73, 74, 82, 110}) : In(item_id(), {70, 71, 76, 77, 78});
}

// Chooses the terrain the agent may use, with LAND for ids not listed. Id 77 is WATER in GK2 but
// LAND in the other game, and LAVA belongs to 96 and 120 respectively.
NPC::AgentMasks NPC::AgentMask() const {
    const int id = item_id();
    if (IsGK2()) {
        if (In(id, {65, 66, 71, 75, 98, 102, 105, 106, 107, 111})) {
            return AIR;
        }
        if (In(id, {77, 89})) {
            return WATER;
        }
        return id == 96 ? LAVA : LAND;
    }
    if (In(id, {66, 73, 75, 81, 100, 101, 102, 122, 123})) {
        return AIR;
    }
    if (In(id, {87, 116})) {
        return WATER;
    }
    return id == 120 ? LAVA : LAND;
}

bool NPC::AreNPCSAllied(NPC& a, NPC& b) {
    // Race 0 also stands for a missing critter row, so two creatures without one count as allies.
    return a.GetRace() == b.GetRace();
}

// Searches slots 1 to 255 and returns the first match, so a lower slot wins when two creatures
// share a whoami. The -1 for no match can go straight into the setters below, which ignore it.
int NPC::findNpcByWhoAmI(int whoami) {
    const ObjectLoader* list = CurrentObjectList();
    if (!list) {
        return -1;
    }
    const int end = std::min<int>(256, static_cast<int>(list->objInfo.size()));
    for (int i = 1; i < end; ++i) {
        if (list->objInfo[static_cast<size_t>(i)].npc_whoami == whoami) {
            return i;
        }
    }
    return -1;
}

namespace {
// Null for a negative index, an empty place or an object that is not a creature, which turns the
// setters into no-ops.
NPC* LiveNPCAt(int index) {
    if (index < 0) {
        return nullptr;
    }
    ObjectInteraction* obj = ObjectLoader::getObjectIntAt(index);
    return obj ? obj->GetComponent<NPC>() : nullptr;
}
} // namespace

void NPC::SetNPCLocation(int index, int xhome, int yhome, int NewGoal) {
    if (NPC* npc = LiveNPCAt(index)) {
        npc->npc_xhome(static_cast<int16_t>(xhome));
        npc->npc_yhome(static_cast<int16_t>(yhome));
        // A negative goal means keep the present one, so a creature can be given a new home
        // without changing what it does.
        if (NewGoal >= 0) {
            npc->npc_goal(static_cast<int16_t>(NewGoal));
        }
    }
}

void NPC::SetNPCAttitudeGoal(int index, int NewGoal, int NewAttitude) {
    if (NPC* npc = LiveNPCAt(index)) {
        if (NewGoal >= 0) {
            npc->npc_goal(static_cast<int16_t>(NewGoal));
        }
        // The attitude is written in any case; only the goal can be left alone with a negative
        // value.
        npc->npc_attitude(static_cast<int16_t>(NewAttitude));
    }
}

glm::vec3 NPC::PlayerPosition() {
    const GKCharacter* player = GKCharacter::Instance;
    // This is the camera's position, the same point the waking and talking distances use. Without
    // a player it is the origin, which callers cannot tell from a real position.
    return player ? player->CameraPos : glm::vec3(0.0f);
}

} // namespace Hollowmark
