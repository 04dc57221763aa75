#include "engine/nav/NavRasterize.h"

#include <RecastAlloc.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// std::floor and std::ceil for values well within int: these cost a long sequence each without SSE 4.1.
inline int Floor(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}
inline int Ceil(float v) {
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}

// The span from cell heights `smin` to `smax` into cell (x, z). Most cells get one span: an empty cell takes it
// from the pool straight away, as Recast's own allocation does (its pools are freed with the heightfield); the
// rest merge through Recast.
inline bool PutSpan(rcContext& ctx, rcHeightfield& hf, int x, int z, int smin, int smax, unsigned char area,
                    int flagMergeThr) {
    rcSpan*& head = hf.spans[x + z * hf.width];
    if (head == nullptr) {
        if (!hf.freelist || !hf.freelist->next) {
            auto* pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
            if (!pool) {
                return false;
            }
            pool->next = hf.pools;
            hf.pools = pool;
            rcSpan* free = hf.freelist;
            for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
                pool->items[i].next = free;
                free = &pool->items[i];
            }
            hf.freelist = free;
        }
        rcSpan* span = hf.freelist;
        hf.freelist = span->next;
        span->smin = static_cast<unsigned int>(smin);
        span->smax = static_cast<unsigned int>(smax);
        span->area = area;
        span->next = nullptr;
        head = span;
        return true;
    }
    if (head->next == nullptr && static_cast<int>(head->smin) == smin && static_cast<int>(head->smax) == smax) {
        head->area = std::max<unsigned int>(head->area, area); // the same span again, as at an edge two share
        return true;
    }
    return rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                     flagMergeThr);
}

// A span from heights `lo` to `hi` above the heightfield's floor, snapped as Recast's rasteriser snaps them.
bool AddSpan(rcContext& ctx, rcHeightfield& hf, int x, int z, float lo, float hi, unsigned char area,
             int flagMergeThr) {
    const float by = hf.bmax[1] - hf.bmin[1];
    if (hi < 0.0f || lo > by) {
        return true;
    }
    const float ich = 1.0f / hf.ch;
    const int smin = std::clamp(Floor(std::max(lo, 0.0f) * ich), 0, RC_SPAN_MAX_HEIGHT);
    const int smax = std::clamp(Ceil(std::min(hi, by) * ich), smin + 1, RC_SPAN_MAX_HEIGHT);
    return PutSpan(ctx, hf, x, z, smin, smax, area, flagMergeThr);
}

} // namespace

