#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine {

// One shader stage compiled under the context's own GLSL version line (3.30 core, or 3.00 es with high
// precision); 0 when it does not compile, with the driver's log and `what` in the error line.
GLuint CompileShaderStage(GLenum stage, const std::string& body, std::string_view what);

} // namespace engine
