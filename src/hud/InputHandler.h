#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <string>

namespace engine::ui {
class InputField;
}

namespace Hollowmark {

// Routes what the player types into the HUD's text field (the input field on its own object) to the component
// that asked for it, by the mode the asker set.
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

    // Subscribes OnSubmit to the field's submit.
    void Start() override;
    void OnDestroy() override;

    void OnSubmit();
    // The field's text as a whole number; 0 (a cancel) when it is not one, and for a negative number.
    int ParseInteger() const;
    std::string ParseString() const;

private:
    engine::ui::InputField* Field() const;
    uint64_t submitToken_ = 0;
};

} // namespace Hollowmark
