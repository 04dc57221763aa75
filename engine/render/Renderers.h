#pragma once

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The mesh an object draws (with a MeshRenderer) and that mesh colliders may share.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// Anything that adds draw items to a frame while it is enabled on an active object. Subclasses that override
// OnEnable or OnDisable call these, which keep the registry.
class Renderer : public Component {
public:
    static const std::vector<Renderer*>& allRenderers();
    virtual void Collect(RenderFrame& frame) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool registered() const { return registryIndex_ != SIZE_MAX; }

private:
    // Place in the registry, so leaving it is O(1): a level switch drops thousands of renderers at once.
    size_t registryIndex_ = SIZE_MAX;
};

// Draws its object's MeshFilter mesh, sub-mesh i with materials[i].
class MeshRenderer : public Renderer {
public:
    std::vector<std::shared_ptr<Material>> materials;

    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void material(std::shared_ptr<Material> value);

    // For geometry that stays as it is while it is enabled (a level's pieces): drawn merged with the other static
    // renderers of its cell of the world (see StaticBatches), so thousands of them cost a frame little. Its mesh,
    // materials, transform and layer are read on the first frame after it becomes static or is enabled; to change
    // any of them later, disable it and enable it again.
    void MakeStatic();
    bool isStatic() const { return static_; }
    ~MeshRenderer() override;

    void Collect(RenderFrame& frame) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class StaticBatches;
    void ReseatStatic(size_t index) { cell_.index = index; }
    bool static_ = false;
    StaticCellPlace cell_;
};

// Draws a sprite as a quad in its object's x-y plane, alpha-tested.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    // One material, the sprite shader by default. Pooled: a level makes and drops sprites by the thousand.
    std::vector<std::shared_ptr<Material>, PoolAllocator<std::shared_ptr<Material>>> materials;

    void Collect(RenderFrame& frame) const override;
};

// A point light with a range; the renderer's lighting reads it.
class PointLight : public Component {
public:
    Color color = Color::White();
    float range = 10.0f;
    float intensity = 1.0f;

    static const std::vector<PointLight*>& allLights();
    void OnEnable() override;
    void OnDisable() override;
};

// Gathers the enabled cameras, lights and renderers into one frame for a render device.
RenderFrame BuildRenderFrame(int screenWidth, int screenHeight);
// The same into a frame that keeps its storage from the last one.
void BuildRenderFrame(RenderFrame& frame, int screenWidth, int screenHeight);

class RenderDevice;
class Camera;
// One frame of the scene through the device, at the device's screen size.
void RenderScene(RenderDevice& device);
// The scene through one camera only (into its target texture, or the screen).
void RenderSingleCamera(RenderDevice& device, const Camera& camera);
// The device of the last RenderScene; null before the first frame and in headless runs without a device.
RenderDevice* CurrentRenderDevice();

} // namespace engine
