#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class OptionsMenuControl;

// A button of the options menu: its off and highlighted pictures from the option-button art, lit under the
// pointer; a click passes its code to the menu.
class OptionsMenuButton : public GuiBase,
                          public engine::ui::IPointerClickHandler,
                          public engine::ui::IPointerEnterHandler,
                          public engine::ui::IPointerExitHandler {
public:
    // The button codes, the same values as OptionsMenuControl's constants.
    enum class OptionsMenu : int {
        SAVE = 0,
        SAVE_SLOT_0,
        SAVE_SLOT_1,
        SAVE_SLOT_2,
        SAVE_SLOT_3,
        SAVE_SLOT_CANCEL,
        RESTORE,
        RESTORE_SLOT_0,
        RESTORE_SLOT_1,
        RESTORE_SLOT_2,
        RESTORE_SLOT_3,
        RESTORE_SLOT_CANCEL,
        MUSIC,
        MUSIC_ON,
        MUSIC_OFF,
        MUSIC_CANCEL,
        SOUND,
        SOUND_ON,
        SOUND_OFF,
        SOUND_CANCEL,
        DETAIL,
        DETAIL_LOW,
        DETAIL_MED,
        DETAIL_HI,
        DETAIL_BEST,
        DETAIL_DONE,
        RETURN,
        QUIT,
        QUIT_YES,
        QUIT_NO,
    };

    ArtLoader::TexturePtr ButtonOff;
    int ButtonOffIndex = 0;
    ArtLoader::TexturePtr ButtonOn;
    int ButtonOnIndex = 0;
    engine::Ref<engine::ui::Image> ButtonBG;
    engine::Ref<OptionsMenuControl> SubmitTarget;
    int index = 0;

    void Start() override;
    virtual void OnClick();
    void OnHoverEnter();
    void OnHoverExit();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
