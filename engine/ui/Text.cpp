/*
 * Lays out a label and builds one quad for each visible glyph. BuildMesh drives the work: Parse
 * turns the UTF-8 text and its tags into chars_ with a colour and size each, MeasureAndBreak fills
 * advances_ and splits the characters into lines_, and the quads and carets_ are then placed line
 * by line. These steps must run in that order, as each reads what the one before left. Setters
 * only mark the mesh dirty, so carets and preferred sizes are those of the last build.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine::ui {

namespace {

// One code point from UTF-8 at `at` (advanced past it); a malformed sequence gives U+FFFD for its first byte.
uint32_t NextCodePoint(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++at;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The last byte needed is at `at + extra`, so a sequence cut off by the end of the text is
    // caught before it is read.
    if (at + static_cast<size_t>(extra) >= s.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Skips only the first byte; the byte that did not fit may start a character of its
            // own and is decoded next.
            ++at;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for é (C3 A9), 0x03 shifted left by 6, with 0x29
        // added, gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

// Takes #RRGGBB or #RRGGBBAA; without the last pair alpha stays 255. "#FF8000" gives 255, 128, 0,
// 255. `out` is written only on success.
bool ParseHexColor(std::string_view v, Color32& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) {
        return false;
    }
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* first = v.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, value, 16);
        // Both digits must be read: "1G" stops after one and is refused.
        if (ec != std::errc{} || end != first + 2) {
            return false;
        }
        parts[i] = static_cast<uint8_t>(value);
    }
    out = Color32{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool NamedColor(std::string_view name, Color32& out) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
        {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
        {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
        {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
        {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
    };
    for (const auto& n : kNames) {
        if (name == n.name) {
            // The casts keep the low eight bits: 0xFFA500 gives 255, 165, 0. Names match in lower
            // case only.
            out = Color32{static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                          static_cast<uint8_t>(n.rgb), 255};
            return true;
        }
    }
    return false;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

enum class TagKind { None, Color, EndColor, Size, EndSize, Style };

// A tag starting at `at` ('<'); its length and what it sets.
TagKind ReadTag(std::string_view s, size_t at, size_t& length, Color32& color, int& size) {
    // None tells the caller to treat the '<' as ordinary text, as in "a < b" with no '>' after it.
    // `length` counts both brackets and is meant to be used only with another result.
    const size_t close = s.find('>', at);
    if (close == std::string_view::npos) {
        return TagKind::None;
    }
    const std::string_view body = s.substr(at + 1, close - at - 1);
    length = close - at + 1;
    if (body == "/color") {
        return TagKind::EndColor;
    }
    if (body == "/size") {
        return TagKind::EndSize;
    }
    // Style tags are taken out of the text but change neither colour nor size.
    if (body == "b" || body == "/b" || body == "i" || body == "/i") {
        return TagKind::Style;
    }
    if (body.starts_with("color=")) {
        const std::string_view value = Unquote(body.substr(6));
        if (ParseHexColor(value, color) || NamedColor(value, color)) {
            return TagKind::Color;
        }
        return TagKind::None;
    }
    if (body.starts_with("size=")) {
        const std::string_view value = Unquote(body.substr(5));
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a positive number, so "12px" leaves the tag standing as text.
        if (ec == std::errc{} && end == value.data() + value.size() && size > 0) {
            return TagKind::Size;
        }
    }
    return TagKind::None;
}

} // namespace

void Text::text(std::string value) {
    if (text_ != value) {
        text_ = std::move(value);
        SetVerticesDirty();
    }
}

void Text::fontSize(int value) {
    value = std::clamp(value, 1, Font::kMaxPixelSize * 4);
    if (fontSize_ != value) {
        fontSize_ = value;
        SetVerticesDirty();
    }
}

void Text::alignment(TextAnchor value) {
    if (alignment_ != value) {
        alignment_ = value;
        SetVerticesDirty();
    }
}

void Text::wrap(bool value) {
    if (wrap_ != value) {
        wrap_ = value;
        SetVerticesDirty();
    }
}

void Text::richText(bool value) {
    if (richText_ != value) {
        richText_ = value;
        SetVerticesDirty();
    }
}

void Text::lineSpacing(float value) {
    if (lineSpacing_ != value) {
        lineSpacing_ = value;
        SetVerticesDirty();
    }
}

void Text::font(std::shared_ptr<Font> value) {
    if (font_ != value) {
        font_ = std::move(value);
        SetVerticesDirty();
    }
}

Font* Text::UsedFont() const {
    // Null only when there is no own font and no default one either; callers check for that.
    return font_ ? font_.get() : Font::Default().get();
}

const Texture* Text::mainTexture() const {
    Font* f = UsedFont();
    return f ? f->atlas().get() : nullptr;
}

// True once the font's epoch differs from the one stored by the last build; without a font it is
// false.
bool Text::Stale() const {
    Font* f = UsedFont();
    return f && f->epoch() != builtEpoch_;
}

// Uses the same ReadTag as Parse, so just what rich text would hide is removed: "<b>Hi</b>" gives
// "Hi", while "<x>" stays.
std::string Text::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        Color32 c;
        int size = 0;
        if (text[at] == '<' && ReadTag(text, at, length, c, size) != TagKind::None) {
            at += length;
            continue;
        }
        out += text[at++];
    }
    return out;
}

void Text::Parse() {
    chars_.clear();
    const Color32 base = color().ToColor32();
    // Nesting of colour and size tags; kept small, a deeper nest keeps the innermost known value.
    Color32 colors[16];
    int sizes[16];
    int colorDepth = 0;
    int sizeDepth = 0;
    // Entry 0 holds the label's own values. A closing tag too many stops at depth 0 and so falls
    // back to them.
    colors[0] = base;
    sizes[0] = fontSize_;
    const std::string_view s = text_;
    for (size_t at = 0; at < s.size();) {
        if (richText_ && s[at] == '<') {
            size_t length = 0;
            Color32 c;
            int size = 0;
            const TagKind kind = ReadTag(s, at, length, c, size);
            if (kind != TagKind::None) {
                switch (kind) {
                case TagKind::Color:
                    colorDepth = std::min(colorDepth + 1, 15);
                    // The tag's colour takes the label's alpha along.
                    c.a = static_cast<uint8_t>(c.a * base.a / 255);
                    // Alphas multiply as fractions of 255: 128 in the tag and 128 on the label
                    // give 64.
                    colors[colorDepth] = c;
                    break;
                case TagKind::EndColor:
                    colorDepth = std::max(colorDepth - 1, 0);
                    break;
                case TagKind::Size:
                    sizeDepth = std::min(sizeDepth + 1, 15);
                    // Glyphs stop growing at the font's largest pixel size anyway.
                    sizes[sizeDepth] = std::min(size, Font::kMaxPixelSize * 4);
                    break;
                case TagKind::EndSize:
                    sizeDepth = std::max(sizeDepth - 1, 0);
                    break;
                default:
                    break;
                }
                at += length;
                continue;
            }
        }
        const uint32_t cp = NextCodePoint(s, at);
        chars_.push_back({cp, colors[colorDepth], sizes[sizeDepth]});
    }
}

// `width` and all the advances are in screen pixels; sizes are scaled before glyphs are measured,
// so 14 at scale 1.5 is measured as 21.
void Text::MeasureAndBreak(Font& font, float width, float scale) {
    advances_.resize(chars_.size());
    lines_.clear();
    size_t begin = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0.0f;
    // The line holds the characters from `begin` up to `end`; the next one starts at `next`. The
    // character between them, a blank or line break, belongs to neither range and is not drawn.
    const auto endLine = [&](size_t end, size_t next) {
        Line line{begin, end, 0.0f, 0.0f, 0.0f};
        for (size_t i = begin; i < end; ++i) {
            line.width += advances_[i];
        }
        // An empty line takes the label's own size.
        const int pixels = static_cast<int>(std::lround((end > begin ? chars_[begin].size : fontSize_) * scale));
        Font::Metrics m = font.GetMetrics(pixels);
        for (size_t i = begin; i < end; ++i) {
            const int p = static_cast<int>(std::lround(chars_[i].size * scale));
            if (p != pixels) {
                const Font::Metrics other = font.GetMetrics(p);
                // The tallest size on the line sets its ascender and height, so larger characters
                // do not run into the line above.
                m.ascender = std::max(m.ascender, other.ascender);
                m.lineHeight = std::max(m.lineHeight, other.lineHeight);
            }
        }
        line.ascender = m.ascender;
        line.height = m.lineHeight;
        lines_.push_back(line);
        begin = next;
        lastSpace = SIZE_MAX;
        x = 0.0f;
    };
    for (size_t i = 0; i < chars_.size(); ++i) {
        const uint32_t cp = chars_[i].codePoint;
        if (cp == '\n') {
            advances_[i] = 0.0f;
            endLine(i, i + 1);
            continue;
        }
        const int pixels = static_cast<int>(std::lround(chars_[i].size * scale));
        advances_[i] = font.GetGlyph(cp, pixels).advance;
        // A blank may run past the edge without causing a break, and a line keeps at least one
        // character even when that alone is too wide. The 0.01 absorbs rounding.
        if (wrap_ && x + advances_[i] > width + 0.01f && i > begin && cp != ' ') {
            // Breaks at the last blank if there is one after the line's start. With characters 10
            // pixels wide and a width of 40, "ab cd" overflows at d: the line ends at index 2, the
            // next starts at 3 with c, and x restarts at 10.
            if (lastSpace != SIZE_MAX && lastSpace > begin) {
                const size_t resume = lastSpace + 1;
                endLine(lastSpace, resume);
                // The characters after the blank start the new line.
                x = 0.0f;
                for (size_t j = resume; j < i; ++j) {
                    x += advances_[j];
                }
            } else {
                // A word longer than the line is split in front of the character that does not
                // fit.
                endLine(i, i);
            }
        }
        if (cp == ' ') {
            lastSpace = i;
        }
        x += advances_[i];
    }
    // Adds a line even for empty text or after a final line break, so lines_ is never empty and
    // the caret has a place to stand.
    endLine(chars_.size(), chars_.size());
}

void Text::BuildMesh(std::vector<UiVertex>& out, const Rect& rect, float scale) {
    Font* font = UsedFont();
    // Cleared before the early return, so no positions from an earlier build remain.
    carets_.clear();
    preferredWidth_ = preferredHeight_ = 0.0f;
    if (!font || scale <= 0.0f) {
        return;
    }
    // Read before any glyph is fetched, to notice below whether the fetching changed it.
    const uint64_t epoch = font->epoch();
    Parse();
    MeasureAndBreak(*font, rect.width, scale);

    float total = 0.0f;
    float widest = 0.0f;
    for (const Line& line : lines_) {
        total += line.height * lineSpacing_;
        widest = std::max(widest, line.width);
    }
    // Back to canvas units: 300 pixels at scale 2 is 150.
    preferredWidth_ = widest / scale;
    preferredHeight_ = total / scale;

    const int a = static_cast<int>(alignment_);
    // The value counts row by row: 5 gives column 2 and row 1, the middle right.
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    if (row == 1) {
        // Screen y grows upwards and lines are placed downwards from `top`: 40 pixels of text in a
        // rectangle 100 high from y 0 start at 70 and end at 30.
        top = rect.y + (rect.height + total) * 0.5f;
    } else if (row == 2) {
        top = rect.y + total;
    }
    float y = top;
    for (const Line& line : lines_) {
        // Whole pixels, so that glyph images line up with the screen's pixels.
        const float baseline = std::round(y - line.ascender);
        float x = rect.x;
        if (column == 1) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = rect.xMax() - line.width;
        }
        x = std::round(x);
        const float lineBottom = y - line.height * lineSpacing_;
        caretHeight_ = line.height;
        // Carets for every character the line started with, including a blank or break it ended on.
        const size_t next = (&line == &lines_.back()) ? chars_.size() : (&line + 1)->begin;
        float pen = x;
        for (size_t i = line.begin; i < next; ++i) {
            carets_.push_back({pen, lineBottom});
            // The blank or break that ended the line gets a caret at the line's end, but no quad
            // and no advance.
            if (i < line.end) {
                const Char& c = chars_[i];
                const int pixels = static_cast<int>(std::lround(c.size * scale));
                const Font::Glyph g = font->GetGlyph(c.codePoint, pixels);
                // Glyphs without an image, such as a blank, only move the pen.
                if (g.width > 0.0f && g.height > 0.0f) {
                    const Rect quad{std::round(pen + g.left), baseline + g.top - g.height, g.width, g.height};
                    AddQuad(out, quad, g.uv, c.color);
                }
                pen += g.advance;
            }
        }
        // One more caret after the last character, so there is one more caret than characters and
        // the end of the text can be pointed at.
        if (&line == &lines_.back()) {
            carets_.push_back({pen, lineBottom});
        }
        y -= line.height * lineSpacing_;
    }
    font->ApplyAtlas();
    // If the epoch changed during the build, quads added early may no longer match the atlas;
    // storing 0 makes Stale true for any other epoch.
    builtEpoch_ = epoch == font->epoch() ? epoch : 0;
}

// The index counts characters, not bytes. One past the end gives the last caret, and before the
// first build the result is (0, 0).
glm::vec2 Text::CaretPosition(size_t index) const {
    if (carets_.empty()) {
        return {0.0f, 0.0f};
    }
    return carets_[std::min(index, carets_.size() - 1)];
}

} // namespace engine::ui
