#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of musical instruments; it acts as its base class until its own rules are written.
class Instrument : public object_base {};

} // namespace Hollowmark
