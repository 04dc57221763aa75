#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
struct Color32;
} // namespace engine

namespace Hollowmark {

class Palette;
class PaletteLoader;

// Base of every image reader. Pictures are grids of palette indices; these statics turn them into textures and
// decode the games' run-length and bitmap codings.
class ArtLoader : public Loader {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    ArtLoader() = default;
    ArtLoader(const ArtLoader&) = default;
    ArtLoader(ArtLoader&&) = default;
    ArtLoader& operator=(const ArtLoader&) = default;
    ArtLoader& operator=(ArtLoader&&) = default;
    virtual ~ArtLoader() = default;

    // Header of a Voltan resource bitmap.
    static constexpr int BitMapHeaderSize = 28;
    // Larger sides come only from damaged headers; refusing them keeps a bad size from allocating wildly.
    static constexpr int kMaxImageSide = 1024;

    // What one input (a file or a chunk) may decode in all, so that damaged offsets pointing many images at one
    // large header cannot exhaust memory: what its bytes could expand to, plus a margin of one large picture.
    class PixelBudget {
    public:
        static constexpr int64_t kPixelsPerByte = 64;
        static constexpr int64_t kMargin = int64_t{1} << 22;

        PixelBudget() = default;
        PixelBudget(size_t inputBytes, std::string inputName);
        // False once `pixels` no longer fit; the first refusal writes one log line naming the input and image.
        bool Take(int64_t pixels, int image);
        int64_t Left() const { return left_; }

    private:
        int64_t left_ = kMargin;
        std::string name_;
        bool reported_ = false;
    };

    // The folder of replacement images beside a data file: its path with "." turned into "_", under BasePath.
    static std::string ReplacementFolder(const std::string& relativePath);

    std::vector<uint8_t> ImageFileData;
    int16_t PaletteNo = 0;
    bool LoadMod = false;
    bool xfer = false;

    virtual bool LoadImageFile();
    virtual TexturePtr LoadImageAt(int index);
    virtual TexturePtr LoadImageAt(int index, bool Alpha);

    // width x height indices from databuffer[dataOffSet], top row first (texture row 0 is the picture's bottom).
    // Elements outside the buffer draw as index 0. A size outside 1..kMaxImageSide gives a 1 x 1 placeholder.
    static TexturePtr Image(std::span<const uint8_t> databuffer, int64_t dataOffSet, int width, int height,
                            const std::string& imageName, const Palette& pal, bool Alpha, bool useXFER);
    static TexturePtr Image(std::span<const uint8_t> databuffer, int64_t dataOffSet, int width, int height,
                            const std::string& imageName, const Palette& pal, bool Alpha);

    // Run-length frame of bits-wide units (4 or 5) from FileIn[addr_ptr]. Stops before a unit once maxpix pixels
    // are written, datalen units are read or the file ends; unwritten pixels keep their value.
    static void kd_image_decode_rle(std::span<const uint8_t> FileIn, std::span<uint8_t> pixels, int bits,
                                    int64_t datalen, int64_t maxpix, int64_t addr_ptr, std::span<const int> auxpal);
    static uint16_t getActualAuxPalVal(std::span<const int> auxpal, int nibble);

    // Voltan resource bitmap from chunk_bits[chunk_ptr] into numbits zeroed elements; stops at the output's end,
    // at an end operation, or where the input runs out.
    static void UncompressBitmap(std::span<const uint8_t> chunk_bits, int64_t chunk_ptr, std::vector<uint8_t>& outbits,
                                 int64_t numbits);

    // Fully transparent: index 0 of palette 0 with alpha.
    static TexturePtr CreateBlankImage(int ImgWidth, int ImgHeight);
    // A copy of dstImg with srcImg written at the corner; what falls outside is dropped.
    static TexturePtr InsertImage(const TexturePtr& srcImg, const TexturePtr& dstImg, int CornerX, int CornerY);
    // A quarter turn, width and height swapped.
    static TexturePtr rotateTexture(const TexturePtr& originalTexture, bool clockwise);

    // A new transparent texture of that size, standing in for an image that cannot be made.
    static TexturePtr Placeholder(int width = 1, int height = 1);

    // The game's palette store (the world controller's palette reader); null before start-up.
    static PaletteLoader* PaletteStore();
    // Palette paletteNo of the store. A number the store lacks gives palette 0 (and a log line); with no store at
    // all, a black palette.
    static const Palette& StorePalette(int paletteNo);

protected:
    // The colours of indices [in, end) from out on; gives the end of what it wrote. Runs once per pixel of every
    // picture the games draw.
    static engine::Color32* LookUpColours(const uint8_t* in, const uint8_t* end, engine::Color32* out,
                                          const engine::Color32* colours);
};

} // namespace Hollowmark
