#pragma once

#include "hud/GuiBase.h"

#include "engine/ui/PointerEvents.h"

#include <string>

namespace Hollowmark {

// An answer button of the conversation panel: shows its answer's text, and a click while a menu waits takes
// answer `option`.
class ConversationButton : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    int option = 1;

    void SetText(const std::string& text);
    const std::string& text() const { return text_; }
    void OnPointerClick(engine::ui::PointerEventData& data) override;

private:
    std::string text_;
};

} // namespace Hollowmark