bool RasterizeColumns(rcContext& ctx, const std::vector<NavColumn>& columns, const std::vector<int>& bin,
                      float walkableY, int flagMergeThr, rcHeightfield& hf) {
    const float cs = hf.cs;
    const float ics = 1.0f / cs;
    const glm::vec3 origin(hf.bmin[0], hf.bmin[1], hf.bmin[2]);
    // Edges a millimetre wide, so that triangles sharing one leave no cell between them.
    constexpr float kTolerance = 1e-3f;
    for (int k : bin) {
        const NavColumn& col = columns[static_cast<size_t>(k)];
        const glm::vec3 p[3] = {col.a - origin, col.b - origin, col.c - origin};
        const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        const float len = glm::length(n);
        if (len <= 0.0f || std::abs(n.y) <= 1e-4f * len) {
            continue; // upright: covers no cell centre
        }
        const unsigned char area = std::abs(n.y) / len > walkableY
                                       ? static_cast<unsigned char>(std::min<int>(col.area, 15) + 1)
                                       : static_cast<unsigned char>(RC_NULL_AREA);
        // The top's plane, and how far above its value at a cell centre it reaches within the cell.
        const float gx = -n.x / n.y, gz = -n.z / n.y;
        const float slack = (std::abs(gx) + std::abs(gz)) * cs * 0.5f;
        const float lowTop = std::min({p[0].y, p[1].y, p[2].y}), highTop = std::max({p[0].y, p[1].y, p[2].y});
        const float minZ = std::min({p[0].z, p[1].z, p[2].z}), maxZ = std::max({p[0].z, p[1].z, p[2].z});
        const float by = hf.bmax[1] - hf.bmin[1];
        const float ich = 1.0f / hf.ch;
        const float bottom = col.bottom - origin.y;
        if (bottom > by) {
            continue;
        }
        const int smin = std::clamp(Floor(std::max(bottom, 0.0f) * ich), 0, RC_SPAN_MAX_HEIGHT);
        const int j0 = std::max(0, Ceil((minZ - kTolerance) * ics - 0.5f));
        const int j1 = std::min(hf.height - 1, Floor((maxZ + kTolerance) * ics - 0.5f));
        for (int j = j0; j <= j1; ++j) {
            const float z = std::clamp((static_cast<float>(j) + 0.5f) * cs, minZ, maxZ);
            float xlo = std::numeric_limits<float>::max(), xhi = -xlo;
            for (int e = 0; e < 3; ++e) {
                const glm::vec3& a = p[e];
                const glm::vec3& b = p[(e + 1) % 3];
                if (z < std::min(a.z, b.z) || z > std::max(a.z, b.z)) {
                    continue;
                }
                if (a.z == b.z) {
                    xlo = std::min({xlo, a.x, b.x});
                    xhi = std::max({xhi, a.x, b.x});
                } else {
                    const float x = a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z);
                    xlo = std::min(xlo, x);
                    xhi = std::max(xhi, x);
                }
            }
            if (xlo > xhi) {
                continue;
            }
            const int i0 = std::max(0, Ceil((xlo - kTolerance) * ics - 0.5f));
            const int i1 = std::min(hf.width - 1, Floor((xhi + kTolerance) * ics - 0.5f));
            // The top at the row's first cell, then a step per cell.
            float top = p[0].y + gz * ((static_cast<float>(j) + 0.5f) * cs - p[0].z) + slack +
                        gx * ((static_cast<float>(i0) + 0.5f) * cs - p[0].x);
            const float step = gx * cs;
            for (int i = i0; i <= i1; ++i, top += step) {
                const float clamped = std::min(std::max(top, lowTop), std::min(highTop, by));
                if (clamped < 0.0f) {
                    continue;
                }
                const int smax = std::clamp(Ceil(clamped * ich), smin + 1, RC_SPAN_MAX_HEIGHT);
                if (!PutSpan(ctx, hf, i, j, smin, smax, area, flagMergeThr)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool RasterizeUpright(rcContext& ctx, const float* v0, const float* v1, const float* v2, unsigned char area,
                      int flagMergeThr, rcHeightfield& hf) {
    const float ics = 1.0f / hf.cs;
    // The corners in cell units across, heights above the heightfield's floor.
    const float* v[3] = {v0, v1, v2};
    float u[3], w[3], y[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = (v[k][0] - hf.bmin[0]) * ics;
        w[k] = (v[k][2] - hf.bmin[2]) * ics;
        y[k] = v[k][1] - hf.bmin[1];
    }
    // The footprint runs between the two corners farthest apart; t is the place along it, 0 to 1.
    int s = 0, e = 1;
    float longest = -1.0f;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const float d = (u[b] - u[a]) * (u[b] - u[a]) + (w[b] - w[a]) * (w[b] - w[a]);
        if (d > longest) {
            longest = d;
            s = a;
            e = b;
        }
    }
    const float du = u[e] - u[s], dw = w[e] - w[s];
    float t[3];
    for (int k = 0; k < 3; ++k) {
        t[k] = longest > 0.0f ? ((u[k] - u[s]) * du + (w[k] - w[s]) * dw) / longest : 0.0f;
    }
    // The heights of the triangle over the stretch t0..t1 of its footprint: at its corners within the stretch and
    // where its edges cross the stretch's ends.
    float edgeInv[3], edgeRise[3];
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        edgeInv[a] = t[a] != t[b] ? 1.0f / (t[b] - t[a]) : 0.0f;
        edgeRise[a] = y[b] - y[a];
    }
    auto heights = [&](float t0, float t1, float& lo, float& hi) {
        lo = std::numeric_limits<float>::max();
        hi = -lo;
        for (int a = 0; a < 3; ++a) {
            if (t[a] >= t0 && t[a] <= t1) {
                lo = std::min(lo, y[a]);
                hi = std::max(hi, y[a]);
            }
            if (edgeInv[a] == 0.0f) {
                continue;
            }
            for (float at : {t0, t1}) {
                const float f = (at - t[a]) * edgeInv[a];
                if (f >= 0.0f && f <= 1.0f) {
                    const float h = y[a] + edgeRise[a] * f;
                    lo = std::min(lo, h);
                    hi = std::max(hi, h);
                }
            }
        }
        return lo <= hi;
    };
    // The stretch of the footprint within [c, c + 1] along one axis. A footprint along a cell's edge touches the
    // cells on both sides of it; one crossing the axis must pass through the cell, not touch its corner.
    const float minStretch = longest > 0.0f ? 1e-4f / std::sqrt(longest) : 0.0f;
    auto within = [minStretch](float start, float delta, float inv, float c, float& t0, float& t1) {
        if (delta == 0.0f) {
            if (start < c || start > c + 1.0f) {
                return false;
            }
            t0 = 0.0f;
            t1 = 1.0f;
            return true;
        }
        float a = (c - start) * inv, b = (c + 1.0f - start) * inv;
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(a, 0.0f);
        t1 = std::min(b, 1.0f);
        return t1 - t0 >= minStretch || (t0 <= t1 && minStretch == 0.0f);
    };
    const float invU = du != 0.0f ? 1.0f / du : 0.0f, invW = dw != 0.0f ? 1.0f / dw : 0.0f;
    const float minW = std::min(w[s], w[e]), maxW = std::max(w[s], w[e]);
    const int j0 = std::max(0, Ceil(minW) - 1);
    const int j1 = std::min(hf.height - 1, Floor(maxW));
    for (int j = j0; j <= j1; ++j) {
        float ta = 0.0f, tb = 0.0f;
        if (!within(w[s], dw, invW, static_cast<float>(j), ta, tb)) {
            continue;
        }
        const float ua = u[s] + du * ta, ub = u[s] + du * tb;
        const int i0 = std::max(0, Ceil(std::min(ua, ub)) - 1);
        const int i1 = std::min(hf.width - 1, Floor(std::max(ua, ub)));
        for (int i = i0; i <= i1; ++i) {
            float tc = 0.0f, td = 0.0f;
            if (!within(u[s], du, invU, static_cast<float>(i), tc, td)) {
                continue;
            }
            const float t0 = std::max(ta, tc), t1 = std::min(tb, td);
            float lo = 0.0f, hi = 0.0f;
            if (t0 > t1 || (t1 - t0 < minStretch) || !heights(t0, t1, lo, hi)) {
                continue;
            }
            if (!AddSpan(ctx, hf, i, j, lo, hi, area, flagMergeThr)) {
                return false;
            }
        }
    }
    return true;
}

bool ErodeWalkableArea(rcContext& ctx, int radius, rcCompactHeightfield& chf, std::vector<uint8_t>& scratch) {
    if (radius != 1) {
        return rcErodeWalkableArea(&ctx, radius, chf);
    }
    // Recast's distance field counts two per cell and keeps what lies two or more from the edge: with a radius of
    // one that is every span all of whose four neighbours are walkable.
    scratch.assign(static_cast<size_t>(chf.spanCount), 0);
    const int w = chf.width;
    for (int z = 0; z < chf.height; ++z) {
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& c = chf.cells[x + z * w];
            for (int i = static_cast<int>(c.index), end = static_cast<int>(c.index + c.count); i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) {
                    continue;
                }
                const rcCompactSpan& span = chf.spans[i];
                int walkable = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    const int con = rcGetCon(span, dir);
                    if (con == RC_NOT_CONNECTED) {
                        break;
                    }
                    const int nx = x + rcGetDirOffsetX(dir);
                    const int nz = z + rcGetDirOffsetY(dir);
                    if (chf.areas[static_cast<int>(chf.cells[nx + nz * w].index) + con] == RC_NULL_AREA) {
                        break;
                    }
                    ++walkable;
                }
                scratch[static_cast<size_t>(i)] = walkable != 4;
            }
        }
    }
    for (int i = 0; i < chf.spanCount; ++i) {
        if (scratch[static_cast<size_t>(i)]) {
            chf.areas[i] = RC_NULL_AREA;
        }
    }
    return true;
}

} // namespace engine

