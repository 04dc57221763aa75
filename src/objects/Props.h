#pragma once

#include "core/GKClass.h"

namespace Hollowmark {

// The common base of the object-property and creation tables; it has nothing of its own.
class Props : public GKClass {};

} // namespace Hollowmark
