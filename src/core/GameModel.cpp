#include "core/GameModel.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

namespace Hollowmark {

namespace {
std::unique_ptr<GameModel>& Current() {
    static std::unique_ptr<GameModel> current;
    return current;
}

const bool registered = engine::Statics::Register([] { Current().reset(); });

// Floats go out as their shortest text ("0.3", not 0.30000001192092896), so the file reads as it was set.
double ShortestDouble(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The fields in file order; one table serves both directions.
template <typename Model, typename Visitor> void VisitFields(Model& m, Visitor&& v) {
    v("MaxFps", m.MaxFps);
    v("BasePath", m.BasePath);
    v("MouseXSensitivity", m.MouseXSensitivity);
    v("MouseYSensitivity", m.MouseYSensitivity);
    v("TouchYSensitivity", m.TouchYSensitivity);
    v("TouchXSensitivity", m.TouchXSensitivity);
    v("GyroXSensitivity", m.GyroXSensitivity);
    v("GyroYSensitivity", m.GyroYSensitivity);
    v("GamepadXSensitivity", m.GamepadXSensitivity);
    v("GamepadYSensitivity", m.GamepadYSensitivity);
    v("GamepadMouseEmulationSensitivity", m.GamepadMouseEmulationSensitivity);
    v("DefaultLightLevel", m.DefaultLightLevel);
    v("FOV", m.FOV);
    v("InfiniteMana", m.InfiniteMana);
    v("GodMode", m.GodMode);
    v("ContextUIEnabled", m.ContextUIEnabled);
    v("GK1SoundBank", m.GK1SoundBank);
    v("SpeakableNpc", m.SpeakableNpc);
    v("AutoEat", m.AutoEat);
    v("AutoKeyUse", m.AutoKeyUse);
    v("HideScreenControls", m.HideScreenControls);
    v("PreferOriginalHud", m.PreferOriginalHud);
    v("InvertGyroXAxis", m.InvertGyroXAxis);
    v("InvertGyroYAxis", m.InvertGyroYAxis);
    v("InvertYAxis", m.InvertYAxis);
    v("InvertXAxis", m.InvertXAxis);
    v("EnableGyroscope", m.EnableGyroscope);
    v("PreferFullScreenTouchCameraInMouseMode", m.PreferFullScreenTouchCameraInMouseMode);
    v("ShowFps", m.ShowFps);
    v("PlayerSpeed", m.PlayerSpeed);
    v("PlayerSwimSpeed", m.PlayerSwimSpeed);
    v("EnableHaptickFeedback", m.EnableHaptickFeedback);
    v("LogLevel", m.LogLevel);
    v("NoClipEnable", m.NoClipEnable);
    v("MaxSavesCount", m.MaxSavesCount);
    v("InfiniteFlyMode", m.InfiniteFlyMode);
}

struct Writer {
    nlohmann::ordered_json& out;
    void operator()(const char* key, int value) { out[key] = value; }
    void operator()(const char* key, float value) { out[key] = ShortestDouble(value); }
    void operator()(const char* key, bool value) { out[key] = value; }
    void operator()(const char* key, const std::string& value) { out[key] = value; }
    void operator()(const char* key, LogLevel value) { out[key] = static_cast<int>(value); }
};

struct Reader {
    const nlohmann::json& in;
    const nlohmann::json* Find(const char* key) const {
        auto it = in.find(key);
        return it == in.end() ? nullptr : &*it;
    }
    void Mismatch(const char* key) const { engine::LogWarningf("gamemodel.json: {} has the wrong kind of value", key); }
    // Numbers past the field's range are clamped to it: a float-to-int conversion out of range is undefined.
    template <typename T> static T Clamped(const char* key, double number) {
        const double low = std::numeric_limits<T>::lowest();
        const double high = std::numeric_limits<T>::max();
        if (number >= low && number <= high) {
            return static_cast<T>(number);
        }
        engine::LogWarningf("gamemodel.json: {} is out of range ({}); clamped", key, number);
        return number < low ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
    }
    void operator()(const char* key, int& value) const {
        if (const auto* v = Find(key)) {
            if (!v->is_number()) {
                Mismatch(key);
            } else if (v->is_number_integer() && v->is_number_unsigned()) {
                value = Clamped<int>(key, static_cast<double>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX)));
            } else if (v->is_number_integer()) {
                const int64_t number = v->get<int64_t>();
                value = number < INT_MIN || number > INT_MAX ? Clamped<int>(key, static_cast<double>(number))
                                                             : static_cast<int>(number);
            } else {
                value = Clamped<int>(key, v->get<double>());
            }
        }
    }
    void operator()(const char* key, float& value) const {
        if (const auto* v = Find(key)) {
            v->is_number() ? void(value = Clamped<float>(key, v->get<double>())) : Mismatch(key);
        }
    }
    void operator()(const char* key, bool& value) const {
        if (const auto* v = Find(key)) {
            v->is_boolean() ? void(value = v->get<bool>()) : Mismatch(key);
        }
    }
    void operator()(const char* key, std::string& value) const {
        if (const auto* v = Find(key)) {
            v->is_string() ? void(value = v->get<std::string>()) : Mismatch(key);
        }
    }
    void operator()(const char* key, LogLevel& value) const {
        if (const auto* v = Find(key)) {
            if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() <= 4) {
                value = static_cast<LogLevel>(v->get<int64_t>());
            } else {
                Mismatch(key);
            }
        }
    }
};
} // namespace

