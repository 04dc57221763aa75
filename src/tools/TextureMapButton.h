#pragma once

#include "hud/GuiBase.h"

#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// One entry of the level's texture map on the editor's texture-map panel. A tap selects it and shows the list of
// textures of its kind; the panel's accept control writes the list's choice into the entry.
class TextureMapButton : public GuiBase,
                         public engine::ui::IPointerClickHandler,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler {
public:
    static constexpr int16_t TextureTypeFloor = 0, TextureTypeWall = 1, TextureTypeDoor = 2;
    // GK1 and GK0 offer floor textures from this number on; option k of their floor list is texture 210 + k.
    static constexpr int FloorTextureOffset = 210;
    static const engine::Color ColorOn;
    static const engine::Color ColorOff;
    static int16_t currentTextureType;
    static int SelectedTextureMapIndex;
    static engine::Ref<TextureMapButton> selectedButton;

    int MapIndex = 0;
    int TextureIndex = 0;
    engine::Ref<engine::ui::Image> img;
    int16_t textureType = TextureTypeFloor;

    void OnClick();
    void OnHoverEnter();
    void OnHoverExit();
    // Works on the selected button; before any tap there is none and nothing changes.
    static void AcceptChange();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

    // The picture of texture number `t` of kind `kind`: the door material's main texture for doors.
    static std::shared_ptr<engine::Texture> Picture(int t, int16_t kind);
};

} // namespace Hollowmark
