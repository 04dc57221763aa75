#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of storage crystals; it has no rules of its own yet and acts as its base class.
class StorageCrystal : public object_base {};

} // namespace Hollowmark
