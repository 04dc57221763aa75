/*
 * Checks how the settings in GameModel are loaded from, checked against and saved to one JSON
 * file. CurrentModel loads the file when it is first called and then keeps the model in static
 * state, so a test must write its file first and reset the statics before it can load again. A
 * damaged or oversized file gives defaults throughout, while a single bad field affects only
 * itself. Only Save writes the file.
 */
#include "core/GameModel.h"

#include "TestSupport.h"

#include "engine/core/Files.h"
#include "engine/core/Statics.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Hollowmark;

namespace {
class GameModelTest : public ::testing::Test {
protected:
    // The tests share one path on disk, so a file left by an aborted run would otherwise be loaded
    // as settings here.
    void SetUp() override { engine::files::Remove(GameModel::_pathToModelOnDisk()); }
    void TearDown() override {
        engine::files::Remove(GameModel::_pathToModelOnDisk());
        engine::Statics::ResetAll();
    }
    static void NewRun() { engine::Statics::ResetAll(); } // forget the loaded settings, as a fresh start would
};
} // namespace

TEST_F(GameModelTest, withoutAFileTheDefaultsHoldAndNothingIsWrittenUntilSave) {
    const GameModel& m = GameModel::CurrentModel();
    EXPECT_EQ(m.MaxFps, 60);
    EXPECT_EQ(m.BasePath, "");
    EXPECT_FLOAT_EQ(m.MouseXSensitivity, 0.3f);
    EXPECT_FLOAT_EQ(m.TouchYSensitivity, 15.0f);
    EXPECT_FLOAT_EQ(m.GamepadMouseEmulationSensitivity, 1000.0f);
    EXPECT_FLOAT_EQ(m.DefaultLightLevel, 8.0f);
    EXPECT_FLOAT_EQ(m.FOV, 75.0f);
    EXPECT_TRUE(m.ContextUIEnabled);
    EXPECT_TRUE(m.PreferFullScreenTouchCameraInMouseMode);
    EXPECT_TRUE(m.EnableHaptickFeedback);
    EXPECT_EQ(m.LogLevel, LogLevel::None);
    EXPECT_EQ(m.MaxSavesCount, 4);
    EXPECT_FALSE(m.InfiniteFlyMode);
    // Reading the model must not create the file as a side effect.
    EXPECT_FALSE(engine::files::Exists(GameModel::_pathToModelOnDisk()));
}

TEST_F(GameModelTest, saveThenANewStartGivesEveryFieldBackInFieldOrder) {
    GameModel& m = GameModel::CurrentModel();
    m.MaxFps = 30;
    m.BasePath = "/games/gk1/";
    m.MouseYSensitivity = 0.7f;
    m.GodMode = true;
    m.GK1SoundBank = "/music/";
    m.LogLevel = LogLevel::Verbose;
    m.MaxSavesCount = 9;
    m.InfiniteFlyMode = true;
    ASSERT_TRUE(m.Save());
    const auto text = engine::files::ReadAllText(GameModel::_pathToModelOnDisk()).value();
    // The values are copied out before NewRun, because m refers to the static model that the reset
    // forgets and must not be used after it.
    const auto saved = m.ToJson();

    NewRun();
    const GameModel& back = GameModel::CurrentModel();
    EXPECT_EQ(back.ToJson(), saved);
    EXPECT_EQ(back.LogLevel, LogLevel::Verbose);

    // An ordered parse keeps the order of the file; the default JSON object would sort the keys by
    // name and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    // A new field changes this count, and one placed before LogLevel also moves index 32.
    ASSERT_EQ(keys.size(), 36u);
    EXPECT_EQ(keys.front(), "MaxFps");
    EXPECT_EQ(keys[1], "BasePath");
    EXPECT_EQ(keys[32], "LogLevel");
    EXPECT_EQ(keys.back(), "InfiniteFlyMode");
    // The float is written as 0.7 and not as its nearest double, 0.699999988..., which keeps the
    // file readable and still gives back the same float.
    EXPECT_NE(text.find("\n    \"MouseYSensitivity\": 0.7,"), std::string::npos) << "pretty-printed, shortest floats";
    EXPECT_NE(text.find("\"LogLevel\": 4"), std::string::npos) << "the log level as its number";
}

TEST_F(GameModelTest, aDamagedFileGivesDefaultsAndStaysUntilTheNextSave) {
    // The text breaks off after a complete MaxFps of 30. The expected 60 shows that nothing is
    // rescued from a file that does not parse.
    const std::string damaged = "{\"MaxFps\": 30, \"BasePath\": ";
    ASSERT_TRUE(engine::files::WriteAllTextAtomic(GameModel::_pathToModelOnDisk(), damaged));
    testing_support::LogCapture log;
    EXPECT_EQ(GameModel::CurrentModel().MaxFps, 60);
    EXPECT_TRUE(log.Contains("damaged"));
    // The broken text stays on disk as it was, so a user can still repair it by hand.
    EXPECT_EQ(engine::files::ReadAllText(GameModel::_pathToModelOnDisk()).value(), damaged);
}

