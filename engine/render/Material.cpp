/*
 * Routes named inputs to one of two places: the main texture and colour live in public fields, the
 * rest in properties_. Getters and setters make the same split, so a change to the fields shows up
 * under their names at once.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
} // namespace

Material::Material(std::shared_ptr<Shader> shader) {
    SetShader(std::move(shader));
}

Material::Material(const std::string& shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        LogErrorf("Material: no shader named '{}', using {}", shaderName, Shader::kUnlit);
    }
    // After a failed lookup this passes null, which SetShader turns into Unlit.
    SetShader(std::move(shader));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::Find(Shader::kUnlit);
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    if (name == kColor) {
        color = {value.x, value.y, value.z, value.w};
    } else {
        properties_.SetVector(name, value);
    }
}

void Material::SetColor(std::string_view name, Color value) {
    // Going through SetVector lets "_Color" reach the colour field here as well.
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == kMainTex) {
        mainTexture = std::move(texture);
    } else {
        properties_.SetTexture(name, std::move(texture));
    }
}

glm::vec4 Material::GetVector(std::string_view name) const {
    if (name == kColor) {
        return {color.r, color.g, color.b, color.a};
    }
    // An unset name reads as zero; HasProperty tells that apart from a stored zero.
    return properties_.FindVector(name).value_or(glm::vec4(0.0f));
}

Color Material::GetColor(std::string_view name) const {
    glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return name == kMainTex ? mainTexture : properties_.GetTexture(name);
}

bool Material::HasProperty(std::string_view name) const {
    // The two built-in names count as present even when mainTexture is null.
    return name == kMainTex || name == kColor || properties_.Has(name);
}

} // namespace engine
