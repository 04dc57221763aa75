#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Hollowmark {

// The map panel's close button.
class MapClose : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnClick();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
