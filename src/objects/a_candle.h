#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// Behaviour of candles; it has no rules of its own yet and acts as its base class.
class a_candle : public LightSource {};

} // namespace Hollowmark
