/*
 * Recomputes the camera's grey-level flag and ramp from all the views on the object whenever one
 * of them changes, so no count of active views has to be kept.
 */
#include "engine/render/GreyLevelView.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void GreyLevelView::ramp(std::shared_ptr<Texture2D> value) {
    ramp_ = std::move(value);
    Refresh(nullptr);
}

void GreyLevelView::OnEnable() {
    Refresh(nullptr);
}

void GreyLevelView::OnDisable() {
    // Passing itself leaves this view out, whatever its enabled flag says at this moment.
    Refresh(this);
}

void GreyLevelView::OnDestroy() {
    Refresh(this);
}

void GreyLevelView::Refresh(const GreyLevelView* leaving) {
    Camera* camera = sceneObject().GetComponent<Camera>();
    if (!camera) {
        return;
    }
    bool on = false;
    std::shared_ptr<Texture2D> chosen;
    for (GreyLevelView* view : sceneObject().GetComponents<GreyLevelView>()) {
        if (view == leaving || view->destroyed() || !view->enabled()) {
            continue;
        }
        on = true;
        // A later view without a ramp keeps the earlier one's.
        if (view->ramp_) {
            chosen = view->ramp_;
        }
    }
    camera->greyLevelEffect = on;
    camera->greyLevelRamp = on ? chosen : nullptr;
}

} // namespace engine
