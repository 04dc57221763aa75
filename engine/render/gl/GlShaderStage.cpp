/*
 * Puts the version line that suits the current context in front of a stage's GLSL body, compiles
 * the result and hands over a shader object that the caller must delete.
 */
#include "engine/render/gl/GlShaderStage.h"

#include "engine/core/Log.h"

namespace engine {

GLuint CompileShaderStage(GLenum stage, const std::string& body, std::string_view what) {
    const std::string source =
        (epoxy_is_desktop_gl() ? "#version 330 core\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp int;\n") +
        body;
    // Points into source, which must outlive the glShaderSource call; GL copies the text there.
    const char* text = source.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogErrorf("Shader '{}': {} stage does not compile: {}", what, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                  log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace engine
