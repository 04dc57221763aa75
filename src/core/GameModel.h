#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Hollowmark {

// Levels of the log files.
enum class LogLevel { None = 0, Fatal = 1, Error = 2, Info = 3, Verbose = 4 };

// The app's one settings object, kept as "gamemodel.json" in the persistent data folder.
class GameModel {
public:
    static constexpr int MinimalSavesCount = 4;
    // A settings file is a few hundred bytes; anything past this is not a settings file and is not parsed.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;

    // Loaded on first use: the file when it exists and reads, else the defaults.
    static GameModel& CurrentModel();
    // The persistent data folder joined with "gamemodel.json".
    static std::string _pathToModelOnDisk();
    static GameModel LoadGameModel();

    // The limits the platform needs on numbers from the file or the settings screen: a field of view of 1 to 179
    // degrees (the projection breaks outside), 1 to 99 save slots (0 or less gives MinimalSavesCount). A MaxFps of
    // 0 or less stays: it means uncapped.
    static constexpr float MinFov = 1.0f;
    static constexpr float MaxFov = 179.0f;
    static constexpr int MaxSavesLimit = 99;
    // Every number the game multiplies by (speeds, look sensitivities, the light level, the field of view) has a
    // range; past it the game stops the player, spins the view or draws nothing.
    struct FloatRange {
        const char* key;
        float GameModel::*field;
        float min, max;
    };
    static const std::vector<FloatRange>& FloatRanges();
    // `value` for `field` within its range; NaN gives the field's default.
    static float CheckedFloat(float GameModel::*field, float value);
    static float CheckedFov(float fov);
    static int CheckedMaxSavesCount(int count);
    void CheckRanges();

    // Writes this object as pretty-printed JSON in field order, through a temporary file.
    bool Save() const;

    nlohmann::ordered_json ToJson() const;
    // Fields missing from the object, or of the wrong kind, keep their defaults.
    static GameModel FromJson(const nlohmann::json& json);

    int MaxFps = 60;
    std::string BasePath = "";
    float MouseXSensitivity = 0.3f;
    float MouseYSensitivity = 0.3f;
    float TouchYSensitivity = 15.0f;
    float TouchXSensitivity = 15.0f;
    float GyroXSensitivity = 2.0f;
    float GyroYSensitivity = 1.0f;
    float GamepadXSensitivity = 5.0f;
    float GamepadYSensitivity = 5.0f;
    float GamepadMouseEmulationSensitivity = 1000.0f;
    float DefaultLightLevel = 8.0f;
    float FOV = 75.0f;
    bool InfiniteMana = false;
    bool GodMode = false;
    bool ContextUIEnabled = true;
    std::string GK1SoundBank = "";
    bool SpeakableNpc = false;
    bool AutoEat = true;
    bool AutoKeyUse = true;
    bool HideScreenControls = false;
    bool PreferOriginalHud = false;
    bool InvertGyroXAxis = false;
    bool InvertGyroYAxis = false;
    bool InvertYAxis = false;
    bool InvertXAxis = false;
    bool EnableGyroscope = false;
    bool PreferFullScreenTouchCameraInMouseMode = true;
    bool ShowFps = false;
    float PlayerSpeed = 1.0f;
    float PlayerSwimSpeed = 1.0f;
    bool EnableHaptickFeedback = true;
    Hollowmark::LogLevel LogLevel = Hollowmark::LogLevel::None;
    bool NoClipEnable = false;
    int MaxSavesCount = 4;
    bool InfiniteFlyMode = false;
};

} // namespace Hollowmark
