// The start screen, the path events, the folder browser, the settings screen and the gamepad rebind screen,
// played through the shell scene with synthetic clicks.
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "shell/FolderBrowserView.h"
#include "shell/GameobjectEventsProvider.h"
#include "shell/GamepadRebindView.h"
#include "shell/GravonKelldeepApplication.h"
#include "shell/InputManager.h"
#include "shell/Logger.h"
#include "shell/NavigatorHolder.h"
#include "shell/RootView.h"
#include "shell/SettingsNumbers.h"
#include "shell/SettingsView.h"

#include "engine/core/Files.h"
#include "engine/device/Url.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

using namespace Hollowmark;
using namespace Hollowmark::Game;
namespace fs = std::filesystem;

namespace {

// Adds the model's saved file to the shell scene fixture. Several tests read or expect the absence
// of that file, so it is deleted on both sides of each test, and settings saved by one cannot leak
// into the next.
class ShellTest : public ShellSceneTest {
protected:
    ShellTest() { engine::files::Remove(GameModel::_pathToModelOnDisk()); }
    ~ShellTest() override { engine::files::Remove(GameModel::_pathToModelOnDisk()); }

    // Like the other helpers built on Widget, this throws when the object or component is missing,
    // so BuildShell has to run first.
    bool StartEnabled() { return Widget<engine::ui::Button>("_startGameButton").interactable; }
    std::string GamePathText() { return Widget<engine::ui::Text>("_gamePathText").text(); }
    // Reads the navigator through the holder's static instance, so it can be used after BuildShell
    // and not before.
    Navigator& Nav() { return *NavigatorHolder::_instance->_navigator; }
    // The last entry of the view list is the screen on top. The list must hold at least one view.
    // Tests find out which screen is open by a dynamic_cast of this pointer, where null means a
    // different screen.
    IView* Top() { return Nav().views()[Nav().views().size() - 1]; }
    // Parses the file afresh at each call, so it shows what was last written and not the live
    // model. With no file it returns a null JSON value, and value() on that throws, so a test that
    // expects a save fails loudly when none happened.
    static nlohmann::json SavedSettings() {
        auto text = engine::files::ReadAllText(GameModel::_pathToModelOnDisk());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Sends the key down and up before running a single frame, so one call stands for one complete
    // back action and leaves no key held for the next call.
    void PressEscape() {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, true));
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, false));
        Frames(1);
    }
};

} // namespace

TEST_F(ShellTest, firstLaunchShowsNoFoldersAndTheStartButtonIsOffUntilAGameFolderIsPicked) {
    BuildShell();
    ASSERT_NE(dynamic_cast<RootView*>(Top()), nullptr);
    EXPECT_FALSE(StartEnabled());
    EXPECT_EQ(GamePathText(), "(not chosen)");
    EXPECT_EQ(Widget<engine::ui::Text>("_musicPathText").text(), "(none)");
    // The click still travels through the event system to a button that is not interactable. The
    // scene index staying at -1 shows that the button swallowed it.
    Click("_startGameButton");
    EXPECT_EQ(Engine().activeSceneIndex(), -1) << "nothing loads without a game folder";

    // Calls the application directly with a path, which stands in for the answer the folder
    // browser would give. The label and the button must follow at once, with no frame run in
    // between.
    GravonKelldeepApplication::Find()->SetGamePath("/games/gk1");
    EXPECT_EQ(GameModel::CurrentModel().BasePath, "/games/gk1/");
    EXPECT_EQ(GamePathText(), "/games/gk1/");
    EXPECT_TRUE(StartEnabled());
    // With the music button never pressed, the path goes to the game folder alone and the music
    // folder stays empty.
    EXPECT_EQ(GameModel::CurrentModel().GK1SoundBank, "");
}

