#pragma once

#include "core/ArtLoader.h"
#include "core/Palette.h"

#include "engine/render/Color32.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Hollowmark {

// A cutscene of the "CUTS" folder: a large-page animation whose frames are delta records over one shared frame
// buffer. Every frame is decoded into a texture when the reader is made.
class CutsLoader : public ArtLoader {
public:
    struct lpHeader {
        int NoOfPages = 0;
        int NoOfRecords = 0;
        int width = 0;
        int height = 0;
        int nFrames = 0;
    };
    struct lp_descriptor {
        int baseRecord = 0;
        int nRecords = 0;
        int nBytes = 0;
    };

    static constexpr int kPaletteOffset = 256;
    static constexpr int kPageTableOffset = 1280;
    static constexpr int kPagesOffset = 2816;
    static constexpr int kPageSize = 65536;
    static constexpr int kPageTableEntries = 255; // of the 256 written
    static constexpr int kFrameBufferSlack = 4000;
    // Frames of all a file's pictures together; only a damaged header asks for more.
    static constexpr int64_t kMaxDecodedPixels = int64_t{1} << 25;

    std::vector<TexturePtr> ImageCache = std::vector<TexturePtr>(1);
    std::vector<uint8_t> dstImage;

    explicit CutsLoader(const std::string& File);
    // The file named File from its bytes, already read.
    CutsLoader(const std::string& File, std::span<const uint8_t> fileData);

    static bool UseAlpha(const std::string& File);
    static bool UseErrorHandling(const std::string& File);

    void ReadCutsFile(std::span<const uint8_t> cutsFile, bool Alpha, bool ErrorHandling);
    // Applies the record at srcData[inptr] to dstImage. False when it is damaged: it reads past the end of its
    // data or writes past the frame buffer (what it wrote until then stays).
    bool myPlayRunSkipDump(int64_t inptr, std::span<const uint8_t> srcData);

    // Frame index over the whole texture, pivot at the bottom centre; the null sprite for a frame not decoded.
    std::shared_ptr<engine::Sprite> RequestSprite(int index);

    const lpHeader& Header() const { return header_; }

private:
    // Path and label from the name as given.
    void Name(const std::string& File);
    TexturePtr DrawFrame(std::span<const engine::Color32> colours, std::vector<engine::Color32>& scratch,
                         const std::string& name) const;

    lpHeader header_;
    std::string label_;
    // Frame buffer positions the current record wrote, first and one past the last.
    int64_t changedFirst_ = 0;
    int64_t changedEnd_ = 0;
};

} // namespace Hollowmark
