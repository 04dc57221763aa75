#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// Behaviour of candles; it acts as its base class until its own rules are written.
class a_candle : public LightSource {};

} // namespace Hollowmark
