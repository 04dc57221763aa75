#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int area = 0;
    bool hit = false;
};

// The voxel and agent measures a surface is built with, in world units.
struct NavBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.15f;
    float agentHeight = 1.2f;
    float agentRadius = 0.2f; // a 0.8 doorway leaves two cells to pass
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 50.0f; // degrees
    // Cells along a side of a build tile of a whole build; an obstacle that moves has such a tile rebuilt in one
    // frame.
    int tileCells = 64;
    // Cells along a side of a build tile of a time-sliced update: small, so that one tile fits well inside the
    // frame budget even on a busy machine (a tile's border makes small tiles cost more in all).
    int sliceTileCells = 24;
};

// One navigation surface (a habitat): polygons built at run time from source triangles, box obstacles that carve
// it, path and position queries, and a crowd whose agents drive their objects. Builds are either whole (at once)
// or time-sliced: an update gathers its work into build tiles and spends at most the shared frame budget per frame
// on them; the previous polygons serve queries and agents until the update ends. Crowds advance on game time.
class NavMeshSurface : public Component {
public:
    static constexpr uint32_t AllAreas = 0xFFFFu;
    // What all surfaces together may spend on time-sliced builds in one frame.
    static inline double FrameBudgetMs = 2.0;
    static void ResetFrameBudget();

    NavBuildSettings settings;

    NavMeshSurface();
    ~NavMeshSurface() override;

    bool hasData() const;
    // Builds the whole surface from `source` now. False when nothing walkable came of it (the surface is empty).
    bool BuildNow(const NavGeometry& source);
    // Starts a time-sliced update from `source` (copied); a running update is replaced by it.
    void BeginUpdate(const NavGeometry& source);
    bool updating() const;
    // One slice of the running update within `budgetMs`; true when the update has ended.
    bool StepUpdate(double budgetMs);
    // Milliseconds the longest single build tile has taken so far.
    double longestTileMs() const;
    int tileCount() const;
    int polygonCount() const;

    // Box obstacles that carve the surface: centre, half extents, yaw in degrees. The tiles they touch are rebuilt
    // by the time-sliced work; ids are 1 and up, 0 is none.
    int AddBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw = 0.0f);
    bool MoveBoxObstacle(int id, const glm::vec3& center, const glm::vec3& halfExtents, float yaw = 0.0f);
    bool RemoveBoxObstacle(int id);

    // The nearest surface point within maxDistance of `position` on one of the areas of `areaMask`.
    bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance,
                        uint32_t areaMask = AllAreas) const;
    // The corners of the way from `from` to `to`; partial when `to` cannot be reached (it ends nearest to it).
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                       uint32_t areaMask = AllAreas) const;

    void Update() override; // the slice of time-sliced work, then the crowd
    void OnDestroy() override;

    // Agents call these.
    int AddAgent(NavMeshAgent& agent, const glm::vec3& position);
    void RemoveAgent(int handle);

    struct Impl;

private:
    friend class NavMeshAgent;
    void UpdateCrowd(float dt);
    void Wait(NavMeshAgent& agent);
    bool RequestMove(int handle, const glm::vec3& target, NavMeshAgent& agent);
    void ResetMove(int handle);
    void ReseatAgents();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