namespace engine {

void FilterLedgeSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf) {
    constexpr int kMaxHeight = 0xffff;
    const int w = hf.width;
    const int h = hf.height;
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            for (rcSpan* s = hf.spans[x + z * w]; s; s = s->next) {
                if (s->area == RC_NULL_AREA) {
                    continue;
                }
                const int bot = static_cast<int>(s->smax);
                const int top = s->next ? static_cast<int>(s->next->smin) : kMaxHeight;
                int minh = kMaxHeight;
                int asmin = bot, asmax = bot;
                for (int dir = 0; dir < 4 && minh >= -walkableClimb; ++dir) {
                    const int nx = x + rcGetDirOffsetX(dir);
                    const int nz = z + rcGetDirOffsetY(dir);
                    if (nx < 0 || nz < 0 || nx >= w || nz >= h) {
                        minh = std::min(minh, -walkableClimb - bot);
                        continue;
                    }
                    const rcSpan* ns = hf.spans[nx + nz * w];
                    // The ground below the neighbour's first span lies out of reach.
                    const int firstTop = ns ? static_cast<int>(ns->smin) : kMaxHeight;
                    if (std::min(top, firstTop) - std::max(bot, -walkableClimb) > walkableHeight) {
                        minh = std::min(minh, -walkableClimb - bot);
                    }
                    for (; ns; ns = ns->next) {
                        const int nbot = static_cast<int>(ns->smax);
                        const int ntop = ns->next ? static_cast<int>(ns->next->smin) : kMaxHeight;
                        if (std::min(top, ntop) - std::max(bot, nbot) > walkableHeight) {
                            minh = std::min(minh, nbot - bot);
                            if (std::abs(nbot - bot) <= walkableClimb) {
                                asmin = std::min(asmin, nbot);
                                asmax = std::max(asmax, nbot);
                            }
                        }
                    }
                }
                if (minh < -walkableClimb || asmax - asmin > walkableClimb) {
                    s->area = RC_NULL_AREA;
                }
            }
        }
    }
}

} // namespace engine
