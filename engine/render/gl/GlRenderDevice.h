#pragma once

#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <memory>

namespace engine {

// OpenGL 3.3 core (or OpenGL ES 3.0) device. GPU copies of meshes, textures, render textures and shader programs
// are made on first use, refreshed when the object's version changes, and freed at the next frame after the
// object is destroyed. It must be created and destroyed with its context current.
class GlRenderDevice final : public RenderDevice {
public:
    // Null (and logged) without a current context of a high enough version, or when a built-in shader fails.
    static std::unique_ptr<GlRenderDevice> Create(int width, int height);
    ~GlRenderDevice() override;

    const char* name() const override { return "gl"; }
    void Render(const RenderFrame& frame) override;
    std::vector<Color32> ReadPixels(int x, int y, int width, int height,
                                    const RenderTexture* source = nullptr) override;
    using RenderDevice::ReadPixels;
    void RenderUi(const UiDrawList& list) override;

    // What is held on the GPU, for tests and diagnostics.
    struct CacheCounts {
        size_t meshes = 0;
        size_t textures = 0;
        size_t renderTextures = 0;
        size_t programs = 0;
    };
    CacheCounts cacheCounts() const;
    // The most anisotropic filtering the device offers (1: none); quality level 3 uses it.
    float maxAnisotropy() const;

    struct Impl;

private:
    explicit GlRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
