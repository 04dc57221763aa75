/*
 * Loads FreeType faces and packs their rendered glyphs into a texture, row by row. GetGlyph
 * answers from a cache keyed by size and code point, and calls Rasterise on a miss. New pixels
 * stay on the CPU side until ApplyAtlas, so it must run after the glyphs are fetched and before
 * the atlas is drawn. A full atlas drops all cached glyphs at once, while metrics survive.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace engine::ui {

struct Font::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) {
            FT_Done_FreeType(handle);
        }
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // Held weakly: fonts share one library, which closes with the last of them and starts again at
    // the next load.
    static std::weak_ptr<Library> shared;
    std::shared_ptr<Library> library = shared.lock();
    if (!library) {
        library = std::make_shared<Library>();
        if (FT_Init_FreeType(&library->handle) != 0) {
            library->handle = nullptr;
            LogError("FreeType could not start");
            return nullptr;
        }
        // Published only after a successful start, so a failed one is tried afresh next time.
        shared = library;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, path.c_str(), 0, &face) != 0) {
        LogErrorf("Font '{}' could not be read", path);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->library_ = std::move(library);
    font->face_ = face;
    font->atlas_ = Texture2D::Create(kAtlasSize, kAtlasSize);
    font->atlas_->name = "FontAtlas";
    font->atlas_->filterMode = FilterMode::Bilinear;
    font->atlas_->wrapMode = WrapMode::Clamp;
    font->ResetAtlas();
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    // A failed load is remembered too: null stays null for the rest of the run.
    static const std::shared_ptr<Font> font = Load(kDefaultPath);
    return font;
}

Font::~Font() {
    if (face_) {
        // The face must go before its library; library_ is released only after this body has run.
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
}

void Font::ResetAtlas() {
    // White with zero alpha, so filtering at a glyph's edge fades the alpha without darkening the
    // colour.
    atlas_->Fill(Color32{255, 255, 255, 0});
    glyphs_.clear();
    penX_ = 1;
    penY_ = 1;
    rowHeight_ = 0;
    ++epoch_;
    atlasChanged_ = true;
}

void Font::ApplyAtlas() {
    if (atlasChanged_) {
        atlas_->Apply();
        atlasChanged_ = false;
    }
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) {
        return it->second;
    }
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // The face has one current size; without this note Rasterise could skip its own size call and
    // render at the wrong size.
    currentSize_ = pixelSize;
    Metrics m;
    // FreeType gives these in 1/64 pixel: 896 means 14 pixels.
    m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    m.descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    metrics_.emplace(pixelSize, m);
    return m;
}

// The reference survives later insertions but not an atlas reset, which any later miss may cause.
const Font::Glyph& Font::GetGlyph(uint32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Size in the upper half, code point in the lower, so the same letter at 14 and 15 pixels gets
    // two entries.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        return it->second;
    }
    Glyph glyph;
    if (!Rasterise(codePoint, pixelSize, glyph)) {
        // The atlas is full: start it again; texts built on the old one see the new epoch.
        ResetAtlas();
        Rasterise(codePoint, pixelSize, glyph);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// False means only that the atlas has no room. A glyph that cannot be loaded returns true and is
// cached empty, so it is not tried again.
bool Font::Rasterise(uint32_t codePoint, int pixelSize, Glyph& glyph) {
    FT_Face face = static_cast<FT_Face>(face_);
    if (currentSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
        glyph = Glyph{};
        return true;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no bitmap but keeps its advance.
    if (w == 0 || h == 0) {
        return true;
    }
    // Too big even for an empty atlas, so a reset would not help; only the advance is of use.
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) {
        glyph.width = glyph.height = 0.0f;
        return true;
    }
    // With the pen at 1000, a glyph 30 wide needs 1031 of 1024, so it opens a new row above the
    // tallest glyph of this one.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        return false;
    }
    // Atlas rows count from the bottom; bitmap rows from the top.
    std::vector<Color32> block(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        // For a height of 3, bitmap row 0 lands in block row 2.
        Color32* dst = block.data() + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            dst[x] = Color32{255, 255, 255, src[x]};
        }
    }
    atlas_->SetPixels32(penX_, penY_, w, h, block);
    atlasChanged_ = true;
    const float size = static_cast<float>(kAtlasSize);
    glyph.uv = Rect{penX_ / size, penY_ / size, w / size, h / size};
    // The spare pixel keeps bilinear filtering from picking up the neighbouring glyph.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

} // namespace engine::ui
