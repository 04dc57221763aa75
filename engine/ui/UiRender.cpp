/*
 * Builds the canvases' draw list at the device's screen size and submits it.
 */
#include "engine/ui/UiRender.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RenderUi(RenderDevice& device) {
    device.RenderUi(Canvas::BuildDrawList(device.screenWidth(), device.screenHeight()));
}

} // namespace engine::ui
