#pragma once

#include "traps/a_hack_trap.h"

#include "engine/core/Routine.h"
#include "engine/render/Rect.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class PointLight;
} // namespace engine

namespace Hollowmark {

// A remote view: for 5 seconds of game time the screen shows what the trap's own camera sees, lit by its light.
class a_do_trap_camera : public a_hack_trap_tested {
public:
    static constexpr float ViewSeconds = 5.0f;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::PointLight> lt;
    engine::Rect window_gk1{0.163f, 0.335f, 0.54f, 0.572f};
    engine::Rect window_gk2{0.05f, 0.28f, 0.655f, 0.64f};
    engine::Rect fullscreen{0.0f, 0.0f, 1.0f, 1.0f};

    void Start() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    // While the view runs the trap stays, and goes when the view ends.
    void PostActivate(object_base* src) override;
    void OnDestroy() override;

    bool Viewing() const { return viewing_; }

private:
    engine::Routine ActivateCamera();
    // The player's camera, light off and roaming cleared; safe to call when no view runs.
    void EndView();

    bool viewing_ = false;
    bool removeAfterView_ = false;
};

} // namespace Hollowmark