TEST_F(ShellTest, pathEventsAddOneSlashFollowThePathModeAndTheModeSticks) {
    BuildShell();
    GravonKelldeepApplication& app = *GravonKelldeepApplication::Find();
    app.SetGamePath("/data/games/");
    // The slash is appended without looking at the end of the text: "/games/gk1" becomes
    // "/games/gk1/", while "/data/games/" becomes "/data/games//". Code that builds file names
    // from BasePath can therefore count on at least one separator.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, "/data/games//") << "a trailing separator gets a second one";

    Click("_setPathToMusicButton"); // opens the folder browser in music mode
    EXPECT_EQ(GravonKelldeepApplication::PathMode, PathMode::Music);
    // Cancelling closes the browser but leaves PathMode at Music, which is what the two calls
    // below depend on.
    PressEscape(); // cancels the browser: no answer
    app.SetGamePath("/music");
    app.SetGamePath("/music2"); // an answer without a new press still goes to the music folder
    EXPECT_EQ(GameModel::CurrentModel().GK1SoundBank, "/music2/");
    // The game folder set before the button press is untouched by both later answers.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, "/data/games//");
    EXPECT_EQ(Widget<engine::ui::Text>("_musicPathText").text(), "/music2/");
}

TEST_F(ShellTest, thePresenterHearsAGamePathBeforeTheLoggerSoTheLogOpensInTheNewFolder) {
    testing_support::TempDir dir;
    // Set before the scene is built, so that the logger already has a level that writes a log when
    // the path arrives.
    GameModel::CurrentModel().LogLevel = LogLevel::Verbose;
    BuildShell();
    std::vector<std::string> order;
    // Subscribed last: runs after the presenter's and the logger's handlers.
    GravonKelldeepApplication::OnGamePathSet.Add([&](const std::string&) { order.push_back("later"); });
    // The presenter's handler stores BasePath and the logger's handler then opens its folder
    // beneath it. If the two ran the other way round, the logger would still see the old BasePath
    // and no Logs folder would appear under "game".
    GravonKelldeepApplication::Find()->SetGamePath(dir.Path() + "game");
    EXPECT_TRUE(fs::is_directory(dir.Path() + "game/Logs")) << "the logger saw the new BasePath";
    // One entry means that one call raised the event once. The order of the two earlier handlers
    // is shown by the Logs folder above.
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(ShellTest, aPickedFolderIsNotSavedUntilTheSettingsScreenCloses) {
    BuildShell();
    GravonKelldeepApplication::Find()->SetGamePath("/games/gk1");
    // Picking a folder changes the model in memory and writes nothing. The fixture removed the
    // file beforehand, so its absence here is meaningful.
    EXPECT_FALSE(engine::files::Exists(GameModel::_pathToModelOnDisk()));
    Click("_showSettingsViewButton");
    ASSERT_NE(dynamic_cast<SettingsView*>(Top()), nullptr);
    Click("_backButton"); // no change on the screen, but closing writes the file
    ASSERT_NE(dynamic_cast<RootView*>(Top()), nullptr);
    EXPECT_EQ(SavedSettings().value("BasePath", ""), "/games/gk1/");
}

TEST_F(ShellTest, theRunsSampleFolderIsShownAndPlayableButNeverSaved) {
    // These statics are given before BuildShell, because the labels and the start button are
    // expected to show the sample folders from the first frame.
    GravonKelldeepApplication::RunGameFolder = "/build/sample-game/";
    GravonKelldeepApplication::RunMusicFolder = "/build/sample-game/music/";
    BuildShell();
    EXPECT_EQ(GamePathText(), "/build/sample-game/");
    EXPECT_EQ(Widget<engine::ui::Text>("_musicPathText").text(), "/build/sample-game/music/");
    EXPECT_TRUE(StartEnabled());
    Click("_showSettingsViewButton");
    Click("_backButton");
    // The fallback "?" separates a key that is missing from one saved as an empty string. The
    // sample folder must give the second.
    EXPECT_EQ(SavedSettings().value("BasePath", "?"), "");
    EXPECT_EQ(SavedSettings().value("GK1SoundBank", "?"), "");
    // Leaving the folder out of the file must not clear it in the live model, or the running game
    // would lose its data folder after a visit to the settings.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, "/build/sample-game/");

    // Sets the mode directly instead of pressing the music button, so no browser opens and the
    // next path goes to the music folder.
    GravonKelldeepApplication::PathMode = PathMode::Music;
    GravonKelldeepApplication::Find()->SetGamePath("/my/music");
    Click("_showSettingsViewButton");
    Click("_backButton");
    EXPECT_EQ(SavedSettings().value("GK1SoundBank", "?"), "/my/music/") << "a chosen folder is saved";
    // The two folders are judged separately: choosing a music folder makes that one saved, while
    // the sample game folder beside it is still written as empty.
    EXPECT_EQ(SavedSettings().value("BasePath", "?"), "");
}

TEST_F(ShellTest, theBackActionQuitsFromTheStartScreenAndClosesTheScreensAboveIt) {
    BuildShell();
    // Stacks two screens on the start screen, so three back actions are needed: the first returns
    // to the settings, the second to the start screen and the third quits.
    Click("_showSettingsViewButton");
    Click("_showGamepadRebindViewButton");
    ASSERT_NE(dynamic_cast<GamepadRebindView*>(Top()), nullptr);
    PressEscape();
    EXPECT_NE(dynamic_cast<SettingsView*>(Top()), nullptr);
    PressEscape();
    EXPECT_NE(dynamic_cast<RootView*>(Top()), nullptr);
    // Checked between the second and third press, so that closing the last screen above the start
    // screen is not itself taken as a request to quit.
    EXPECT_FALSE(Engine().quitRequested());
    PressEscape();
    EXPECT_TRUE(Engine().quitRequested());
}

TEST_F(ShellTest, thePrivacyPolicyOpensTheShippedDocumentAsAFileAddress) {
    std::vector<std::string> opened;
    // Replaces the opening of an address with a recorder, so no browser starts. Returning true
    // reports the address as handled.
    engine::Url::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    RootViewPresenter::PrivacyPolicyPath = "/opt/hollow mark/privacy-policy.html";
    BuildShell();
    Click("_privacyPolicyButton");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file:///opt/hollow%20mark/privacy-policy.html");
}

TEST_F(ShellTest, theFolderBrowserListsVisibleFoldersOpensGoesUpAndAnswersTheChoice) {
    testing_support::TempDir dir;
    fs::create_directories(dir.Path() + "games/Beta");
    fs::create_directories(dir.Path() + "games/alpha");
    fs::create_directories(dir.Path() + "games/.hidden");
    engine::files::WriteAllTextAtomic(dir.Path() + "games/file.txt", "not a folder");
    // The browser opens at this static folder, so it has to be set before the button is clicked.
    FolderBrowserView::startFolder = dir.Path() + "games";
    BuildShell();
    Click("_setPathToGameButton");
    auto* browser = dynamic_cast<FolderBrowserView*>(Top());
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* row : browser->_listContent->transform().children()) {
        names.push_back(row->sceneObject().name());
    }
    // Letter case is ignored in the order: a plain byte comparison would put "Beta" before
    // "alpha". The hidden folder and the text file must be absent, so the whole list is compared
    // and not just searched.
    EXPECT_EQ(names, (std::vector<std::string>{"Folder: alpha", "Folder: Beta"}));

    Click("Folder: Beta");
    // The expected path is normalised in the same way as the browser's, so a difference in
    // spelling alone does not fail the comparison.
    EXPECT_EQ(browser->CurrentFolder(), fs::path(dir.Path() + "games/Beta").lexically_normal().string());
    EXPECT_EQ(Widget<engine::ui::Text>("Note").text(), "No folders here.");
    // Going up from Beta must rebuild the list of its parent, otherwise there would be no "Folder:
    // alpha" row to click next.
    Click("UpButton");
    Click("Folder: alpha");
    Click("ChooseButton");
    EXPECT_NE(dynamic_cast<RootView*>(Top()), nullptr) << "the browser closed";
    // The browser has closed by now, so its pointer is compared with null and not followed.
    // Opening alpha and choosing it answers startFolder plus "/alpha", and the application adds
    // the final slash.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, browser ? FolderBrowserView::startFolder + "/alpha/" : "");
}

