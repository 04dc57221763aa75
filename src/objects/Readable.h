#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of books, scrolls and other readable objects; it acts as its base class until its own rules are written.
class Readable : public object_base {};

} // namespace Hollowmark
