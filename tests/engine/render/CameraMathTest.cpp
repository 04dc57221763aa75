/*
 * Compares the camera maths with results worked out by hand for rays, viewport points and pixel
 * rectangles. The ray tests build a view and a projection matrix and pass both to each call, so a
 * wrong handedness in either shows up as a wrong direction.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace CameraMath = engine::CameraMath;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

TEST(CameraMath, screenPointToRayFollowsTheLeftHandedFrameWithTheOriginBottomLeft) {
    // A camera at (1, 2, 3) turned 90 degrees of yaw: it looks along +x, its right is -z, its up +y.
    const glm::vec3 position{1, 2, 3};
    const glm::quat yaw90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::mat4 view = CameraMath::ViewMatrix(position, yaw90);
    const glm::mat4 projection = CameraMath::Perspective(60.0f, 2.0f, 0.5f, 100.0f);
    const glm::vec2 screen{200, 100};
    // Half the view height at distance 1 for a 60 degree field of view, about 0.577. Aspect 2
    // makes the half width 2t, so the right edge is forward (1, 0, 0) plus 2t along -z.
    const float t = std::tan(glm::radians(30.0f));

    struct Case {
        const char* what;
        glm::vec2 point;
        engine::Rect viewport;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {"centre", {100, 50}, {0, 0, 1, 1}, {1, 0, 0}},
        {"right edge", {200, 50}, {0, 0, 1, 1}, glm::normalize(glm::vec3(1, 0, -2 * t))},
        {"top edge", {100, 100}, {0, 0, 1, 1}, glm::normalize(glm::vec3(1, t, 0))},
        {"bottom-left corner", {0, 0}, {0, 0, 1, 1}, glm::normalize(glm::vec3(1, -t, 2 * t))},
        {"centre of a right-half viewport", {150, 50}, {0.5f, 0, 0.5f, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const engine::Ray ray = CameraMath::ScreenPointToRay(c.point, c.viewport, screen, view, projection);
        ExpectNear(ray.direction, c.direction, c.what);
        // Rays start on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - position, glm::vec3(1, 0, 0)), 0.5f, 1e-4f) << c.what;
    }
}

TEST(CameraMath, orthographicRaysAreParallelAndWorldPointsMapBackToTheirViewportPoint) {
    const glm::mat4 view = CameraMath::ViewMatrix({0, 0, -10}, glm::quat(1, 0, 0, 0));
    const glm::mat4 ortho = CameraMath::Orthographic(5.0f, 1.0f, 0.1f, 50.0f);
    const engine::Ray centre = CameraMath::ViewportPointToRay({0.5f, 0.5f}, view, ortho);
    const engine::Ray corner = CameraMath::ViewportPointToRay({1.0f, 1.0f}, view, ortho);
    ExpectNear(centre.direction, {0, 0, 1}, "centre");
    ExpectNear(corner.direction, {0, 0, 1}, "corner");
    // Half height 5 at aspect 1 puts the corner at (5, 5); the near plane lies at -10 + 0.1 =
    // -9.9.
    ExpectNear(corner.origin, {5, 5, -9.9f}, "corner origin");

    const glm::mat4 perspective = CameraMath::Perspective(70.0f, 1.5f, 0.3f, 1000.0f);
    const engine::Ray ray = CameraMath::ViewportPointToRay({0.2f, 0.7f}, view, perspective);
    const glm::vec3 back = CameraMath::WorldToViewportPoint(ray.GetPoint(20.0f), view, perspective);
    EXPECT_NEAR(back.x, 0.2f, 1e-4f);
    EXPECT_NEAR(back.y, 0.7f, 1e-4f);
    // The camera is unrotated, so 20 * direction.z is the depth gained along the ray. Its start on
    // the near plane adds to that, hence greater and not equal.
    EXPECT_GT(back.z, 20.0f * ray.direction.z);
}

TEST(CameraMath, viewportPixelsAreClampedToTheTarget) {
    struct Case {
        engine::Rect viewport;
        int x, y, w, h;
    };
    // Both ends are clamped, not just the start: x from -0.5 to 0.5 is pixels -100 to 100, leaving
    // 0 and width 100. A viewport wholly outside keeps its start at the border, 200, with width 0.
    const Case cases[] = {
        {{0, 0, 1, 1}, 0, 0, 200, 100},
        {{0.5f, 0.25f, 0.5f, 0.5f}, 100, 25, 100, 50},
        {{-0.5f, 0.5f, 1, 1}, 0, 50, 100, 50},
        {{2, 0, 1, 1}, 200, 0, 0, 100},
    };
    for (const auto& c : cases) {
        const auto r = CameraMath::ViewportPixels(c.viewport, 200, 100);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
}
