#include "engine/render/RenderFrame.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderDevice.h"

// Opens the game window and keeps it until it is closed; the engine loop plugs in here.
int main() {
    engine::WindowOptions options;
    options.title = "Hollowmark";
    options.width = 1280;
    options.height = 720;
    auto window = engine::Window::Create(options);
    if (!window) {
        return 1;
    }
    auto device = engine::GlRenderDevice::Create(window->width(), window->height());
    if (!device) {
        return 1;
    }
    engine::RenderFrame frame;
    engine::RenderCamera camera;
    camera.backgroundColor = {0.06f, 0.06f, 0.08f, 1.0f};
    frame.cameras.push_back(camera);
    while (window->PollEvents()) {
        device->Resize(window->width(), window->height());
        device->Render(frame);
        window->SwapBuffers();
    }
    device.reset(); // while its context is still current
    return 0;
}
