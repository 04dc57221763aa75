#pragma once

#include "core/GKClass.h"

namespace Hollowmark {

// Base of the random level generator's data: its cells and its regions.
class GeneratorClasses : public GKClass {};

} // namespace Hollowmark
