#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class GRLoader;
class MainMenuHud;

// A title button: its picture from the shared title-button set, highlighted under the pointer; a click passes
// its code to the title menu.
class MainMenuButton : public GuiBase,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
public:
    // "OPBTN.GR", palette 6, made by the first button that starts.
    static std::unique_ptr<GRLoader> ButtonLoader;

    int ButtonOffIndex = 0;
    int ButtonOnIndex = 0;
    engine::Ref<engine::ui::Image> ButtonBG;
    int Value = 0;
    engine::Ref<MainMenuHud> SubmitTarget;

    void Start() override;
    virtual void OnClick();
    void OnHoverEnter();
    void OnHoverExit();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

private:
    void Show(int index);
};

} // namespace Hollowmark