TEST(SettingsNumbers, floatsAndIntsReadTheSameInEveryLocale) {
    // For rows with ok set to false the value is a filler that the loop ignores.
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // A point is the decimal mark whatever the locale, and a comma is refused both as a decimal
    // mark and as a thousands separator. Surrounding spaces and one plus sign are accepted. "1e40"
    // is refused because it is beyond the range of a float.
    const Case floats[] = {
        {"0.5", true, 0.5f}, {"5e-1", true, 0.5f}, {" 0.5 ", true, 0.5f}, {"+2", true, 2.0f}, {"-1.25", true, -1.25f},
        {".5", true, 0.5f},  {"0,5", false, 0},    {"", false, 0},        {"   ", false, 0},  {"1,000", false, 0},
        {"inf", false, 0},   {"nan", false, 0},    {"1e40", false, 0},    {"+-1", false, 0},  {"1.5x", false, 0},
    };
    for (const Case& c : floats) {
        // A number found nowhere in the table, so a refused text can be shown to leave the
        // caller's variable as it was.
        float value = -99.0f;
        EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : -99.0f) << '"' << c.text << '"';
    }
    const std::pair<const char*, int> ints[] = {{"7", 7}, {" -3 ", -3}, {"+12", 12}};
    for (const auto& [text, expected] : ints) {
        int value = 0;
        EXPECT_TRUE(TryParseInt(text, value)) << text;
        EXPECT_EQ(value, expected);
    }
    // 2147483648 is one more than a 32-bit int can hold. Exponents, hexadecimal and inner spaces
    // are refused as well, and the 42 must survive each of them.
    for (const char* text : {"", "1.5", "2147483648", "1e3", "0x10", "4 4"}) {
        int value = 42;
        EXPECT_FALSE(TryParseInt(text, value)) << text;
        EXPECT_EQ(value, 42);
    }
}

