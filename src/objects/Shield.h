#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of shields: equipment's rules.
class Shield : public Equipment {};

} // namespace Hollowmark
