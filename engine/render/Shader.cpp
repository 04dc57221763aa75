#include "engine/render/Shader.h"

#include <map>

namespace engine {

namespace {

constexpr const char* kStandardVertex = R"(
in vec3 hm_Position;
in vec2 hm_UV;
in vec4 hm_Color;
uniform mat4 hm_ObjectToWorld;
uniform mat4 hm_MatrixVP;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = hm_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = hm_Color;
    gl_Position = hm_MatrixVP * (hm_ObjectToWorld * vec4(hm_Position, 1.0));
}
)";

constexpr const char* kUnlitFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 hm_FragColor;
void main() {
    hm_FragColor = texture(_MainTex, v_uv) * _Color * v_color;
}
)";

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

std::map<std::string, std::shared_ptr<Shader>> BuiltIns() {
    std::map<std::string, std::shared_ptr<Shader>> all;
    auto add = [&](const char* name, const char* fragment, ShaderState state) {
        all[name] = std::make_shared<Shader>(name, kStandardVertex, fragment, state);
    };
    add(Shader::kUnlit, kUnlitFragment, {});
    add(Shader::kSprite, kAlphaTestFragment, {RenderQueue::AlphaTest, CullMode::Off, false, true});
    add(Shader::kTransparent, kUnlitFragment, {RenderQueue::Transparent, CullMode::Back, true, false});
    return all;
}

std::map<std::string, std::shared_ptr<Shader>>& Library() {
    static std::map<std::string, std::shared_ptr<Shader>> library = BuiltIns();
    return library;
}

} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)),
      state_(state) {}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& library = Library();
    auto it = library.find(name);
    return it == library.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (shader) {
        Library()[shader->name()] = std::move(shader);
    }
}

void Shader::ResetLibrary() {
    Library() = BuiltIns();
}

} // namespace engine
