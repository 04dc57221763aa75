/*
 * Holds the settings object the program shares and moves it between memory and a JSON file.
 * Loading reads the text, replaces number words JSON lacks, parses, lays the fields found over a
 * default-built object and then pulls numbers into their ranges; a missing, oversized, unreadable
 * or damaged file gives plain defaults. Writing and reading walk the same field table with
 * different visitors, so the key names of the two directions cannot drift apart. The shared object
 * is built on first request and stays until the registered callback drops it; changes to it reach
 * the disk only through Save.
 */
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
#include <string_view>

namespace Hollowmark {

namespace {
// A function-local static is built on the first call, so the holder exists whenever it is asked
// for, whatever order the namespace-scope objects start in.
std::unique_ptr<GameModel>& Current() {
    static std::unique_ptr<GameModel> current;
    return current;
}

// The bool exists only so that Register is called during static initialisation. Once the callback
// has run, references handed out by CurrentModel dangle, and the next call to it loads the file
// again.
const bool registered = engine::Statics::Register([] { Current().reset(); });

// Floats go out as their shortest text ("0.3", not 0.30000001192092896), so the file reads as it was set.
double ShortestDouble(float value) {
    char buffer[32];
    // to_chars without a precision gives the fewest digits that read back as the same float, and
    // writes no terminator; strtod needs one, hence the next step. Even the longest float text
    // leaves room for it in 32 bytes.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The words some writers put for numbers that JSON cannot hold (NaN, Infinity, -Infinity), outside strings,
// turned into null: the field is then of the wrong kind and alone keeps its default, not the whole file.
std::string WithoutNonNumbers(std::string text) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and words later in it stay untouched.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // The signed forms are listed as well because matching the bare word alone would turn
        // "-Infinity" into "-null", which does not parse and would cost the whole file.
        for (const std::string_view word : {"-Infinity", "+Infinity", "Infinity", "-NaN", "NaN"}) {
            if (text.compare(i, word.size(), word) == 0) {
                text.replace(i, word.size(), "null");
                // Together with the loop's own ++i this steps over the four letters of "null".
                i += 3;
                break;
            }
        }
    }
    return text;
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

// Fills an ordered_json, which keeps insertion order, so the order of calls in VisitFields becomes
// the order of keys in the file.
struct Writer {
    nlohmann::ordered_json& out;
    void operator()(const char* key, int value) { out[key] = value; }
    void operator()(const char* key, float value) { out[key] = ShortestDouble(value); }
    void operator()(const char* key, bool value) { out[key] = value; }
    void operator()(const char* key, const std::string& value) { out[key] = value; }
    // Stored as its number, so renumbering the enum would change the meaning of files already
    // written.
    void operator()(const char* key, LogLevel value) { out[key] = static_cast<int>(value); }
};

// Overwrites a field only when its key is present with a fitting value. The target must therefore
// already hold its default before the visit.
struct Reader {
    const nlohmann::json& in;
    const nlohmann::json* Find(const char* key) const {
        auto it = in.find(key);
        return it == in.end() ? nullptr : &*it;
    }
    void Mismatch(const char* key) const { engine::LogWarningf("gamemodel.json: {} has the wrong kind of value", key); }
    // Numbers past the field's range are clamped to it: a float-to-int conversion out of range is undefined.
    template <typename T> static T Clamped(const char* key, double number) {
        // Both limits are compared as double, which holds every int and float exactly, so the test
        // itself does not round. For int, 5000000000 gives 2147483647.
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
                // A number with a fraction or exponent is accepted and cut toward zero: 60.7 gives
                // 60.
                value = Clamped<int>(key, v->get<double>());
            }
        }
    }
    void operator()(const char* key, float& value) const {
        if (const auto* v = Find(key)) {
            // An integer such as 2 is accepted for a float field too. Clamping here only keeps the
            // conversion defined; the tighter limits of the setting come later, in CheckRanges.
            v->is_number() ? void(value = Clamped<float>(key, v->get<double>())) : Mismatch(key);
        }
    }
    void operator()(const char* key, bool& value) const {
        if (const auto* v = Find(key)) {
            // Only true and false count; 0 and 1 are reported as the wrong kind.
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
            // 0 to 4 are the enumerators None to Verbose. Anything else keeps the default instead
            // of being clamped, and 2.0 is refused because it is not stored as an integer.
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
        // Every caller gets a reference to this one object, so a change made through it is seen by
        // the others at once.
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
    // Anything but an object leaves the model at its defaults.
    if (json.is_object()) {
        VisitFields(model, Reader{json});
    }
    // Runs after all fields are in, so whoever builds a model from JSON gets its numbers already
    // in range.
    model.CheckRanges();
    return model;
}

GameModel GameModel::LoadGameModel() {
    const std::string path = _pathToModelOnDisk();
    // No file is a normal state, as before the first Save, and is not logged.
    if (!engine::files::Exists(path)) {
        return GameModel{};
    }
    std::error_code ec;
    // Checked before reading, so an oversized file is never pulled into memory. If the size cannot
    // be had, the check is passed over and the read decides.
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
    auto json = nlohmann::json::parse(WithoutNonNumbers(*text), nullptr, false);
    // With exceptions off, a parse error yields a discarded value, which is not an object; valid
    // JSON of another shape, such as an array, ends here too.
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

// Built once and shared by CheckedFloat and CheckRanges. A float field without a row here is still
// guarded against NaN by CheckedFloat, but has no limits and is not visited by CheckRanges.
const std::vector<GameModel::FloatRange>& GameModel::FloatRanges() {
    static const std::vector<FloatRange> ranges = {
        {"MouseXSensitivity", &GameModel::MouseXSensitivity, 0.01f, 10.0f},
        {"MouseYSensitivity", &GameModel::MouseYSensitivity, 0.01f, 10.0f},
        {"TouchYSensitivity", &GameModel::TouchYSensitivity, 0.1f, 100.0f},
        {"TouchXSensitivity", &GameModel::TouchXSensitivity, 0.1f, 100.0f},
        {"GyroXSensitivity", &GameModel::GyroXSensitivity, 0.01f, 20.0f},
        {"GyroYSensitivity", &GameModel::GyroYSensitivity, 0.01f, 20.0f},
        {"GamepadXSensitivity", &GameModel::GamepadXSensitivity, 0.1f, 50.0f},
        {"GamepadYSensitivity", &GameModel::GamepadYSensitivity, 0.1f, 50.0f},
        {"GamepadMouseEmulationSensitivity", &GameModel::GamepadMouseEmulationSensitivity, 1.0f, 10000.0f},
        {"DefaultLightLevel", &GameModel::DefaultLightLevel, 0.0f, 64.0f},
        {"FOV", &GameModel::FOV, MinFov, MaxFov},
        {"PlayerSpeed", &GameModel::PlayerSpeed, 0.1f, 10.0f},
        {"PlayerSwimSpeed", &GameModel::PlayerSwimSpeed, 0.1f, 10.0f},
    };
    return ranges;
}

float GameModel::CheckedFloat(float GameModel::*field, float value) {
    static const GameModel defaults;
    // NaN has to be caught first: every comparison with it is false, so clamp would hand it back
    // unchanged.
    if (std::isnan(value)) {
        return defaults.*field;
    }
    for (const FloatRange& range : FloatRanges()) {
        if (range.field == field) {
            // For FOV, 200 gives 179 and 0.5 gives 1.
            return std::clamp(value, range.min, range.max);
        }
    }
    return value;
}

float GameModel::CheckedFov(float fov) {
    return CheckedFloat(&GameModel::FOV, fov);
}

// 0 gives 4, 150 gives 99, and 2 stays 2: MinimalSavesCount replaces only non-positive counts and
// is not a lower bound.
int GameModel::CheckedMaxSavesCount(int count) {
    if (count <= 0) {
        return MinimalSavesCount;
    }
    return std::min(count, MaxSavesLimit);
}

void GameModel::CheckRanges() {
    for (const FloatRange& range : FloatRanges()) {
        float& value = this->*range.field;
        const float checked = CheckedFloat(range.field, value);
        // Also true when value is NaN, since NaN differs from everything, so that case is logged
        // and replaced as well.
        if (checked != value) {
            engine::LogWarningf("gamemodel.json: {} {} is outside {} to {}; {} is used", range.key, value, range.min,
                                range.max, checked);
            value = checked;
        }
    }
    const int saves = CheckedMaxSavesCount(MaxSavesCount);
    if (saves != MaxSavesCount) {
        engine::LogWarningf("gamemodel.json: MaxSavesCount {} is outside 1 to {}; {} is used", MaxSavesCount,
                            MaxSavesLimit, saves);
        MaxSavesCount = saves;
    }
}

} // namespace Hollowmark
