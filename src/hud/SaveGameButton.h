#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Text;
}

namespace Hollowmark {

class MainMenuHud;

// One slot of the title menu's saved-game list; a click restores its slot.
class SaveGameButton : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<MainMenuHud> SubmitTarget;
    int slotNo = 0;                      // counted from 0
    engine::Ref<engine::ui::Text> Label; // shows the save's description

    void OnClick();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
