#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <string>

namespace Hollowmark {

// Routes what the player types into the HUD's text field to the component that asked for it.
class InputHandler : public GuiBase {
public:
    static constexpr int InputNone = -1;
    static constexpr int InputCharacterQty = 0;
    static constexpr int InputInventoryQty = 1;
    static constexpr int InputConversationWords = 2;
    static constexpr int InputMantraWords = 3;
    static constexpr int InputAnvil = 4;
    static constexpr int SaveGame = 5;

    engine::Ref<engine::SceneObject> target; // the scene object that gets the answer
    int currentInputMode = InputNone;
    // The field's text, held here until the UI layer gives the field itself.
    std::string text;
};

} // namespace Hollowmark
