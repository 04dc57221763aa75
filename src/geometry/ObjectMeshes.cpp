#include "geometry/ObjectMeshes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace Hollowmark {

namespace {

using Table = ObjectMeshes::MeshTable;

// Table coordinates are in 1/256 units.
constexpr float kUnit = 1.0f / 256.0f;

// Builds a table: triangles are given in any winding and turned to face a given way, then stored reversed, as
// the model classes expect to find them.
class Builder {
public:
    explicit Builder(int subMeshes) : use_(static_cast<size_t>(subMeshes)) {}

    int V(float x, float y, float z) {
        table_.vertices.emplace_back(x * kUnit, y * kUnit, z * kUnit);
        return static_cast<int>(table_.vertices.size()) - 1;
    }
    glm::vec3 P(int i) const { return table_.vertices[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(table_.vertices.size()); }

    // Triangle (a, b, c), its front turned towards `outward` (the front of a clockwise triangle is the side
    // its cross product points to).
    void Tri(int sub, int a, int b, int c, glm::vec3 outward) {
        if (glm::dot(glm::cross(P(b) - P(a), P(c) - P(a)), outward) < 0.0f) {
            std::swap(b, c);
        }
        auto& list = use_[static_cast<size_t>(sub)];
        list.insert(list.end(), {a, b, c});
    }
    // The same, facing away from a point inside the part.
    void TriFrom(int sub, int a, int b, int c, glm::vec3 inside) {
        Tri(sub, a, b, c, (P(a) + P(b) + P(c)) / 3.0f - inside);
    }
    // A quad (corners in order around it) as two triangles.
    void Quad(int sub, int a, int b, int c, int d, glm::vec3 outward) {
        Tri(sub, a, b, c, outward);
        Tri(sub, a, c, d, outward);
    }
    void QuadFrom(int sub, int a, int b, int c, int d, glm::vec3 inside) {
        Quad(sub, a, b, c, d, (P(a) + P(b) + P(c) + P(d)) / 4.0f - inside);
    }

    // Faces of a hexahedron, to leave out ones nobody sees.
    enum Face : unsigned { Bottom = 1, Top = 2, PlusX = 4, MinusX = 8, MinusZ = 16, PlusZ = 32 };

    // A convex hexahedron from its eight corners: bottom (x1, z0), (x1, z1), (x0, z1), (x0, z0), then top (x0,
    // z0), (x1, z0), (x1, z1), (x0, z1); its faces turned away from its centre. Gives its first vertex.
    int Hexa(int sub, const std::array<glm::vec3, 8>& c, unsigned skip = 0) {
        std::array<int, 8> at{};
        for (size_t k = 0; k < c.size(); ++k) {
            at[k] = V(c[k].x, c[k].y, c[k].z);
        }
        HexaAt(sub, at, skip);
        return at[0];
    }
    // The same over vertices already made.
    void HexaAt(int sub, const std::array<int, 8>& at, unsigned skip = 0) {
        glm::vec3 centre(0.0f);
        for (int i : at) {
            centre += P(i) / 8.0f;
        }
        const auto face = [&](unsigned which, size_t a, size_t b, size_t c, size_t d) {
            if ((skip & which) == 0) {
                QuadFrom(sub, at[a], at[b], at[c], at[d], centre);
            }
        };
        face(Bottom, 0, 1, 2, 3);
        face(Top, 4, 5, 6, 7);
        face(PlusX, 0, 5, 6, 1);
        face(MinusX, 3, 2, 7, 4);
        face(MinusZ, 0, 3, 4, 5);
        face(PlusZ, 1, 6, 7, 2);
    }
    static std::array<glm::vec3, 8> Corners(float x0, float x1, float y0, float y1, float z0, float z1) {
        return {glm::vec3{x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {x0, y0, z0},
                {x0, y1, z0},          {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    }
    int Box(int sub, float x0, float x1, float y0, float y1, float z0, float z1, unsigned skip = 0) {
        return Hexa(sub, Corners(x0, x1, y0, y1, z0, z1), skip);
    }

    // Two rings of equal size joined by quads, facing away from the axis point `inside`.
    void Band(int sub, int ring0, int ring1, int n, glm::vec3 inside) {
        for (int k = 0; k < n; ++k) {
            const int k1 = (k + 1) % n;
            QuadFrom(sub, ring0 + k, ring0 + k1, ring1 + k1, ring1 + k, inside);
        }
    }
    // A ring closed by a fan from its first vertex, facing `outward`.
    void Cap(int sub, int ring, int n, glm::vec3 outward) {
        for (int k = 1; k + 1 < n; ++k) {
            Tri(sub, ring, ring + k, ring + k + 1, outward);
        }
    }

    // A stored list as it stands (it is not turned).
    void Stored(int sub, std::initializer_list<int> list) { stored_.emplace_back(sub, std::vector<int>(list)); }

    Table Finish() {
        table_.triangles.resize(use_.size());
        for (size_t s = 0; s < use_.size(); ++s) {
            table_.triangles[s] = ObjectMeshes::Reversed(use_[s]);
        }
        for (auto& [sub, list] : stored_) {
            auto& into = table_.triangles[static_cast<size_t>(sub)];
            into.insert(into.end(), list.begin(), list.end());
        }
        return std::move(table_);
    }

private:
    Table table_;
    std::vector<std::vector<int>> use_;
    std::vector<std::pair<int, std::vector<int>>> stored_;
};

// A table written out whole: vertices in 1/256 units (or world units), stored triangle lists.
Table Written(std::initializer_list<glm::vec3> vertices, std::initializer_list<std::vector<int>> lists,
              float unit = kUnit) {
    Table t;
    for (const glm::vec3& v : vertices) {
        t.vertices.push_back(v * unit);
    }
    t.triangles.assign(lists.begin(), lists.end());
    return t;
}

Table MakeArrow() {
    return Written({{-2, -2, -48},
                    {0, 0, 56},
                    {2, -2, -48},
                    {2, 2, -48},
                    {-2, 2, -48},
                    {-2, -2, 48},
                    {2, -2, 48},
                    {2, 2, 48},
                    {-2, 2, 48},
                    {-7, -7, -48},
                    {7, -7, -48},
                    {7, 7, -48},
                    {-7, 7, -48},
                    {-2, -2, -42},
                    {2, -2, -42},
                    {2, 2, -42},
                    {-2, 2, -42}},
                   {{2, 3, 4, 0, 2,  4, 1, 6, 5,  1,  7, 6, 1,  8,  7, 1,  5,  8,  13, 9, 0, 3, 11, 15, 8, 4,  3, 7,
                     8, 3, 5, 0, 4,  8, 5, 4, 16, 12, 4, 4, 12, 16, 2, 3,  4,  0,  2,  4, 1, 6, 5,  1,  7, 6,  1, 8,
                     7, 1, 5, 8, 13, 0, 9, 0, 5,  2,  2, 5, 6,  10, 2, 14, 10, 14, 2,  2, 6, 3, 3,  6,  7, 11, 3, 15}});
}

// Eight-sided, four rings: narrow ends, bulging middle.
Table MakeBarrel() {
    Builder b(1);
    // (x, z) of an end ring and of a middle ring, turned by half a turn for the other four.
    const std::array<glm::vec2, 4> end{{{-10, -24}, {9, -25}, {24, -10}, {26, 9}}};
    const std::array<glm::vec2, 4> middle{{{-15, -31}, {12, -33}, {32, -15}, {33, 12}}};
    const std::array<float, 4> heights{0, 30, 60, 90};
    std::array<int, 4> rings{};
    for (int r = 0; r < 4; ++r) {
        const auto& ring = (r == 0 || r == 3) ? end : middle;
        rings[static_cast<size_t>(r)] = b.Count();
        for (int k = 0; k < 8; ++k) {
            const glm::vec2 p = k < 4 ? ring[static_cast<size_t>(k)] : -ring[static_cast<size_t>(k - 4)];
            b.V(p.x, heights[static_cast<size_t>(r)], p.y);
        }
    }
    const glm::vec3 axis(0.0f, 45.0f * kUnit, 0.0f);
    for (int r = 0; r < 3; ++r) {
        b.Band(0, rings[static_cast<size_t>(r)], rings[static_cast<size_t>(r) + 1], 8, axis);
    }
    b.Cap(0, rings[0], 8, {0, -1, 0});
    b.Cap(0, rings[3], 8, {0, 1, 0});
    return b.Finish();
}

// Frame and head board (0), cover (1), sheet (2), pillow (3).
Table MakeBed() {
    Builder b(4);
    b.Box(0, -64, -57, 0, 78, -98, -91); // foot posts
    b.Box(0, 57, 64, 0, 78, -98, -91);
    b.Box(0, -64, -57, 0, 130, 88, 98); // head posts
    b.Box(0, 57, 64, 0, 130, 88, 98);
    b.Box(0, -64, -57, 28, 46, -91, 88, Builder::MinusZ | Builder::PlusZ); // side rails
    b.Box(0, 57, 64, 28, 46, -91, 88, Builder::MinusZ | Builder::PlusZ);
    // The head board rises to a crest in the middle.
    const int hb = b.Hexa(0,
                          {glm::vec3{57, 20, 88},
                           {57, 20, 98},
                           {-57, 20, 98},
                           {-57, 20, 88},
                           {-57, 120, 88},
                           {57, 120, 88},
                           {57, 125, 98},
                           {-57, 125, 98}},
                          Builder::MinusX | Builder::PlusX | Builder::Top);
    const int crest = b.V(36, 138, 88);
    b.V(-36, 138, 88);
    b.V(36, 141, 98);
    b.V(-36, 141, 98);
    const glm::vec3 inside(0.0f, 120.0f * kUnit, 93.0f * kUnit);
    b.QuadFrom(0, hb + 4, hb + 5, crest, crest + 1, inside);       // front
    b.QuadFrom(0, hb + 7, hb + 6, crest + 2, crest + 3, inside);   // back
    b.QuadFrom(0, crest, crest + 1, crest + 3, crest + 2, inside); // top
    b.QuadFrom(0, hb + 5, crest, crest + 2, hb + 6, inside);       // east shoulder
    b.QuadFrom(0, hb + 4, crest + 1, crest + 3, hb + 7, inside);   // west shoulder
    b.Box(1, -56, 56, 42, 69, -89, 56, Builder::Bottom);           // the cover
    // The pillow's corners lie either side of the sheet, which keeps vertices 75 to 78.
    const auto corners = Builder::Corners(-45, 45, 57, 69, 56, 86);
    std::array<int, 8> pillow{};
    size_t k = 0;
    for (; b.Count() < 75 && k < corners.size(); ++k) {
        pillow[k] = b.V(corners[k].x, corners[k].y, corners[k].z);
    }
    b.V(-57, 57, 88);
    b.V(-57, 57, -89);
    b.V(57, 57, 88);
    b.V(57, 57, -89);
    b.Stored(2, {75, 76, 78, 75, 78, 77});
    for (; k < corners.size(); ++k) {
        pillow[k] = b.V(corners[k].x, corners[k].y, corners[k].z);
    }
    b.HexaAt(3, pillow, Builder::Bottom);
    return b.Finish();
}

// A lumpy closed rock of `rings` rings of `n` vertices between a bottom and a top vertex, fitted to the bounds.
Table MakeRock(int rings, int n, glm::vec3 lo, glm::vec3 hi, unsigned seed) {
    Builder b(1);
    std::vector<glm::vec3> points;
    points.emplace_back(0.0f, -1.0f, 0.0f);
    unsigned state = seed;
    const auto jitter = [&state]() {
        state = state * 1103515245u + 12345u;
        return 0.8f + 0.4f * static_cast<float>((state >> 16) & 0x7fff) / 32767.0f;
    };
    for (int r = 1; r <= rings; ++r) {
        const float phi = glm::radians(180.0f * static_cast<float>(r) / static_cast<float>(rings + 1));
        for (int k = 0; k < n; ++k) {
            const float theta = glm::radians(360.0f * static_cast<float>(k) / static_cast<float>(n) + 17.0f * r);
            const float radius = std::sin(phi) * jitter();
            points.emplace_back(radius * std::cos(theta), -std::cos(phi), radius * std::sin(theta));
        }
    }
    points.emplace_back(0.0f, 1.0f, 0.0f);
    glm::vec3 pmin = points[0], pmax = points[0];
    for (const glm::vec3& p : points) {
        pmin = glm::min(pmin, p);
        pmax = glm::max(pmax, p);
    }
    for (const glm::vec3& p : points) {
        const glm::vec3 f = (p - pmin) / (pmax - pmin);
        const glm::vec3 q = glm::round(lo + f * (hi - lo));
        b.V(q.x, q.y, q.z);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f * kUnit;
    const int top = b.Count() - 1;
    for (int k = 0; k < n; ++k) {
        b.TriFrom(0, 0, 1 + k, 1 + (k + 1) % n, centre);
        b.TriFrom(0, top, 1 + (rings - 1) * n + k, 1 + (rings - 1) * n + (k + 1) % n, centre);
    }
    for (int r = 0; r + 1 < rings; ++r) {
        b.Band(0, 1 + r * n, 1 + (r + 1) * n, n, centre);
    }
    return b.Finish();
}

// A box with an arched lid (1) and a lock block on its east side (0, with the box).
Table MakeChest() {
    Builder b(2);
    b.Box(0, -20, 20, 0, 40, -50, 50, Builder::Top);
    // The lid: seven points across its arch, in eight slices along z whose arch sinks towards the ends.
    constexpr std::array<float, 7> across{-20, -14, -7, 0, 7, 14, 20};
    constexpr std::array<float, 7> rise{0, 0.55f, 0.88f, 1, 0.88f, 0.55f, 0};
    constexpr std::array<float, 8> slices{-50, -48, -43, -20, 20, 39, 46, 50};
    constexpr std::array<float, 8> sink{0.35f, 0.75f, 1, 1, 1, 1, 0.75f, 0.35f};
    const int lid = b.Count();
    for (size_t s = 0; s < slices.size(); ++s) {
        for (size_t k = 0; k < across.size(); ++k) {
            b.V(across[k], 40 + 16 * rise[k] * sink[s], slices[s]);
        }
    }
    const glm::vec3 inside(0.0f, 38.0f * kUnit, 0.0f);
    for (int s = 0; s + 1 < 8; ++s) {
        for (int k = 0; k + 1 < 7; ++k) {
            const int a = lid + s * 7 + k;
            b.QuadFrom(1, a, a + 1, a + 8, a + 7, inside);
        }
    }
    b.Cap(1, lid, 7, {0, 0, -1});
    b.Cap(1, lid + 49, 7, {0, 0, 1});
    const int lock = b.Count(); // 64
    b.V(20, 40, 4);
    b.V(20, 40, -4);
    b.V(17, 44, -2);
    b.V(17, 44, 2);
    b.Quad(0, lock, lock + 1, lock + 2, lock + 3, {1, 1, 0});
    return b.Finish();
}

Table MakeBench() {
    Builder b(1);
    // The seat, vertices 0 to 7.
    for (float y : {48.0f, 52.0f}) {
        b.V(4, y, 74);
        b.V(4, y, -74);
        b.V(-45, y, -74);
        b.V(-45, y, 74);
    }
    const glm::vec3 seat(-20.5f * kUnit, 50.0f * kUnit, 0.0f);
    b.QuadFrom(0, 0, 1, 2, 3, seat);
    b.QuadFrom(0, 4, 5, 6, 7, seat);
    b.QuadFrom(0, 0, 1, 5, 4, seat);
    b.QuadFrom(0, 1, 2, 6, 5, seat);
    b.QuadFrom(0, 2, 3, 7, 6, seat);
    b.QuadFrom(0, 3, 0, 4, 7, seat);
    b.Box(0, -43, 2, 0, 48, 59, 65); // trestles
    b.Box(0, -43, 2, 0, 48, -65, -59);
    b.Box(0, -23, -17, 10, 16, -59, 59, Builder::MinusZ | Builder::PlusZ); // stretcher
    return b.Finish();
}

Table MakeTableShape() {
    Builder b(1);
    // The top: an octagon with bevelled edges.
    constexpr std::array<glm::vec2, 8> outer{
        {{-54, -54}, {54, -54}, {72, -36}, {72, 36}, {54, 54}, {-54, 54}, {-72, 36}, {-72, -36}}};
    constexpr std::array<glm::vec2, 8> inner{
        {{-52, -50}, {52, -50}, {68, -34}, {68, 34}, {52, 50}, {-52, 50}, {-68, 34}, {-68, -34}}};
    const int under = b.Count();
    for (const glm::vec2& p : outer) {
        b.V(p.x, 73, p.y);
    }
    const int edge = b.Count();
    for (const glm::vec2& p : outer) {
        b.V(p.x, 84, p.y);
    }
    const int top = b.Count();
    for (const glm::vec2& p : inner) {
        b.V(p.x, 87, p.y);
    }
    const glm::vec3 centre(0.0f, 80.0f * kUnit, 0.0f);
    b.Cap(0, under, 8, {0, -1, 0});
    b.Band(0, under, edge, 8, centre);
    b.Band(0, edge, top, 8, centre);
    b.Cap(0, top, 8, {0, 1, 0});
    // Four legs, wider at the top, open under the top.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const float cx = 38 * sx, cz = 36 * sz;
            b.Hexa(0,
                   {glm::vec3{cx + 4, 0, cz - 4},
                    {cx + 4, 0, cz + 4},
                    {cx - 4, 0, cz + 4},
                    {cx - 4, 0, cz - 4},
                    {cx - 7, 73, cz - 7},
                    {cx + 7, 73, cz - 7},
                    {cx + 7, 73, cz + 7},
                    {cx - 7, 73, cz + 7}},
                   Builder::Top);
        }
    }
    return b.Finish();
}

Table MakeBeam() {
    return Written(
        {{0, 0, 0}, {0, 16, 0}, {16, 16, 0}, {16, 0, 0}, {0, 0, 128}, {0, 16, 128}, {16, 16, 128}, {16, 0, 128}},
        {{2, 1, 0, 3, 2, 0, 5, 6, 7, 4, 5, 7, 1, 5, 4, 0, 1, 4, 2, 6, 5, 1, 2, 5, 6, 2, 3, 7, 6, 3, 7, 3, 0, 4, 7, 0}});
}

// Seat and back rest in one body (0, with the legs); the seat top and the back rest's front (1).
Table MakeChair() {
    Builder b(2);
    b.V(40, 76, 35);                   // 0
    b.V(40, 62, 35);                   // 1
    b.V(40, 62, -35);                  // 2
    b.V(-25, 62, -35);                 // 3
    b.V(-25, 62, 35);                  // 4
    b.V(-43, 172, 35);                 // 5
    b.V(-43, 172, -35);                // 6
    b.V(40, 76, -35);                  // 7
    b.V(-11, 76, -35);                 // 8
    b.V(-43, 172, 0);                  // 9
    b.V(-11, 76, 35);                  // 10
    b.V(-30, 172, -35);                // 11
    b.V(-30, 172, 0);                  // 12
    b.V(-30, 172, 35);                 // 13
    b.Quad(0, 0, 7, 2, 1, {1, 0, 0});  // seat front
    b.Quad(0, 1, 2, 3, 4, {0, -1, 0}); // seat bottom
    for (const auto& [z, side] :
         {std::pair{1.0f, std::array{0, 1, 4, 5, 13, 10}}, std::pair{-1.0f, std::array{7, 2, 3, 6, 11, 8}}}) {
        const glm::vec3 out(0.0f, 0.0f, z);
        b.Tri(0, side[1], side[2], side[5], out);
        b.Tri(0, side[1], side[5], side[0], out);
        b.Tri(0, side[2], side[3], side[4], out);
        b.Tri(0, side[2], side[4], side[5], out);
    }
    b.Quad(0, 3, 4, 5, 6, {-1, -0.16f, 0}); // back of the back rest
    b.Quad(0, 11, 12, 9, 6, {0, 1, 0});     // its top
    b.Quad(0, 12, 13, 5, 9, {0, 1, 0});
    b.Stored(1, {0, 10, 8, 0, 8, 7, 10, 13, 11, 10, 11, 8});
    // Splayed legs under the seat's corners.
    for (float sz : {-1.0f, 1.0f}) {
        b.Hexa(0,
               {glm::vec3{43, 0, 28 * sz},
                {43, 0, 35 * sz},
                {36, 0, 35 * sz},
                {36, 0, 28 * sz},
                {33, 62, 28 * sz},
                {40, 62, 28 * sz},
                {40, 62, 35 * sz},
                {33, 62, 35 * sz}},
               Builder::Top);
        b.Hexa(0,
               {glm::vec3{-33, 0, 28 * sz},
                {-33, 0, 35 * sz},
                {-40, 0, 35 * sz},
                {-40, 0, 28 * sz},
                {-25, 62, 28 * sz},
                {-18, 62, 28 * sz},
                {-18, 62, 35 * sz},
                {-25, 62, 35 * sz}},
               Builder::Top);
    }
    return b.Finish();
}

Table MakeNightStand() {
    Builder b(1);
    // The top, its upper corners being 0, 2, 3 and 4.
    b.V(30, 47, -30);  // 0
    b.V(30, 43, -30);  // 1
    b.V(-30, 47, -30); // 2
    b.V(-30, 47, 43);  // 3
    b.V(30, 47, 43);   // 4
    b.V(-30, 43, -30); // 5
    b.V(-30, 43, 43);  // 6
    b.V(30, 43, 43);   // 7
    const glm::vec3 top(0.0f, 45.0f * kUnit, 6.5f * kUnit);
    b.QuadFrom(0, 0, 2, 3, 4, top);
    b.QuadFrom(0, 1, 5, 6, 7, top);
    b.QuadFrom(0, 0, 1, 7, 4, top);
    b.QuadFrom(0, 2, 5, 6, 3, top);
    b.QuadFrom(0, 0, 2, 5, 1, top);
    b.QuadFrom(0, 4, 3, 6, 7, top);
    for (float x : {-28.0f, 24.0f}) {
        for (float z : {-28.0f, 37.0f}) {
            b.Box(0, x, x + 4, -1, 43, z, z + 4, Builder::Top);
        }
    }
    return b.Finish();
}

Table MakeShelf() {
    return Written({{-64, 33, -32},
                    {-64, 41, -32},
                    {64, 41, -32},
                    {64, 33, -32},
                    {-64, 33, 32},
                    {-64, 41, 32},
                    {64, 41, 32},
                    {64, 33, 32},
                    {42, 33, 32},
                    {42, 0, 32},
                    {42, 33, -1},
                    {-42, 33, 32},
                    {-42, 33, -1},
                    {-42, 0, 32}},
                   {{4, 7, 3, 0, 4, 3, 10, 9, 8, 9, 10, 8, 13, 12, 11, 12, 13, 11, 2, 1, 0, 3, 2, 0,
                     5, 6, 7, 4, 5, 7, 5,  4, 0, 1, 5,  0, 6,  5,  1,  2,  6,  1,  7, 6, 2, 3, 7, 2}});
}

Table MakeGrave() {
    return Written(
        {{-32, 0, -4}, {-32, 96, -4}, {32, 96, -4}, {32, 0, -4}, {-32, 0, 4}, {-32, 96, 4}, {32, 96, 4}, {32, 0, 4}},
        {{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7},
         {0, 1, 4, 4, 1, 5, 3, 7, 6, 3, 6, 2, 5, 1, 2, 5, 2, 6, 0, 4, 7, 0, 7, 3}});
}

// A cut gem: a flat top, a crown, eight facets (sub-meshes 0 to 7) and the skirt down to the floor (8).
Table MakeLargeDarkstoneGem() {
    // Vertex numbers by ring, in order around the gem: the flat top, the ring at the facets' upper edge, the ring
    // at their lower edge, the facets' own points on the floor, and the skirt's points between them.
    constexpr std::array<int, 8> topRing{0, 3, 6, 19, 20, 35, 36, 37};
    constexpr std::array<int, 8> upper{17, 18, 8, 1, 5, 33, 34, 32}; // upper[k]: between facets k and k + 1
    constexpr std::array<int, 8> lower{16, 12, 7, 9, 4, 28, 22, 27};
    constexpr std::array<int, 8> own{30, 15, 13, 2, 10, 31, 25, 23}; // own[k]: facet k's point
    constexpr std::array<int, 8> skirt{11, 14, 21, 24, 26, 29, 38, 39};
    // The outline on the floor reaches these four points.
    constexpr std::array<glm::vec2, 4> axisPoints{{{163, 0}, {1, 188}, {-164, 0}, {1, -188}}};

    std::array<glm::vec3, 48> pos{};
    // Facet k faces the angle 45 k degrees; going round the other way would turn the stored facets inwards.
    static constexpr float turn = -1.0f;
    const auto at = [](float degrees, float rx, float rz, float x0 = 0.0f) {
        const float a = glm::radians(degrees * turn);
        return glm::vec2(x0 + rx * std::cos(a), rz * std::sin(a));
    };
    for (int k = 0; k < 8; ++k) {
        const float centre = 45.0f * static_cast<float>(k);
        const float edge = centre + 22.5f;
        const glm::vec2 t = at(centre, 19, 23, 1);
        pos[static_cast<size_t>(topRing[static_cast<size_t>(k)])] = {std::round(t.x), 91, std::round(t.y)};
        const glm::vec2 u = at(edge, 62, 70);
        pos[static_cast<size_t>(upper[static_cast<size_t>(k)])] = {std::round(u.x), 71, std::round(u.y)};
        const glm::vec2 l = at(edge, 120, 138);
        pos[static_cast<size_t>(lower[static_cast<size_t>(k)])] = {std::round(l.x), 21, std::round(l.y)};
        glm::vec2 o =
            k % 2 == 0 ? axisPoints[static_cast<size_t>(k / 2)] * glm::vec2(1.0f, turn) : at(centre, 164, 188);
        pos[static_cast<size_t>(own[static_cast<size_t>(k)])] = {std::round(o.x), 0, std::round(o.y)};
        const glm::vec2 s = at(edge, 128, 146);
        pos[static_cast<size_t>(skirt[static_cast<size_t>(k)])] = {std::round(s.x), 0, std::round(s.y)};
    }
    // 40 to 47 are used by no triangle: they repeat the flat top.
    for (int i = 40; i < 48; ++i) {
        pos[static_cast<size_t>(i)] = pos[static_cast<size_t>(topRing[static_cast<size_t>(i - 40)])];
    }
    Builder g(9);
    for (const glm::vec3& p : pos) {
        g.V(p.x, p.y, p.z);
    }
    g.Stored(0, {17, 27, 32, 17, 30, 27, 17, 16, 30});
    g.Stored(1, {18, 16, 17, 18, 15, 16, 18, 12, 15});
    g.Stored(2, {8, 12, 18, 8, 13, 12, 8, 7, 13});
    g.Stored(3, {1, 7, 8, 1, 2, 7, 1, 9, 2});
    g.Stored(4, {1, 10, 9, 1, 5, 10, 5, 4, 10});
    g.Stored(5, {33, 4, 5, 33, 31, 4, 33, 28, 31});
    g.Stored(6, {34, 28, 33, 34, 25, 28, 34, 22, 25});
    g.Stored(7, {32, 22, 34, 32, 23, 22, 32, 27, 23});
    const glm::vec3 inside(0.0f, 40.0f * kUnit, 0.0f);
    for (int k = 1; k + 1 < 8; ++k) {
        g.Tri(8, topRing[0], topRing[static_cast<size_t>(k)], topRing[static_cast<size_t>(k) + 1], {0, 1, 0});
    }
    for (int k = 0; k < 8; ++k) {
        const size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % 8);
        // The crown between the top and the facets: top points k and k + 1 sit either side of upper point k.
        g.TriFrom(8, topRing[k0], topRing[k1], upper[k0], inside);
        g.TriFrom(8, topRing[k1], upper[k0], upper[k1], inside);
        // The skirt below lower point k, between the own points of facets k and k + 1.
        g.TriFrom(8, own[k0], lower[k0], skirt[k0], inside);
        g.TriFrom(8, lower[k0], own[k1], skirt[k0], inside);
    }
    return g.Finish();
}

Table MakeMoonGate() {
    return Written({{-0.375f, 0, 0},
                    {0.375f, 0, 0},
                    {0.375f, 1.25f, 0},
                    {-0.375f, 1.25f, 0},
                    {-0.375f, 0, 0.025f},
                    {0.375f, 0, 0.025f},
                    {0.375f, 1.25f, 0.025f},
                    {-0.375f, 1.25f, 0.025f}},
                   {{1, 2, 3, 1, 3, 0, 4, 7, 6, 4, 6, 5}}, 1.0f);
}

// An ankh 20 thick: a splayed foot, a stem, a cross bar, a neck and an eight-sided loop.
Table MakeShrine() {
    Builder b(1);
    b.Hexa(0,
           {glm::vec3{41, 0, -26},
            {41, 0, 26},
            {-41, 0, 26},
            {-41, 0, -26},
            {-14, 30, -10},
            {14, 30, -10},
            {14, 30, 10},
            {-14, 30, 10}},
           Builder::Bottom);
    b.Box(0, -10, 10, 30, 126, -10, 10, Builder::Bottom | Builder::Top);
    b.Box(0, -51, 51, 126, 164, -10, 10);
    b.Box(0, -6, 6, 164, 172, -10, 10, Builder::Bottom | Builder::Top);
    // The loop: outer and inner rings on both faces, centred at y 196, outer radius 25.
    const glm::vec2 centre(0.0f, 196.0f);
    std::array<int, 4> rings{}; // outer front, outer back, inner front, inner back
    for (int r = 0; r < 4; ++r) {
        rings[static_cast<size_t>(r)] = b.Count();
        const float radius = r < 2 ? 25.0f : 13.0f;
        const float z = r % 2 == 0 ? -10.0f : 10.0f;
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(90.0f + 45.0f * static_cast<float>(k));
            b.V(std::round(centre.x + radius * std::cos(a)), std::round(centre.y + radius * std::sin(a)), z);
        }
    }
    const glm::vec3 c(0.0f, centre.y * kUnit, 0.0f);
    for (int k = 0; k < 8; ++k) {
        const int k1 = (k + 1) % 8;
        const auto q = [&](int ring0, int ring1, glm::vec3 outward) {
            b.Quad(0, rings[static_cast<size_t>(ring0)] + k, rings[static_cast<size_t>(ring0)] + k1,
                   rings[static_cast<size_t>(ring1)] + k1, rings[static_cast<size_t>(ring1)] + k, outward);
        };
        const glm::vec3 mid = (b.P(rings[0] + k) + b.P(rings[0] + k1)) * 0.5f;
        const glm::vec3 radial(mid.x - c.x, mid.y - c.y, 0.0f);
        q(0, 2, {0, 0, -1}); // front face
        q(1, 3, {0, 0, 1});  // back face
        q(0, 1, radial);     // outside
        q(2, 3, -radial);    // inside the hole
    }
    return b.Finish();
}

Table MakePainting() {
    return Written(
        {{-64, 9, 13},
         {-78, 0, 8},
         {-64, 73, 13},
         {64, 73, 13},
         {64, 9, 13},
         {-78, 82, 8},
         {78, 82, 8},
         {78, 0, 8},
         {78, 0, 15},
         {78, 82, 15},
         {-78, 82, 15},
         {-78, 0, 15}},
        {{4, 3, 2, 0, 4, 2}, {5, 1, 0, 2, 5, 0, 6, 5, 2,  3,  6, 2,  7, 6, 3,  4, 7, 3,  1, 7, 4,  0, 1, 4,
                              6, 7, 8, 9, 6, 8, 1, 5, 10, 11, 1, 10, 6, 9, 10, 5, 6, 10, 7, 1, 11, 8, 7, 11}});
}

std::array<Table, ObjectMeshes::ShapeCount> MakeAll() {
    return {MakeArrow(),
            MakeBarrel(),
            MakeBed(),
            MakeRock(5, 7, {-67, 15, -71}, {63, 105, 95}, 339u),
            MakeRock(5, 6, {-45, 10, -48}, {42, 70, 63}, 341u),
            MakeRock(3, 6, {-17, 3, -18}, {16, 22, 24}, 342u),
            MakeChest(),
            MakeBench(),
            MakeTableShape(),
            MakeBeam(),
            MakeChair(),
            MakeNightStand(),
            MakeShelf(),
            MakeGrave(),
            MakeLargeDarkstoneGem(),
            MakeMoonGate(),
            MakeShrine(),
            MakePainting()};
}

} // namespace

const ObjectMeshes::MeshTable& ObjectMeshes::Get(Shape shape) {
    static const std::array<MeshTable, ShapeCount> tables = MakeAll();
    return tables[static_cast<size_t>(std::clamp(static_cast<int>(shape), 0, ShapeCount - 1))];
}

std::vector<int> ObjectMeshes::Reversed(const std::vector<int>& list) {
    return {list.rbegin(), list.rend()};
}

} // namespace Hollowmark
