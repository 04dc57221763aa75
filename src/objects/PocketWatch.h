#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of pocket watches; it has no rules of its own yet and acts as its base class.
class PocketWatch : public object_base {};

} // namespace Hollowmark
