#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace Hollowmark {

// On each note label of the map panel: the note it shows. A press with the eraser removes both.
class MapNoteId : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    std::string guid;

    void OnClick();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
