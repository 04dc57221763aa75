#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Hollowmark::Game {

// Vectors and switches in the engine's key-value preferences store: a vector under key + "_x", "_y" (and "_z"),
// each part falling back to the default's part; a switch as the integer 1 or 0.
struct PreferenceExtensions {
    static void SetVector3(const std::string& key, const glm::vec3& v);
    static glm::vec3 GetVector3(const std::string& key, const glm::vec3& defaultValue);
    static void SetVector2(const std::string& key, const glm::vec2& v);
    static glm::vec2 GetVector2(const std::string& key, const glm::vec2& defaultValue);
    static void DeleteVector3Key(const std::string& key);
    static void DeleteVector2Key(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    // True only when the stored integer (or the default as 1 or 0) is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
};

} // namespace Hollowmark::Game
