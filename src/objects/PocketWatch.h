#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of pocket watches; it acts as its base class until its own rules are written.
class PocketWatch : public object_base {};

} // namespace Hollowmark
