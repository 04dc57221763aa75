/*
 * Holds the GLSL text of the built-in shaders and a library that maps names to shared Shader
 * objects. BuiltIns pairs a vertex text with a fragment text and a draw state, Library keeps the
 * resulting map, and Find, Register and ResetLibrary look up, extend and rebuild it. No GLSL is
 * compiled here, so a mistake in a text shows only when a program is built from it. An input of a
 * fragment text needs an output of the same name and type in the vertex text it is paired with.
 * The map has no lock, so a change must not overlap another access from a second thread.
 */
#include "engine/render/Shader.h"

#include "engine/core/Statics.h"

#include <map>

namespace engine {

namespace {

// Vertex stage of the built-ins that need no normal. The texture transform scales first and then
// shifts: with _MainTex_ST = (2, 2, 0.5, 0), a u of 1 becomes 2.5. The world position is passed on
// because the distance lighting measures in world space; a fragment text that has no use for
// v_world may leave it undeclared.
constexpr const char* kStandardVertex = R"(
in vec3 hm_Position;
in vec2 hm_UV;
in vec4 hm_Color;
uniform mat4 hm_ObjectToWorld;
uniform mat4 hm_MatrixVP;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    vec4 world = hm_ObjectToWorld * vec4(hm_Position, 1.0);
    v_uv = hm_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = hm_Color;
    v_world = world.xyz;
    gl_Position = hm_MatrixVP * world;
}
)";

// Materials marked lit: ambient plus each point light fading linearly with distance to nothing at its range,
// whichever way the surface faces (the old games' shading by distance from the viewer's light, not by angle),
// capped at full brightness so a lit palette colour never goes past its entry.
#define HM_DISTANCE_LIGHT                                                                                              \
    "uniform int hm_Lit;\n"                                                                                            \
    "uniform int hm_LightCount;\n"                                                                                     \
    "uniform vec4 hm_LightPosRange[8];\n"                                                                              \
    "uniform vec4 hm_LightColor[8];\n"                                                                                 \
    "uniform vec4 hm_AmbientLight;\n"                                                                                  \
    "vec3 hm_DistanceLight(vec3 world) {\n"                                                                            \
    "    if (hm_Lit == 0) { return vec3(1.0); }\n"                                                                     \
    "    vec3 light = hm_AmbientLight.rgb;\n"                                                                          \
    "    for (int i = 0; i < hm_LightCount; ++i) {\n"                                                                  \
    "        float d = length(hm_LightPosRange[i].xyz - world);\n"                                                     \
    "        light += hm_LightColor[i].rgb * clamp(1.0 - d / max(hm_LightPosRange[i].w, 1e-4), 0.0, 1.0);\n"           \
    "    }\n"                                                                                                          \
    "    return min(light, vec3(1.0));\n"                                                                              \
    "}\n"

// The macro's string literals and the raw string join into one text, so the light function is
// declared ahead of main. With ambient 0.2 and one white light of range 10 at distance 4, the
// factor is 0.2 + (1 - 0.4) = 0.8; a second such light would give 1.4, which is cut to 1. Light
// scales only the colour, so alpha reaches blending unchanged. hm_LightCount must not exceed 8,
// the length of the arrays the loop indexes.
constexpr const char* kUnlitFragment = HM_DISTANCE_LIGHT R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 hm_FragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    hm_FragColor = vec4(c.rgb * hm_DistanceLight(v_world), c.a);
}
)";

// The test runs on the product of texture, material and vertex alpha, not on the texture alone:
// 0.8 in the texture under a colour alpha of 0.6 gives 0.48 and the pixel is dropped. Lowering the
// colour's alpha therefore cuts pixels away rather than fading them. Dropped pixels write no depth
// either, so what lies behind them can still be drawn. This text has no lighting, and a material's
// lit flag does not change it.
constexpr const char* kAlphaTestFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 hm_FragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    if (c.a < 0.5) {
        discard;
    }
    hm_FragColor = c;
}
)";

