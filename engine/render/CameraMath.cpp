/*
 * Builds projection and view matrices and uses them to convert between world, viewport and pixel
 * positions and to cull boxes. The space is left-handed with +z ahead, and clip depth runs from -1
 * to 1; the rays and frustum planes depend on both, so the projections cannot change alone.
 */
#include "engine/render/CameraMath.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::CameraMath {

glm::mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearClip, farClip);
}

glm::mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

// The conjugate inverts a rotation only at unit length, hence the normalize. The translation
// applies first, then the inverse rotation.
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation) {
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return inverseRotation * glm::translate(glm::mat4(1.0f), -position);
}

// Takes the point back through the inverse matrix at clip depths -1 and 1, so the ray starts on
// the near plane, not at the camera. Viewport 0.75 becomes 0.5 in clip space.
Ray ViewportPointToRay(glm::vec2 viewportPoint, const glm::mat4& view, const glm::mat4& projection) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Ray ScreenPointToRay(glm::vec2 screenPoint, Rect viewport, glm::vec2 screenSize, const glm::mat4& view,
                     const glm::mat4& projection) {
    const glm::vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
    const glm::vec2 size{viewport.width * screenSize.x, viewport.height * screenSize.y};
    // A viewport without width or height gives its middle instead of a division by zero.
    const glm::vec2 point{size.x != 0.0f ? (screenPoint.x - origin.x) / size.x : 0.5f,
                          size.y != 0.0f ? (screenPoint.y - origin.y) / size.y : 0.5f};
    return ViewportPointToRay(point, view, projection);
}

glm::vec3 WorldToViewportPoint(glm::vec3 world, const glm::mat4& view, const glm::mat4& projection) {
    const glm::vec4 viewPoint = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * viewPoint;
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // The depth is the distance along the camera's forward axis, not clip depth, so it is negative
    // for points behind the camera.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, viewPoint.z};
}

// Rounds the edges and not the size, so neighbouring viewports share an edge: on 101 pixels,
// halves meet at 51 and get 51 and 50 pixels.
PixelRect ViewportPixels(Rect viewport, int targetWidth, int targetHeight) {
    auto edge = [](float v, int size) {
        return std::clamp(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(size))), 0, size);
    };
    const int x0 = edge(viewport.x, targetWidth);
    const int y0 = edge(viewport.y, targetHeight);
    const int x1 = edge(viewport.xMax(), targetWidth);
    const int y1 = edge(viewport.yMax(), targetHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Adds and subtracts rows of the combined matrix, transposed because glm indexes columns. The
// planes face inwards, in the order left, right, bottom, top, near, far.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& projection, const glm::mat4& view) {
    const glm::mat4 m = glm::transpose(projection * view);
    std::array<glm::vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : planes) {
        // With unit normals, w is a true distance.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
    return planes;
}

// A box is rejected only when wholly behind one plane, so one near a frustum corner can pass while
// outside.
bool TestPlanesAABB(const std::array<glm::vec4, 6>& planes, const Bounds& bounds) {
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The corner of the box farthest along the normal.
        const glm::vec3 far = bounds.center + glm::sign(normal) * bounds.extents;
        if (glm::dot(normal, far) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine::CameraMath
