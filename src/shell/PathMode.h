#pragma once

#include <cstdint>

namespace Hollowmark::Game {

// What the next folder-picker answer is for.
enum class PathMode : int32_t { BasePath = 0, Music = 1 };

} // namespace Hollowmark::Game
