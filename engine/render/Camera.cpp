/*
 * Keeps a list of enabled cameras and turns each camera's settings and transform into matrices,
 * rays and a RenderCamera for drawing. OnEnable and OnDisable maintain the list that main and
 * allCameras read. Pixel size, aspect and projection all follow from TargetSize, so a change of
 * target or screen shows at the next call, with nothing cached.
 */
#include "engine/render/Camera.h"

#include "engine/core/Statics.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
// A test that rendered at another size must not leave its screen to the next one.
const bool screenResetRegistered = Statics::Register([] {
    Screen::width = 1280;
    Screen::height = 720;
});

// A local static is built on first use, so the list exists however early a camera asks for it.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (auto* camera : Registry()) {
        if (camera->isMainCamera) {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

// Cameras are listed in the order they were enabled, so disabling and enabling one again moves it
// to the end.
void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

glm::vec2 Camera::TargetSize() const {
    if (targetTexture) {
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    }
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

// The fraction is cut off, and at least one pixel remains so that aspect never divides by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(TargetSize().x * rect.width)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(TargetSize().y * rect.height)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::projectionMatrix() const {
    return orthographic ? CameraMath::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : CameraMath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return CameraMath::ViewMatrix(transform().position(), transform().rotation());
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return CameraMath::ScreenPointToRay(screenPoint, rect, TargetSize(), worldToCameraMatrix(), projectionMatrix());
}

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
    return CameraMath::ViewportPointToRay(viewportPoint, worldToCameraMatrix(), projectionMatrix());
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    return CameraMath::WorldToViewportPoint(world, worldToCameraMatrix(), projectionMatrix());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec2 size = TargetSize();
    return {(rect.x + v.x * rect.width) * size.x, (rect.y + v.y * rect.height) * size.y, v.z};
}

RenderCamera Camera::ToRenderCamera() const {
    RenderCamera rc;
    rc.view = worldToCameraMatrix();
    rc.projection = projectionMatrix();
    rc.viewport = rect;
    rc.depth = depth;
    rc.clearFlags = clearFlags;
    rc.backgroundColor = backgroundColor;
    rc.cullingMask = cullingMask;
    // Plain pointers: the camera's textures must stay alive while the result is in use.
    rc.target = targetTexture.get();
    rc.greyLevel.enabled = greyLevelEffect;
    rc.greyLevel.ramp = greyLevelRamp.get();
    return rc;
}

} // namespace engine
