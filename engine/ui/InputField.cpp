/*
 * Edits UTF-8 text held in text_, with the caret kept as a byte offset, and draws the caret as an
 * image over the text component. Typed text and keys count only while the field is focused, which
 * OnSelect starts and OnDeselect ends. Edits by the player end in Changed, which restarts the
 * blink, shows the new text and then raises onValueChanged. PlaceCaret runs on each Update and
 * turns the byte offset into a code point index, which is what the text component's caret
 * positions go by.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes before `end` that start a character: for "aé" (3 bytes) and end 3 it gives 2.
size_t CodePointCount(const std::string& s, size_t end) {
    size_t n = 0;
    for (size_t i = 0; i < end && i < s.size(); ++i) {
        n += IsContinuation(s[i]) ? 0 : 1;
    }
    return n;
}

} // namespace

void InputField::text(const std::string& value) {
    if (text_ == value) {
        return;
    }
    SetTextWithoutNotify(value);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = value;
    caret_ = text_.size();
    ShowText();
}

// Clamps to the text, then backs up to the start of a character: in "aé", 2 falls inside the é and
// becomes 1.
void InputField::caretPosition(size_t value) {
    caret_ = std::min(value, text_.size());
    while (caret_ > 0 && caret_ < text_.size() && IsContinuation(text_[caret_])) {
        --caret_;
    }
}

void InputField::ShowText() {
    if (textComponent) {
        // With tags off, "<b>" shows as typed and its characters keep their places, which the
        // caret's code point index relies on.
        textComponent->richText(false);
        textComponent->text(text_);
    }
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(&sceneObject());
    }
    // Takes the focus here if the selection above did not; if it did, text input is not started
    // twice.
    if (!focused_) {
        OnSelect();
    }
}

void InputField::DeactivateInputField() {
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &sceneObject()) {
        events->SetSelectedGameObject(nullptr);
    }
    if (focused_) {
        OnDeselect();
    }
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A field that is not interactable is still marked selected by the base class, but takes no
    // focus.
    if (!IsInteractable()) {
        return;
    }
    focused_ = true;
    InputSystem::StartTextInput();
    caret_ = text_.size();
    blinkStart_ = Time::unscaledTime;
    ShowText();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (focused_) {
        // Cleared before onEndEdit, so a handler that calls DeactivateInputField does not end the
        // edit again.
        focused_ = false;
        InputSystem::StopTextInput();
        onEndEdit.Invoke(text_);
    }
    PlaceCaret();
}

// `at` is the byte offset where c would go. In integer content nothing may stand before a leading
// minus: with "-5", a digit at 0 is refused, and so is a second minus.
bool InputField::Accepts(uint32_t c, size_t at, const std::string& current) const {
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    if (contentType == ContentType::IntegerNumber) {
        if (c >= '0' && c <= '9') {
            return !(at == 0 && !current.empty() && current[0] == '-');
        }
        return c == '-' && at == 0 && (current.empty() || current[0] != '-');
    }
    return true;
}

// Inserts into a copy, so one call raises onValueChanged at most once. A refused character is
// skipped and the rest still tried: "1a2" into an empty integer field gives "12".
void InputField::OnTextInput(std::string_view typed) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    std::string next = text_;
    size_t caret = caret_;
    for (size_t i = 0; i < typed.size();) {
        size_t length = 1;
        const unsigned char b = static_cast<unsigned char>(typed[i]);
        length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        length = std::min(length, typed.size() - i);
        // A non-ASCII character is tested as 0x80, neither a control character nor a digit, so
        // standard content takes it and integer content does not.
        const uint32_t first = b < 0x80 ? b : 0x80;
        if (Accepts(first, caret, next) &&
            (characterLimit <= 0 || CodePointCount(next, next.size()) < static_cast<size_t>(characterLimit))) {
            next.insert(caret, typed.substr(i, length));
            caret += length;
        }
        i += length;
    }
    if (next != text_) {
        text_ = std::move(next);
        caret_ = caret;
        Changed();
    }
}

void InputField::Changed() {
    blinkStart_ = Time::unscaledTime;
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::OnKey(UiKey key) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    switch (key) {
    case UiKey::Return: {
        // A copy, since DeactivateInputField raises onEndEdit first and a handler could change
        // text_.
        const std::string submitted = text_;
        DeactivateInputField();
        onSubmit.Invoke(submitted);
        return;
    }
    case UiKey::Escape:
        DeactivateInputField();
        return;
    case UiKey::Backspace:
        if (caret_ > 0) {
            // Goes back over continuation bytes to remove a whole character: after "é" the caret
            // is 2, `from` goes to 1, then 0, and both bytes are erased.
            size_t from = caret_ - 1;
            while (from > 0 && IsContinuation(text_[from])) {
                --from;
            }
            text_.erase(from, caret_ - from);
            caret_ = from;
            Changed();
        }
        return;
    case UiKey::Delete:
        if (caret_ < text_.size()) {
            size_t to = caret_ + 1;
            while (to < text_.size() && IsContinuation(text_[to])) {
                ++to;
            }
            text_.erase(caret_, to - caret_);
            Changed();
        }
        return;
    case UiKey::Left:
        if (caret_ > 0) {
            // One byte back may land inside a character; caretPosition then moves on to its start.
            caretPosition(caret_ - 1);
        }
        break;
    case UiKey::Right:
        if (caret_ < text_.size()) {
            size_t to = caret_ + 1;
            while (to < text_.size() && IsContinuation(text_[to])) {
                ++to;
            }
            caret_ = to;
        }
        break;
    case UiKey::Home:
        caret_ = 0;
        break;
    case UiKey::End:
        caret_ = text_.size();
        break;
    default:
        return;
    }
    blinkStart_ = Time::unscaledTime;
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && !focused_) {
        ActivateInputField();
    }
}

void InputField::Update() {
    PlaceCaret();
}

void InputField::PlaceCaret() {
    if (!textComponent) {
        return;
    }
    // Made on the first focus and kept for later ones. Anchors and pivot sit at the bottom-left
    // corner, so the position is an offset from the text rectangle's corner and sizeDelta is the
    // whole size.
    if (!caretImage_ && focused_) {
        SceneObject& object = scene().CreateObject("Caret", &textComponent->sceneObject());
        object.layer(textComponent->sceneObject().layer());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.pivot({0.0f, 0.0f});
        auto& image = object.AddComponent<Image>();
        image.raycastTarget = false;
        caretImage_ = &image;
    }
    if (!caretImage_) {
        return;
    }
    Image& image = *caretImage_;
    // On for the first half of each 1.06 s from the last edit or caret move.
    const bool on = focused_ && std::fmod(Time::unscaledTime - blinkStart_, 1.06f) < 0.53f;
    Color c = textComponent->color();
    c.a = on ? c.a : 0.0f;
    image.color(c);
    auto* rect = image.GetComponent<RectTransform>();
    auto* parent = textComponent->GetComponent<RectTransform>();
    if (rect && parent && parent->canvasScale() > 0.0f) {
        const float scale = parent->canvasScale();
        const glm::vec2 at = textComponent->CaretPosition(CodePointCount(text_, caret_));
        const Rect& area = parent->screenRect();
        // Screen pixels to canvas units: a caret at x 130 in an area starting at 100, at scale 2,
        // gets 15.
        rect->anchoredPosition({(at.x - area.x) / scale, (at.y - area.y) / scale});
        rect->sizeDelta({1.0f, textComponent->caretHeight() / scale});
    }
}

void InputField::OnDestroy() {
    if (caretImage_) {
        scene().Destroy(caretImage_->sceneObject());
    }
}

} // namespace engine::ui
