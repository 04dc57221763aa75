/*
 * Spells out a string as a row of sprites, with a child object for each character. Start settles
 * the spacing and calls BuildString, which asks LetterSprite for the images; a letter texture not
 * found under its resource name is drawn and registered there for later requests. Words::sc must
 * be set before Start runs, since without it the text is empty and no letters appear.
 */
#include "objects/Words.h"

#include "core/StringController.h"

#include "engine/core/Statics.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureResources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"

#include <fmt/format.h>

#include <algorithm>

namespace Hollowmark {

StringController* Words::sc = nullptr;

namespace {
// This constant exists for its initialiser, which registers the callback that clears sc.
const bool registered = engine::Statics::Register([] { Words::sc = nullptr; });

constexpr int kLetterSize = 32;

// The letters are not in any data: each is drawn once from the interface typeface, in the font's own colour.
std::shared_ptr<engine::Texture2D> DrawLetter(int font, int code) {
    auto texture = engine::Texture2D::Create(kLetterSize, kLetterSize);
    texture->name = Words::LetterResource(font, code);
    texture->wrapMode = engine::WrapMode::Clamp;
    const std::shared_ptr<engine::ui::Font>& face = engine::ui::Font::Default();
    // Spaces and control codes, 32 and below, get no ink, nor does any letter when there is no
    // typeface.
    if (face && code > 32) {
        const int pixelSize = kLetterSize - 6;
        const engine::ui::Font::Glyph glyph = face->GetGlyph(static_cast<uint32_t>(code), pixelSize);
        const engine::ui::Font::Metrics metrics = face->GetMetrics(pixelSize);
        const engine::Texture2D& atlas = *face->atlas();
        // The glyph's texture coordinates become atlas pixels; adding 0.5 rounds to the nearest:
        // 0.25 of a 512 wide atlas is pixel 128.
        const int ax = static_cast<int>(glyph.uv.x * static_cast<float>(atlas.width()) + 0.5f);
        const int ay = static_cast<int>(glyph.uv.y * static_cast<float>(atlas.height()) + 0.5f);
        // Capping the size at the cell also keeps the upper bounds of the clamps below from going
        // negative.
        const int w = std::min(static_cast<int>(glyph.width), kLetterSize);
        const int h = std::min(static_cast<int>(glyph.height), kLetterSize);
        // Centres the advance width in the cell: an advance of 14 with a left bearing of 1 starts
        // at pixel 10.
        const int left = std::clamp(static_cast<int>((kLetterSize - glyph.advance) * 0.5f + glyph.left), 0,
                                    kLetterSize - w);
        const int baseline = static_cast<int>((kLetterSize - metrics.lineHeight) * 0.5f - metrics.descender);
        const int bottom = std::clamp(baseline + static_cast<int>(glyph.top) - h, 0, kLetterSize - h);
        const engine::Color32 ink = font % 3 == 0 ? engine::Color32{210, 190, 140, 255}
                                                  : engine::Color32{200, 200, 210, 255};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Only the alpha comes from the atlas, so the ink colour stays even and the
                // glyph's soft edges are kept.
                const uint8_t alpha = atlas.GetPixel32(ax + x, ay + y).a;
                texture->SetPixel(left + x, bottom + y, engine::Color32{ink.r, ink.g, ink.b, alpha});
            }
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

std::string Words::LetterResource(int font, int code) {
    return fmt::format("Fonts/font_{:04}_{:04}", font, code);
}

std::shared_ptr<engine::Sprite> Words::LetterSprite(int font, int code) {
    const std::string path = LetterResource(font, code);
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(engine::Resources::Texture(path));
    if (!texture) {
        texture = DrawLetter(font, code);
        engine::Resources::Register(path, texture);
    }
    // A letter is as wide as the font's spacing.
    const float spacing = font == 606 || font == 609 ? 0.15f : 0.05f;
    // The last argument scales 32 pixels to the letter's spacing: 32 / 0.05 is 640 pixels to the
    // unit. The pivot is the middle of the bottom edge.
    return engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, kLetterSize, kLetterSize}, {0.5f, 0.0f},
                                  static_cast<float>(kLetterSize) / spacing);
}

void Words::Start() {
    GKEBase::Start();
    // Must follow the same font rule as LetterSprite, or letters overlap or stand apart, and must
    // be set before BuildString places them.
    fontSpacing = font == 606 || font == 609 ? 0.15f : 0.05f;
    BuildString();
}

void Words::BuildString() {
    const std::string text = sc ? sc->GetString(BlockNo, StringNo) : std::string();
    for (size_t i = 0; i < text.size(); ++i) {
        engine::SceneObject& letter =
            scene().CreateObject(fmt::format("{}_letter_{}", sceneObject().name(), i), &sceneObject());
        letter.transform().position(transform().position());
        letter.transform().localPosition({fontSpacing * static_cast<float>(i), 0.0f, 0.0f});
        // The identity, a rotation (a zero quaternion is none and leaves the letter unusable).
        letter.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Going through unsigned char keeps codes above 127 positive: byte 0xE9 becomes 233, not
        // -23.
        const int code = static_cast<unsigned char>(text[i]);
        letter.AddComponent<engine::SpriteRenderer>().sprite = LetterSprite(font, code);
    }
}

} // namespace Hollowmark
