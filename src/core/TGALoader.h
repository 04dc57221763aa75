#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>

namespace engine {
class Texture2D;
}

namespace Hollowmark {

// Replacement art: uncompressed 24- and 32-bit TGA images (other TGA codings that the image library reads are
// taken too). 24-bit pixels are opaque.
class TGALoader {
public:
    // None when no file exists at fileName or it cannot be read as a 24/32-bit TGA.
    static std::shared_ptr<engine::Texture2D> LoadTGA(const std::string& fileName);
    static std::shared_ptr<engine::Texture2D> LoadTGA(std::istream& TGAStream);
    static std::shared_ptr<engine::Texture2D> LoadTGA(std::span<const uint8_t> bytes);
};

} // namespace Hollowmark
