#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of fountains; it acts as its base class until its own rules are written.
class Fountain : public object_base {};

} // namespace Hollowmark
