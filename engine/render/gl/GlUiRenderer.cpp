/*
 * Draws a list of textured, coloured quads over the default framebuffer. Create builds the program
 * and a vertex array that records the vertex layout and the index buffer; Draw then refills the
 * buffers only when needed, sets the blending state and issues one indexed call per batch in list
 * order, so later batches cover earlier ones. The buffers and the record of the last upload
 * persist between calls.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaderStage.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

// Maps pixel positions to clip space with the origin at the bottom left: on a screen 800 wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 hm_ScreenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / hm_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With hm_Opaque at 1 the texture's alpha counts as 1, yet the vertex colour's alpha still fades
// the quad.
constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D hm_Texture;
uniform float hm_Opaque;
out vec4 hm_FragColor;
void main() {
    vec4 t = texture(hm_Texture, v_uv);
    hm_FragColor = vec4(t.rgb, max(t.a, hm_Opaque)) * v_color;
}
)";

} // namespace

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create() {
    GLuint vs = CompileShaderStage(GL_VERTEX_SHADER, kVertex, "interface");
    GLuint fs = vs ? CompileShaderStage(GL_FRAGMENT_SHADER, kFragment, "interface") : 0;
    if (!fs) {
        // Also reached with vs at 0 when the vertex stage failed; glDeleteShader ignores 0.
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached are only marked here, and GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        LogError("GlUiRenderer: the shader program did not link");
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<GlUiRenderer> r(new GlUiRenderer());
    r->program_ = program;
    r->screenSizeLocation_ = glGetUniformLocation(program, "hm_ScreenSize");
    r->opaqueLocation_ = glGetUniformLocation(program, "hm_Opaque");
    glUseProgram(program);
    // The sampler reads unit 0, so the bindTexture callback given to Draw has to bind there.
    glUniform1i(glGetUniformLocation(program, "hm_Texture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->vbo_);
    glGenBuffers(1, &r->ibo_);
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // The vertex array records this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ibo_);
    glBindVertexArray(0);
    return r;
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

int GlUiRenderer::Draw(const UiDrawList& list, const std::function<void(const Texture*)>& bindTexture) {
    const size_t quads = list.quadCount();
    if (quads == 0 || list.batches.empty() || list.screenWidth <= 0 || list.screenHeight <= 0) {
        return 0;
    }
    glBindVertexArray(vao_);
    // The index pattern is the same for any list, so the buffer is rebuilt only to grow, by
    // doubling: 300 quads on first use give a capacity of 512.
    if (quads > iboQuads_) {
        // Two triangles per quad of corners bottom-left, top-left, top-right, bottom-right.
        size_t capacity = iboQuads_ ? iboQuads_ : 256;
        while (capacity < quads) {
            capacity *= 2;
        }
        std::vector<uint32_t> indices(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6 and 4, 6, 7.
            const uint32_t v = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        iboQuads_ = capacity;
    }
    // The same list at the same version is already in the buffer; a list changed without a new
    // version would be drawn with its old vertices.
    if (&list != uploaded_ || list.version != uploadedVersion_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex));
        // Storage is reallocated only for more quads than it was last sized for; otherwise the
        // front is overwritten.
        if (quads > vboQuads_) {
            glBufferData(GL_ARRAY_BUFFER, bytes, list.vertices.data(), GL_DYNAMIC_DRAW);
            vboQuads_ = quads;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.vertices.data());
        }
        uploaded_ = &list;
        uploadedVersion_ = list.version;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, list.screenWidth, list.screenHeight);
    // Quads are layered by draw order alone, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenSizeLocation_, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight));
    int calls = 0;
    for (const UiBatch& batch : list.batches) {
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Adding 0.5 rounds the size to the nearest pixel where a bare cast would cut 99.9
            // down to 99.
            glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(batch.clip.y),
                      static_cast<GLsizei>(batch.clip.width + 0.5f), static_cast<GLsizei>(batch.clip.height + 0.5f));
        } else {
            // The previous batch may have left its clip rectangle on.
            glDisable(GL_SCISSOR_TEST);
        }
        bindTexture(batch.texture);
        glUniform1f(opaqueLocation_, batch.opaque ? 1.0f : 0.0f);
        // The last argument is a byte offset into the index buffer: firstQuad 3 gives 3 * 6 * 4 =
        // 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    // A scissor or depth mask left as the batches set it would also limit later clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
    glBindVertexArray(0);
    return calls;
}

} // namespace engine