TEST_F(ShellTest, settingsControlsShowTheModelAndWriteItLive) {
    GameModel& model = GameModel::CurrentModel();
    // Changed before the scene is built, so the fields have to read the model and cannot pass by
    // showing defaults.
    model.MouseXSensitivity = 0.3f;
    model.GodMode = true;
    BuildShell();
    Click("_showSettingsViewButton");
    EXPECT_EQ(Widget<engine::ui::InputField>("_mouseXSenstivityInputField").text(), "0.3");
    EXPECT_EQ(Widget<engine::ui::InputField>("_gamepadMouseSenstivityInputField").text(), "1000");
    EXPECT_EQ(Widget<engine::ui::InputField>("_maxFpsInputField").text(), "60");
    EXPECT_TRUE(Widget<engine::ui::Toggle>("_godModToggle").isOn());
    EXPECT_EQ(Widget<engine::ui::Dropdown>("_logLevelDropdown").value(), 0);

    Type("_playerSpeed", "0,5");
    EXPECT_FLOAT_EQ(model.PlayerSpeed, 1.0f) << "a comma stores nothing";
    Type("_playerSpeed", "5e-1");
    EXPECT_FLOAT_EQ(model.PlayerSpeed, 0.5f);
    // Assigns the empty text directly, as the moment between clearing and retyping. The field must
    // stay empty and not be refilled with 0.5, or a player could never clear it to type a new
    // number.
    Widget<engine::ui::InputField>("_playerSpeed").text("");
    EXPECT_FLOAT_EQ(model.PlayerSpeed, 0.5f) << "clearing keeps the last value";
    EXPECT_EQ(Widget<engine::ui::InputField>("_playerSpeed").text(), "");

    Click("_godModToggle");
    EXPECT_FALSE(model.GodMode);
    Click("_noclipMode");
    EXPECT_TRUE(model.NoClipEnable);
    Type("_maxFpsInputField", "0");
    EXPECT_EQ(model.MaxFps, 0) << "0 or less: uncapped";
}

TEST_F(ShellTest, saveSlotsAndFieldOfViewStayInTheRangesThePlatformNeeds) {
    BuildShell();
    Click("_showSettingsViewButton");
    GameModel& model = GameModel::CurrentModel();
    auto& saves = Widget<engine::ui::InputField>("_maxSavesCountInput");
    // Anything below 1 here becomes 4 and anything above 99 becomes 99, so "-3" stores 4 and "250"
    // stores 99.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {"0", 4}, {"-3", 4}, {"250", 99}};
    for (const auto& [typed, stored] : cases) {
        // Puts in a value that no case expects. Otherwise "-3" would pass on the 4 left behind by
        // "0" even if nothing had been stored.
        model.MaxSavesCount = 1;
        Type("_maxSavesCountInput", typed);
        EXPECT_EQ(model.MaxSavesCount, stored) << typed;
    }
    // The field shows the corrected number too: "-3" is typed, 4 is stored and the text turns into
    // "4", so screen and model agree.
    Type("_maxSavesCountInput", "-3");
    EXPECT_EQ(saves.text(), "4");

    // The limits are 1 and 179 because a perspective projection breaks down at 0 and at 180
    // degrees.
    const std::pair<const char*, float> fovs[] = {{"90", 90.0f}, {"0", 1.0f}, {"500", 179.0f}, {"-20", 1.0f}};
    for (const auto& [typed, stored] : fovs) {
        Type("_fov", typed);
        EXPECT_FLOAT_EQ(model.FOV, stored) << typed;
    }
}