std::string GameModel::_pathToModelOnDisk() {
    return engine::files::PersistentDataPath() + "gamemodel.json";
}

GameModel& GameModel::CurrentModel() {
    auto& current = Current();
    if (!current) {
        current = std::make_unique<GameModel>(LoadGameModel());
    }
    return *current;
}

nlohmann::ordered_json GameModel::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    VisitFields(*this, Writer{out});
    return out;
}

GameModel GameModel::FromJson(const nlohmann::json& json) {
    GameModel model;
    if (json.is_object()) {
        VisitFields(model, Reader{json});
    }
    model.CheckRanges();
    return model;
}

GameModel GameModel::LoadGameModel() {
    const std::string path = _pathToModelOnDisk();
    if (!engine::files::Exists(path)) {
        return GameModel{};
    }
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        engine::LogErrorf("Settings file {} holds {} bytes, more than a settings file can ({}); using the defaults",
                          path, size, kMaxFileBytes);
        return GameModel{};
    }
    auto text = engine::files::ReadAllText(path);
    if (!text) {
        engine::LogErrorf("Settings file {} cannot be read; using the defaults", path);
        return GameModel{};
    }
    // A damaged file stays where it is until the next Save replaces it, so nothing is lost by reading.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::LogErrorf("Settings file {} is damaged; using the defaults", path);
        return GameModel{};
    }
    return FromJson(json);
}

bool GameModel::Save() const {
    const std::string path = _pathToModelOnDisk();
    if (!engine::files::WriteAllTextAtomic(path, ToJson().dump(4))) {
        engine::LogErrorf("Settings could not be saved to {}", path);
        return false;
    }
    return true;
}

float GameModel::CheckedFov(float fov) {
    if (std::isnan(fov)) {
        return GameModel{}.FOV;
    }
    return std::clamp(fov, MinFov, MaxFov);
}

int GameModel::CheckedMaxSavesCount(int count) {
    if (count <= 0) {
        return MinimalSavesCount;
    }
    return std::min(count, MaxSavesLimit);
}

void GameModel::CheckRanges() {
    const float fov = CheckedFov(FOV);
    if (fov != FOV) {
        engine::LogWarningf("gamemodel.json: FOV {} is outside {} to {}; {} is used", FOV, MinFov, MaxFov, fov);
        FOV = fov;
    }
    const int saves = CheckedMaxSavesCount(MaxSavesCount);
    if (saves != MaxSavesCount) {
        engine::LogWarningf("gamemodel.json: MaxSavesCount {} is outside 1 to {}; {} is used", MaxSavesCount,
                            MaxSavesLimit, saves);
        MaxSavesCount = saves;
    }
}

} // namespace Hollowmark
