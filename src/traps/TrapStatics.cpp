/*
 * Defines the static members of two trap classes and registers a callback that resets both,
 * emptying the name and dropping the gem reference.
 */
#include "traps/a_create_object_trap.h"
#include "traps/a_hack_trap_gemrotate.h"

#include "objects/LargeDarkstoneGem.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::string a_create_object_trap::LastObjectCreated;
engine::Ref<LargeDarkstoneGem> a_hack_trap_gemrotate::gem;

namespace {
const bool registered = engine::Statics::Register([] {
    a_create_object_trap::LastObjectCreated.clear();
    a_hack_trap_gemrotate::gem = nullptr;
});
} // namespace

} // namespace Hollowmark