TEST_F(GameModelTest, missingOrMistypedFieldsKeepTheirDefaults) {
    ASSERT_TRUE(engine::files::WriteAllTextAtomic(GameModel::_pathToModelOnDisk(),
                                                  R"({"FOV": 90, "MaxSavesCount": "many", "LogLevel": 12})"));
    const GameModel& m = GameModel::CurrentModel();
    EXPECT_FLOAT_EQ(m.FOV, 90.0f);
    EXPECT_EQ(m.MaxSavesCount, 4);
    EXPECT_EQ(m.LogLevel, LogLevel::None);
    EXPECT_FLOAT_EQ(m.MouseXSensitivity, 0.3f);
}

TEST_F(GameModelTest, numbersPastAFieldsRangeAreClampedToIt) {
    // A number past its type's range is clamped to the type; a float field is then held to its own range (FOV 1 to
    // 179, a touch sensitivity 0.1 to 100).
    struct Case {
        const char* json;
        int maxFps;
        float touchX;
        float fov;
    };
    // The two long integers are the largest unsigned and the smallest signed 64-bit values. The
    // parser keeps them as integers, so they test another conversion than 1e20, which is a
    // floating-point number. A fraction is cut and not rounded, so 29.9 gives 29, and a field left
    // out keeps its default, such as 15 for the touch sensitivity.
    const Case cases[] = {
        {R"({"MaxFps": 1e20, "TouchXSensitivity": 1e300, "FOV": 1e300})", INT_MAX, 100.0f, 179.0f},
        {R"({"MaxFps": -1e20, "TouchXSensitivity": -1e300, "FOV": -1e300})", INT_MIN, 0.1f, 1.0f},
        {R"({"MaxFps": 18446744073709551615, "FOV": 7})", INT_MAX, 15.0f, 7.0f},
        {R"({"MaxFps": -9223372036854775808, "FOV": 7})", INT_MIN, 15.0f, 7.0f},
        {R"({"MaxFps": 29.9, "FOV": 90})", 29, 15.0f, 90.0f},
    };
    for (const auto& c : cases) {
        // Without the reset, CurrentModel would go on returning the settings of the previous case.
        NewRun();
        ASSERT_TRUE(engine::files::WriteAllTextAtomic(GameModel::_pathToModelOnDisk(), c.json));
        const GameModel& m = GameModel::CurrentModel();
        EXPECT_EQ(m.MaxFps, c.maxFps) << c.json;
        EXPECT_EQ(m.TouchXSensitivity, c.touchX) << c.json;
        EXPECT_EQ(m.FOV, c.fov) << c.json;
        EXPECT_FLOAT_EQ(m.MouseXSensitivity, 0.3f) << "the rest goes on";
    }
}

TEST_F(GameModelTest, everyNumberTheGameMultipliesByIsHeldToItsRangeAndABadOneTakesItsOwnDefault) {
    ASSERT_TRUE(engine::files::WriteAllTextAtomic(
        GameModel::_pathToModelOnDisk(),
        R"({"MaxFps": 30, "PlayerSpeed": 3e38, "PlayerSwimSpeed": -2, "MouseYSensitivity": NaN,
            "GamepadXSensitivity": Infinity, "GyroXSensitivity": 0.5, "BasePath": "/games/NaN/"})"));
    testing_support::LogCapture log;
    const GameModel& m = GameModel::CurrentModel();
    // 3e38 still fits in a float, so only the field's own range, 0.1 to 10, can catch it.
    EXPECT_EQ(m.PlayerSpeed, 10.0f);
    EXPECT_EQ(m.PlayerSwimSpeed, 0.1f);
    EXPECT_TRUE(log.Contains("gamemodel.json: PlayerSpeed 3e+38 is outside 0.1 to 10; 10 is used")) << log.Joined();
    // Numbers JSON cannot hold spoil their own field only, and words inside strings stay as they are.
    EXPECT_EQ(m.MouseYSensitivity, 0.3f);
    EXPECT_EQ(m.GamepadXSensitivity, 5.0f);
    EXPECT_TRUE(log.Contains("MouseYSensitivity has the wrong kind of value"));
    EXPECT_EQ(m.MaxFps, 30);
    EXPECT_EQ(m.GyroXSensitivity, 0.5f);
    // The NaN inside this string must survive, so the handling of bare NaN and Infinity has to
    // tell strings from values.
    EXPECT_EQ(m.BasePath, "/games/NaN/");
    EXPECT_FALSE(log.Contains("damaged"));
    // Runs over the range table itself, so a field added there with a default outside its limits
    // fails here. CheckedFloat returns a value unchanged only when it lies in the range.
    for (const auto& range : GameModel::FloatRanges()) {
        EXPECT_EQ(GameModel::CheckedFloat(range.field, GameModel{}.*range.field), GameModel{}.*range.field)
            << range.key << ": the default lies in its range";
    }
}

TEST_F(GameModelTest, aSettingsFileOverOneMegabyteIsRefusedUnread) {
    // The text is valid JSON and asks for 30, so the 60 below can only come from the size check
    // and not from a parse error.
    std::string huge = R"({"MaxFps": 30, "BasePath": ")";
    huge += std::string(GameModel::kMaxFileBytes, 'x');
    huge += "\"}";
    ASSERT_TRUE(engine::files::WriteAllTextAtomic(GameModel::_pathToModelOnDisk(), huge));
    testing_support::LogCapture log;
    EXPECT_EQ(GameModel::CurrentModel().MaxFps, 60);
    EXPECT_TRUE(log.Contains("more than a settings file can")) << log.Joined();
}
