#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Hollowmark {

// A button of the game-select panel: it checks its game's data folder, reports what it found, and starts play
// for its game id when pressed.
class GameSelect : public GuiBase,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
public:
    std::string RES; // the game id this button starts (not the running game's)
    bool Game_Found = false;
    engine::Ref<engine::ui::Text> PathStatus;

    void Start() override;
    void CheckPath();
    void OnClick();
    void onHoverEnter();
    void onHoverExit();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

private:
    std::string Path() const;
};

} // namespace Hollowmark
