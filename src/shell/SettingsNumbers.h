#pragma once

#include <string_view>

namespace Hollowmark::Game {

// Numbers typed on the settings screen, read the same in every locale: an optional sign, digits with a point as
// the decimal separator and an optional exponent for floats, blanks before and after; no group separators, no
// comma, no infinity or NaN, nothing out of the type's range.
bool TryParseFloat(std::string_view text, float& value);
bool TryParseInt(std::string_view text, int& value);

} // namespace Hollowmark::Game