// Index texels are coloured before they are blended, never after. An index texture with levels comes as one
// picture, its levels side by side (hm_IndexLevels: level 0's width and height, the number of levels, 1 for a
// repeating texture), and the shader fetches their texels itself: hm_TextureFilter 0 takes level 0 alone, 1 the
// nearest level, 2 blends the colours of the two nearest levels, 3 also takes up to hm_MaxAnisotropy such samples
// along the longer side of the pixel's footprint, at the level of its shorter side, and averages them.
constexpr const char* kColourReplacementFragment = HM_DISTANCE_LIGHT R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D _MainTex;
uniform sampler2D _ColorPaletteIn;
uniform vec4 _Color;
uniform int hm_TextureFilter;
uniform ivec4 hm_IndexLevels;
uniform float hm_MaxAnisotropy;
out vec4 hm_FragColor;
vec3 hm_Entry(float texel) {
    float index = floor(texel * 255.0 + 0.5);
    return texture(_ColorPaletteIn, vec2((index + 0.5) / 256.0, 0.5)).rgb;
}
vec3 hm_LevelColour(vec2 uv, int level) {
    ivec2 size = max(hm_IndexLevels.xy >> level, ivec2(1));
    ivec2 origin = ivec2(level > 0 ? hm_IndexLevels.x : 0, 0);
    for (int k = 1; k < level; ++k) {
        origin.y += max(hm_IndexLevels.y >> k, 1);
    }
    vec2 extent = vec2(size);
    vec2 texel = floor(uv * extent);
    texel = hm_IndexLevels.w == 1 ? texel - extent * floor(texel / extent) : clamp(texel, vec2(0.0), extent - 1.0);
    return hm_Entry(texelFetch(_MainTex, origin + ivec2(texel), 0).r);
}
vec3 hm_BetweenLevels(vec2 uv, float lod) {
    float level = floor(lod);
    int last = hm_IndexLevels.z - 1;
    vec3 near = hm_LevelColour(uv, min(int(level), last));
    vec3 far = hm_LevelColour(uv, min(int(level) + 1, last));
    return mix(near, far, lod - level);
}
vec3 hm_IndexColour(vec2 uv) {
    vec2 size = vec2(hm_IndexLevels.xy);
    vec2 du = dFdx(uv);
    vec2 dv = dFdy(uv);
    if (hm_TextureFilter == 0 || hm_IndexLevels.z == 0) {
        return hm_IndexLevels.z == 0 ? hm_Entry(texture(_MainTex, uv).r) : hm_LevelColour(uv, 0);
    }
    float lu = length(du * size);
    float lv = length(dv * size);
    float major = max(lu, lv);
    float taps = 1.0;
    if (hm_TextureFilter >= 3) {
        taps = clamp(ceil(major / max(min(lu, lv), 1e-4)), 1.0, max(hm_MaxAnisotropy, 1.0));
    }
    float lod = max(log2(max(major / taps, 1e-4)), 0.0);
    if (hm_TextureFilter == 1) {
        return hm_LevelColour(uv, min(int(lod + 0.5), hm_IndexLevels.z - 1));
    }
    if (taps < 1.5) {
        return hm_BetweenLevels(uv, lod);
    }
    vec2 axis = lu >= lv ? du : dv;
    vec3 sum = vec3(0.0);
    for (float i = 0.0; i < taps; i += 1.0) {
        sum += hm_BetweenLevels(uv + axis * ((i + 0.5) / taps - 0.5), lod);
    }
    return sum / taps;
}
void main() {
    vec3 colour = hm_IndexColour(v_uv) * hm_DistanceLight(v_world);
    hm_FragColor = vec4(colour, 1.0) * _Color * v_color;
}
)";

// Adds a world-space normal to what the standard vertex stage passes on. The inverse transpose
// keeps normals perpendicular to their surface under uneven scale: with x scaled by 2, a normal's
// x is halved, where the plain matrix would double it. The result is not of unit length, so the
// fragment stage normalises it after interpolation.
constexpr const char* kLitVertex = R"(
in vec3 hm_Position;
in vec3 hm_Normal;
in vec2 hm_UV;
in vec4 hm_Color;
uniform mat4 hm_ObjectToWorld;
uniform mat4 hm_MatrixVP;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out vec3 v_normal;
void main() {
    vec4 world = hm_ObjectToWorld * vec4(hm_Position, 1.0);
    v_uv = hm_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = hm_Color;
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(hm_ObjectToWorld))) * hm_Normal;
    gl_Position = hm_MatrixVP * world;
}
)";

