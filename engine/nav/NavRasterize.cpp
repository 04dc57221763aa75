#include "engine/nav/NavRasterize.h"

#include <RecastAlloc.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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
// from the pool straight away, as Recast's own allocation does (its pools are freed with the heightfield), and a cell
// of one span the new one touches merges with it in place; the rest merge through Recast.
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
        rcSpan value; // written whole
        value.smin = static_cast<unsigned int>(smin);
        value.smax = static_cast<unsigned int>(smax);
        value.area = area;
        value.next = nullptr;
        *span = value;
        head = span;
        return true;
    }
    if (head->next == nullptr && static_cast<int>(head->smin) <= smax && static_cast<int>(head->smax) >= smin) {
        // One span the new one touches (as at an edge two share, or a wall on a floor): they merge in place, as
        // rcAddSpan merges them, the area the higher of the two when their tops are within flagMergeThr.
        const int top = std::max(smax, static_cast<int>(head->smax));
        if (std::abs(top - static_cast<int>(head->smax)) > flagMergeThr) {
            head->area = area;
        } else {
            head->area = std::max<unsigned int>(head->area, area);
        }
        head->smin = static_cast<unsigned int>(std::min(smin, static_cast<int>(head->smin)));
        head->smax = static_cast<unsigned int>(top);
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
        // A level top: its plane's steps and slack are 0, so the top over a cell below is p[0].y in every cell.
        const bool flat = gx == 0.0f && gz == 0.0f;
        const float flatTop = std::min(std::max(p[0].y, lowTop), std::min(highTop, by));
        const int flatMax = std::clamp(Ceil(flatTop * ich), smin + 1, RC_SPAN_MAX_HEIGHT);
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
            if (flat) {
                // The top the same over every cell.
                if (flatTop < 0.0f) {
                    continue;
                }
                for (int i = i0; i <= i1; ++i) {
                    if (!PutSpan(ctx, hf, i, j, smin, flatMax, area, flagMergeThr)) {
                        return false;
                    }
                }
                continue;
            }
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

namespace {

// Calls fn(i, j, t0, t1) for every cell (i, j) of `hf` that the footprint from (u0, w0) to (u1, w1), in cell units,
// passes through, with the stretch t0..t1 (0 to 1) of it within the cell, as Recast's rasteriser finds them: a
// footprint along a cell's edge touches the cells on both sides of it; one crossing the axis must pass through the
// cell, not touch its corner. False when fn is.
template <class Fn> bool ForCellsAlong(float u0, float w0, float u1, float w1, const rcHeightfield& hf, Fn&& fn) {
    const float du = u1 - u0, dw = w1 - w0;
    const float longest = du * du + dw * dw;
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
    const int j0 = std::max(0, Ceil(std::min(w0, w1)) - 1);
    const int j1 = std::min(hf.height - 1, Floor(std::max(w0, w1)));
    for (int j = j0; j <= j1; ++j) {
        float ta = 0.0f, tb = 0.0f;
        if (!within(w0, dw, invW, static_cast<float>(j), ta, tb)) {
            continue;
        }
        const float ua = u0 + du * ta, ub = u0 + du * tb;
        const int i0 = std::max(0, Ceil(std::min(ua, ub)) - 1);
        const int i1 = std::min(hf.width - 1, Floor(std::max(ua, ub)));
        for (int i = i0; i <= i1; ++i) {
            float tc = 0.0f, td = 0.0f;
            if (!within(u0, du, invU, static_cast<float>(i), tc, td)) {
                continue;
            }
            const float t0 = std::max(ta, tc), t1 = std::min(tb, td);
            if (t0 > t1 || (t1 - t0 < minStretch)) {
                continue;
            }
            if (!fn(i, j, t0, t1)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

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
    return ForCellsAlong(u[s], w[s], u[e], w[e], hf, [&](int i, int j, float t0, float t1) {
        float lo = 0.0f, hi = 0.0f;
        return !heights(t0, t1, lo, hi) || AddSpan(ctx, hf, i, j, lo, hi, area, flagMergeThr);
    });
}

bool RasterizeWall(rcContext& ctx, const float* a, float aTop, const float* b, float bTop, unsigned char area,
                   int flagMergeThr, rcHeightfield& hf) {
    const float ics = 1.0f / hf.cs;
    const float aLow = a[1] - hf.bmin[1], bLow = b[1] - hf.bmin[1];
    const float aHigh = aTop - hf.bmin[1], bHigh = bTop - hf.bmin[1];
    // Its sides upright and its bottom and top edges straight, the quad over a stretch reaches from the lower end of
    // its bottom to the higher end of its top.
    return ForCellsAlong((a[0] - hf.bmin[0]) * ics, (a[2] - hf.bmin[2]) * ics, (b[0] - hf.bmin[0]) * ics,
                         (b[2] - hf.bmin[2]) * ics, hf, [&](int i, int j, float t0, float t1) {
                             const float lo = std::min(aLow + (bLow - aLow) * t0, aLow + (bLow - aLow) * t1);
                             const float hi = std::max(aHigh + (bHigh - aHigh) * t0, aHigh + (bHigh - aHigh) * t1);
                             return AddSpan(ctx, hf, i, j, lo, hi, area, flagMergeThr);
                         });
}

namespace {

constexpr int kMaxHeight = 0xffff; // the top of a column's last span, as Recast has it

// Recast's three filters for the spans of column (x, z), in turn per span: the low hanging obstacles of the column,
// then each span's room and ledge.
void FilterColumn(int walkableHeight, int walkableClimb, rcHeightfield& hf, int x, int z) {
    const int w = hf.width;
    const int h = hf.height;
    rcSpan* head = hf.spans[x + z * w];
    // Low hanging obstacles: an unwalkable span a climb above a walkable one below it walks. The column's own spans
    // alone, so it may go before its neighbours' ledges are looked at.
    bool previousWalkable = false;
    unsigned char previousArea = RC_NULL_AREA;
    const rcSpan* ps = nullptr;
    for (rcSpan* s = head; s; ps = s, s = s->next) {
        const bool walkable = s->area != RC_NULL_AREA;
        if (!walkable && previousWalkable &&
            std::abs(static_cast<int>(s->smax) - static_cast<int>(ps->smax)) <= walkableClimb) {
            s->area = previousArea;
        }
        previousWalkable = walkable;
        previousArea = s->area;
    }
    for (rcSpan* s = head; s; s = s->next) {
        const int bot = static_cast<int>(s->smax);
        const int top = s->next ? static_cast<int>(s->next->smin) : kMaxHeight;
        if (top - bot <= walkableHeight) {
            s->area = RC_NULL_AREA; // too low to stand in
            continue;
        }
        if (s->area == RC_NULL_AREA) {
            continue;
        }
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

} // namespace

void FilterSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf) {
    const int w = hf.width;
    const int h = hf.height;
    // A cell of one span inside the field, its neighbours holding one span at most (level geometry, nearly every
    // cell), is told from its neighbours' bottoms and tops, gathered first: a neighbour's span leaves room to stand
    // over both (heights stop at RC_SPAN_MAX_HEIGHT), so it is a drop when more than a climb lower, or when it begins
    // out of reach above; no span is a drop too. A drop marks no span at the floor (-climb - 0 is no lower than
    // -climb). This holds for a climb and a height within these.
    const bool shortcut = walkableClimb >= 0 && walkableClimb <= RC_SPAN_MAX_HEIGHT && walkableHeight >= 0 &&
                          kMaxHeight - RC_SPAN_MAX_HEIGHT > walkableHeight;
    constexpr int kNoSpan = 1 << 20;   // a top neither a drop nor within a climb of any span
    constexpr int kSpans = -(1 << 20); // more than one span: the cell and its neighbours take the general way
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    const auto tops = std::make_unique_for_overwrite<int[]>(cells);
    const auto bottoms = std::make_unique_for_overwrite<int[]>(cells);
    for (size_t i = 0; i < cells; ++i) {
        const rcSpan* s = hf.spans[i];
        tops[i] = !s ? kNoSpan : s->next ? kSpans : static_cast<int>(s->smax);
        bottoms[i] = !s ? kMaxHeight : static_cast<int>(s->smin);
    }
    // The cells at the field's sides have neighbours beyond it, the general way's to tell.
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; x += (z == 0 || z == h - 1 || x == w - 1) ? 1 : w - 1) {
            if (hf.spans[x + z * w]) {
                FilterColumn(walkableHeight, walkableClimb, hf, x, z);
            }
        }
    }
    // Row by row, what the shortcut tells of each cell (without branches, so that the compiler may take many cells
    // at once), then that put to the spans. A verdict: bit 0 a drop, bit 1 the general way.
    std::vector<uint8_t> verdicts(static_cast<size_t>(w));
    const int climb = walkableClimb;
    for (int z = 1; z < h - 1; ++z) {
        const int* t = &tops[static_cast<size_t>(z * w)];
        const int* up = t + w;
        const int* down = t - w;
        const int* b = &bottoms[static_cast<size_t>(z * w)];
        const int* bup = b + w;
        const int* bdown = b - w;
        uint8_t* verdict = verdicts.data();
        for (int x = 1; x < w - 1; ++x) {
            const int bot = t[x];
            // Neighbours in Recast's direction order: -x, +z, +x, -z.
            const int n0 = t[x - 1], n1 = up[x], n2 = t[x + 1], n3 = down[x];
            const int l01 = n0 < n1 ? n0 : n1, l23 = n2 < n3 ? n2 : n3;
            const int lowest = l01 < l23 ? l01 : l23;
            const int b0 = b[x - 1], b1 = bup[x], b2 = b[x + 1], b3 = bdown[x];
            const int h01 = b0 > b1 ? b0 : b1, h23 = b2 > b3 ? b2 : b3;
            const int highestBottom = h01 > h23 ? h01 : h23;
            // No neighbour more than a climb lower, those within a climb are those no more than a climb higher.
            const int w0 = n0 - bot <= climb ? n0 : bot, w1 = n1 - bot <= climb ? n1 : bot;
            const int w2 = n2 - bot <= climb ? n2 : bot, w3 = n3 - bot <= climb ? n3 : bot;
            const int hw01 = w0 > w1 ? w0 : w1, hw23 = w2 > w3 ? w2 : w3;
            const int highest = hw01 > hw23 ? hw01 : hw23;
            const int floor = bot < lowest ? bot : lowest;
            const int ceiling = highest > bot ? highest : bot;
            const int drop = (lowest - bot < -climb) | ((bot > 0) & (highestBottom - bot > walkableHeight)) |
                             (ceiling - floor > climb);
            const int general = (bot == kSpans) | (lowest == kSpans);
            verdict[x] = static_cast<uint8_t>(drop | general << 1);
        }
        for (int x = 1; x < w - 1; ++x) {
            rcSpan* s = hf.spans[x + z * w];
            if (!s) {
                continue;
            }
            if (!shortcut || verdict[x] > 1) {
                FilterColumn(walkableHeight, walkableClimb, hf, x, z);
            } else if (verdict[x] == 1) {
                s->area = RC_NULL_AREA;
            }
        }
    }
}

bool BuildCompactHeightfield(rcContext& ctx, int walkableHeight, int walkableClimb, int erodeRadius,
                             const rcHeightfield& hf, rcCompactHeightfield& chf) {
    const int w = hf.width;
    const int h = hf.height;
    // Each cell's one walkable span's bottom and top, or that it has none or more than one: the spans of a cell of
    // one are written and linked from these.
    constexpr int kNoSpan = 1 << 20;
    constexpr int kSpans = -(1 << 20);
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    const auto lows = std::make_unique_for_overwrite<int[]>(cells);
    const auto highs = std::make_unique_for_overwrite<int[]>(cells);
    int spanCount = 0;
    for (size_t i = 0; i < cells; ++i) {
        const rcSpan* s = hf.spans[i];
        lows[i] = kNoSpan;
        highs[i] = 0;
        if (s && !s->next) {
            if (s->area != RC_NULL_AREA) {
                const int bot = static_cast<int>(s->smax);
                lows[i] = bot;
                highs[i] = bot + std::clamp(kMaxHeight - bot, 0, 0xff);
                ++spanCount;
            }
        } else if (s) {
            lows[i] = kSpans;
            for (; s; s = s->next) {
                spanCount += s->area != RC_NULL_AREA;
            }
        }
    }
    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = walkableHeight;
    chf.walkableClimb = walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, hf.bmin);
    rcVcopy(chf.bmax, hf.bmax);
    chf.bmax[1] += static_cast<float>(walkableHeight) * hf.ch;
    chf.cs = hf.cs;
    chf.ch = hf.ch;
    chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * static_cast<size_t>(w * h), RC_ALLOC_PERM));
    chf.spans =
        static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * static_cast<size_t>(spanCount), RC_ALLOC_PERM));
    chf.areas = static_cast<unsigned char*>(rcAlloc(static_cast<size_t>(spanCount), RC_ALLOC_PERM));
    if (!chf.cells || !chf.spans || !chf.areas) {
        ctx.log(RC_LOG_ERROR, "BuildCompactHeightfield: out of memory");
        return false;
    }
    int idx = 0;
    for (size_t i = 0; i < cells; ++i) {
        rcCompactCell& c = chf.cells[i];
        const rcSpan* s = hf.spans[i];
        // A cell without spans keeps index and count 0, as Recast leaves it.
        c.index = s ? static_cast<unsigned int>(idx) : 0u;
        c.count = 0;
        if (lows[i] != kSpans) {
            if (lows[i] != kNoSpan) {
                rcCompactSpan& cs = chf.spans[idx];
                cs.y = static_cast<unsigned short>(lows[i]);
                cs.reg = 0;
                cs.con = 0;
                cs.h = static_cast<unsigned int>(highs[i] - lows[i]);
                chf.areas[idx] = s->area;
                ++idx;
                c.count = 1;
            }
            continue;
        }
        for (; s; s = s->next) {
            if (s->area == RC_NULL_AREA) {
                continue;
            }
            const int bot = static_cast<int>(s->smax);
            const int top = s->next ? static_cast<int>(s->next->smin) : kMaxHeight;
            rcCompactSpan& cs = chf.spans[idx];
            cs.y = static_cast<unsigned short>(std::clamp(bot, 0, 0xffff));
            cs.reg = 0;
            cs.con = 0;
            cs.h = static_cast<unsigned int>(std::clamp(top - bot, 0, 0xff));
            chf.areas[idx] = s->area;
            ++idx;
            ++c.count;
        }
    }
    // A span links to the first span of each neighbour cell it can step to: room to stand in both and a climb
    // apart at most. Recast's layer index limit (RC_NOT_CONNECTED - 1) is kept. Every span is walkable before
    // erosion, so eroding by one cell takes the spans that miss a link.
    constexpr int kMaxLayers = RC_NOT_CONNECTED - 1;
    const bool erodeEdge = erodeRadius == 1;
    auto link = [&](const rcCompactSpan& s, const rcCompactCell& nc) {
        const int sy = static_cast<int>(s.y), stop = sy + static_cast<int>(s.h);
        for (int k = 0, nk = std::min(static_cast<int>(nc.count), kMaxLayers + 1); k < nk; ++k) {
            const rcCompactSpan& ns = chf.spans[static_cast<int>(nc.index) + k];
            const int ny = static_cast<int>(ns.y);
            if (std::min(stop, ny + static_cast<int>(ns.h)) - std::max(sy, ny) >= walkableHeight &&
                std::abs(ny - sy) <= walkableClimb) {
                return k;
            }
        }
        return RC_NOT_CONNECTED;
    };
    auto setLinks = [&](int i, int l0, int l1, int l2, int l3) {
        chf.spans[i].con = static_cast<unsigned int>(l0 | l1 << 6 | l2 << 12 | l3 << 18);
        if (erodeEdge &&
            (l0 == RC_NOT_CONNECTED || l1 == RC_NOT_CONNECTED || l2 == RC_NOT_CONNECTED || l3 == RC_NOT_CONNECTED)) {
            chf.areas[i] = RC_NULL_AREA;
        }
    };
    constexpr rcCompactCell kNoCell{};
    auto linkCell = [&](int x, int z) {
        const rcCompactCell& c = chf.cells[x + z * w];
        // Neighbours in Recast's direction order: -x, +z, +x, -z.
        const rcCompactCell* n[4] = {
            x > 0 ? &chf.cells[x - 1 + z * w] : &kNoCell, z < h - 1 ? &chf.cells[x + (z + 1) * w] : &kNoCell,
            x < w - 1 ? &chf.cells[x + 1 + z * w] : &kNoCell, z > 0 ? &chf.cells[x + (z - 1) * w] : &kNoCell};
        for (int i = static_cast<int>(c.index), ni = static_cast<int>(c.index + c.count); i < ni; ++i) {
            const rcCompactSpan& s = chf.spans[i];
            setLinks(i, link(s, *n[0]), link(s, *n[1]), link(s, *n[2]), link(s, *n[3]));
        }
    };
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; x += (z == 0 || z == h - 1 || x == w - 1) ? 1 : w - 1) {
            linkCell(x, z);
        }
    }
    // Inside, a cell of one span among cells of one span at most (nearly every cell of level geometry) links from
    // the bottoms and tops gathered above: row by row, without branches so that the compiler may take many cells at
    // once, then put to the spans. A link found is to the neighbour's first span (0).
    constexpr uint32_t kGeneral = ~0u; // no links, which have 24 bits
    // No span is more than a climb from a cell of one span, for a climb within this.
    const bool shortcut = walkableClimb <= RC_SPAN_MAX_HEIGHT;
    std::vector<uint32_t> rowLinks(static_cast<size_t>(w));
    const int climb = walkableClimb;
    for (int z = 1; z < h - 1; ++z) {
        const int* lo = &lows[static_cast<size_t>(z * w)];
        const int* loUp = lo + w;
        const int* loDown = lo - w;
        const int* hi = &highs[static_cast<size_t>(z * w)];
        const int* hiUp = hi + w;
        const int* hiDown = hi - w;
        uint32_t* links = rowLinks.data();
        for (int x = 1; x < w - 1; ++x) {
            const int sy = lo[x], stop = hi[x];
            auto unlinked = [sy, stop, climb, walkableHeight](int ny, int ntop, int shift) {
                const int room = (stop < ntop ? stop : ntop) - (sy > ny ? sy : ny);
                const bool linked = (ny - sy <= climb) & (sy - ny <= climb) & (room >= walkableHeight);
                return linked ? 0u : static_cast<uint32_t>(RC_NOT_CONNECTED) << shift;
            };
            // Neighbours in Recast's direction order: -x, +z, +x, -z.
            const uint32_t con = unlinked(lo[x - 1], hi[x - 1], 0) | unlinked(loUp[x], hiUp[x], 6) |
                                 unlinked(lo[x + 1], hi[x + 1], 12) | unlinked(loDown[x], hiDown[x], 18);
            const bool general = (sy == kSpans) | (lo[x - 1] == kSpans) | (loUp[x] == kSpans) | (lo[x + 1] == kSpans) |
                                 (loDown[x] == kSpans) | !shortcut;
            links[x] = general ? kGeneral : con;
        }
        for (int x = 1; x < w - 1; ++x) {
            if (lo[x] == kNoSpan) {
                continue;
            }
            if (links[x] == kGeneral) {
                linkCell(x, z);
                continue;
            }
            const int i = static_cast<int>(chf.cells[x + z * w].index);
            chf.spans[i].con = links[x];
            if (erodeEdge && links[x] != 0) {
                chf.areas[i] = RC_NULL_AREA;
            }
        }
    }
    return erodeEdge || erodeRadius <= 0 || rcErodeWalkableArea(&ctx, erodeRadius, chf);
}

