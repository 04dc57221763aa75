/*
 * Each test returns the first point where a ray enters a solid, working in the shape's own frame
 * and rejecting origins that are already inside or on the surface. Box and ConvexPlanes clip the
 * ray's interval against slabs or planes, Sphere solves a quadratic, and Capsule joins a cylinder
 * test with two calls to Sphere. Nothing is shared between calls, and the caller's hit is written
 * only when the result is true.
 */
#include "engine/physics/RayTests.h"

#include <cmath>
#include <limits>

namespace engine::raytests {

bool Box(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float maxDistance, Hit& hit) {
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) {
        return false;
    }
    // The ray is inside the box where its three per-axis intervals overlap, so the latest entry
    // and the earliest exit decide. From (-3,0,0) along +x with half extents of 1, x gives 2 to 4,
    // hence distance 2 and normal -x.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // the axis sets no limit; this also avoids dividing by zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
        }
        tFar = std::min(tFar, t1);
    }
    if (axis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) {
        return false;
    }
    hit.distance = tNear;
    hit.normal = glm::vec3(0.0f);
    hit.normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool Sphere(const glm::vec3& o, const glm::vec3& d, float r, float maxDistance, Hit& hit) {
    // With a unit direction the quadratic is t^2 + 2bt + c = 0. From (0,0,-5) along +z with radius
    // 1, c is 24, b is -5 and disc is 1, so t = 4.
    const float c = glm::dot(o, o) - r * r;
    if (c <= 0.0f) {
        return false;
    }
    const float b = glm::dot(o, d);
    const float disc = b * b - c;
    if (b > 0.0f || disc < 0.0f) {
        return false;
    }
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.normal = (o + d * t) / r;
    return true;
}

bool Capsule(const glm::vec3& o, const glm::vec3& d, float halfSegment, float r, int axis, float maxDistance,
             Hit& hit) {
    glm::vec3 a(0.0f);
    a[axis] = 1.0f;
    // Inside when the origin lies within r of the segment.
    const float along = glm::clamp(o[axis], -halfSegment, halfSegment);
    if (glm::length(o - a * along) <= r) {
        return false;
    }
    bool found = false;
    Hit best;
    best.distance = maxDistance;
    // The side: an infinite cylinder, kept where the hit lies between the two end centres.
    const glm::vec3 op = o - a * o[axis];
    const glm::vec3 dp = d - a * d[axis];
    const float qa = glm::dot(dp, dp);
    // Dropping the axial parts leaves a circle test across the axis. A ray nearly parallel to the
    // axis has no usable quadratic here and can meet only the end spheres.
    if (qa > 1e-12f) {
        const float qb = glm::dot(op, dp);
        const float qc = glm::dot(op, op) - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float y = o[axis] + d[axis] * t;
            if (t >= 0.0f && t <= best.distance && std::abs(y) <= halfSegment) {
                best.distance = t;
                best.normal = (op + dp * t) / r;
                found = true;
            }
        }
    }
    for (float end : {-halfSegment, halfSegment}) {
        Hit cap;
        // Passing the best distance so far as the limit means a cap replaces the side hit only if
        // it is no farther.
        if (Sphere(o - a * end, d, r, best.distance, cap)) {
            best = cap;
            found = true;
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}

bool ConvexPlanes(const glm::vec3& o, const glm::vec3& d, const std::vector<glm::vec4>& planes, float maxDistance,
                  Hit& hit) {
    if (planes.empty()) {
        return false;
    }
    bool inside = true;
    for (const auto& p : planes) {
        if (glm::dot(glm::vec3(p), o) > p.w) {
            inside = false;
            break;
        }
    }
    if (inside) {
        return false;
    }
    float tNear = 0.0f;
    float tFar = maxDistance;
    glm::vec3 normal(0.0f);
    bool entered = false;
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        const float denom = glm::dot(n, d);
        const float dist = p.w - glm::dot(n, o); // >= 0 on the inner side
        if (std::abs(denom) < 1e-12f) {
            if (dist < 0.0f) {
                return false;
            }
            continue;
        }
        const float t = dist / denom;
        // Against the outward normal the ray is entering this half-space, otherwise leaving it.
        // The last entry gives the hit face, and an entry beyond the first exit or maxDistance is
        // a miss.
        if (denom < 0.0f) {
            if (t >= tNear) {
                tNear = t;
                normal = n;
                entered = true;
            }
        } else {
            tFar = std::min(tFar, t);
        }
        if (tNear > tFar) {
            return false;
        }
    }
    if (!entered) {
        return false;
    }
    hit.distance = tNear;
    hit.normal = normal;
    return true;
}

} // namespace engine::raytests
