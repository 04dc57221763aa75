#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of books, scrolls and other readable objects; it has no rules of its own yet and acts as its base class.
class Readable : public object_base {};

} // namespace Hollowmark
