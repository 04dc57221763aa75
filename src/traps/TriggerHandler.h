#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// An empty scene component that nothing refers to.
class TriggerHandler : public GKEBase {};

} // namespace Hollowmark
