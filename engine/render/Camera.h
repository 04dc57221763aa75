#pragma once

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

// A view into the scene from its object's transform (looking along the object's forward, +z).
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the visible height
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture;
    // Grey-level image effect with an optional 256x1 ramp.
    bool greyLevelEffect = false;
    std::shared_ptr<Texture2D> greyLevelRamp;
    // The camera that Camera::main() gives.
    bool isMainCamera = false;
    // Fired after each frame that drew this camera (RenderScene and RenderSingleCamera).
    Event<> onPostRender;

    // The first enabled camera marked main, else the first enabled camera; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;

    // Screen points in pixels from the bottom-left, viewport points 0..1 over the camera's rect.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    RenderCamera ToRenderCamera() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 TargetSize() const;
};

} // namespace engine
