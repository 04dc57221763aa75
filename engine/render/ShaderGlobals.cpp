/*
 * Owns the single property store behind ShaderGlobals and registers its clearing with Statics
 * during static initialisation.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/core/Statics.h"

namespace engine {

ShaderProperties& ShaderGlobals::Store() {
    static ShaderProperties store;
    return store;
}

namespace {
const bool registered = Statics::Register([] { ShaderGlobals::Clear(); });
} // namespace

} // namespace engine
