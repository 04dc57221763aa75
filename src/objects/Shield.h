#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of shields; it has no rules of its own yet and acts as its base class.
class Shield : public Equipment {};

} // namespace Hollowmark
