/*
 * Gives a creature its path-following agent, turns goals into destinations and opens doors beside
 * it. AI_INIT attaches the agent once the level's surfaces are ready; without one, the movement
 * methods leave the creature where it stands. NPCWanderUpdate and NPCFollow choose where to go and
 * pass the place to AgentMoveToPosition, which keeps a running path if the destination has hardly
 * moved. TileVector turns tiles into world positions, and the habitat decides both the surface and
 * the areas a path may cross.
 */
#include "creatures/NPC.h"

#include "objects/DoorControl.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Hollowmark {

namespace {

// The centre of a tile in world units: tile (10, 2) gives x = 12.6 and z = 3.0, as the tile's y
// runs along world z. A floor height of 4 gives 0.6; without a map the height is 0.
glm::vec3 TileVector(const TileMap* map, int x, int y) {
    const float height = map ? static_cast<float>(map->GetFloorHeight(x, y)) * 0.15f : 0.0f;
    return {static_cast<float>(x) * 1.2f + 0.6f, height, static_cast<float>(y) * 1.2f + 0.6f};
}

int SignedFifth(int v) {
    return v * v * v * v * v;
}

// Reused by every creature's path query: the frame's path distances allocate nothing once it has grown.
engine::NavMeshPath& ScratchPath() {
    // One shared object, so a path read from it holds only until the next query.
    static engine::NavMeshPath path;
    return path;
}

} // namespace

// The level's surfaces mark their polygons by habitat (land 0, water 1, lava 2); the air surface holds all three,
// and a flyer may use any of them.
uint32_t NPC::EngineAreaMask() const {
    switch (AgentMask()) {
    case WATER:
        return 1u << GameWorldController::NavWater;
    case LAVA:
        return 1u << GameWorldController::NavLava;
    case AIR:
        return (1u << GameWorldController::NavLand) | (1u << GameWorldController::NavWater) |
               (1u << GameWorldController::NavLava);
    default:
        return 1u << GameWorldController::NavLand;
    }
}

// Null without a world controller, in which case AI_INIT leaves the creature without an agent.
engine::NavMeshSurface* NPC::HabitatSurface() const {
    const GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return nullptr;
    }
    switch (AgentMask()) {
    case WATER:
        return world->NavSurface(GameWorldController::NavWater);
    case LAVA:
        return world->NavSurface(GameWorldController::NavLava);
    case AIR:
        return world->NavSurface(GameWorldController::NavAir);
    default:
        return world->NavSurface(GameWorldController::NavLand);
    }
}

// Does nothing once there is an agent, so repeated calls add no second one. The creature's tile
// must lie within 0.2 of its own habitat's surface, or no agent is made.
void NPC::AI_INIT() {
    if (!GameWorldController::NavMeshReady || Agent) {
        return;
    }
    const engine::NavMeshSurface* surface = HabitatSurface();
    if (!surface) {
        return;
    }
    const uint32_t mask = 1u << AgentMask();
    engine::NavMeshHit hit;
    if (!surface->SamplePosition(TileVector(CurrentTileMap(), CurTileX, CurTileY), hit, 0.2f, EngineAreaMask())) {
        return; // tried again while awake
    }
    AddAgent(mask);
    if (Agent) {
        // The startPos of an ObjectInteraction takes precedence over the transform as the place
        // where the agent starts.
        const ObjectInteraction* o = objInt();
        Agent->Warp(o ? o->startPos : transform().position());
    }
}

void NPC::AddAgent(uint32_t mask) {
    engine::NavMeshAgent& agent = sceneObject().AddComponent<engine::NavMeshAgent>();
    // 9 gives 9 / 12 * 2 = 1.5.
    agent.speed = static_cast<float>(Speed()) / 12.0f * 2.0f;
    agent.surface = HabitatSurface();
    // The habitat's mask in the surfaces' own area numbers.
    agent.areaMask = mask == (1u << AgentMask()) ? EngineAreaMask() : mask;
    Agent = &agent;
}

void NPC::AgentStand() {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent || !agent->isOnNavMesh()) {
        return;
    }
    // Moved along with the stop, so destinationVector does not keep naming a place the creature
    // has given up.
    destinationVector = transform().position();
    if (agent->hasPath() || agent->pathPending()) {
        agent->ResetPath(); // stopped where it stands
    }
}

