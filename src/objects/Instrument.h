#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of musical instruments; it has no rules of its own yet and acts as its base class.
class Instrument : public object_base {};

} // namespace Hollowmark
