#pragma once

namespace engine {
class RenderDevice;
}

namespace engine::ui {

// Draws every enabled canvas over what the device drew last, at the device's screen size.
void RenderUi(RenderDevice& device);

} // namespace engine::ui
