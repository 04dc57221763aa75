/*
 * Copies the layout rectangle's anchored position into anchorPos on each update; without one, the
 * old value stays.
 */
#include "hud/GuiBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark {

void GuiBase::Update() {
    if (const auto* rect = GetComponent<engine::ui::RectTransform>()) {
        anchorPos = glm::vec3(rect->anchoredPosition(), 0.0f);
    }
}

} // namespace Hollowmark
