#pragma once

#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader with its inputs. The names "_MainTex" and "_Color" are the main texture and colour fields.
class Material {
public:
    // A null shader means the built-in Unlit one.
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // An unknown name is logged and falls back to Unlit.
    explicit Material(const std::string& shaderName);
    static std::shared_ptr<Material> Create(const std::string& shaderName = Shader::kUnlit) {
        return std::make_shared<Material>(shaderName);
    }

    std::string name;
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::White();
    glm::vec2 mainTextureScale{1.0f, 1.0f};
    glm::vec2 mainTextureOffset{0.0f, 0.0f};
    // Overrides the shader's render queue when not negative.
    int renderQueueOverride = -1;
    // Takes the frame's ambient and point lights (Unlit and the palette shaders; Diffuse always does).
    bool lit = false;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    int renderQueue() const { return renderQueueOverride >= 0 ? renderQueueOverride : shader_->state().renderQueue; }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetVector(std::string_view name, glm::vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    float GetFloat(std::string_view name) const { return properties_.FindFloat(name).value_or(0.0f); }
    glm::vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Named inputs other than the main texture and colour.
    const ShaderProperties& properties() const { return properties_; }

private:
    std::shared_ptr<Shader> shader_;
    ShaderProperties properties_;
};

} // namespace engine
