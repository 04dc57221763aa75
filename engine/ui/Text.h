#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label (UTF-8) in its rectangle: font size in canvas units, colour, alignment, word wrap at the rectangle's
// width (a word longer than a line breaks inside it), explicit line breaks. With rich text on, the tags
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b> and <i> (and their closing tags) change the colour
// and size of what they enclose; bold and italic are accepted and drawn plain. A tag it does not know shows as text.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void text(std::string value);
    int fontSize() const { return fontSize_; }
    void fontSize(int value);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor value);
    bool wrap() const { return wrap_; }
    void wrap(bool value);
    bool richText() const { return richText_; }
    void richText(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float value);
    // Null: the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void font(std::shared_ptr<Font> value);

    const Texture* mainTexture() const override;

    // As of the last build, in canvas units: the laid-out text's size.
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    // As of the last build (rich text off): the bottom of the line at the caret before code point `index` (the end
    // past the last), in screen pixels, and the line's height.
    glm::vec2 CaretPosition(size_t index) const;
    float caretHeight() const { return caretHeight_; }

    // The text with its rich-text tags taken out (as drawn, without colours).
    static std::string StripTags(const std::string& text);

protected:
    void BuildMesh(std::vector<UiVertex>& out, const Rect& rect, float scale) override;
    bool Stale() const override;

private:
    struct Char {
        uint32_t codePoint;
        Color32 color;
        int size;
    };
    struct Line {
        size_t begin;
        size_t end; // past the last character drawn
        float width;
        float ascender;
        float height;
    };
    Font* UsedFont() const;
    void Parse();
    void MeasureAndBreak(Font& font, float width, float scale);

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    std::shared_ptr<Font> font_;

    // Scratch kept between builds, so a rebuild does not allocate once it has grown.
    std::vector<Char> chars_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    std::vector<glm::vec2> carets_;
    float caretHeight_ = 0.0f;
    float preferredWidth_ = 0.0f;
    float preferredHeight_ = 0.0f;
    uint64_t builtEpoch_ = 0;
};

} // namespace engine::ui
