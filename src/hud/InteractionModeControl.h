#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <memory>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class GRLoader;
class InteractionModeControlItem;

// The row of six interaction-mode buttons (0 options ... 5 use): the current mode's button shows its on picture,
// the others their off picture. Escape, or the options button, chooses mode 0, which opens the options menu and
// hides the row. GK2's pictures are cut from the two sheets of its option-button set.
class InteractionModeControl : public GuiBase_Draggable {
public:
    static constexpr int ButtonWidthGK2 = 25;
    static constexpr int ButtonHeightGK2 = 14;
    // Where each mode's button lies on the GK2 sheets.
    static constexpr std::array<std::array<int, 2>, 6> ButtonCornersGK2{
        {{52, 0}, {0, 0}, {52, 15}, {26, 0}, {0, 15}, {26, 15}}};

    static bool UpdateNow; // the buttons must redraw from Character::InteractionMode

    std::array<engine::Ref<engine::ui::Image>, 6> Controls{};
    std::array<engine::Ref<InteractionModeControlItem>, 6> ControlItems{};
    engine::Ref<engine::SceneObject> OptionsMenu;
    std::unique_ptr<GRLoader> grlfti;
    std::array<ArtLoader::TexturePtr, 12> GK2Buttons{};

    InteractionModeControl();
    ~InteractionModeControl() override;

    // GK2: entry index of GK2Buttons; otherwise picture index of "LFTI.GR".
    void SetImage(const engine::Ref<engine::ui::Image>& img, int index);
    // isOn cleared on every button but LeaveOn.
    void TurnOffOthers(int LeaveOn);
    void SetUpGK2OptBtns();
    // The GK2 button of a sheet: its 25 x 14 window at the corner, on a blank picture where the sheet ends.
    static ArtLoader::TexturePtr CutButton(const ArtLoader::TexturePtr& sheet, int px, int py);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

// One button of the row; a click or its shortcut key presses it, and pressing the pressed one releases it.
class InteractionModeControlItem : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    int InteractionMode = 0;
    bool isOn = false;
    engine::Ref<InteractionModeControl> imc;
    int ShortCutKey = 0;

    void OnClick();
    void Update() override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
