/*
 * Carries a submitted text from the HUD's input field to whoever asked for it. An asker such as
 * InventorySlot::AskQuantity sets target and currentInputMode before it activates the field; the
 * submit event then runs OnSubmit, which reads the text as a number or as words by the mode,
 * empties the field and calls the mode's component on target. If target has no such component, the
 * answer is dropped.
 */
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
#include <charconv>

namespace Hollowmark {

engine::ui::InputField* InputHandler::Field() const {
    return GetComponent<engine::ui::InputField>();
}

void InputHandler::Start() {
    // A nonzero token means the handler is already subscribed; a second subscription would deliver
    // one answer twice. The callback tests its Ref before use because the field may outlive this
    // component.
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
    // Blanks around it and a leading plus are allowed; a minus, a letter or a number beyond int is no quantity.
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return 0;
    }
    const size_t last = text.find_last_not_of(" \t");
    if (text[first] == '+') {
        ++first;
    }
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a minus itself, so this digit test is what turns "-5" and "+-5" into 0. A
    // lone "+" leaves begin equal to end and gives 0 too.
    if (begin >= end || !std::isdigit(static_cast<unsigned char>(*begin))) {
        return 0;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    // " +12 " gives 12; "12a" stops at the letter, short of end, and gives 0.
    return error == std::errc{} && stop == end ? value : 0;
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
    // The text has to be read before clear() empties the field. A mode outside both ranges reads
    // nothing and falls to the switch's default.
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
        // The anvil and save modes end with one answer; the other modes are left set here.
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
    // Emptied again in case the receiver put text into the field during its call.
    clear();
}

} // namespace Hollowmark
