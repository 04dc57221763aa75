/*
 * Connects the scene's renderers, lights and cameras to the render device. Enabled components sit
 * in registries; BuildRenderFrame walks these and the static batches and pieces to fill a
 * RenderFrame, which the device then draws. A static MeshRenderer belongs to a StaticBatches cell
 * instead of the registry. RenderScene also records the current device and screen size, and runs
 * the post-render handlers once drawing is done.
 */
#include "engine/render/Renderers.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& RendererRegistry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
std::vector<PointLight*>& LightRegistry() {
    static std::vector<PointLight*> lights;
    return lights;
}
// One instance shared by all sprite renderers that keep the default, so a change to it shows on
// each of them. Their own textures and tints travel in the DrawItem instead.
const std::shared_ptr<Material>& DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> material = Material::Create(Shader::kSprite);
    return material;
}
} // namespace

const std::vector<Renderer*>& Renderer::allRenderers() { return RendererRegistry(); }
void Renderer::OnEnable() {
    auto& registry = RendererRegistry();
    // Remembering the slot lets OnDisable remove the renderer without searching the list.
    registryIndex_ = registry.size();
    registry.push_back(this);
}

void Renderer::OnDisable() {
    auto& registry = RendererRegistry();
    // After a removal the index is SIZE_MAX, so a second disable ends here.
    if (registryIndex_ >= registry.size() || registry[registryIndex_] != this) {
        return;
    }
    // Draw order comes from the render plan, so the registry's order is free to change.
    registry[registryIndex_] = registry.back();
    // The last renderer fills the gap: removing slot 1 of 5 moves slot 4 into 1. When this
    // renderer is itself the last, the line writes its own index, so the reset to SIZE_MAX has to
    // come afterwards.
    registry[registryIndex_]->registryIndex_ = registryIndex_;
    registry.pop_back();
    registryIndex_ = SIZE_MAX;
}

const std::vector<PointLight*>& PointLight::allLights() { return LightRegistry(); }
void PointLight::OnEnable() { LightRegistry().push_back(this); }
void PointLight::OnDisable() { std::erase(LightRegistry(), this); }

void MeshRenderer::material(std::shared_ptr<Material> value) {
    if (materials.empty()) {
        materials.push_back(std::move(value));
    } else {
        materials.front() = std::move(value);
    }
}

void MeshRenderer::MakeStatic() {
    if (static_) {
        return;
    }
    // A renderer that is not registered only gets the flag here and joins a cell in its next
    // OnEnable.
    static_ = true;
    if (registered()) {
        // Names the base version because the override, with static_ now set, would try to leave a
        // cell instead of the registry.
        Renderer::OnDisable();
        cell_ = StaticBatches::Join(*this, transform().position());
    }
}

// A cell never keeps a renderer that is gone, whichever way it went.
MeshRenderer::~MeshRenderer() {
    // OnDisable may already have left the cell, so Leave can be called more than once for the same
    // renderer.
    if (static_) {
        StaticBatches::Leave(*this, cell_);
    }
}

void MeshRenderer::OnEnable() {
    if (static_) {
        cell_ = StaticBatches::Join(*this, transform().position());
    } else {
        Renderer::OnEnable();
    }
}

void MeshRenderer::OnDisable() {
    if (static_) {
        StaticBatches::Leave(*this, cell_);
    } else {
        Renderer::OnDisable();
    }
}

void MeshRenderer::Collect(RenderFrame& frame) const {
    const auto* filter = sceneObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || materials.empty()) {
        return;
    }
    DrawItem item;
    item.mesh = filter->mesh.get();
    // The item only views this component's list, so the materials must not change until the device
    // has drawn the frame.
    item.materials = materials;
    item.model = transform().localToWorldMatrix();
    item.layer = sceneObject().layer();
    frame.items.push_back(item);
}

SpriteRenderer::SpriteRenderer() : materials{DefaultSpriteMaterial()} {}

