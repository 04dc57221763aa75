/*
 * Stores named shader values in three separate lists, one each for floats, vectors and textures.
 * The setters go through Put and the value lookups through Get or an equal linear scan, which
 * compare names exactly. The lists know nothing of each other, so one name can hold a float and a
 * vector at once, and setting one leaves the other in place.
 */
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named shader inputs: floats, vectors (colours are vectors too) and textures. Few names per owner, so they are
// kept in small vectors and searched in order.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
    void SetVector(std::string_view name, glm::vec4 value) { Put(vectors_, name, value); }
    void SetColor(std::string_view name, Color c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        Put(textures_, name, std::move(texture));
    }

    std::optional<float> FindFloat(std::string_view name) const { return Get(floats_, name); }
    std::optional<glm::vec4> FindVector(std::string_view name) const { return Get(vectors_, name); }
    // Null when the name is not set (or set to null).
    const Texture* FindTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    // A texture set to null still counts as present, since Get returns a filled optional that
    // holds a null pointer.
    bool Has(std::string_view name) const { return Get(floats_, name) || Get(vectors_, name) || Get(textures_, name); }
    void Clear();

private:
    // Overwrites in place or appends, so a name occurs at most once per list and keeps its
    // position. The std::string is built only for a new name; updating an existing one allocates
    // no key.
    template <typename T> static void Put(std::vector<std::pair<std::string, T>>& list, std::string_view name, T v) {
        for (auto& [key, value] : list) {
            if (key == name) {
                value = std::move(v);
                return;
            }
        }
        list.emplace_back(std::string(name), std::move(v));
    }
    // Returns a copy, so the result stays valid when the list grows or is cleared. For textures
    // that copy also shares ownership.
    template <typename T>
    static std::optional<T> Get(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
        for (const auto& [key, value] : list) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> vectors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
};

} // namespace engine
