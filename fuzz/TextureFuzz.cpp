// Texture decoding over arbitrary bytes. Input: byte 0 picks the decoder (0-1: ".TR" texture, 2: Voltan texture
// chunk, 3: Voltan object art, 4+: TGA), byte 1 the texture number; the rest is the file or chunk.
#include "ImageFuzzSupport.h"
#include "core/ArtLoader.h"
#include "core/GRLoader.h"
#include "core/TGALoader.h"
#include "core/TextureLoader.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using Hollowmark::ArtLoader;
using Hollowmark::TextureLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    image_fuzz::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    image_fuzz::Get();
    const std::span<const uint8_t> bytes(data + 2, size - 2);
    const auto& pal = ArtLoader::StorePalette(0);
    std::shared_ptr<engine::Texture2D> image;
    switch (data[0] % 8) {
    case 0:
    case 1:
        image = TextureLoader::DecodeTexture(bytes, data[1], data[0] % 2 == 0 ? 64 : 32, pal, "fuzz");
        if (!image) {
            std::abort();
        }
        break;
    case 2:
        image = TextureLoader::DecodeVoltanTexture(bytes, pal, "fuzz");
        break;
    case 3: {
        Hollowmark::GRLoader art("DATA/NONE.RES", 1350);
        art.LoadVoltanArt(bytes);
        image = art.LoadImageAt(data[1]);
        break;
    }
    default:
        image = Hollowmark::TGALoader::LoadTGA(bytes);
        break;
    }
    if (image && (image->width() < 1 || image->height() < 1)) {
        std::abort();
    }
    if (image && image->width() * image->height() <= 256 * 256) {
        TextureLoader::NormalMap(image, data[1] / 16.0f);
    }
    return 0;
}
