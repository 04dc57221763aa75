#pragma once

#include "engine/render/LightList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPlan.h"

namespace engine {

// Headless: plans every frame as a real device would (so its statistics tell what would be drawn) and draws
// nothing. Read-backs are transparent black.
class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width = 1280, int height = 720) { Resize(width, height); }

    const char* name() const override { return "null"; }
    void Render(const RenderFrame& frame) override;
    std::vector<Color32> ReadPixels(int x, int y, int width, int height,
                                    const RenderTexture* source = nullptr) override;
    using RenderDevice::ReadPixels;

    // The lights chosen for the last camera drawn, as a real device would give them to lit shaders.
    const LightList& lights() const { return lights_; }

private:
    RenderPlan plan_;
    LightList lights_;
};

} // namespace engine
