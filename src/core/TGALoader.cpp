/*
 * Turns the bytes of a TGA image into a point-filtered texture. The file and stream overloads
 * gather all the bytes in memory and pass them to the span overload, which checks the header
 * before the image library decodes the pixels. Failure gives null and a log line, except for a
 * missing file, which gives null alone. Only the file overload names the texture, after its file.
 */
#include "core/TGALoader.h"

#include "core/Loader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture2D.h"

#include <istream>
#include <iterator>
#include <vector>

namespace Hollowmark {

namespace {
constexpr int kHeaderSize = 18;
constexpr int kUncompressedTrueColour = 2;
constexpr int kUncompressedGrey = 3;
} // namespace

std::shared_ptr<engine::Texture2D> TGALoader::LoadTGA(const std::string& fileName) {
    if (!engine::files::IsFile(fileName)) {
        return nullptr;
    }
    auto bytes = engine::files::ReadAllBytes(fileName);
    if (!bytes) {
        engine::LogErrorf("TGA {} cannot be read", fileName);
        return nullptr;
    }
    auto texture = LoadTGA(*bytes);
    if (texture) {
        texture->name = fileName;
    }
    return texture;
}

std::shared_ptr<engine::Texture2D> TGALoader::LoadTGA(std::istream& TGAStream) {
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(TGAStream), std::istreambuf_iterator<char>()};
    return LoadTGA(bytes);
}

std::shared_ptr<engine::Texture2D> TGALoader::LoadTGA(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) {
        engine::LogError("TGA texture is shorter than its header.");
        return nullptr;
    }
    // Both sides are held in 64 bits because their product with the pixel size is taken below:
    // 65535 x 65535 pixels of 4 bytes would overflow an int.
    const int64_t width = Loader::getValAtAddress(bytes, 12, 16);
    const int64_t height = Loader::getValAtAddress(bytes, 14, 16);
    const int depth = bytes[16];
    if (depth != 32 && depth != 24) {
        engine::LogError("TGA texture has non 32/24 bit depth.");
        return nullptr;
    }
    if (width < 1 || height < 1 || width > engine::Texture::kMaxSize || height > engine::Texture::kMaxSize) {
        engine::LogErrorf("TGA texture of {}x{} pixels cannot be made.", width, height);
        return nullptr;
    }
    const int imageType = bytes[2];
    // Only for uncompressed pixels does the header tell how many bytes must follow. Other image
    // types go to the decoder without this check.
    if (imageType == kUncompressedTrueColour || imageType == kUncompressedGrey) {
        const int64_t idLength = bytes[0];
        // The bits of a colour map entry are rounded up to whole bytes, so 15 bits take 2. With no
        // id and no map, a 2x2 image of 24 bits needs 18 + 12 = 30 bytes.
        const int64_t colourMapBytes = bytes[1] != 0 ? Loader::getValAtAddress(bytes, 5, 16) * ((bytes[7] + 7) / 8) : 0;
        const int64_t needed = kHeaderSize + idLength + colourMapBytes + width * height * (depth / 8);
        if (static_cast<int64_t>(bytes.size()) < needed) {
            engine::LogErrorf("TGA texture of {}x{} pixels holds {} of its {} bytes.", width, height, bytes.size(),
                              needed);
            return nullptr;
        }
    }
    std::string error;
    auto texture = engine::ImageFile::Decode(bytes, &error);
    if (!texture) {
        engine::LogErrorf("TGA texture cannot be decoded: {}", error);
        return nullptr;
    }
    texture->filterMode = engine::FilterMode::Point;
    return texture;
}

} // namespace Hollowmark
