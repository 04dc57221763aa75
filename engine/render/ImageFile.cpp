/*
 * Converts between encoded image bytes and textures through stb. Decode checks the header, decodes
 * to RGBA, flips the rows into a new texture and applies it. WritePng flips them back, encodes
 * into memory and hands the finished bytes to the file writer, so a failed encoding writes
 * nothing.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

// The system's stb library carries the implementations.
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <vector>

namespace engine::ImageFile {

std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* error) {
    // stb takes the length as an int, so a longer buffer could not be described to it.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        if (error) {
            *error = "no image data";
        }
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Sizes are checked before decoding, so a damaged header never asks for a huge buffer.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0 ||
        width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        if (error) {
            *error = width > Texture::kMaxSize || height > Texture::kMaxSize ? "image size out of range"
                                                                             : "not a readable image";
        }
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, which is what lets rows be copied
    // straight into Color32. From here on, data must be released with stbi_image_free on each path
    // out.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        if (error) {
            *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        }
        return nullptr;
    }
    // The decoder writes width and height again, so the limits are checked on the values that size
    // the copy.
    if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        stbi_image_free(data);
        if (error) {
            *error = "image size out of range";
        }
        return nullptr;
    }
    auto texture = Texture2D::Create(width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The library gives the top row first.
    for (int row = 0; row < height; ++row) {
        // In an image 4 rows high, decoded row 0 lands in texture row 3 and row 3 in row 0.
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    data + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    stbi_image_free(data);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

namespace {
// Called by stb with successive pieces of the encoded file; context is the vector that collects
// them.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool WritePng(const std::string& path, const Texture2D& texture) {
    const int width = texture.width();
    const int height = texture.height();
    std::vector<Color32> topFirst(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto& pixels = texture.GetPixels32();
    for (int row = 0; row < height; ++row) {
        // The same flip as in Decode, since stb expects the top row first.
        std::memcpy(&topFirst[static_cast<size_t>(row) * static_cast<size_t>(width)],
                    &pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    static_cast<size_t>(width) * sizeof(Color32));
    }
    std::vector<uint8_t> png;
    // The last argument is the byte distance between rows, here tightly packed at 4 bytes a pixel.
    if (stbi_write_png_to_func(Append, &png, width, height, 4, topFirst.data(), width * 4) == 0) {
        LogErrorf("ImageFile.WritePng: cannot encode {}", path);
        return false;
    }
    return files::WriteAllBytesAtomic(path, png);
}

} // namespace engine::ImageFile