// Ignored without an agent standing on its mesh; destinationVector then keeps its old value.
void NPC::AgentMoveToPosition(const glm::vec3& dest) {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent || !agent->isOnNavMesh()) {
        return;
    }
    // The same destination again keeps the running path rather than asking for a new one every frame.
    if (agent->hasPath() && glm::distance(agent->destination(), dest) < 0.25f) {
        // The test above compares with the agent's own destination, not with destinationVector, so
        // small shifts add up: a target creeping 0.1 per call gets a new path once it is 0.25 from
        // the place last asked for.
        destinationVector = dest;
        return;
    }
    destinationVector = dest;
    agent->SetDestination(dest);
}

void NPC::AgentMoveToGtarg() {
    if (engine::SceneObject* target = gtarg()) {
        AgentMoveToPosition(target->transform().position());
    }
    AnimRange = AI_RANGE_MOVE;
}

void NPC::AgentGotoDestTileXY() {
    engine::NavMeshAgent* agent = Agent.get();
    // A flyer aims for half a unit above the surface; UpdateFlyingHeight brings the offset there
    // from its present value.
    if (agent && AgentMask() == AIR) {
        targetBaseOffset = 0.5f;
        startBaseOffset = agent->baseOffset;
        floatTime = 1.0f;
    }
    AgentMoveToPosition(TileVector(CurrentTileMap(), DestTileX, DestTileY));
}

void NPC::UpdateFlyingHeight() {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent || agent->baseOffset == targetBaseOffset) {
        return;
    }
    floatTime += engine::Time::deltaTime;
    agent->baseOffset = startBaseOffset + std::clamp(floatTime, 0.0f, 1.0f) * (targetBaseOffset - startBaseOffset);
}

// Measures the way to travel, not the gap: a creature with an agent adds up the path over the
// areas it may cross, so a target behind a wall counts as far. Flyers and creatures without an
// agent use the straight line. No target or a failed query gives NoTargetDistance.
float NPC::getDistanceToGtarg() {
    engine::SceneObject* target = gtarg();
    if (!target) {
        return NoTargetDistance;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target->transform().position();
    engine::NavMeshAgent* agent = Agent.get();
    if (agent && AgentMask() != AIR) {
        const engine::NavMeshSurface* surface = agent->surface.get();
        engine::NavMeshPath& path = ScratchPath();
        if (!surface || !surface->CalculatePath(from, to, path, agent->areaMask)) {
            return NoTargetDistance;
        }
        if (path.status == engine::NavMeshPathStatus::PathInvalid) {
            return 0.0f;
        }
        float length = 0.0f;
        for (size_t i = 1; i < path.corners.size(); ++i) {
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        }
        // A partial path ends short of the target, so 8 is added: corners 5 apart in total give
        // 13.
        return path.status == engine::NavMeshPathStatus::PathPartial ? length + 8.0f : length;
    }
    return glm::distance(from, to);
}

// Travels until the creature is on the destination tile or 20 seconds have passed, so one that is
// stuck gives up. It then stands, waits and picks another tile; a fleeing creature skips the wait.
void NPC::NPCWanderUpdate() {
    const bool arrived = DestTileX == CurTileX && DestTileY == CurTileY;
    TravelTimer += engine::Time::deltaTime;
    if (!arrived && TravelTimer < 20.0f) {
        AnimRange = AI_RANGE_MOVE;
        AgentGotoDestTileXY();
        ArrivedAtDestination = false;
        return;
    }
    if (npc_goal() == npc_goal_flee) {
        SetRandomDestination();
        return;
    }
    AnimRange = AI_RANGE_IDLE;
    // ArrivedAtDestination makes the stop and the draw of a wait happen once per trip. Only a
    // WaitTimer of exactly 0 gets a new value, so a wait already running is kept.
    if (!ArrivedAtDestination) {
        ArrivedAtDestination = true;
        AgentStand();
        if (WaitTimer == 0.0f) {
            WaitTimer = engine::Random::Range(1.0f, 10.0f);
        }
    }
    if (WaitTimer <= 0.0f && AnimRange == AI_RANGE_IDLE) {
        SetRandomDestination();
        ArrivedAtDestination = false;
    }
}

void NPC::SetRandomDestination() {
    // Each new destination gets its own 20 seconds.
    TravelTimer = 0.0f;
    const int r = npc_goal() == npc_goal_flee ? 6 : 1;
    const TileMap* map = CurrentTileMap();
    const int room = Room();
    int x = CurTileX;
    int y = CurTileY;
    // Tiles are drawn around the home tile, not the present one, and must be open and in the
    // creature's current room. After 30 misses, or without a map, the choice falls back to the
    // present tile.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const int cx = npc_xhome() + engine::Random::Range(-2 * r, 3 * r);
        const int cy = npc_yhome() + engine::Random::Range(-2 * r, 3 * r);
        // ValidTile comes first, as a draw from a home near the map's edge can fall outside the
        // map.
        if (map && TileMap::ValidTile(cx, cy) && map->GetRoom(cx, cy) == room &&
            map->GetTileType(cx, cy) != TileMap::TILE_SOLID) {
            x = cx;
            y = cy;
            break;
        }
    }
    DestTileX = x;
    DestTileY = y;
    if (SignedFifth(DestTileX - npc_xhome()) + SignedFifth(DestTileY - npc_yhome()) >= 10) {
        DestTileX = npc_xhome(); // too far: home instead
        DestTileY = npc_yhome();
    }
}

