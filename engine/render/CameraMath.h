#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::CameraMath {

// Left-handed view space: x right, y up, the camera looking along +z. Clip space is OpenGL's (depth -1 at the near
// plane, +1 at the far plane), so winding seen on screen is winding seen by the camera.

glm::mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
// halfHeight: half the visible height in world units.
glm::mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
// World-to-view matrix of a camera at this position and rotation (scale plays no part).
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);

// A ray from the near plane through a viewport point ((0, 0) bottom-left, (1, 1) top-right of the camera's rect),
// direction normalised.
Ray ViewportPointToRay(glm::vec2 viewportPoint, const glm::mat4& view, const glm::mat4& projection);
// The same for a screen point in pixels ((0, 0) bottom-left of the screen, y up), for a camera drawing into the
// normalised viewport rect of a screen of this size.
Ray ScreenPointToRay(glm::vec2 screenPoint, Rect viewport, glm::vec2 screenSize, const glm::mat4& view,
                     const glm::mat4& projection);
// Viewport x, y of a world point, and z its distance in front of the camera along the view direction.
glm::vec3 WorldToViewportPoint(glm::vec3 world, const glm::mat4& view, const glm::mat4& projection);
// The pixel rect of a normalised viewport on a target of this size (clamped to the target).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
PixelRect ViewportPixels(Rect viewport, int targetWidth, int targetHeight);

// The six planes (left, right, bottom, top, near, far) of the view volume of projection * view, each (normal, d)
// with the normal pointing inwards: a point p is inside a plane when dot(normal, p) + d >= 0.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& projection, const glm::mat4& view);
// Whether the box lies at least partly inside all six planes.
bool TestPlanesAABB(const std::array<glm::vec4, 6>& planes, const Bounds& bounds);

} // namespace engine::CameraMath
