#include "hud/InputHandler.h"

#include "conversation/ConversationVM.h"
#include "hud/InventorySlot.h"
#include "objects/Equipment.h"
#include "objects/Shrine.h"
#include "player/GKCharacter.h"
#include "shell/SaveMenuButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <cctype>

namespace Hollowmark {

engine::ui::InputField* InputHandler::Field() const { return GetComponent<engine::ui::InputField>(); }

void InputHandler::Start() {
    if (auto* field = Field(); field && submitToken_ == 0) {
        engine::Ref<InputHandler> self = this;
        submitToken_ = field->onSubmit.Add([self](const std::string&) {
            if (self) {
                self->OnSubmit();
            }
        });
    }
}

void InputHandler::OnDestroy() {
    if (auto* field = Field(); field && submitToken_ != 0) {
        field->onSubmit.Remove(submitToken_);
    }
}

int InputHandler::ParseInteger() const {
    const std::string text = ParseString();
    // Digits only (a leading plus allowed): a minus, a blank or a letter makes it no quantity.
    size_t at = !text.empty() && text[0] == '+' ? 1 : 0;
    if (at >= text.size() || text.size() - at > 9) {
        return 0;
    }
    int value = 0;
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            return 0;
        }
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

std::string InputHandler::ParseString() const {
    const auto* field = Field();
    return field ? field->text() : std::string();
}

void InputHandler::OnSubmit() {
    if (!target) {
        return;
    }
    auto* field = Field();
    const auto clear = [field] {
        if (field) {
            field->text("");
        }
    };
    int number = 0;
    std::string words;
    const int mode = currentInputMode;
    if (mode == InputCharacterQty || mode == InputInventoryQty) {
        number = ParseInteger();
    } else if (mode >= InputConversationWords && mode <= SaveGame) {
        words = ParseString();
    }
    clear();
    engine::SceneObject& receiver = *target;
    switch (mode) {
    case InputCharacterQty:
        if (auto* player = receiver.GetComponent<GKCharacter>()) {
            player->OnSubmitPickup(number);
        }
        break;
    case InputInventoryQty:
        if (auto* slot = receiver.GetComponent<InventorySlot>()) {
            slot->OnSubmitPickup(number);
        }
        break;
    case InputConversationWords:
        if (auto* vm = receiver.GetComponent<ConversationVM>()) {
            vm->OnSubmitPickup(words);
        }
        break;
    case InputMantraWords:
        if (auto* shrine = receiver.GetComponent<Shrine>()) {
            shrine->OnSubmitPickup(words);
        }
        break;
    case InputAnvil:
        if (auto* equipment = receiver.GetComponent<Equipment>()) {
            equipment->OnSubmitPickup(words);
        }
        currentInputMode = InputNone;
        break;
    case SaveGame:
        if (auto* button = receiver.GetComponent<Game::SaveMenuButton>()) {
            button->OnTextSumbit(words);
        }
        currentInputMode = InputNone;
        break;
    default:
        break;
    }
    clear();
}

} // namespace Hollowmark
