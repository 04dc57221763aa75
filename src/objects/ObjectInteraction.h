#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// The component on every listed object. Grows with the object subsystem.
class ObjectInteraction : public GKEBase {};

} // namespace Hollowmark
