/*
 * Stores vectors and switches in a preferences store that holds single floats and integers, by
 * splitting a vector into one suffixed key per part. Setters, getters and deleters have to agree
 * on the suffixes.
 */
#include "shell/PreferenceExtensions.h"

#include "engine/core/Prefs.h"

namespace Hollowmark::Game {

using engine::Prefs;

// The key "pos" writes "pos_x", "pos_y" and "pos_z"; nothing is stored under "pos" itself.
void PreferenceExtensions::SetVector3(const std::string& key, const glm::vec3& v) {
    Prefs::SetFloat(key + "_x", v.x);
    Prefs::SetFloat(key + "_y", v.y);
    Prefs::SetFloat(key + "_z", v.z);
}

glm::vec3 PreferenceExtensions::GetVector3(const std::string& key, const glm::vec3& defaultValue) {
    return {Prefs::GetFloat(key + "_x", defaultValue.x), Prefs::GetFloat(key + "_y", defaultValue.y),
            Prefs::GetFloat(key + "_z", defaultValue.z)};
}

void PreferenceExtensions::SetVector2(const std::string& key, const glm::vec2& v) {
    Prefs::SetFloat(key + "_x", v.x);
    Prefs::SetFloat(key + "_y", v.y);
}

glm::vec2 PreferenceExtensions::GetVector2(const std::string& key, const glm::vec2& defaultValue) {
    return {Prefs::GetFloat(key + "_x", defaultValue.x), Prefs::GetFloat(key + "_y", defaultValue.y)};
}

void PreferenceExtensions::DeleteVector3Key(const std::string& key) {
    Prefs::DeleteKey(key + "_x");
    Prefs::DeleteKey(key + "_y");
    Prefs::DeleteKey(key + "_z");
}

// Two- and three-part vectors share the x and y names, so using this on a three-part key leaves
// its "_z" value behind.
void PreferenceExtensions::DeleteVector2Key(const std::string& key) {
    Prefs::DeleteKey(key + "_x");
    Prefs::DeleteKey(key + "_y");
}

void PreferenceExtensions::SetBool(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

bool PreferenceExtensions::GetBool(const std::string& key, bool defaultValue) {
    // The default takes the same 1 or 0 form as stored values, so one comparison serves both. A
    // stored 2 reads as false.
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

} // namespace Hollowmark::Game
