#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of storage crystals; it acts as its base class until its own rules are written.
class StorageCrystal : public object_base {};

} // namespace Hollowmark
