#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::ui {

// A FreeType face with one glyph atlas for every pixel size in use. Glyphs are rasterised on first use and kept;
// when the atlas is full it is emptied and its epoch grows, so texts built on the old one rebuild.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kAtlasSize = 1024;
    static constexpr int kMaxPixelSize = 256;

    struct Glyph {
        Rect uv;            // in the atlas, 0..1
        float width = 0.0f; // bitmap size in pixels
        float height = 0.0f;
        float left = 0.0f; // from the pen to the bitmap's left edge
        float top = 0.0f;  // from the baseline up to the bitmap's top edge
        float advance = 0.0f;
    };
    struct Metrics {
        float ascender = 0.0f;
        float descender = 0.0f; // negative: below the baseline
        float lineHeight = 0.0f;
    };

    // Null (and logged) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The DejaVu Sans face, loaded once; null when it is missing.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A glyph at a pixel size (clamped to 1..kMaxPixelSize); a code point the face lacks gives its missing glyph.
    const Glyph& GetGlyph(uint32_t codePoint, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    uint64_t epoch() const { return epoch_; }
    // Uploads glyphs rasterised since the last call.
    void ApplyAtlas();

private:
    Font() = default;
    bool Rasterise(uint32_t codePoint, int pixelSize, Glyph& glyph);
    void ResetAtlas();

    struct Library;
    void* face_ = nullptr; // FT_Face
    std::shared_ptr<Library> library_;
    std::shared_ptr<Texture2D> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
    int currentSize_ = 0;
    uint64_t epoch_ = 1;
    bool atlasChanged_ = false;
};

} // namespace engine::ui