void SpriteRenderer::Collect(RenderFrame& frame) const {
    if (!sprite || !sprite->texture() || materials.empty()) {
        return;
    }
    DrawItem item;
    item.mesh = sprite->mesh().get();
    item.materials = materials;
    item.model = transform().localToWorldMatrix();
    if (flipX) {
        // Multiplied on the right, the mirror applies before the object's own transform, so the
        // sprite flips about its local origin wherever it stands or however it is turned.
        item.model = glm::scale(item.model, glm::vec3(-1.0f, 1.0f, 1.0f));
    }
    item.layer = sceneObject().layer();
    item.mainTexture = sprite->texture().get();
    item.color = color;
    frame.items.push_back(item);
}

RenderFrame BuildRenderFrame(int screenWidth, int screenHeight) {
    RenderFrame frame;
    BuildRenderFrame(frame, screenWidth, screenHeight);
    return frame;
}

// Refills a frame that may have been used before: clearing the lists keeps their storage, and the
// ambient light goes back to its default.
void BuildRenderFrame(RenderFrame& frame, int screenWidth, int screenHeight) {
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    frame.cameras.clear();
    frame.lights.clear();
    frame.items.clear();
    frame.ambientLight = RenderFrame{}.ambientLight;
    for (const auto* camera : Camera::allCameras()) {
        frame.cameras.push_back(camera->ToRenderCamera());
    }
    for (const auto* light : LightRegistry()) {
        frame.lights.push_back({light->transform().position(), light->color, light->range, light->intensity});
    }
    // Static geometry enters the frame ahead of the registered renderers. The plan's sorts are
    // stable, so this order decides between draws whose keys are equal.
    StaticBatches::Collect(frame);
    StaticPiece::Collect(frame);
    const auto& renderers = RendererRegistry();
    frame.items.reserve(frame.items.size() + renderers.size());
    for (const auto* renderer : renderers) {
        renderer->Collect(frame);
    }
}

namespace {
RenderDevice*& CurrentDevice() {
    static RenderDevice* device = nullptr;
    return device;
}
void FirePostRender(const std::vector<Camera*>& cameras) {
    for (Camera* camera : cameras) {
        if (!camera->onPostRender.Empty()) {
            camera->onPostRender.Invoke();
        }
    }
}
} // namespace

RenderDevice* CurrentRenderDevice() { return CurrentDevice(); }
void ForgetRenderDevice(const RenderDevice* device) {
    if (CurrentDevice() == device) {
        CurrentDevice() = nullptr;
    }
}

void RenderScene(RenderDevice& device) {
    // Set before drawing, so handlers run below can find the device through CurrentRenderDevice.
    CurrentDevice() = &device;
    Screen::width = device.screenWidth();
    Screen::height = device.screenHeight();
    static RenderFrame frame; // its storage kept from frame to frame
    BuildRenderFrame(frame, device.screenWidth(), device.screenHeight());
    device.Render(frame);
    const auto& cameras = Camera::allCameras();
    // Checking first avoids copying the camera list on frames where no camera has a handler.
    if (std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->onPostRender.Empty(); })) {
        // Handlers may enable or disable cameras.
        const std::vector<Camera*> drawn = cameras;
        FirePostRender(drawn);
    }
}

// Draws the whole scene through one camera, which need not be enabled because it replaces the
// gathered list. The frame is local, so a call from a post-render handler leaves RenderScene's
// kept frame alone; the current device and Screen size are not touched either.
void RenderSingleCamera(RenderDevice& device, const Camera& camera) {
    RenderFrame frame;
    BuildRenderFrame(frame, device.screenWidth(), device.screenHeight());
    frame.cameras.assign(1, camera.ToRenderCamera());
    device.Render(frame);
    if (!camera.onPostRender.Empty()) {
        camera.onPostRender.Invoke();
    }
}

} // namespace engine
