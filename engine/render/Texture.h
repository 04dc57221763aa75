#pragma once

#include "engine/render/RenderResource.h"

#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// What a material can sample: a 2D texture written on the CPU, or a render texture filled by a camera.
// Filter and wrap are read by the device at each bind, so changing them needs no Apply.
class Texture : public RenderResource {
public:
    static constexpr int kMaxSize = 8192;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    enum class Kind { Texture2D, RenderTexture };

    int width() const { return width_; }
    int height() const { return height_; }
    Kind kind() const { return kind_; }

protected:
    Texture(Kind kind, int width, int height, const char* what);
    // Sizes outside 1..kMaxSize are logged and clamped, so a bad size from a file never allocates wildly.
    void SetSize(int width, int height, const char* what);

private:
    Kind kind_;
    int width_ = 1;
    int height_ = 1;
};

} // namespace engine
