#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of shields; it acts as its base class until its own rules are written.
class Shield : public Equipment {};

} // namespace Hollowmark
