/*
 * Keeps its own copy of the answer's text, so that text() works even without a Text component, and
 * hands a click to the conversation only while that waits for input.
 */
#include "hud/ConversationButton.h"

#include "conversation/ConversationVM.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Hollowmark {

void ConversationButton::SetText(const std::string& text) {
    text_ = text;
    if (auto* label = sceneObject().GetComponent<engine::ui::Text>()) {
        label->text(text);
    }
}

void ConversationButton::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    if (ConversationVM::WaitingForInput && ConversationVM::instance) {
        ConversationVM::instance->CheckAnswer(option);
    }
}

} // namespace Hollowmark