bool CompactWindow::Cut(const rcCompactHeightfield& field, int x0, int z0, int width, int height) {
    if (x0 < 0 || z0 < 0 || width <= 0 || height <= 0 || x0 + width > field.width || z0 + height > field.height) {
        return false;
    }
    // A row's spans follow one another in the field, so each row of the window is one run of them; a cell without
    // spans has none to say where.
    rowRuns_.resize(static_cast<size_t>(height));
    int spans = 0;
    for (int z = 0; z < height; ++z) {
        const rcCompactCell* row = field.cells + x0 + (z0 + z) * field.width;
        int from = 0, to = 0;
        for (int x = 0; x < width; ++x) {
            if (row[x].count > 0) {
                from = static_cast<int>(row[x].index);
                break;
            }
        }
        for (int x = width - 1; x >= 0; --x) {
            if (row[x].count > 0) {
                to = static_cast<int>(row[x].index + row[x].count);
                break;
            }
        }
        rowRuns_[static_cast<size_t>(z)] = {from, to};
        spans += to - from;
    }
    if (width * height > cellCapacity_) {
        rcFree(chf_.cells);
        chf_.cells = static_cast<rcCompactCell*>(
            rcAlloc(sizeof(rcCompactCell) * static_cast<size_t>(width * height), RC_ALLOC_PERM));
        cellCapacity_ = chf_.cells ? width * height : 0;
    }
    if (spans > spanCapacity_) {
        rcFree(chf_.spans);
        rcFree(chf_.areas);
        chf_.spans =
            static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * static_cast<size_t>(spans), RC_ALLOC_PERM));
        chf_.areas = static_cast<unsigned char*>(rcAlloc(static_cast<size_t>(spans), RC_ALLOC_PERM));
        spanCapacity_ = chf_.spans && chf_.areas ? spans : 0;
    }
    if (!chf_.cells || (spans > 0 && spanCapacity_ == 0)) {
        return false;
    }
    rcFree(chf_.dist);
    chf_.dist = nullptr;
    chf_.width = width;
    chf_.height = height;
    chf_.spanCount = spans;
    chf_.walkableHeight = field.walkableHeight;
    chf_.walkableClimb = field.walkableClimb;
    chf_.borderSize = 0;
    chf_.maxDistance = 0;
    chf_.maxRegions = 0;
    chf_.cs = field.cs;
    chf_.ch = field.ch;
    chf_.bmin[0] = field.bmin[0] + static_cast<float>(x0) * field.cs;
    chf_.bmin[1] = field.bmin[1];
    chf_.bmin[2] = field.bmin[2] + static_cast<float>(z0) * field.cs;
    chf_.bmax[0] = chf_.bmin[0] + static_cast<float>(width) * field.cs;
    chf_.bmax[1] = field.bmax[1];
    chf_.bmax[2] = chf_.bmin[2] + static_cast<float>(height) * field.cs;
    int at = 0;
    for (int z = 0; z < height; ++z) {
        const auto [from, to] = rowRuns_[static_cast<size_t>(z)];
        const int count = to - from;
        std::copy_n(field.spans + from, count, chf_.spans + at);
        std::copy_n(field.areas + from, count, chf_.areas + at);
        // A cell is its index in the low 24 bits and its count in the high 8 (rcCompactCell's bit fields); an index
        // less the run's shift stays within its bits, as it is no less than `from`. Words, so that the compiler may
        // take many cells at once.
        const rcCompactCell* src = field.cells + x0 + (z0 + z) * field.width;
        rcCompactCell* dst = chf_.cells + z * width;
        const uint32_t shift = static_cast<uint32_t>(from - at);
        for (int x = 0; x < width; ++x) {
            uint32_t word = 0;
            std::memcpy(&word, &src[x], sizeof(word));
            word = (word >> 24) != 0 ? word - shift : 0u;
            std::memcpy(&dst[x], &word, sizeof(word));
        }
        at += count;
    }
    // Links across the window's sides; a connection is relative to its neighbour cell's first span, so the rest
    // hold as copied.
    auto cut = [&](int x, int z, int dir) {
        const rcCompactCell& c = chf_.cells[x + z * width];
        for (int i = static_cast<int>(c.index), e = static_cast<int>(c.index + c.count); i < e; ++i) {
            rcSetCon(chf_.spans[i], dir, RC_NOT_CONNECTED);
        }
    };
    for (int z = 0; z < height; ++z) {
        cut(0, z, 0);
        cut(width - 1, z, 2);
    }
    for (int x = 0; x < width; ++x) {
        cut(x, 0, 3);
        cut(x, height - 1, 1);
    }
    return true;
}

} // namespace engine
