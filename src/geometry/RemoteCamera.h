#pragma once

#include "geometry/RemoteCameraCapture.h"

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowmark {

// On a screen in the world: shows what the remote camera on the object named Target captures, copying its image
// onto the screen's materials every FrameInterval frames, and lets it capture only while the player is within 3
// units of the screen.
class RemoteCamera : public engine::Component {
public:
    static constexpr float kNearDistance = 3.0f;

    engine::Ref<engine::SceneObject> ScreenToDisplayOn;
    std::string Target;
    engine::Ref<RemoteCameraCapture> cam;
    int FrameInterval = 30;
    int FrameIntervalCounter = 30;
    engine::Ref<engine::SceneObject> player;
    std::vector<std::shared_ptr<engine::Material>> myMat;

    void Start() override;
    void Update() override;
};

// A scene component of the remote-camera set-up with no behaviour of its own.
class RemoteCameraRender : public engine::Component {};

} // namespace Hollowmark
