#include "engine/render/ShaderGlobals.h"

namespace engine {

ShaderProperties& ShaderGlobals::Store() {
    static ShaderProperties store;
    return store;
}

} // namespace engine
