/*
 * Gives static access to one process-wide ShaderProperties, with setters and getters that forward
 * to the store. There is no locking, so access from several threads must be kept apart by the
 * callers.
 */
#pragma once

#include "engine/render/ShaderProperties.h"

namespace engine {

// Shader inputs shared by every material (such as the palette-cycle image "_ColorPaletteIn"). A material's own
// value of the same name wins.
class ShaderGlobals {
public:
    static void SetFloat(std::string_view name, float value) { Store().SetFloat(name, value); }
    static void SetVector(std::string_view name, glm::vec4 value) { Store().SetVector(name, value); }
    static void SetColor(std::string_view name, Color value) { Store().SetColor(name, value); }
    static void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        Store().SetTexture(name, std::move(texture));
    }

    // An unset name and a stored 0 look the same here; All().Has(name) tells them apart.
    static float GetFloat(std::string_view name) { return Store().FindFloat(name).value_or(0.0f); }
    static glm::vec4 GetVector(std::string_view name) { return Store().FindVector(name).value_or(glm::vec4(0.0f)); }
    // Colours are stored as vectors, so this also reads a value set with SetVector, and an unset
    // name gives zero in all four channels, alpha included.
    static Color GetColor(std::string_view name) {
        glm::vec4 v = GetVector(name);
        return {v.x, v.y, v.z, v.w};
    }
    static std::shared_ptr<Texture> GetTexture(std::string_view name) { return Store().GetTexture(name); }

    // A live reference, not a snapshot: later Set and Clear calls show through it.
    static const ShaderProperties& All() { return Store(); }
    static void Clear() { Store().Clear(); }

private:
    static ShaderProperties& Store();
};

} // namespace engine
