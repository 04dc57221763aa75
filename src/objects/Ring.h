#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of rings; it acts as its base class until its own rules are written.
class Ring : public Equipment {};

} // namespace Hollowmark
