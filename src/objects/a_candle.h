#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// A light that can also be eaten while it is not burning.
class a_candle : public LightSource {
public:
    bool Eat() override;
};

} // namespace Hollowmark
