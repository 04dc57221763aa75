/*
 * Builds a tiled Detour navigation mesh from triangles and columns and steers agents over it with
 * a Detour crowd. BuildGrid sorts the source into tiles and BuildTile takes one tile through
 * Recast: all of them at once in BuildNow, or a few per frame through BeginUpdate and StepUpdate
 * while the live mesh stays in use. Obstacle changes mark tiles of the live mesh dirty, and
 * StepUpdate rebuilds those in place. When a mesh is replaced, BindMesh has to make a new query
 * and crowd before ReseatAgents puts the agents back.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavRasterize.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Size of the crowd. Once it is full AddAgent returns -1, and Join puts the agent on the waiting
// list until the next build.
constexpr int kMaxAgents = 128;
// Sizes the stack buffers of CalculatePath. A route across more polygons than this is cut short
// and reported as PathPartial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxQueryNodes = 4096;
constexpr float kPi = 3.14159265f;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Detour objects come from Detour's own allocator, so each kind needs its matching dtFree function
// in place of delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

struct Obstacle {
    int id = 0;
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};
    float yaw = 0.0f;
    // The four footprint corners (x, y, z each) and the height range.
    std::array<float, 12> corners{};
    float ymin = 0.0f, ymax = 0.0f;
};

// Must run again after any change to center, half or yaw, since marking and building read only the
// derived corners and heights. The corners go round the footprint in ring order, as
// rcMarkConvexPolyArea needs a convex outline. With yaw 90 a local offset of (0, 1) in x and z
// lands at (1, 0).
void MakeCorners(Obstacle& o) {
    const float r = o.yaw * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float local[4][2] = {
        {-o.half.x, -o.half.z}, {o.half.x, -o.half.z}, {o.half.x, o.half.z}, {-o.half.x, o.half.z}};
    for (int i = 0; i < 4; ++i) {
        // Yaw turns +z towards +x.
        const float x = local[i][0] * c + local[i][1] * s;
        const float z = -local[i][0] * s + local[i][1] * c;
        o.corners[static_cast<size_t>(i * 3)] = o.center.x + x;
        o.corners[static_cast<size_t>(i * 3 + 1)] = o.center.y - o.half.y;
        o.corners[static_cast<size_t>(i * 3 + 2)] = o.center.z + z;
    }
    o.ymin = o.center.y - o.half.y;
    o.ymax = o.center.y + o.half.y;
}

// The build grid of one source: origin, tile counts and the triangles binned per tile.
struct BuildGrid {
    NavGeometry geometry;
    // The y part of the unit normal, 0 for a triangle without area. Worked out once in Make so
    // that BuildTile can tell walls, slopes and floors apart cheaply.
    std::vector<float> normalsY; // per triangle
    glm::vec3 origin{0.0f};
    float tileWorld = 0.0f;
    int tileCells = 0;
    int tilesX = 0, tilesZ = 0;
    double longestTileMs = 0.0;               // the estimate a time slice plans with
    std::vector<std::vector<int>> bins;       // triangle indices per tile, z major
    std::vector<std::vector<int>> columnBins; // column indices per tile, z major
    std::vector<float> scratchVerts;
    std::vector<int> scratchTris;
    std::vector<uint8_t> scratchAreas;

    void Make(const NavGeometry& source, const NavBuildSettings& s, int cellsPerTile) {
        // A full copy, because an obstacle can have a tile rebuilt long after the caller's
        // geometry has changed or gone.
        geometry = source;
        tileCells = std::max(1, cellsPerTile);
        // Times measured with another tile size or source say nothing about the tiles of this one.
        longestTileMs = 0.0;
        tileWorld = static_cast<float>(tileCells) * s.cellSize;
        origin = source.boundsMin;
        const glm::vec3 size = source.boundsMax - source.boundsMin;
        // Rounded up so that the last tile covers the remainder: 25 units with tiles of 9.6 give
        // 2.6, so 3 tiles. A source with no width still gets one.
        tilesX = std::max(1, static_cast<int>(std::ceil(size.x / tileWorld)));
        tilesZ = std::max(1, static_cast<int>(std::ceil(size.z / tileWorld)));
        // No tiles at all for an empty source, so the build loops do nothing and MarkObstacleTiles
        // returns early.
        if (source.empty()) {
            tilesX = tilesZ = 0;
        }
        bins.assign(static_cast<size_t>(tilesX * tilesZ), {});
        columnBins.assign(static_cast<size_t>(tilesX * tilesZ), {});
        normalsY.resize(source.areas.size());
        // The same width as borderSize in BuildTile, and the two must stay equal, or a tile would
        // lack triangles that reach into its border. Radius 0.5 with cells of 0.2 gives 3 + 3 = 6
        // cells, 1.2 units.
        const float border = (std::ceil(s.agentRadius / s.cellSize) + 3.0f) * s.cellSize;
        auto bin = [&](std::vector<std::vector<int>>& into, int index, const glm::vec3& a, const glm::vec3& b,
                       const glm::vec3& c) {
            const float minX = std::min({a.x, b.x, c.x}) - border, maxX = std::max({a.x, b.x, c.x}) + border;
            const float minZ = std::min({a.z, b.z, c.z}) - border, maxZ = std::max({a.z, b.z, c.z}) + border;
            // A triangle goes into each tile its widened box touches. With origin 0, tiles of 10
            // and a border of 1.2, one from x 8 to 9.5 widens to 6.8 to 10.7 and lands in tiles 0
            // and 1. The clamp is for the border reaching past the outer tiles.
            const int x0 = std::clamp(static_cast<int>(std::floor((minX - origin.x) / tileWorld)), 0, tilesX - 1);
            const int x1 = std::clamp(static_cast<int>(std::floor((maxX - origin.x) / tileWorld)), 0, tilesX - 1);
            const int z0 = std::clamp(static_cast<int>(std::floor((minZ - origin.z) / tileWorld)), 0, tilesZ - 1);
            const int z1 = std::clamp(static_cast<int>(std::floor((maxZ - origin.z) / tileWorld)), 0, tilesZ - 1);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    into[static_cast<size_t>(z * tilesX + x)].push_back(index);
                }
            }
        };
        for (int k = 0; k < static_cast<int>(source.columns.size()); ++k) {
            const NavColumn& c = source.columns[static_cast<size_t>(k)];
            bin(columnBins, k, c.a, c.b, c.c);
        }
        for (int t = 0; t < source.triangleCount(); ++t) {
            const glm::vec3& a = source.vertices[static_cast<size_t>(source.indices[static_cast<size_t>(t * 3)])];
            const glm::vec3& b = source.vertices[static_cast<size_t>(source.indices[static_cast<size_t>(t * 3 + 1)])];
            const glm::vec3& c = source.vertices[static_cast<size_t>(source.indices[static_cast<size_t>(t * 3 + 2)])];
            // Front faces are clockwise seen from outside (kClockwiseFrontFaces): a floor's is its upper side,
            // so ceilings, seen from below, do not walk.
            const glm::vec3 n = glm::cross(b - a, c - a);
            const float len = glm::length(n);
            normalsY[static_cast<size_t>(t)] = len > 0.0f ? n.y / len : 0.0f;
            bin(bins, t, a, b, c);
        }
    }
};

// The fewest bits that can number n things: 0 for 1, 3 for 5, 3 for 8.
int Bits(int n) {
    int bits = 0;
    while ((1 << bits) < n) {
        ++bits;
    }
    return bits;
}

} // namespace

struct NavMeshSurface::Impl {
    rcContext ctx{false};
    // The query and the crowd hold plain pointers to this mesh. Members are destroyed in reverse
    // order, so keeping the mesh declared first lets both go before it.
    NavMeshPtr mesh;
    QueryPtr query;
    CrowdPtr crowd;
    BuildGrid grid; // the source of the live mesh
    BuildGrid next; // the source of a running update
    NavMeshPtr nextMesh;
    bool updating = false;
    // Tiles below this index are already built into nextMesh. It counts in z major order, as the
    // bins do.
    int nextTile = 0;
    std::vector<int> dirtyTiles; // of the live mesh, from obstacles
    std::vector<Obstacle> obstacles;
    int nextObstacleId = 1;
    double longestTileMs = 0.0;
    // Slot i stands for crowd agent i, so the position here must match the index the crowd handed
    // out.
    std::vector<Ref<NavMeshAgent>> agents;  // by crowd index
    std::vector<Ref<NavMeshAgent>> waiting; // found no surface under them
    std::array<uint32_t, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 0;

    // Static, so all surfaces draw on one time budget per frame instead of each taking its own.
    static int64_t budgetFrame;
    static double budgetSpent;

    bool InitMesh(NavMeshPtr& target, const BuildGrid& g) {
        target.reset(dtAllocNavMesh());
        if (!target) {
            return false;
        }
        dtNavMeshParams params{};
        params.orig[0] = g.origin.x;
        params.orig[1] = g.origin.y;
        params.orig[2] = g.origin.z;
        params.tileWidth = params.tileHeight = g.tileWorld;
        const int tiles = std::max(1, g.tilesX * g.tilesZ);
        // Tile and polygon numbers share 22 bits, since Detour wants at least 10 bits of a 32-bit
        // reference for its salt. 100 tiles need 7 bits, which makes room for 128 tiles of 32768
        // polygons each.
        const int tileBits = std::min(14, Bits(tiles));
        params.maxTiles = 1 << tileBits;
        params.maxPolys = 1 << (22 - tileBits);
        return !dtStatusFailed(target->init(&params));
    }

    std::vector<int> upright; // triangles of the tile being built that stand upright
    std::vector<uint8_t> erodeScratch;

    // Walls go in with the null area: they fill the heightfield and so block the way, but their
    // tops are not walkable by themselves.
    bool RasterizeUprights(const BuildGrid& g, int flagMergeThr, rcHeightfield& hf) {
        for (int t : upright) {
            const glm::vec3* v[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = &g.geometry.vertices[static_cast<size_t>(g.geometry.indices[static_cast<size_t>(t * 3 + k)])];
            }
            if (!RasterizeUpright(ctx, &v[0]->x, &v[1]->x, &v[2]->x, RC_NULL_AREA, flagMergeThr, hf)) {
                return false;
            }
        }
        return true;
    }

    // Builds tile (tx, tz) of `g` into `target`, replacing what the tile held.
    void BuildTile(dtNavMesh& target, BuildGrid& g, int tx, int tz, const NavBuildSettings& s) {
        const Clock::time_point started = Clock::now();
        // The old tile goes first, so a build that finds nothing or fails leaves this place empty.
        // With no tile there the reference is 0 and the call does nothing. The tile's memory is
        // Detour's to free, as it was added with DT_TILE_FREE_DATA.
        target.removeTile(target.getTileRefAt(tx, tz, 0), nullptr, nullptr);
        const std::vector<int>& bin = g.bins[static_cast<size_t>(tz * g.tilesX + tx)];
        const std::vector<int>& columnBin = g.columnBins[static_cast<size_t>(tz * g.tilesX + tx)];
        if (bin.empty() && columnBin.empty()) {
            return;
        }
        rcConfig cfg{};
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.agentMaxSlope;
        // Each value is rounded to the cautious side: height and radius up, climb down. With cells
        // 0.25 high, a height of 1.2 becomes 5 cells and a climb of 0.4 becomes 1.
        cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
        cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
        cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = 4;
        cfg.mergeRegionArea = 20;
        cfg.maxVertsPerPoly = 6;
        cfg.tileSize = g.tileCells;
        // The border lets erosion and regions at the tile's edge see the neighbouring ground, so
        // that adjoining tiles meet there. A tile of 64 cells with a border of 6 is rasterised as
        // 76 by 76.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.tileSize + cfg.borderSize * 2;
        cfg.height = cfg.tileSize + cfg.borderSize * 2;
        cfg.bmin[0] = g.origin.x + static_cast<float>(tx) * g.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        // Taken from the whole geometry and not from the tile, so that heights are counted from
        // the same base in each tile of a grid and match across their edges. The top leaves an
        // agent's height of room above the highest point.
        cfg.bmin[1] = g.geometry.boundsMin.y - 1.0f;
        cfg.bmin[2] = g.origin.z + static_cast<float>(tz) * g.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
        cfg.bmax[1] = g.geometry.boundsMax.y + s.agentHeight + 1.0f;
        cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

        // The tile's triangles into flat scratch arrays.
        g.scratchVerts.clear();
        g.scratchTris.clear();
        g.scratchAreas.clear();
        const float walkableY = std::cos(s.agentMaxSlope * kPi / 180.0f);
        upright.clear();
        for (int t : bin) {
            // Triangles without area have a stored normal of 0 and go this way too.
            if (std::abs(g.normalsY[static_cast<size_t>(t)]) < 1e-3f) {
                upright.push_back(t); // walls: their own, cheaper rasteriser
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& p =
                    g.geometry.vertices[static_cast<size_t>(g.geometry.indices[static_cast<size_t>(t * 3 + k)])];
                g.scratchVerts.insert(g.scratchVerts.end(), {p.x, p.y, p.z});
            }
            // Vertices are not shared here. Three are added for every three indices, so the index
            // count is also the number of the triangle's first vertex.
            const int base = static_cast<int>(g.scratchTris.size());
            g.scratchTris.insert(g.scratchTris.end(), {base, base + 1, base + 2});
            const bool walkable = g.normalsY[static_cast<size_t>(t)] > walkableY;
            // Areas are stored one higher, because Recast's null area is 0 and area 0 has to stay
            // walkable. Areas 0 to 15 become 1 to 16.
            g.scratchAreas.push_back(
                walkable ? static_cast<uint8_t>(std::min<int>(g.geometry.areas[static_cast<size_t>(t)], 15) + 1)
                         : RC_NULL_AREA);
        }

        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        // Every way out from here on must pass through this, for the memory as well as the timing.
        // The grid's own maximum is what StepUpdate plans with; the other one is kept across
        // builds for longestTileMs().
        auto cleanup = [&] {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            const double ms = MsSince(started);
            longestTileMs = std::max(longestTileMs, ms);
            g.longestTileMs = std::max(g.longestTileMs, ms);
        };
        const int nverts = static_cast<int>(g.scratchVerts.size() / 3);
        const int ntris = static_cast<int>(g.scratchAreas.size());
        if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
            !rcRasterizeTriangles(&ctx, g.scratchVerts.data(), nverts, g.scratchTris.data(), g.scratchAreas.data(),
                                  ntris, *hf, cfg.walkableClimb) ||
            !RasterizeColumns(ctx, g.geometry.columns, columnBin, walkableY, cfg.walkableClimb, *hf) ||
            !RasterizeUprights(g, cfg.walkableClimb, *hf)) {
            cleanup();
            return;
        }
        // This filter can make spans walkable, such as a kerb within climbing height, so it runs
        // before the two that take walkability away. Otherwise the spans it adds would escape
        // them.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        FilterLedgeSpans(cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        chf = rcAllocCompactHeightfield();
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
            !ErodeWalkableArea(ctx, cfg.walkableRadius, *chf, erodeScratch)) {
            cleanup();
            return;
        }
        // Obstacles are cut after erosion, so the footprint is removed as given and not widened by
        // the agent's radius. Only floors whose height lies between ymin and ymax are cut, which
        // leaves storeys above and below alone. The list is read afresh for each tile, so
        // obstacles carry over from one build to the next.
        for (Obstacle& o : obstacles) {
            rcMarkConvexPolyArea(&ctx, o.corners.data(), 4, o.ymin, o.ymax, RC_NULL_AREA, *chf);
        }
        cset = rcAllocContourSet();
        pmesh = rcAllocPolyMesh();
        // No detail mesh: Detour triangulates the polygons themselves, whose heights suit the planar floors.
        if (!cset || !pmesh ||
            !rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
            !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
            !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
            cleanup();
            return;
        }
        // A tile with no walkable ground is an ordinary result, and its place in the mesh just
        // stays empty.
        if (pmesh->npolys == 0) {
            cleanup();
            return;
        }
        // One flag bit per area, so a query can choose areas by mask. Area 3 is stored as 4 and
        // gets the flag 1 << 3, which is bit 3 of an areaMask. The flags are 16 bits wide, hence
        // the 16 areas.
        for (int i = 0; i < pmesh->npolys; ++i) {
            const int area = pmesh->areas[i];
            pmesh->flags[i] = area > 0 && area <= 16 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
        }
        dtNavMeshCreateParams p{};
        p.verts = pmesh->verts;
        p.vertCount = pmesh->nverts;
        p.polys = pmesh->polys;
        p.polyAreas = pmesh->areas;
        p.polyFlags = pmesh->flags;
        p.polyCount = pmesh->npolys;
        p.nvp = pmesh->nvp;
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentMaxClimb;
        p.tileX = tx;
        p.tileY = tz;
        p.tileLayer = 0;
        rcVcopy(p.bmin, pmesh->bmin);
        rcVcopy(p.bmax, pmesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtCreateNavMeshData(&p, &data, &size)) {
            // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added. Only when that
            // fails is it still ours to free.
            if (dtStatusFailed(target.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
            }
        }
        cleanup();
    }

    // Sets up the caller's filter and returns that same object, so the result lives only as long
    // as scratch. Bits above the 16 area flags are dropped.
    const dtQueryFilter& Filter(uint32_t mask, dtQueryFilter& scratch) const {
        scratch.setIncludeFlags(static_cast<unsigned short>(mask & 0xFFFFu));
        scratch.setExcludeFlags(0);
        return scratch;
    }

    // The crowd has a fixed number of filters and each agent names one by index, so agents with
    // equal masks share a slot. A new mask is recorded even without a crowd, and BindMesh applies
    // it later. With all slots taken the answer is slot 0, the first mask recorded.
    int FilterIndex(uint32_t mask) {
        for (int i = 0; i < filterCount; ++i) {
            if (filterMasks[static_cast<size_t>(i)] == mask) {
                return i;
            }
        }
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            return 0;
        }
        filterMasks[static_cast<size_t>(filterCount)] = mask;
        if (crowd) {
            crowd->getEditableFilter(filterCount)->setIncludeFlags(static_cast<unsigned short>(mask & 0xFFFFu));
        }
        return filterCount++;
    }

    // A fresh query and crowd over the live mesh; the crowd's filters are set again.
    void BindMesh() {
        // Both objects keep a pointer to the mesh they were made with, so this must follow
        // directly whenever mesh is replaced. The new crowd is empty, and the old indices held by
        // agents mean nothing in it.
        query.reset(dtAllocNavMeshQuery());
        query->init(mesh.get(), kMaxQueryNodes);
        crowd.reset(dtAllocCrowd());
        // The 1.0f is the largest agent radius the crowd is laid out for.
        crowd->init(kMaxAgents, 1.0f, mesh.get());
        for (int i = 0; i < filterCount; ++i) {
            crowd->getEditableFilter(i)->setIncludeFlags(
                static_cast<unsigned short>(filterMasks[static_cast<size_t>(i)] & 0xFFFFu));
        }
        // Set 0 is the one AddAgent selects for its agents. The sample pattern set here decides
        // how many velocities are tried per agent, and so much of what avoidance costs.
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &params);
    }

    // Works on the box around the turned footprint, so a slanted obstacle may mark tiles it does
    // not touch. Nothing is rebuilt here. Without a mesh there is nothing to mark, as the next
    // build reads the obstacle list anyway.
    void MarkObstacleTiles(const Obstacle& o) {
        if (!mesh || grid.tilesX == 0) {
            return;
        }
        float minX = o.corners[0], maxX = o.corners[0], minZ = o.corners[2], maxZ = o.corners[2];
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, o.corners[static_cast<size_t>(i * 3)]);
            maxX = std::max(maxX, o.corners[static_cast<size_t>(i * 3)]);
            minZ = std::min(minZ, o.corners[static_cast<size_t>(i * 3 + 2)]);
            maxZ = std::max(maxZ, o.corners[static_cast<size_t>(i * 3 + 2)]);
        }
        const int x0 =
            std::clamp(static_cast<int>(std::floor((minX - grid.origin.x) / grid.tileWorld)), 0, grid.tilesX - 1);
        const int x1 =
            std::clamp(static_cast<int>(std::floor((maxX - grid.origin.x) / grid.tileWorld)), 0, grid.tilesX - 1);
        const int z0 =
            std::clamp(static_cast<int>(std::floor((minZ - grid.origin.z) / grid.tileWorld)), 0, grid.tilesZ - 1);
        const int z1 =
            std::clamp(static_cast<int>(std::floor((maxZ - grid.origin.z) / grid.tileWorld)), 0, grid.tilesZ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // StepUpdate undoes this with % and /: with 5 tiles in x, tile 13 is x 3, z 2.
                const int tile = z * grid.tilesX + x;
                // Listed once only, so an obstacle that moves several times before the next slice
                // costs one rebuild per tile.
                if (std::find(dirtyTiles.begin(), dirtyTiles.end(), tile) == dirtyTiles.end()) {
                    dirtyTiles.push_back(tile);
                }
            }
        }
    }
};

int64_t NavMeshSurface::Impl::budgetFrame = -1;
double NavMeshSurface::Impl::budgetSpent = 0.0;

namespace {
// Puts the static settings back to their starting values; the budget figures are private to Impl
// and need the member function.
const bool registered = Statics::Register([] {
    NavMeshSurface::FrameBudgetMs = 2.0;
    NavMeshSurface::ResetFrameBudget();
});
} // namespace

void NavMeshSurface::ResetFrameBudget() {
    Impl::budgetFrame = -1;
    Impl::budgetSpent = 0.0;
}

NavMeshSurface::NavMeshSurface() : impl_(std::make_unique<Impl>()) {}
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::hasData() const {
    return impl_->mesh != nullptr;
}

bool NavMeshSurface::updating() const {
    return impl_->updating;
}

double NavMeshSurface::longestTileMs() const {
    return impl_->longestTileMs;
}

int NavMeshSurface::tileCount() const {
    return impl_->grid.tilesX * impl_->grid.tilesZ;
}

int NavMeshSurface::polygonCount() const {
    if (!impl_->mesh) {
        return 0;
    }
    int count = 0;
    const dtNavMesh& m = *impl_->mesh;
    // Goes over all slots the mesh has room for; the unused ones have no header.
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// Blocks until the whole mesh is built and drops any update in progress. A source without walkable
// ground still replaces the mesh, so false can come with hasData() true and the agents left
// waiting.
bool NavMeshSurface::BuildNow(const NavGeometry& source) {
    Impl& d = *impl_;
    d.updating = false;
    d.nextMesh.reset();
    d.dirtyTiles.clear();
    d.grid.Make(source, settings, settings.tileCells);
    NavMeshPtr built;
    if (!d.InitMesh(built, d.grid)) {
        LogError("NavMeshSurface: the navigation mesh could not be made");
        return false;
    }
    for (int z = 0; z < d.grid.tilesZ; ++z) {
        for (int x = 0; x < d.grid.tilesX; ++x) {
            d.BuildTile(*built, d.grid, x, z, settings);
        }
    }
    // Assigning frees the old mesh while the old query and crowd still point to it, so nothing may
    // use them before BindMesh.
    d.mesh = std::move(built);
    d.BindMesh();
    ReseatAgents();
    return polygonCount() > 0;
}

// Only prepares the work; the tiles are built by StepUpdate. The live mesh, its grid and the
// agents are untouched until the last tile is done. Calling it again during an update starts over
// with the new source.
void NavMeshSurface::BeginUpdate(const NavGeometry& source) {
    Impl& d = *impl_;
    d.next.Make(source, settings, settings.sliceTileCells);
    if (!d.InitMesh(d.nextMesh, d.next)) {
        LogError("NavMeshSurface: the navigation mesh could not be made");
        d.updating = false;
        return;
    }
    d.nextTile = 0;
    d.updating = true;
}

// Returns true when no update is running any more, though dirty tiles may still be queued. Those
// are served first, because agents are walking on the mesh they belong to.
bool NavMeshSurface::StepUpdate(double budgetMs) {
    Impl& d = *impl_;
    const Clock::time_point started = Clock::now();
    // A tile is begun only when half again the longest one of its grid seen so far still fits (tiles vary); the
    // first one of a slice always is.
    auto fits = [&](bool first, const BuildGrid& g) {
        // With a longest tile of 0.8 ms and a budget of 2 ms, another is begun only in the first
        // 0.8 ms, as 0.8 + 1.2 = 2. Letting the first one through keeps work going even when a
        // single tile exceeds the budget.
        return first || MsSince(started) + 1.5 * g.longestTileMs <= budgetMs;
    };
    bool first = true;
    while (!d.dirtyTiles.empty() && d.mesh && fits(first, d.grid)) {
        const int tile = d.dirtyTiles.back();
        d.dirtyTiles.pop_back();
        d.BuildTile(*d.mesh, d.grid, tile % d.grid.tilesX, tile / d.grid.tilesX, settings);
        first = false;
    }
    if (!d.updating) {
        return true;
    }
    const int total = d.next.tilesX * d.next.tilesZ;
    // The value of first carries over, so a slice that has already rebuilt a dirty tile begins
    // here only if the time allows.
    while (d.nextTile < total && fits(first, d.next)) {
        d.BuildTile(*d.nextMesh, d.next, d.nextTile % d.next.tilesX, d.nextTile / d.next.tilesX, settings);
        ++d.nextTile;
        first = false;
    }
    if (d.nextTile < total) {
        return false;
    }
    d.mesh = std::move(d.nextMesh);
    // The grid has to change together with the mesh, since later obstacle rebuilds take their
    // geometry and tile numbers from it.
    std::swap(d.grid, d.next);
    d.updating = false;
    // These numbers were counted in the old grid and would name other tiles, or none, in the new
    // one.
    d.dirtyTiles.clear();
    d.BindMesh();
    ReseatAgents();
    return true;
}

int NavMeshSurface::AddBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw) {
    Obstacle o;
    // Ids start at 1 and are not handed out again after a removal, so an old id cannot reach a
    // newer obstacle.
    o.id = impl_->nextObstacleId++;
    o.center = center;
    // Negative extents are taken as their size; otherwise ymin would end up above ymax.
    o.half = glm::abs(halfExtents);
    o.yaw = yaw;
    MakeCorners(o);
    impl_->obstacles.push_back(o);
    impl_->MarkObstacleTiles(o);
    return o.id;
}

bool NavMeshSurface::MoveBoxObstacle(int id, const glm::vec3& center, const glm::vec3& halfExtents, float yaw) {
    for (Obstacle& o : impl_->obstacles) {
        if (o.id == id) {
            // Marked before and after the change: the tiles it leaves must get their ground back,
            // and the tiles it enters must be cut.
            impl_->MarkObstacleTiles(o);
            o.center = center;
            o.half = glm::abs(halfExtents);
            o.yaw = yaw;
            MakeCorners(o);
            impl_->MarkObstacleTiles(o);
            return true;
        }
    }
    return false;
}

bool NavMeshSurface::RemoveBoxObstacle(int id) {
    auto& list = impl_->obstacles;
    const auto it = std::find_if(list.begin(), list.end(), [id](const Obstacle& o) { return o.id == id; });
    if (it == list.end()) {
        return false;
    }
    // Copied because erasing ends the life of the element, and its corners are still needed to
    // find the tiles to restore.
    const Obstacle gone = *it;
    list.erase(it);
    impl_->MarkObstacleTiles(gone);
    return true;
}

bool NavMeshSurface::SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance,
                                    uint32_t areaMask) const {
    hit = NavMeshHit{};
    const Impl& d = *impl_;
    if (!d.query || maxDistance < 0.0f) {
        return false;
    }
    dtQueryFilter filter;
    d.Filter(areaMask, filter);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(d.query->findNearestPoly(&position.x, extents, &filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    // The search covers a box, so its result can lie beyond maxDistance. With a maximum of 2, a
    // point 1.5 away in both x and z is 2.12 away and is refused.
    const float distance = glm::length(p - position);
    if (distance > maxDistance) {
        return false;
    }
    unsigned char area = 0;
    d.mesh->getPolyArea(ref, &area);
    hit.position = p;
    hit.distance = distance;
    // Takes off the one that BuildTile added, so callers see the area of their source.
    hit.area = area > 0 ? area - 1 : 0;
    hit.hit = true;
    return true;
}

bool NavMeshSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                                   uint32_t areaMask) const {
    // Cleared before anything can fail, so every false return leaves an invalid path without
    // corners, even if the caller reuses the object.
    path.status = NavMeshPathStatus::PathInvalid;
    path.corners.clear();
    const Impl& d = *impl_;
    if (!d.query) {
        return false;
    }
    dtQueryFilter filter;
    d.Filter(areaMask, filter);
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef start = 0, end = 0;
    float startPt[3], endPt[3];
    d.query->findNearestPoly(&from.x, extents, &filter, &start, startPt);
    d.query->findNearestPoly(&to.x, extents, &filter, &end, endPt);
    if (start == 0) {
        return false;
    }
    if (end == 0) {
        // Off the surface: as far towards it as the surface goes.
        std::memcpy(endPt, &to.x, sizeof(endPt));
    }
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(
            d.query->findPath(start, end != 0 ? end : start, startPt, endPt, &filter, polys, &count, kMaxPathPolys)) ||
        count == 0) {
        return false;
    }
    // findPath also succeeds when it cannot reach the end, giving the way to the polygon nearest
    // to it. Only a last polygon equal to the end polygon means the goal was reached.
    const bool complete = end != 0 && polys[count - 1] == end;
    float target[3];
    if (complete) {
        std::memcpy(target, endPt, sizeof(target));
    } else {
        // On a partial path the goal is not on the last polygon, so the corners lead to the point
        // of that polygon closest to it.
        d.query->closestPointOnPoly(polys[count - 1], endPt, target, nullptr);
    }
    float straight[kMaxPathPolys * 3];
    int cornerCount = 0;
    if (dtStatusFailed(d.query->findStraightPath(startPt, target, polys, count, straight, nullptr, nullptr,
                                                 &cornerCount, kMaxPathPolys))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

int NavMeshSurface::AddAgent(NavMeshAgent& agent, const glm::vec3& position) {
    Impl& d = *impl_;
    if (!d.crowd) {
        return -1;
    }
    // Read once, when the agent joins. UpdateCrowd does not pass on later changes to speed, radius
    // or the like, so those take hold at the next join. The ranges grow with the radius: 0.2 looks
    // 2.4 units ahead for neighbours and 6 for shortcuts.
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 2.0f;
    params.queryFilterType = static_cast<unsigned char>(d.FilterIndex(agent.areaMask));
    // Seated on the nearest surface point.
    float nearest[3] = {position.x, position.y, position.z};
    dtQueryFilter filter;
    d.Filter(agent.areaMask, filter);
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef ref = 0;
    d.query->findNearestPoly(&position.x, extents, &filter, &ref, nearest);
    // No surface within 2 units sideways and 4 up or down for this agent's areas. The agent is not
    // added, and Join leaves it waiting.
    if (ref == 0) {
        return -1;
    }
    const int index = d.crowd->addAgent(nearest, &params);
    if (index < 0) {
        return -1;
    }
    // Grows to the highest index used and does not shrink on removal, since the crowd hands freed
    // indices out again.
    if (static_cast<size_t>(index) >= d.agents.size()) {
        d.agents.resize(static_cast<size_t>(index) + 1);
    }
    d.agents[static_cast<size_t>(index)] = &agent;
    agent.position_ = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return index;
}

void NavMeshSurface::RemoveAgent(int handle) {
    Impl& d = *impl_;
    if (handle < 0 || !d.crowd || static_cast<size_t>(handle) >= d.agents.size()) {
        return;
    }
    d.crowd->removeAgent(handle);
    // Empties the slot without erasing it, as erasing would shift every later agent away from its
    // crowd index.
    d.agents[static_cast<size_t>(handle)].reset();
}

// A new mesh makes a new crowd: every agent joins it again where it stands, its destination kept.
void NavMeshSurface::ReseatAgents() {
    Impl& d = *impl_;
    std::vector<Ref<NavMeshAgent>> members;
    // Taken out before the loop, because Join writes to both lists again through AddAgent and
    // Wait.
    members.swap(d.agents);
    members.insert(members.end(), d.waiting.begin(), d.waiting.end());
    d.waiting.clear();
    // All handles are dropped before the first agent joins. Join begins with Leave, and an old
    // handle there would remove whichever agent had just been given that index in the new crowd.
    for (const Ref<NavMeshAgent>& ref : members) {
        if (NavMeshAgent* agent = ref.get()) {
            agent->handle_ = -1;
            agent->onMesh_ = false;
        }
    }
    for (const Ref<NavMeshAgent>& ref : members) {
        NavMeshAgent* agent = ref.get();
        if (!agent) {
            continue;
        }
        // Join leaves the path flag and the destination alone. An agent that finds no ground this
        // time therefore keeps its goal and sets off again after a later build.
        const bool hadPath = agent->hasPath_;
        const glm::vec3 target = agent->destination_;
        agent->Join();
        if (hadPath && agent->isOnNavMesh()) {
            agent->SetDestination(target);
        }
    }
}

void NavMeshSurface::Wait(NavMeshAgent& agent) {
    impl_->waiting.emplace_back(&agent);
}

bool NavMeshSurface::RequestMove(int handle, const glm::vec3& target, NavMeshAgent& agent) {
    Impl& d = *impl_;
    if (!d.crowd || !d.query) {
        return false;
    }
    dtQueryFilter filter;
    d.Filter(agent.areaMask, filter);
    // A small box is enough, since SetDestination has already moved the target onto the surface.
    const float extents[3] = {0.5f, 2.0f, 0.5f};
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
    if (ref == 0 || !d.crowd->requestMoveTarget(handle, ref, nearest)) {
        agent.status_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    agent.hasPath_ = true;
    agent.pathPending_ = true;
    // A straight-line figure to go on with until UpdateCrowd has corners to measure. pathPending_
    // is set with it, so the arrival test cannot fire before the crowd has dealt with the request.
    agent.remaining_ = glm::length(glm::vec3(nearest[0], nearest[1], nearest[2]) - agent.position_);
    return true;
}

void NavMeshSurface::ResetMove(int handle) {
    if (impl_->crowd) {
        impl_->crowd->resetMoveTarget(handle);
    }
}

// Building comes before moving, so the crowd steps over the mesh as it stands after this frame's
// tiles.
void NavMeshSurface::Update() {
    Impl& d = *impl_;
    if (d.updating || !d.dirtyTiles.empty()) {
        // The first surface with work in a new frame restarts the shared count; the others get
        // what is left. The first tile of a slice is built whatever it costs, so the sum can pass
        // the budget, and the surfaces after it then wait for another frame.
        if (Impl::budgetFrame != Time::frameCount) {
            Impl::budgetFrame = Time::frameCount;
            Impl::budgetSpent = 0.0;
        }
        const double left = FrameBudgetMs - Impl::budgetSpent;
        if (left > 0.0) {
            const Clock::time_point started = Clock::now();
            StepUpdate(left);
            Impl::budgetSpent += MsSince(started);
        }
    }
    UpdateCrowd(Time::deltaTime);
}

// Steps the crowd, then copies its results into the agents and their transforms. Does nothing
// while time stands still.
void NavMeshSurface::UpdateCrowd(float dt) {
    Impl& d = *impl_;
    if (!d.crowd || dt <= 0.0f) {
        return;
    }
    d.crowd->update(dt, nullptr);
    for (size_t i = 0; i < d.agents.size(); ++i) {
        NavMeshAgent* agent = d.agents[i].get();
        if (!agent) {
            continue;
        }
        const dtCrowdAgent* ca = d.crowd->getAgent(static_cast<int>(i));
        if (!ca || !ca->active) {
            continue;
        }
        // An agent can lose its ground when a tile under it is rebuilt. It keeps its handle, but
        // isOnNavMesh() is false until the crowd finds it a place again.
        agent->onMesh_ = ca->state != DT_CROWDAGENT_STATE_INVALID;
        agent->position_ = glm::vec3(ca->npos[0], ca->npos[1], ca->npos[2]);
        agent->velocity_ = glm::vec3(ca->vel[0], ca->vel[1], ca->vel[2]);
        if (agent->hasPath_) {
            agent->pathPending_ = ca->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                  ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                  ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                agent->status_ = NavMeshPathStatus::PathInvalid;
            } else if (ca->targetState == DT_CROWDAGENT_TARGET_VALID) {
                agent->status_ = ca->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
            }
            const glm::vec3 end(ca->corridor.getTarget()[0], ca->corridor.getTarget()[1], ca->corridor.getTarget()[2]);
            float remaining = 0.0f;
            glm::vec3 at = agent->position_;
            // Adds up the legs from the agent through its corners: from (0,0,0) by (3,0,0) to
            // (3,0,4) is 3 + 4 = 7. The crowd keeps only the next few corners, so on a long
            // winding route the sum ends at the last of these.
            for (int c = 0; c < ca->ncorners; ++c) {
                const glm::vec3 corner(ca->cornerVerts[c * 3], ca->cornerVerts[c * 3 + 1], ca->cornerVerts[c * 3 + 2]);
                remaining += glm::length(corner - at);
                at = corner;
            }
            if (ca->ncorners == 0) {
                remaining = glm::length(end - agent->position_);
            }
            agent->remaining_ = remaining;
            // The 0.05 floor lets an agent with a stopping distance of 0 arrive, as it would
            // hardly ever hit the exact point. hasPath_ stays set afterwards; ResetPath is what
            // clears it.
            if (!agent->pathPending_ && remaining <= std::max(agent->stoppingDistance, 0.05f)) {
                d.crowd->resetMoveTarget(static_cast<int>(i));
                agent->velocity_ = glm::vec3(0.0f);
            }
        }
        Transform& t = agent->transform();
        if (agent->updatePosition) {
            t.position(agent->position_ + glm::vec3(0.0f, agent->baseOffset, 0.0f));
        }
        const glm::vec2 flat(agent->velocity_.x, agent->velocity_.z);
        // Below this speed the direction is mostly noise and would make a standing agent twitch.
        if (agent->updateRotation && glm::length(flat) > 0.05f) {
            const float want = std::atan2(flat.x, flat.y) * 180.0f / kPi;
            // Takes the shorter way round. From yaw 350 to a wanted 10 the difference of -340
            // becomes +20. At 120 degrees per second and a dt of 0.1 the step is 12, so the yaw
            // goes to 362 and wraps to 2.
            float delta = std::remainder(want - agent->yaw_, 360.0f);
            const float step = agent->angularSpeed * dt;
            delta = std::clamp(delta, -step, step);
            agent->yaw_ = std::fmod(agent->yaw_ + delta + 360.0f, 360.0f);
            t.rotation(glm::angleAxis(agent->yaw_ * kPi / 180.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
}

void NavMeshSurface::OnDestroy() {
    // The agents may outlive the surface, so their handles are cleared here and a later Leave has
    // no index to give back. With the crowd gone, AddAgent answers -1 from now on.
    for (const Ref<NavMeshAgent>& ref : impl_->agents) {
        if (NavMeshAgent* agent = ref.get()) {
            agent->handle_ = -1;
            agent->onMesh_ = false;
        }
    }
    impl_->agents.clear();
    impl_->waiting.clear();
    impl_->crowd.reset();
}

} // namespace engine
