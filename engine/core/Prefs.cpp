/*
 * Keeps the preferences as one JSON object in memory, loaded from disk by whichever accessor comes
 * first. Getters and setters work on that copy, and changes reach the file only through Save. The
 * registered callback drops the copy, so the next access reads the file again and unsaved changes
 * are gone.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {

namespace {
std::optional<nlohmann::json>& Store() {
    static std::optional<nlohmann::json> store;
    return store;
}

const bool registered = Statics::Register([] { Store().reset(); });

nlohmann::json& Data() {
    auto& store = Store();
    if (!store) {
        // Set before the file is read, so a missing or damaged one leaves an empty object and is
        // not tried again on each access.
        store = nlohmann::json::object();
        if (auto text = files::ReadAllText(Prefs::FilePath())) {
            // The false turns parse exceptions off: broken text gives a discarded value, which is
            // not an object. Valid JSON of another kind, such as [1], ends in the same log line.
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                store = std::move(parsed);
            } else {
                LogErrorf("Prefs: {} is damaged; starting empty", Prefs::FilePath());
            }
        }
    }
    return *store;
}
} // namespace

std::string Prefs::FilePath() { return files::PersistentDataPath() + "prefs.json"; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const auto& data = Data();
    auto it = data.find(key);
    // A value of another kind, such as text, gives the default. A stored 2.7 counts as a number
    // and comes back as 2.
    return it != data.end() && it->is_number() ? it->get<int>() : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const auto& data = Data();
    auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& data = Data();
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) { Data()[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { Data()[key] = value; }
void Prefs::SetString(const std::string& key, const std::string& value) { Data()[key] = value; }
bool Prefs::HasKey(const std::string& key) { return Data().contains(key); }
void Prefs::DeleteKey(const std::string& key) { Data().erase(key); }
void Prefs::DeleteAll() { Data() = nlohmann::json::object(); }

// Data loads the file if nothing has used the store yet, so an early Save writes back the entries
// that were there.
bool Prefs::Save() { return files::WriteAllTextAtomic(FilePath(), Data().dump(4)); }

} // namespace engine
