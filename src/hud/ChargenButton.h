#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Hollowmark {

class MainMenuHud;

// One answer of a creation stage: a text or a portrait on a background that lights up under the pointer; a click
// passes the answer's index to the title menu.
class ChargenButton : public GuiBase,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
public:
    engine::Ref<engine::ui::Text> ButtonText;   // text buttons
    engine::Ref<engine::ui::Image> ButtonImage; // portrait buttons
    engine::Ref<engine::ui::Image> ButtonBG;
    ArtLoader::TexturePtr ButtonOff;
    ArtLoader::TexturePtr ButtonOn;
    int Value = 0;
    engine::Ref<MainMenuHud> SubmitTarget;

    void Start() override;
    virtual void OnClick();
    void OnHoverEnter();
    void OnHoverExit();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
