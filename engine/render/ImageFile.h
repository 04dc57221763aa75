#pragma once

#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::ImageFile {

// Decodes an encoded image (TGA, PNG, ...) into a texture, row 0 at the bottom; 3-channel pixels become opaque.
// Null when the bytes cannot be decoded (the reason goes to *error when given).
std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Writes the texture as a PNG, atomically. False when encoding or writing fails.
bool WritePng(const std::string& path, const Texture2D& texture);

} // namespace engine::ImageFile
