/*
 * Keeps the interaction-mode buttons in step with Character::InteractionMode, the state that the
 * row and its items share. An item's click or shortcut writes the mode and raises UpdateNow; the
 * row's next Update redraws the buttons and lowers the flag. Code elsewhere that changes the mode
 * has to raise UpdateNow as well, as InventorySlot does, or the old button stays lit. Mode 0 also
 * makes Update open the options menu and deactivate the row.
 */
#include "hud/InteractionModeControl.h"

#include "conversation/ConversationVM.h"
#include "core/GRLoader.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/OptionsMenuControl.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "shell/ScreenControlsManager.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

// Starts true so that the first Update draws the buttons without waiting for a change of mode.
bool InteractionModeControl::UpdateNow = true;

namespace {
const bool registered = engine::Statics::Register([] { InteractionModeControl::UpdateNow = true; });
} // namespace

InteractionModeControl::InteractionModeControl() = default;
InteractionModeControl::~InteractionModeControl() = default;

void InteractionModeControl::Start() {
    grlfti = std::make_unique<GRLoader>(GRLoader::LFTI_GR);
    // The GK2 pictures must be cut before the first SetImage, which reads them from GK2Buttons.
    if (_RES == GAME_GK2) {
        SetUpGK2OptBtns();
    }
    SetImage(Controls[0], 0);
}

void InteractionModeControl::SetImage(const engine::Ref<engine::ui::Image>& img, int index) {
    if (_RES == GAME_GK2) {
        // An index outside 0 to 11 leaves the image as it was.
        if (index >= 0 && static_cast<size_t>(index) < GK2Buttons.size()) {
            ShowPicture(img, GK2Buttons[static_cast<size_t>(index)]);
        }
        return;
    }
    ShowPicture(img, Picture(grlfti.get(), index));
}

void InteractionModeControl::TurnOffOthers(int LeaveOn) {
    for (int i = 0; i < 6; ++i) {
        if (i != LeaveOn && ControlItems[static_cast<size_t>(i)]) {
            ControlItems[static_cast<size_t>(i)]->isOn = false;
        }
    }
}

ArtLoader::TexturePtr InteractionModeControl::CutButton(const ArtLoader::TexturePtr& sheet, int px, int py) {
    // The negative offsets slide the sheet so that the button's corner lands on the blank's
    // origin: mode 2, at (52, 15), is inserted at (-52, -15).
    return ArtLoader::InsertImage(sheet, ArtLoader::CreateBlankImage(ButtonWidthGK2, ButtonHeightGK2), -px, -py);
}

void InteractionModeControl::SetUpGK2OptBtns() {
    GRLoader sheets(GRLoader::OPTBTNS_GR);
    if (GKHUD* hud = GKHUD::instance) {
        ShowPicture(hud->InteractionControlGK2BG, sheets.LoadImageAt(2));
    }
    const ArtLoader::TexturePtr off = sheets.LoadImageAt(0);
    const ArtLoader::TexturePtr on = sheets.LoadImageAt(1);
    for (size_t m = 0; m < 6; ++m) {
        // Off and on pictures alternate, so mode 2 fills entries 4 and 5. SetImage depends on this
        // order.
        const auto [px, py] = ButtonCornersGK2[m];
        GK2Buttons[2 * m] = CutButton(off, px, py);
        GK2Buttons[2 * m + 1] = CutButton(on, px, py);
    }
}

void InteractionModeControl::Update() {
    GuiBase::Update();
    const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
    // Escape opens the options only when no view is up, no conversation runs and the game is past
    // the main menu.
    if (Game::InputManager::EscapeKeyPressed() && !Game::NavigatorHolder::HasAnyView() &&
        !ConversationVM::InConversation && !atMainMenu) {
        Character::InteractionMode = Character::InteractionModeOptions;
        UpdateNow = true;
    }
    const int mode = Character::InteractionMode;
    if (UpdateNow) {
        UpdateNow = false;
        WindowDetect::ContextUIUse = mode == 1 || mode == 2 || mode == 5;
        // With mode 3 current, button 3 gets picture 7 and the others 2, 4, 8 and 10. Button 0 is
        // skipped and keeps the picture Start gave it, since the row hides in mode 0.
        for (int m = 1; m <= 5; ++m) {
            SetImage(Controls[static_cast<size_t>(m)], m == mode ? 2 * m + 1 : 2 * m);
        }
    }
    if (mode == Character::InteractionModeOptions) {
        // Mouse look is left before the menu opens.
        if (GKCharacter::Instance && GKCharacter::Instance->MouseLookEnabled) {
            WindowDetectGK::SwitchFromMouseLook();
        }
        GKHUD::EnableDisableControl(OptionsMenu, true);
        if (auto* menu = OptionsMenu ? OptionsMenu->GetComponent<OptionsMenuControl>() : nullptr) {
            menu->initMenu();
        }
        sceneObject().SetActive(false);
    }
}

void InteractionModeControl::OnDestroy() {
    UpdateNow = true;
}

void InteractionModeControlItem::OnClick() {
    // Presses are ignored while an object is in hand, a conversation runs or a typed answer is
    // awaited, so the mode cannot change under them.
    if (CurrentObjectInHand() || ConversationVM::InConversation || WindowDetect::WaitingForInput) {
        return;
    }
    // The options button is exempt from release: pressing it again chooses mode 0 once more rather
    // than the default mode.
    if (isOn && InteractionMode != Character::InteractionModeOptions) {
        isOn = false;
        InteractionModeControl::UpdateNow = true;
        Character::InteractionMode = Character::DefaultInteractionMode;
    } else {
        isOn = true;
        if (imc) {
            imc->TurnOffOthers(InteractionMode);
        }
        InteractionModeControl::UpdateNow = true;
        Character::InteractionMode = InteractionMode;
    }
    if (GKHUD* hud = GKHUD::instance) {
        GKHUD::EnableDisableControl(hud->InteractionControlGK2BG.get(),
                                    _RES == GAME_GK2 &&
                                        Character::InteractionMode == Character::InteractionModeOptions);
    }
}

void InteractionModeControlItem::Update() {
    GuiBase::Update();
    // A key of 0 means no shortcut is bound.
    if (ShortCutKey != 0 &&
        (Game::InputManager::OnKeyDown(ShortCutKey) || Game::ScreenControlsManager::WentDown(ShortCutKey))) {
        OnClick();
    }
}

void InteractionModeControlItem::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

} // namespace Hollowmark
