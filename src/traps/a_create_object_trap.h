#pragma once

#include "traps/trap_base.h"

#include <string>

namespace Hollowmark {

// A trap kind; it has no rules of its own yet and acts as its base class.
class a_create_object_trap : public trap_base {
public:
    // The scene name of the object that a create-object trap made last ("" when none has).
    static std::string LastObjectCreated;
};

} // namespace Hollowmark