// Lambert lighting; each light fades as (1 - (d / range)^2)^2, reaching zero at its range.
constexpr const char* kDiffuseFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
in vec3 v_normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform int hm_LightCount;
uniform vec4 hm_LightPosRange[8];
uniform vec4 hm_LightColor[8];
uniform vec4 hm_AmbientLight;
out vec4 hm_FragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 n = normalize(v_normal);
    vec3 light = hm_AmbientLight.rgb;
    for (int i = 0; i < hm_LightCount; ++i) {
        vec3 toLight = hm_LightPosRange[i].xyz - v_world;
        float d = length(toLight);
        float range = max(hm_LightPosRange[i].w, 1e-4);
        float fade = clamp(1.0 - (d * d) / (range * range), 0.0, 1.0);
        float lambert = d > 0.0 ? max(dot(n, toLight / d), 0.0) : 1.0;
        light += hm_LightColor[i].rgb * (fade * fade * lambert);
    }
    hm_FragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// Makes new Shader objects on each call, so two calls never share an instance. The braces passed
// to add fill ShaderState in its declared order: queue, cull, alphaBlend, zWrite. Reordering those
// fields would change these shaders' state, in places without a compile error, since two
// neighbours are both bool.
std::map<std::string, std::shared_ptr<Shader>> BuiltIns() {
    std::map<std::string, std::shared_ptr<Shader>> all;
    auto add = [&](const char* name, const char* fragment, ShaderState state) {
        all[name] = std::make_shared<Shader>(name, kStandardVertex, fragment, state);
    };
    // Empty braces take ShaderState's defaults: geometry queue, back faces culled, no blending,
    // depth written.
    add(Shader::kUnlit, kUnlitFragment, {});
    add(Shader::kSprite, kAlphaTestFragment, {RenderQueue::AlphaTest, CullMode::Off, false, true});
    // The same text as Unlit; only the state makes it blend. Depth writes are off so that a
    // blended surface does not hide another one drawn after it.
    add(Shader::kTransparent, kUnlitFragment, {RenderQueue::Transparent, CullMode::Back, true, false});
    // The level layout this text expects puts level 0 at the left and the others stacked in a
    // column beside it. For a 64x64 level 0, level 1 starts at (64, 0), level 2 at (64, 32) and
    // level 3 at (64, 48). At filter 3, a footprint of 8 by 2 texels with an anisotropy limit of
    // at least 4 takes 4 samples at level log2(8 / 4) = 1.
    add(Shader::kColourReplacement, kColourReplacementFragment, {});
    add(Shader::kColourReplacementReverse, kColourReplacementFragment,
        {RenderQueue::Geometry, CullMode::Off, false, true});
    // Built without add because its fragment text reads v_normal, which the standard vertex stage
    // does not write. Halfway to its range a light keeps (1 - 0.25)^2 = 0.5625 of its strength
    // before the angle counts. Unlike the distance lighting, the sum is not capped in the shader.
    all[Shader::kDiffuse] = std::make_shared<Shader>(Shader::kDiffuse, kLitVertex, kDiffuseFragment);
    return all;
}

// A function-local static is built on first use, so the library also works when called from
// another file's static initialiser, whatever order those run in.
std::map<std::string, std::shared_ptr<Shader>>& Library() {
    static std::map<std::string, std::shared_ptr<Shader>> library = BuiltIns();
    return library;
}

} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)),
      state_(state) {}

// The match is exact, including case. It uses find rather than the map's index operator, which
// would add a null entry for an unknown name.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& library = Library();
    auto it = library.find(name);
    return it == library.end() ? nullptr : it->second;
}

// A null pointer is ignored. Replacing a name affects later Find calls only; whoever already holds
// the old shader keeps it alive and goes on using it.
void Shader::Register(std::shared_ptr<Shader> shader) {
    if (shader) {
        // std::move is only a cast here. The pointer is taken inside the assignment, after name()
        // has been read for the key.
        Library()[shader->name()] = std::move(shader);
    }
}

// Rebuilds the whole map, so a built-in that was replaced through Register gets its own text back.
// The built-ins are new objects afterwards: a pointer obtained earlier stays valid but no longer
// equals what Find returns.
void Shader::ResetLibrary() {
    Library() = BuiltIns();
}

namespace {
// The bool only gives the Register call a place to run during static initialisation.
const bool registered = Statics::Register([] { Shader::ResetLibrary(); });
} // namespace

} // namespace engine