TEST(GameModelRanges, aSettingsFileOutsideTheRangesIsBroughtIntoThem) {
    // Loading applies the same limits as the settings screen, so a file edited by hand cannot
    // bring in a value the fields would refuse. MaxFps has no lower limit, since zero and negative
    // numbers mean uncapped.
    const auto model = GameModel::FromJson(nlohmann::json::parse(R"({"FOV": 0, "MaxSavesCount": -2, "MaxFps": -1})"));
    EXPECT_FLOAT_EQ(model.FOV, 1.0f);
    EXPECT_EQ(model.MaxSavesCount, 4);
    EXPECT_EQ(model.MaxFps, -1) << "uncapped stays";
    const auto high = GameModel::FromJson(nlohmann::json::parse(R"({"FOV": 400.5, "MaxSavesCount": 1000})"));
    EXPECT_FLOAT_EQ(high.FOV, 179.0f);
    EXPECT_EQ(high.MaxSavesCount, 99);
}

TEST_F(ShellTest, resetAllRemovesEveryOverrideAndTheOverlayTellsWhenARebindingStartsAndEnds) {
    BuildShell();
    Click("_showSettingsViewButton");
    Click("_showGamepadRebindViewButton");
    engine::InputAction& jump = *engine::InputActions::FindAction("Jump");
    // Entry 1 of Jump's bindings is the gamepad one, as the path checked next confirms. It is the
    // entry that the rebind row changes.
    const std::string before = jump.bindings()[1].effectivePath();
    EXPECT_EQ(before, "Gamepad/buttonSouth");

    Click("_resetAllButton"); // nothing to reset: nothing changes
    EXPECT_EQ(jump.bindings()[1].effectivePath(), before);

    std::vector<bool> told;
    InputManager::AddOnKeyRebindStarted([&](bool on) { told.push_back(on); });
    // Announces pad 1 before it sends a button, so that the press further down comes from a known
    // device.
    engine::InputSystem::Queue(engine::InputEvent::Device(engine::InputEventType::GamepadAdded, 1, "pad"));
    Frames(1);
    Click("Rebind Jump/RebindButton");
    EXPECT_TRUE(Named("_rebindOverlay")->activeSelf());
    // Escape neither closes the screen nor ends the rebinding: the button pressed next is still
    // taken as the new binding.
    PressEscape(); // the back action waits while a rebinding does
    EXPECT_NE(dynamic_cast<GamepadRebindView*>(Top()), nullptr);
    engine::InputSystem::Queue(
        engine::InputEvent::GamepadButton(1, static_cast<int>(engine::GamepadButton::North), true));
    Frames(2);
    EXPECT_EQ(jump.bindings()[1].effectivePath(), "Gamepad/buttonNorth");
    EXPECT_FALSE(Named("_rebindOverlay")->activeSelf());
    EXPECT_EQ(Widget<engine::ui::Text>("Rebind Jump/Binding").text(), "Y (north)");

    // Ends a second rebinding through the overlay's own button, without any input being chosen.
    Click("Rebind F1/RebindButton");
    Click("_closeOverlayButton");
    // Each start is followed by one end, whether the rebinding succeeded (Jump) or was closed
    // (F1). A listener can rely on that pairing to block and release other input.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));

    Click("_resetAllButton");
    // Goes through the whole action asset, not just Jump, so an override left on another action
    // would be found.
    for (const auto& action : engine::InputActions::asset().actions()) {
        for (const auto& binding : action->bindings()) {
            EXPECT_EQ(binding.overridePath, "") << action->name();
        }
    }
    EXPECT_EQ(Widget<engine::ui::Text>("Rebind Jump/Binding").text(), "A (south)");
}
