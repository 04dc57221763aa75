#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of rings: equipment's rules.
class Ring : public Equipment {};

} // namespace Hollowmark
