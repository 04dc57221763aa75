#pragma once

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Hollowmark {

// On a remote camera's object: captures what the camera draws into a texture every FrameInterval frames the
// camera draws, while a screen showing it has the player near (camEnabled).
class RemoteCameraCapture : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> RenderedImage;
    int FrameInterval = 100;
    int FrameIntervalCounter = 100;
    engine::Ref<engine::Camera> cam;
    bool camEnabled = true;
    std::shared_ptr<engine::Texture2D> captured;

    // Draws the camera once and reads width x height pixels of what it drew into `captured`, which it returns: the
    // same texture every time. Without a render device nothing is drawn or read.
    std::shared_ptr<engine::Texture2D> CaptureImage(engine::Camera& camera, int width, int height);

    void Start() override;
    void OnDestroy() override;
    // After the camera has drawn a frame.
    void OnPostRender();

private:
    engine::Event<>::Token postRenderToken_ = 0;
};

} // namespace Hollowmark
