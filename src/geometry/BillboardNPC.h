#pragma once

#include "geometry/Billboard.h"

namespace Hollowmark {

// The billboard of a creature's sprite; it turns as any other.
class BillboardNPC : public Billboard {};

} // namespace Hollowmark
