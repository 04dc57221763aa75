#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

class Image;
class Text;

// A one-line text box. While it has the focus, text input is on (the on-screen keyboard where there is one), typed text
// goes in at the caret, Backspace and Delete remove, Left, Right, Home and End move the caret, Return submits (onSubmit
// with the text, then the focus goes) and Escape leaves the field. Integer content takes digits and one leading minus
// only. The caret is a thin image over the text component that blinks while the field has the focus.
class InputField : public Selectable, public IKeyboardHandler, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Ref<Text> textComponent;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the text changes; the caret goes to the end.
    void text(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    size_t caretPosition() const { return caret_; }
    void caretPosition(size_t value);
    bool isFocused() const { return focused_; }

    // Gives the field the focus (selects it).
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view text) override;
    void OnKey(UiKey key) override;
    void OnPointerClick(PointerEventData& data) override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Accepts(uint32_t codePoint, size_t at, const std::string& current) const;
    void Changed();
    void ShowText();
    void PlaceCaret();

    std::string text_;
    size_t caret_ = 0; // in bytes, on a code point boundary
    bool focused_ = false;
    float blinkStart_ = 0.0f;
    Ref<Image> caretImage_;
};

} // namespace engine::ui