void NPC::NPCFollow() {
    engine::SceneObject* target = gtarg();
    if (!target) {
        return;
    }
    const glm::vec3 at = target->transform().position();
    // The follower aims 0.9 short of the target on its own side: with the target at x = 10 and the
    // follower at x = 13, it heads for 10.9. On the same spot there is no direction, and the zero
    // vector avoids a division by zero.
    glm::vec3 away = transform().position() - at;
    const float length = glm::length(away);
    away = length > 1e-5f ? away / length : glm::vec3(0.0f);
    AgentMoveToPosition(at + 0.9f * away);
    GKCharacter* player = GKCharacter::Instance;
    if (!player || target != &player->sceneObject()) {
        return;
    }
    // The first follower to see the call clears it, so a single follower answers, turning on
    // whoever hit the player last.
    if (player->HelpMeMyFriends) {
        player->HelpMeMyFriends = false;
        if (engine::SceneObject* attacker = player->LastEnemyToHitMe.get()) {
            if (const ObjectInteraction* o = attacker->GetComponent<ObjectInteraction>()) {
                npc_goal(npc_goal_attack_5);
                npc_gtarg(static_cast<int16_t>(o->ObjectIndex()));
            }
        }
    }
    const GameWorldController* world = GameWorldController::instance;
    // Comes after the call for help, so this goal and target win if both apply.
    if (GKEBase::_RES == GKEBase::GAME_GK1 && world && world->LevelNo == 8 && item_id() == 124) {
        npc_goal(npc_goal_attack_5);
        npc_gtarg(1);
    }
}

void NPC::NPCDoorUse() {
    const NPCCategory category = NpcCategory();
    if (category != NPCCategory::human && category != NPCCategory::humanoid) {
        return;
    }
    const TileMap* map = CurrentTileMap();
    if (!map) {
        return;
    }
    // The creature's own tile and its four side neighbours, without the diagonals. The loop goes
    // on after a door is found, so several can be opened in one call.
    static constexpr int kSteps[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : kSteps) {
        const int x = CurTileX + s[0];
        const int y = CurTileY + s[1];
        if (!TileMap::ValidTile(x, y) || !map->Tiles[x][y].isDoor) {
            continue;
        }
        engine::SceneObject* doorObject = DoorControl::findDoor(x, y);
        DoorControl* door = doorObject ? doorObject->GetComponent<DoorControl>() : nullptr;
        if (door && !door->state() && !door->locked() && !door->Spiked() && !door->DoorBusy) {
            // Cleared before Activate, so the door does not take this use for the player's.
            door->PlayerUse = false;
            door->Activate(&sceneObject());
        }
    }
}

} // namespace Hollowmark
