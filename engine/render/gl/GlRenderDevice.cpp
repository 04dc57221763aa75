/*
 * Draws frames through OpenGL 3.3 or OpenGL ES 3.0 and keeps GL copies of the meshes, textures,
 * targets and shaders they use. Render frees what was released, builds a plan and runs one pass
 * per planned camera; a pass looks its resources up by id and uploads a mesh or texture again when
 * its version has changed. RenderUi draws the interface with the same texture cache, and
 * ReadPixels copies a block back from the screen or a target. A shader that fails to build is
 * replaced by Unlit, and a texture that cannot be held by plain white. The GL context must be
 * current for all drawing and reading.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/LightList.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/GlShaderStage.h"
#include "engine/render/gl/GlUiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Fixed slots that Build gives to each program before linking and MeshFor to each vertex array, so
// any mesh can be drawn with any program without new attribute setup.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kNormalLocation = 1;
constexpr GLuint kUVLocation = 2;
constexpr GLuint kColorLocation = 3;

// The interleaved layout of every vertex buffer. MeshFor describes it to GL by offsetof, so a
// field added here also needs its attribute there and its value in the mesh Upload.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    Color32 color;
};

// One triangle that covers the whole viewport without a vertex buffer. Vertex ids 0, 1 and 2 give
// p = (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3); the part inside the
// viewport has v_uv from 0 to 1.
constexpr const char* kEffectVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Luminance, optionally looked up along a 256-texel ramp (texel centres, so luminance k/255 picks texel k).
constexpr const char* kGreyLevelFragment = R"(
in vec2 v_uv;
uniform sampler2D hm_Source;
uniform sampler2D hm_Ramp;
uniform float hm_UseRamp;
out vec4 hm_FragColor;
void main() {
    vec4 c = texture(hm_Source, v_uv);
    float l = clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    if (hm_UseRamp > 0.5) {
        hm_FragColor = vec4(texture(hm_Ramp, vec2((l * 255.0 + 0.5) / 256.0, 0.5)).rgb, c.a);
    } else {
        hm_FragColor = vec4(l, l, l, c.a);
    }
}
)";

bool es = false; // set once, when the first device starts

void ClearDepthToFar() {
    if (es) {
        glClearDepthf(1.0f);
    } else {
        glClearDepth(1.0);
    }
}

// Names the device sets by itself. The first test is a prefix match, the others are exact: hm_Lit
// and _Color are built in, _Color2 is not and becomes a material parameter.
bool IsBuiltInUniform(const std::string& name) {
    return name.rfind("hm_", 0) == 0 || name == "_MainTex" || name == "_MainTex_ST" || name == "_Color";
}

} // namespace

// Holds the GL objects, in maps keyed by resource id. References into these maps stay valid while
// other entries are added, which the passes rely on when a texture or target is first made in the
// middle of drawing. Entries are erased only in FreeReleased.
struct GlRenderDevice::Impl final : RenderResourceListener {
    // A uniform that a material or the shader globals may set, found by Build through GL's list of
    // active uniforms.
    struct Param {
        std::string name;
        GLenum type = 0;
        GLint location = -1;
        GLint unit = 0; // samplers
    };
    // Uniform locations are -1 where the program does not use the name. GL ignores writes to
    // location -1, so the tests for -1 in DrawCamera only save work.
    struct Program {
        GLuint id = 0;
        GLint model = -1;
        GLint viewProjection = -1;
        GLint mainTexST = -1;
        GLint color = -1;
        GLint lightCount = -1;
        GLint lightPosRange = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint lit = -1;
        GLint textureFilter = -1; // the palette shaders' own filtering of index texels
        GLint anisotropy = -1;
        GLint indexLevels = -1;
        std::vector<Param> params;
    };
    // One vertex buffer and one index buffer per mesh; the sub-meshes lie one after another in the
    // index buffer, each found by its range.
    struct GpuMesh {
        uint64_t version = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        struct Range {
            size_t offset = 0; // in indices
            GLsizei count = 0;
        };
        std::vector<Range> subMeshes; // count 0: empty or invalid
    };
    // Width and height are those of the texture itself, not of an atlas made from it. Sampling and
    // wrap mirror what GL was last told, so that ApplySampler can skip calls that would change
    // nothing.
    struct GpuTexture {
        uint64_t version = 0;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        int levels = 1;      // mip levels held by GL
        int atlasLevels = 0; // an index texture's levels, laid side by side in its one GL level (0: none)
        struct Sampling {
            GLint min = 0;
            GLint mag = 0;
            float anisotropy = 1.0f;
            constexpr bool operator==(const Sampling&) const = default;
        } sampling;
        WrapMode wrap = WrapMode::Repeat;
        bool tooLarge = false;
    };
    // A framebuffer with its colour texture and optional depth buffer. An fbo of 0 means there is
    // nothing to draw into, which TargetFor turns into null.
    struct GpuTarget {
        uint64_t version = 0;
        GLuint fbo = 0;
        GpuTexture color;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    GLint maxTextureSize = 0;
    float maxAnisotropy = 1.0f; // 1: the device offers no anisotropic filtering
    RenderPlan plan;
    std::unordered_map<uint64_t, Program> programs; // by shader id; id 0: failed to build
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuTarget> targets;
    // Ids waiting for FreeReleased to delete their GL objects.
    std::vector<uint64_t> released;
    // Ids of textures already logged as too large, so that one drawn in every frame does not fill
    // the log.
    std::unordered_set<uint64_t> reportedFailures;
    GLuint whiteTexture = 0;
    std::unique_ptr<GlUiRenderer> ui;
    GLuint emptyVao = 0;
    Program greyLevel;
    GLint greyUseRamp = -1;
    GpuTarget effect; // the grey-level effect's intermediate picture
    std::shared_ptr<Shader> unlit;
    // The target of the camera being drawn, null for the screen and between passes. BindTexture
    // compares against it to avoid sampling a picture while it is being written.
    const GpuTarget* currentTarget = nullptr;

    ~Impl() {
        // Comes first, because the shared Unlit shader is let go only after this body has run, and
        // its release must not call back into an Impl that is being torn down.
        RenderResource::RemoveListener(this);
        for (auto& [id, p] : programs) {
            glDeleteProgram(p.id);
        }
        for (auto& [id, m] : meshes) {
            DeleteMesh(m);
        }
        for (auto& [id, t] : textures) {
            glDeleteTextures(1, &t.id);
        }
        for (auto& [id, t] : targets) {
            DeleteTarget(t);
        }
        DeleteTarget(effect);
        glDeleteProgram(greyLevel.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &emptyVao);
    }

    // Only notes the id; the GL objects go at the start of the next Render, so nothing is deleted
    // while a pass may still be using it. Ids with no entry here are dropped at once, which keeps
    // the list short.
    void OnRenderResourceReleased(uint64_t id) override {
        if (meshes.count(id) || textures.count(id) || targets.count(id) || programs.count(id)) {
            released.push_back(id);
        }
    }

    // Looks each id up in all four maps. An id noted twice does no harm, since the second round
    // finds nothing left to erase.
    void FreeReleased() {
        for (uint64_t id : released) {
            if (auto m = meshes.find(id); m != meshes.end()) {
                DeleteMesh(m->second);
                meshes.erase(m);
            }
            if (auto t = textures.find(id); t != textures.end()) {
                glDeleteTextures(1, &t->second.id);
                textures.erase(t);
            }
            if (auto t = targets.find(id); t != targets.end()) {
                DeleteTarget(t->second);
                targets.erase(t);
            }
            if (auto p = programs.find(id); p != programs.end()) {
                glDeleteProgram(p->second.id);
                programs.erase(p);
            }
        }
        released.clear();
    }

    // GL ignores a zero name in its delete calls, so partly filled records can be passed here and
    // to DeleteTarget.
    static void DeleteMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    static void DeleteTarget(GpuTarget& t) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color.id);
        glDeleteRenderbuffers(1, &t.depth);
        // Clears the names, the sizes and also the version. The record can then be filled or
        // deleted again, but a caller that tracks versions has to store its own afterwards.
        t = {};
    }

    // ---- shaders

    // Zero id when it fails (logged).
    Program Build(const std::string& vertex, const std::string& fragment, const std::string& shaderName) {
        Program p;
        GLuint vs = CompileShaderStage(GL_VERTEX_SHADER, vertex, shaderName);
        // The fragment stage is not tried once the vertex stage has failed, so one broken shader
        // logs one stage at a time.
        GLuint fs = vs ? CompileShaderStage(GL_FRAGMENT_SHADER, fragment, shaderName) : 0;
        if (!vs || !fs) {
            // Whenever this is reached fs is zero, so vs is the only object that can be left over;
            // if it is zero too, GL ignores the call.
            glDeleteShader(vs);
            return p;
        }
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Attribute locations take effect at link time, so they have to be bound before
        // glLinkProgram.
        glBindAttribLocation(id, kPositionLocation, "hm_Position");
        glBindAttribLocation(id, kNormalLocation, "hm_Normal");
        glBindAttribLocation(id, kUVLocation, "hm_UV");
        glBindAttribLocation(id, kColorLocation, "hm_Color");
        // OpenGL ES 3.0 has no such call; there a single fragment output goes to colour 0 by
        // itself.
        if (!es) {
            glBindFragDataLocation(id, 0, "hm_FragColor");
        }
        glLinkProgram(id);
        // The stages are only marked for deletion while attached; GL drops them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            LogErrorf("Shader '{}' does not link: {}", shaderName, log);
            glDeleteProgram(id);
            // The id is still 0 here, the mark by which ProgramFor recognises a failed build.
            return p;
        }
        p.id = id;
        p.model = glGetUniformLocation(id, "hm_ObjectToWorld");
        p.viewProjection = glGetUniformLocation(id, "hm_MatrixVP");
        p.mainTexST = glGetUniformLocation(id, "_MainTex_ST");
        p.color = glGetUniformLocation(id, "_Color");
        p.lightCount = glGetUniformLocation(id, "hm_LightCount");
        p.lightPosRange = glGetUniformLocation(id, "hm_LightPosRange");
        p.lightColor = glGetUniformLocation(id, "hm_LightColor");
        p.ambient = glGetUniformLocation(id, "hm_AmbientLight");
        p.lit = glGetUniformLocation(id, "hm_Lit");
        p.textureFilter = glGetUniformLocation(id, "hm_TextureFilter");
        p.anisotropy = glGetUniformLocation(id, "hm_MaxAnisotropy");
        p.indexLevels = glGetUniformLocation(id, "hm_IndexLevels");

        // glUniform acts on the program in use, so the new one is made current before its samplers
        // are set. Failed builds have returned by now and leave the current program as it was,
        // which DrawCamera depends on when a shader is first met between two draws.
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "_MainTex"), 0);
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        // Unit 0 belongs to _MainTex, so the other samplers are numbered from 1 in the order GL
        // lists them: two extra samplers get units 1 and 2.
        GLint unit = 1;
        for (GLint i = 0; i < count; ++i) {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
            std::string n(name, static_cast<size_t>(length));
            // A size other than 1 is an array, which material parameters do not cover.
            if (IsBuiltInUniform(n) || size != 1) {
                continue;
            }
            // The types accepted here must match the cases of the switch in SetParams; a type
            // added to one needs the other.
            if (type != GL_FLOAT && type != GL_FLOAT_VEC2 && type != GL_FLOAT_VEC3 && type != GL_FLOAT_VEC4 &&
                type != GL_INT && type != GL_SAMPLER_2D) {
                LogWarningf("Shader '{}': uniform '{}' has a type no material can set", shaderName, n);
                continue;
            }
            Param param{n, type, glGetUniformLocation(id, name), 0};
            if (type == GL_SAMPLER_2D) {
                param.unit = unit++;
                glUniform1i(param.location, param.unit);
            }
            p.params.push_back(std::move(param));
        }
        return p;
    }

    // The program of a shader; Unlit's when it fails to build (reported once).
    const Program* ProgramFor(const Shader& shader) {
        // A failed program stays in the map with id 0, so its sources are compiled and its error
        // logged once, not at every draw.
        auto it = programs.find(shader.resourceId());
        if (it == programs.end()) {
            it = programs
                     .emplace(shader.resourceId(), Build(shader.vertexSource(), shader.fragmentSource(), shader.name()))
                     .first;
        }
        if (it->second.id) {
            return &it->second;
        }
        // Ends the recursion when Unlit itself is the shader that failed. Create refuses to make a
        // device in that case, so once a device exists the fallback below has a program to return.
        if (&shader == unlit.get()) {
            return nullptr;
        }
        return ProgramFor(*unlit);
    }

    // ---- textures

    // How a texture is sampled at the quality level of this draw. Magnification keeps the texture's own filter;
    // minification uses its mip levels from level 1 on.
    using Sampling = GpuTexture::Sampling;
    // The quality level decides how far mip levels are used. For a Point texture with 5 levels:
    // level 0 gives nearest without mips, 1 gives nearest within the nearest mip, 2 blends texels
    // and mips, and 3 or more adds the device's anisotropy. Magnification stays nearest
    // throughout. With a single level the texture's own filter serves both directions.
    Sampling SamplingFor(FilterMode filter, int levels) const {
        const bool point = filter == FilterMode::Point;
        const GLint mag = point ? GL_NEAREST : GL_LINEAR;
        const int quality = QualitySettings::GetQualityLevel();
        if (levels <= 1 || quality <= 0) {
            return {mag, mag, 1.0f};
        }
        if (quality == 1) {
            return {point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST, mag, 1.0f};
        }
        return {GL_LINEAR_MIPMAP_LINEAR, mag, quality >= 3 ? maxAnisotropy : 1.0f};
    }

    // An index texture's levels are never sampled by GL, whose filters would blend indices: they go side by side
    // into one picture of indices alone (level 0 on the left, the others stacked upwards on its right), and the
    // palette shader picks and blends their texels' colours itself, as the quality level asks (hm_TextureFilter).
    static bool IsIndexAtlas(const Texture2D& tex) { return tex.indexTexels && tex.mipLevelCount() > 1; }
    static glm::ivec2 AtlasSize(const Texture2D& tex) { return {tex.indexAtlasWidth(), tex.indexAtlasHeight()}; }

    // Works on the texture bound to the active unit, which must be the one t describes. It runs at
    // each bind because the quality level, the filter and the wrap mode can change without a new
    // version of the texture. With force the values are sent whatever t remembers, as a new GL
    // texture needs.
    void ApplySampler(GpuTexture& t, FilterMode filter, WrapMode wrap, bool force) const {
        const Sampling sampling = SamplingFor(filter, t.levels);
        if (force || !(t.sampling == sampling)) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.mag);
            // The parameter exists only with the anisotropy extension, and maxAnisotropy stays at
            // 1 without it.
            if (maxAnisotropy > 1.0f) {
                glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, sampling.anisotropy);
            }
            t.sampling = sampling;
        }
        if (force || t.wrap != wrap) {
            const GLint w = wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
            t.wrap = wrap;
        }
    }

    // A side equal to the limit still fits. The insert succeeds only the first time an id is seen,
    // so each texture is logged once, while the answer stays true for later calls.
    bool TooLarge(int width, int height, const Texture& texture) {
        if (width <= maxTextureSize && height <= maxTextureSize) {
            return false;
        }
        if (reportedFailures.insert(texture.resourceId()).second) {
            LogErrorf("Texture '{}' of {}x{} is larger than the device's {}", texture.name, width, height,
                      maxTextureSize);
        }
        return true;
    }

    // Binds the texture to the unit (white for none, for one too large, and for the target being drawn into).
    void BindTexture(GLint unit, const Texture* texture) {
        // The unit stays active after the call, so callers that bind textures directly have to
        // select their own unit first.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (!texture) {
            glBindTexture(GL_TEXTURE_2D, whiteTexture);
            return;
        }
        if (texture->kind() == Texture::Kind::RenderTexture) {
            const auto& rt = static_cast<const RenderTexture&>(*texture);
            GpuTarget* t = TargetFor(rt);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // Sampling a texture that is attached to the framebuffer being drawn into gives
            // undefined results in GL, so a material that shows its own camera's target gets
            // white.
            if (!t || t == currentTarget) {
                glBindTexture(GL_TEXTURE_2D, whiteTexture);
                return;
            }
            glBindTexture(GL_TEXTURE_2D, t->color.id);
            ApplySampler(t->color, rt.filterMode, rt.wrapMode, false);
            return;
        }
        const auto& tex = static_cast<const Texture2D&>(*texture);
        // The first sight of a texture adds an empty record; later calls find it and only compare
        // versions.
        auto [it, fresh] = textures.try_emplace(tex.resourceId());
        GpuTexture& t = it->second;
        if (fresh) {
            glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            // GL's default maximum level is 1000, so a mip filter would find a texture with one
            // level incomplete. Upload raises the limit when more levels are held.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        } else {
            glBindTexture(GL_TEXTURE_2D, t.id);
        }
        if (fresh || t.version != tex.version()) {
            // Stored even when the texture turns out too large, so that an unchanged one is not
            // measured again at each bind; tooLarge keeps the answer.
            t.version = tex.version();
            // The limit applies to the picture GL will hold. An index texture's atlas is larger
            // than the texture, so it can fail where the texture alone would fit.
            const glm::ivec2 size = IsIndexAtlas(tex) ? AtlasSize(tex) : glm::ivec2(tex.width(), tex.height());
            t.tooLarge = TooLarge(size.x, size.y, tex);
            if (!t.tooLarge) {
                Upload(tex, t);
            }
        }
        if (t.tooLarge) {
            glBindTexture(GL_TEXTURE_2D, whiteTexture);
            return;
        }
        // Follows Upload, because the minification filter depends on the number of levels Upload
        // has stored in t.
        ApplySampler(t, tex.filterMode, tex.wrapMode, fresh);
    }

    // The picture and its mip levels (an index texture's as one picture); a texture of the same size and levels
    // is written over in place.
    void Upload(const Texture2D& tex, GpuTexture& t) {
        // Expects the texture to be bound to the active unit already. An atlas counts as one GL
        // level of single bytes; anything else goes up level by level as RGBA.
        const bool asAtlas = IsIndexAtlas(tex);
        // Atlas rows are one byte per texel and tightly packed. With an alignment of 4, GL would
        // step 8 bytes for a row of 6 texels and skew the picture; RGBA rows are multiples of 4 in
        // any case.
        glPixelStorei(GL_UNPACK_ALIGNMENT, asAtlas ? 1 : 4);
        const int levels = asAtlas ? 1 : tex.mipLevelCount();
        const int atlasLevels = asAtlas ? tex.mipLevelCount() : 0;
        const glm::ivec2 size = asAtlas ? AtlasSize(tex) : glm::ivec2(tex.width(), tex.height());
        const std::span<const uint8_t> atlas = asAtlas ? tex.IndexAtlas() : std::span<const uint8_t>{};
        // The atlas level count is part of the test because it also tells the storage format: a
        // texture of unchanged size that becomes an atlas needs new R8 storage, which a sub-image
        // update cannot give it.
        const bool inPlace = t.width == tex.width() && t.height == tex.height() && t.levels == levels &&
                             t.atlasLevels == atlasLevels;
        for (int level = 0; level < levels; ++level) {
            const int w = Texture2D::MipSize(size.x, level);
            const int h = Texture2D::MipSize(size.y, level);
            const void* pixels = asAtlas ? static_cast<const void*>(atlas.data()) : tex.mipPixels(level).data();
            const GLenum format = asAtlas ? GL_RED : GL_RGBA;
            if (inPlace) {
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
            } else {
                glTexImage2D(GL_TEXTURE_2D, level, asAtlas ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                             pixels);
            }
        }
        // The highest level is an index: 5 levels give 4. Resetting sampling leaves zeros, which
        // match no GL filter, so the ApplySampler call that follows sends the right one.
        if (t.levels != levels) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
            t.sampling = {}; // the minification filter follows the levels held
        }
        t.width = tex.width();
        t.height = tex.height();
        t.levels = levels;
        t.atlasLevels = atlasLevels;
    }

    // ---- render targets

    bool MakeTarget(GpuTarget& t, int width, int height, int depthBits, const char* what) {
        // Builds the target from nothing, whatever t held before. It leaves the new framebuffer
        // bound, and the new colour texture bound on the active unit; both callers save the
        // framebuffer binding and put it back.
        DeleteTarget(t);
        t.width = width;
        t.height = height;
        glGenTextures(1, &t.color.id);
        glBindTexture(GL_TEXTURE_2D, t.color.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Forced, because GL's defaults for a new texture are neither bilinear nor clamped.
        ApplySampler(t.color, FilterMode::Bilinear, WrapMode::Clamp, true);
        t.color.width = width;
        t.color.height = height;
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id, 0);
        if (depthBits > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            // A request for 16 bits gets 16; any other positive number gets 24. With 0 the branch
            // is skipped and the target has no depth buffer.
            glRenderbufferStorage(GL_RENDERBUFFER, depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width,
                                  height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            LogErrorf("{}: framebuffer of {}x{} incomplete (0x{:x})", what, width, height, status);
            DeleteTarget(t);
            return false;
        }
        // A new target starts transparent black, as a read-back before any drawing should show. Targets can be
        // made in the middle of a pass (a material samples one first), so the pass's state is put back.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the depth mask and the scissor rectangle, so both are opened for the clear
        // below. The clear depth needs no saving, as the code here only ever sets it to 1.
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        GLfloat clearColor[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        ClearDepthToFar();
        glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glDepthMask(depthMask);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
        return true;
    }

    // Null when it cannot be made (logged once).
    GpuTarget* TargetFor(const RenderTexture& rt) {
        auto [it, fresh] = targets.try_emplace(rt.resourceId());
        GpuTarget& t = it->second;
        if (fresh || t.version != rt.version()) {
            // A material can cause this in the middle of a camera's pass, and the draws that
            // follow must still land in that camera's framebuffer.
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            t.version = rt.version();
            const bool ok = !TooLarge(rt.width(), rt.height(), rt) &&
                            MakeTarget(t, rt.width(), rt.height(), rt.depthBits(), "RenderTexture");
            // MakeTarget begins by resetting the record, version included. Storing it again keeps
            // the target, or the memory of its failure, until the render texture itself changes;
            // otherwise it would be remade at every use.
            t.version = rt.version();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            if (!ok) {
                t.fbo = 0;
            }
        }
        return t.fbo ? &t : nullptr;
    }

    // ---- meshes

    GpuMesh& MeshFor(const Mesh& mesh) {
        // Returns with the mesh's vertex array bound, both for a new mesh and for a cached one.
        auto [it, fresh] = meshes.try_emplace(mesh.resourceId());
        GpuMesh& m = it->second;
        if (fresh) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            // The vertex array remembers the attribute layout and the index buffer, so this setup
            // is done once per mesh; a new version of the mesh only replaces the contents of the
            // buffers.
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            glEnableVertexAttribArray(kPositionLocation);
            glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(kNormalLocation);
            glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(kUVLocation);
            glVertexAttribPointer(kUVLocation, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(kColorLocation);
            // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
            glVertexAttribPointer(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, color)));
        } else {
            glBindVertexArray(m.vao);
        }
        if (!fresh && m.version == mesh.version()) {
            return m;
        }
        m.version = mesh.version();
        Upload(mesh, m);
        return m;
    }

    // Merges the mesh's separate arrays into one interleaved buffer. An optional array is used
    // only when it has exactly one entry per vertex: 4 vertices with 3 uvs are drawn with all uvs
    // at zero. Missing normals are zero and missing colours white.
    void Upload(const Mesh& mesh, GpuMesh& m) {
        const size_t n = mesh.vertexCount();
        const bool hasNormals = mesh.normals().size() == n;
        const bool hasUVs = mesh.uvs().size() == n;
        const bool hasColors = mesh.colors().size() == n;
        std::vector<Vertex> vertices(n);
        for (size_t i = 0; i < n; ++i) {
            vertices[i] = {mesh.vertices()[i], hasNormals ? mesh.normals()[i] : glm::vec3(0.0f),
                           hasUVs ? mesh.uvs()[i] : glm::vec2(0.0f),
                           hasColors ? mesh.colors()[i] : Color32{255, 255, 255, 255}};
        }
        std::vector<uint32_t> indices;
        // Each sub-mesh keeps its slot, so the numbers used by the draws still fit when one is
        // invalid; that one stays at count 0 and DrawCamera passes over it.
        m.subMeshes.assign(static_cast<size_t>(mesh.subMeshCount()), {});
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& list = mesh.GetTriangles(s);
            if (!mesh.IsSubMeshValid(s)) {
                LogErrorf("Mesh '{}': sub-mesh {} refers past its {} vertices and is not drawn", mesh.name, s, n);
                continue;
            }
            // The offset is the number of indices gathered so far: sub-meshes of 6 and 3 indices
            // get {0, 6} and {6, 3}.
            m.subMeshes[static_cast<size_t>(s)] = {indices.size(), static_cast<GLsizei>(list.size())};
            indices.insert(indices.end(), list.begin(), list.end());
        }
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding belongs to the bound vertex array. MeshFor has bound the one of
        // this mesh, so the data goes to m.ibo; under another vertex array it would overwrite that
        // mesh's indices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    // ---- drawing

    void SetCull(CullMode cull) {
        if (cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }

    // Sets every parameter for each draw, so no value of the previous material lingers in the
    // program. The material's own value wins over the shader globals, and a name found in neither
    // becomes zero, or white for a sampler.
    void SetParams(const Program& p, const Material& material) {
        const ShaderProperties& own = material.properties();
        const ShaderProperties& globals = ShaderGlobals::All();
        for (const auto& param : p.params) {
            if (param.type == GL_SAMPLER_2D) {
                const Texture* t = own.FindTexture(param.name);
                BindTexture(param.unit, t ? t : globals.FindTexture(param.name));
                continue;
            }
            // A float fills x alone and a vector fills all four, whatever the uniform's type: a
            // float of 0.5 given to a vec4 uniform arrives as (0.5, 0, 0, 0), and a vector given
            // to a float uniform passes on its x.
            glm::vec4 v(0.0f);
            if (auto f = own.FindFloat(param.name)) {
                v.x = *f;
            } else if (auto vec = own.FindVector(param.name)) {
                v = *vec;
            } else if (auto gf = globals.FindFloat(param.name)) {
                v.x = *gf;
            } else if (auto gv = globals.FindVector(param.name)) {
                v = *gv;
            }
            switch (param.type) {
            case GL_FLOAT:
                glUniform1f(param.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(param.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(param.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(param.location, v.x, v.y, v.z, v.w);
                break;
            case GL_INT:
                // Integer uniforms are fed from the same floats, with the fraction cut off: 2.9
                // becomes 2.
                glUniform1i(param.location, static_cast<GLint>(v.x));
                break;
            default:
                break;
            }
        }
    }

    // The palette shader's view of its main texture: its levels as laid out in the one picture, and the filtering
    // the quality level asks of them (none for a texture without levels).
    static void TellIndexLevels(const Program& p, const Texture* texture) {
        // Render textures and null both end up as null here, since only a Texture2D can carry
        // index levels.
        const auto* tex = texture && texture->kind() == Texture::Kind::Texture2D
                              ? static_cast<const Texture2D*>(texture)
                              : nullptr;
        if (tex && IsIndexAtlas(*tex)) {
            glUniform1i(p.textureFilter, QualitySettings::GetQualityLevel());
            // Packs width, height, number of levels and a repeat flag. A 64x32 texture with 6
            // levels that repeats is passed as (64, 32, 6, 1).
            glUniform4i(p.indexLevels, tex->width(), tex->height(), tex->mipLevelCount(),
                        tex->wrapMode == WrapMode::Repeat ? 1 : 0);
        } else {
            // Uniforms keep their values between draws, so a texture without an atlas has to clear
            // what an earlier one set.
            glUniform1i(p.textureFilter, 0);
            glUniform4i(p.indexLevels, 0, 0, 0, 0);
        }
    }

    // The frame's lights as the current camera sees them.
    LightList lights;

    // Uses the choice RenderCameraPass made for this camera, so that has to come first. Only the
    // first count entries of the arrays are written; later ones keep old values.
    void SetLights(const Program& p) {
        glUniform1i(p.lightCount, lights.count);
        if (lights.count > 0) {
            glUniform4fv(p.lightPosRange, lights.count, glm::value_ptr(lights.posRange[0]));
            glUniform4fv(p.lightColor, lights.count, glm::value_ptr(lights.color[0]));
        }
        glUniform4f(p.ambient, lights.ambient.x, lights.ambient.y, lights.ambient.z, lights.ambient.w);
    }

    // Draws one camera's items in plan order into the framebuffer and viewport the caller has set.
    // The local variables remember what is bound, to skip repeated GL calls; they start empty for
    // each camera because the work between cameras changes the same state.
    void DrawCamera(const RenderPlan& plan, const RenderPlan::Camera& camera, RenderStats& stats) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a later draw at the same depth cover an earlier one, so coplanar
        // draws follow the plan's order.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(kClockwiseFrontFaces ? GL_CW : GL_CCW);
        const Program* bound = nullptr;
        const Shader* stateOf = nullptr;
        const Texture* boundMainTexture = nullptr;
        int boundLit = -1;
        const Texture* indexOf = nullptr; // the texture whose index levels the bound program was told
        bool indexTold = false;
        for (const auto& draw : plan.DrawsOf(camera)) {
            const Shader& shader = *draw.material->shader();
            const Program* program = ProgramFor(shader);
            if (!program) {
                continue;
            }
            GpuMesh& mesh = MeshFor(*draw.item->mesh);
            // A negative sub-mesh number becomes a huge size_t, so this one test turns away both
            // ends of the range.
            if (static_cast<size_t>(draw.subMesh) >= mesh.subMeshes.size()) {
                continue;
            }
            const GpuMesh::Range range = mesh.subMeshes[static_cast<size_t>(draw.subMesh)];
            if (range.count == 0) {
                continue;
            }
            // Building a shader may have changed GL's current program, but only to the new program
            // itself, which cannot equal bound. So when the two match, the program in use is still
            // the right one.
            if (program != bound) {
                glUseProgram(program->id);
                // The matrix, the lights and the anisotropy are the same for the whole camera, so
                // they are sent once per change of program and not per draw.
                glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
                if (program->lightCount >= 0) {
                    SetLights(*program);
                }
                if (program->anisotropy >= 0) {
                    glUniform1f(program->anisotropy, maxAnisotropy);
                }
                bound = program;
                // These two describe uniforms of the program bound before, so they are forgotten
                // together with it.
                boundLit = -1;
                indexTold = false;
            }
            // Compared by shader and not by program: shaders that failed to build share Unlit's
            // program but keep their own culling, depth writing and blending.
            if (&shader != stateOf) {
                const ShaderState& state = shader.state();
                SetCull(state.cull);
                glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
                if (state.alphaBlend) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                } else {
                    glDisable(GL_BLEND);
                }
                stateOf = &shader;
            }
            const Material& material = *draw.material;
            const Color c = material.color * draw.item->color;
            glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(draw.item->model));
            glUniform4f(program->color, c.r, c.g, c.b, c.a);
            // Scale goes in x and y, offset in z and w.
            glUniform4f(program->mainTexST, material.mainTextureScale.x, material.mainTextureScale.y,
                        material.mainTextureOffset.x, material.mainTextureOffset.y);
            // Opaque draws come grouped by texture, so the main texture often stays.
            if (draw.texture != boundMainTexture || !draw.texture) {
                // Null is also the starting value of boundMainTexture, so a draw without a texture
                // binds white each time instead of trusting the comparison.
                BindTexture(0, draw.texture);
                boundMainTexture = draw.texture;
            }
            if (program->textureFilter >= 0 && (!indexTold || indexOf != draw.texture)) {
                TellIndexLevels(*program, draw.texture);
                indexOf = draw.texture;
                indexTold = true;
            }
            if (!program->params.empty()) {
                SetParams(*program, material);
            }
            // boundLit starts at -1, which equals neither false (0) nor true (1), so the first
            // draw after a change of program sends the value.
            if (program->lit >= 0 && static_cast<int>(material.lit) != boundLit) {
                boundLit = static_cast<int>(material.lit);
                glUniform1i(program->lit, boundLit);
            }
            glBindVertexArray(mesh.vao);
            // GL wants the start in bytes: an offset of 6 indices is 24 bytes into the buffer.
            glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(range.offset * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += range.count / 3;
        }
        glBindVertexArray(0);
        // Depth writing has to be on again, because a later glClear would otherwise leave the
        // depth buffer untouched. Blending goes off so that the grey-level picture replaces what
        // lies beneath it.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // SolidColor clears colour and depth, Nothing clears neither, and other flags clear depth
    // alone. The area is limited by the scissor rectangle, if it is enabled, and not by the
    // viewport.
    void Clear(const RenderCamera& camera, bool hasDepth) {
        GLbitfield bits = 0;
        if (camera.clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (camera.clearFlags != CameraClearFlags::Nothing && hasDepth) {
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (bits) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            ClearDepthToFar();
            glClear(bits);
        }
    }

    // Draws one camera into the screen or its target. With the grey-level effect on, the scene
    // goes to an intermediate picture the size of the camera's rect, with its origin at (0,0), and
    // one full-viewport triangle then copies it in grey to the real place. Without it the scene is
    // drawn straight into the rect.
    void RenderCameraPass(const RenderFrame& frame, const RenderPlan::Camera& planned, int screenWidth,
                          int screenHeight, RenderStats& stats) {
        const RenderCamera& camera = *planned.camera;
        GLuint fbo = 0;
        int width = screenWidth;
        int height = screenHeight;
        bool hasDepth = true;
        currentTarget = nullptr;
        if (camera.target) {
            GpuTarget* t = TargetFor(*camera.target);
            if (!t) {
                return;
            }
            currentTarget = t;
            fbo = t->fbo;
            width = t->width;
            height = t->height;
            hasDepth = camera.target->depthBits() > 0;
        }
        const CameraMath::PixelRect rect = CameraMath::ViewportPixels(camera.viewport, width, height);
        // A viewport that covers no pixel ends the pass before it is counted in the statistics.
        if (rect.width <= 0 || rect.height <= 0) {
            return;
        }
        ++stats.cameras;

        // When the intermediate picture cannot be made, the camera is still drawn, only without
        // the effect.
        const bool withEffect = camera.greyLevel.enabled && EffectTarget(rect.width, rect.height);
        if (withEffect) {
            glBindFramebuffer(GL_FRAMEBUFFER, effect.fbo);
            if (camera.clearFlags != CameraClearFlags::SolidColor) {
                // What the camera draws over is what lies in its rect already.
                glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
                // For a rect of 200x100 at (100,50), the area (100,50) to (300,150) is copied to
                // (0,0) to (200,100). Without it the copy at the end of the pass would replace the
                // earlier cameras' picture with whatever the intermediate one held.
                glBlitFramebuffer(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, 0, 0, rect.width,
                                  rect.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                // Binding GL_FRAMEBUFFER sets reading and drawing together, which ends the split
                // made for the copy.
                glBindFramebuffer(GL_FRAMEBUFFER, effect.fbo);
            }
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, rect.width, rect.height);
            Clear(camera, true);
            if (camera.clearFlags != CameraClearFlags::SolidColor) {
                // Only colour was copied, so depth starts at the far value even for a camera that
                // clears nothing; depth left from an earlier use of this picture would hide parts
                // of the scene.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(rect.x, rect.y, rect.width, rect.height);
            // glClear ignores the viewport, so the scissor rectangle is what keeps this camera's
            // clear out of the others' parts of the screen.
            glScissor(rect.x, rect.y, rect.width, rect.height);
            glEnable(GL_SCISSOR_TEST);
            Clear(camera, hasDepth);
        }

        // The last column of the inverse view matrix is the camera's position in the world.
        lights.Choose(frame.lights, glm::vec3(glm::inverse(camera.view)[3]), frame.ambientLight);
        DrawCamera(plan, planned, stats);

        if (withEffect) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(rect.x, rect.y, rect.width, rect.height);
            glScissor(rect.x, rect.y, rect.width, rect.height);
            glEnable(GL_SCISSOR_TEST);
            // The triangle lies at one fixed depth, so the depth test could reject it against what
            // the framebuffer holds, and culling left from the last draw could drop it.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glUseProgram(greyLevel.id);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, effect.color.id);
            // Without a ramp this binds white, which the shader then does not read because
            // hm_UseRamp is 0.
            BindTexture(1, camera.greyLevel.ramp);
            glUniform1f(greyUseRamp, camera.greyLevel.ramp ? 1.0f : 0.0f);
            // A core profile refuses to draw without a vertex array, even when the shader reads no
            // attributes.
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindVertexArray(0);
        }
        // The scissor also cuts blits, so it must be off before the next camera copies its
        // background.
        glDisable(GL_SCISSOR_TEST);
        currentTarget = nullptr;
    }

    // One intermediate picture serves all cameras with the effect. It is made anew when the size
    // differs, so two such cameras with unlike rects rebuild it in each frame. After a failure fbo
    // is 0 and the next call tries again.
    bool EffectTarget(int width, int height) {
        if (effect.fbo && effect.width == width && effect.height == height) {
            return true;
        }
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        const bool ok = MakeTarget(effect, width, height, 24, "Grey-level effect");
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return ok;
    }
};

// Sets up in order of need: context and version first, then the limits, the two programs, the
// white texture and the interface renderer. A failed step returns null, and Impl's destructor
// gives back what was made so far.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(int width, int height) {
    if (!SDL_GL_GetCurrentContext()) {
        LogError("GlRenderDevice: no current OpenGL context");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Has to be known before the first Build or clear, as both choose their calls by it.
    es = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor, so 33 is 3.3 and 30 is 3.0.
    if (version < (es ? 30 : 33)) {
        LogErrorf("GlRenderDevice: OpenGL {}{}.{} is too old", es ? "ES " : "", version / 10, version % 10);
        return nullptr;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &impl->maxTextureSize);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        // Kept between 1 and 16, so code that reads it can take 1 to mean no anisotropy.
        impl->maxAnisotropy = std::clamp(most, 1.0f, 16.0f);
    }
    impl->unlit = Shader::Find(Shader::kUnlit);
    // Unlit is built here and not at first use, because ProgramFor falls back on it for other
    // shaders.
    if (!impl->ProgramFor(*impl->unlit)) {
        return nullptr;
    }
    impl->greyLevel = impl->Build(kEffectVertex, kGreyLevelFragment, "grey-level effect");
    if (!impl->greyLevel.id) {
        return nullptr;
    }
    glUseProgram(impl->greyLevel.id);
    // Fits the units used in RenderCameraPass: the intermediate picture on 0, the ramp on 1. The
    // settings stay with the program, so once is enough.
    glUniform1i(glGetUniformLocation(impl->greyLevel.id, "hm_Source"), 0);
    glUniform1i(glGetUniformLocation(impl->greyLevel.id, "hm_Ramp"), 1);
    impl->greyUseRamp = glGetUniformLocation(impl->greyLevel.id, "hm_UseRamp");
    glUseProgram(0);

    const Color32 white{255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenVertexArrays(1, &impl->emptyVao);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    impl->ui = GlUiRenderer::Create();
    if (!impl->ui) {
        return nullptr;
    }

    // Comes after the last step that can fail, so listening starts with a complete Impl; its
    // destructor takes it off the list again.
    RenderResource::AddListener(impl.get());
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(impl)));
    device->Resize(width, height);
    return device;
}

GlRenderDevice::GlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, as destroying a unique_ptr to it requires.
GlRenderDevice::~GlRenderDevice() = default;

void GlRenderDevice::Render(const RenderFrame& frame) {
    Impl& d = *impl_;
    // Runs before the plan is built, so the frame starts with entries of released resources
    // already gone.
    d.FreeReleased();
    stats_ = {};
    // A frame that gives no size of its own is drawn at the device's size.
    const int width = frame.screenWidth > 0 ? frame.screenWidth : screenWidth();
    const int height = frame.screenHeight > 0 ? frame.screenHeight : screenHeight();

    // Whatever no camera covers is black. A frame of render-texture cameras only leaves the screen as it is.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // glClear obeys the colour and depth masks, so both are opened before the screen is cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (std::any_of(frame.cameras.begin(), frame.cameras.end(), [](const RenderCamera& c) { return !c.target; })) {
        glClearColor(0, 0, 0, 1);
        ClearDepthToFar();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    d.plan.Build(frame);
    for (const auto& camera : d.plan.cameras()) {
        d.RenderCameraPass(frame, camera, width, height, stats_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
#ifndef NDEBUG
    // GL can hold several error flags and hands out one per call, so the loop runs until none is
    // left. Debug builds only.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LogErrorf("GlRenderDevice: GL error 0x{:x} during the frame", error);
    }
#endif
}

// Returns a block of width x height with rows from the bottom up. Pixels outside the source keep
// Color32's default value, and so does the whole block when the target cannot be made; a refused
// size gives an empty vector.
std::vector<Color32> GlRenderDevice::ReadPixels(int x, int y, int width, int height, const RenderTexture* source) {
    if (!CheckReadSize(width, height)) {
        return {};
    }
    std::vector<Color32> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    Impl& d = *impl_;
    GLuint fbo = 0;
    int sourceWidth = screenWidth();
    int sourceHeight = screenHeight();
    if (source) {
        Impl::GpuTarget* t = d.TargetFor(*source);
        if (!t) {
            return out;
        }
        fbo = t->fbo;
        sourceWidth = t->width;
        sourceHeight = t->height;
    }
    // The part of the block inside the source.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, sourceWidth);
    const int y1 = std::min(y + height, sourceHeight);
    if (x1 <= x0 || y1 <= y0) {
        return out;
    }
    const int w = x1 - x0;
    const int h = y1 - y0;
    // GL writes rows of w pixels without gaps, while the result's rows are width pixels long, so
    // the pixels go through a buffer of their own.
    std::vector<Color32> inside(static_cast<size_t>(w) * static_cast<size_t>(h));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, inside.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int row = 0; row < h; ++row) {
        // Shifts each row by what was clipped on the left and below: with x = -2, y = -1 and width
        // 10, the first row read starts at out[1 * 10 + 2], which is element 12.
        std::memcpy(&out[static_cast<size_t>(y0 - y + row) * static_cast<size_t>(width) + static_cast<size_t>(x0 - x)],
                    &inside[static_cast<size_t>(row) * static_cast<size_t>(w)], static_cast<size_t>(w) * 4);
    }
    return out;
}

void GlRenderDevice::RenderUi(const UiDrawList& list) {
    RenderDevice::RenderUi(list);
    Impl& d = *impl_;
    // The interface renderer binds its textures through the same cache as the cameras.
    // currentTarget is null outside a camera's pass, so any render texture that could be made can
    // be shown here.
    uiDrawCalls_ = d.ui->Draw(list, [&d](const Texture* texture) { d.BindTexture(0, texture); });
#ifndef NDEBUG
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LogErrorf("GlRenderDevice: GL error 0x{:x} in the interface pass", error);
    }
#endif
}

float GlRenderDevice::maxAnisotropy() const {
    return impl_->maxAnisotropy;
}

// Counts entries and not usable objects: shaders that failed to build, textures that are too large
// and resources released since the last Render are included.
GlRenderDevice::CacheCounts GlRenderDevice::cacheCounts() const {
    return {impl_->meshes.size(), impl_->textures.size(), impl_->targets.size(), impl_->programs.size()};
}

} // namespace engine
