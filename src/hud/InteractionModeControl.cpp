#include "hud/InteractionModeControl.h"

#include "conversation/ConversationVM.h"
#include "hud/WindowDetect.h"
#include "player/Character.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

bool InteractionModeControl::UpdateNow = true;

namespace {
const bool registered = engine::Statics::Register([] { InteractionModeControl::UpdateNow = true; });
} // namespace

void InteractionModeControl::TurnOffOthers(int LeaveOn) {
    for (int i = 0; i < 6; ++i) {
        if (i != LeaveOn && ControlItems[static_cast<size_t>(i)]) {
            ControlItems[static_cast<size_t>(i)]->isOn = false;
        }
    }
}

// The button pictures and the options menu opened by mode 0 are not there yet.
void InteractionModeControl::Update() {
    GuiBase::Update();
    const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
    if (Game::InputManager::EscapeKeyPressed() && !Game::NavigatorHolder::HasAnyView() &&
        !ConversationVM::InConversation && !atMainMenu) {
        Character::InteractionMode = Character::InteractionModeOptions;
        UpdateNow = true;
    }
    if (UpdateNow) {
        UpdateNow = false;
        const int mode = Character::InteractionMode;
        WindowDetect::ContextUIUse = mode == 1 || mode == 2 || mode == 5;
    }
}

void InteractionModeControl::OnDestroy() {
    UpdateNow = true;
}

void InteractionModeControlItem::OnClick() {
    if (CurrentObjectInHand() || ConversationVM::InConversation || WindowDetect::WaitingForInput) {
        return;
    }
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
}

void InteractionModeControlItem::Update() {
    GuiBase::Update();
    if (ShortCutKey != 0 && Game::InputManager::OnKeyDown(ShortCutKey)) {
        OnClick();
    }
}

} // namespace Hollowmark
