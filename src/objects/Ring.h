#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of rings; it has no rules of its own yet and acts as its base class.
class Ring : public Equipment {};

} // namespace Hollowmark
