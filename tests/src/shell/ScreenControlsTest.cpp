/*
 * Checks the on-screen controls mainly by what they leave in the preferences, where a control
 * named "Jump" keeps its layout under keys such as "Jump_size_x" and its defaults under
 * "Jump_default_size_x". The fixture builds a canvas with that one control, and Start adds the
 * component that records the defaults and applies a stored layout. The editor then changes the
 * layout through that component, or the test writes the keys itself and closes the editor to have
 * them read again. The last tests cover when the controls are shown, how a button holds its key,
 * and how key bindings are loaded and saved.
 */
#include "shell/ScreenControlsManager.h"

#include "EngineTest.h"
#include "core/GameModel.h"
#include "shell/DragAndDrop.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "shell/PreferenceExtensions.h"
#include "shell/RebindSaveLoad.h"
#include "shell/ScreenControlsConfigurator.h"
#include "shell/TouchScreenButton.h"
#include "shell/TouchScreenItemRepositioner.h"

#include "engine/core/Prefs.h"
#include "engine/input/InputAction.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Hollowmark::Game;
using engine::Prefs;

namespace {

// A canvas over the whole screen holding one control "Jump" of 100 by 100 at the middle, half opaque.
class ScreenControls : public EngineTest {
protected:
    // The repositioner is deliberately not added here, so a test can put values into the
    // preferences before the control starts.
    ScreenControls() {
        engine::SceneObject& root = Scene().CreateObject("Controls");
        root.AddComponent<engine::ui::Canvas>();
        control = &Scene().CreateObject("Jump", &root);
        rect = &control->AddComponent<engine::ui::RectTransform>();
        group = &control->AddComponent<engine::ui::CanvasGroup>();
        group->alpha(0.5f);
    }
    // The order matters: the component reads the layout of the scene and the preferences when it
    // starts, so whatever a test wants it to find must be set before this call.
    TouchScreenItemRepositioner& Start() {
        auto& item = control->AddComponent<TouchScreenItemRepositioner>();
        Frames(1, 0.0f);
        return item;
    }

    engine::SceneObject* control;
    engine::ui::RectTransform* rect;
    engine::ui::CanvasGroup* group;
};

} // namespace

TEST(PreferenceExtensions, vectorsFallBackPartByPartAndSwitchesAreOneOrZero) {
    // Only the y part is stored, so x and z come from the fallback {1, 2, 3} and the result is (1,
    // 7, 3).
    Prefs::SetFloat("v_y", 7.0f);
    EXPECT_EQ(PreferenceExtensions::GetVector3("v", {1, 2, 3}), glm::vec3(1, 7, 3));
    PreferenceExtensions::SetVector2("w", {4, 5});
    EXPECT_EQ(PreferenceExtensions::GetVector2("w", {0, 0}), glm::vec2(4, 5));
    PreferenceExtensions::DeleteVector2Key("w");
    EXPECT_FALSE(Prefs::HasKey("w_x"));
    // The key exists, so the fallback true must not be used. Any stored number other than 1 reads
    // as false, and 2 shows that this is not a test for nonzero.
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(PreferenceExtensions::GetBool("b", true)) << "only 1 is true";
    EXPECT_TRUE(PreferenceExtensions::GetBool("absent", true));
    PreferenceExtensions::SetBool("b", true);
    EXPECT_EQ(Prefs::GetInt("b"), 1);
    // This test runs without the EngineTest fixture and therefore resets the engine's static state
    // itself.
    engine::Statics::ResetAll();
}

TEST_F(ScreenControls, aControlKeepsItsSceneLayoutAsDefaultsAndThePlayersLayoutUnderItsName) {
    Prefs::SetFloat("Jump_default_alpha", 0.8f); // from an earlier start
    TouchScreenItemRepositioner& item = Start();
    EXPECT_EQ(item.ButtonId(), "Jump");
    // The cast comes before the division, so an odd width keeps its half: 1281 gives 640.5.
    const float middle = static_cast<float>(engine::Screen::width) / 2.0f;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_default_position_x"), middle) << "the scene's, taken at every start";
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_default_size_y"), 100.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_default_alpha"), 0.8f) << "the alpha default is the first start's";
    EXPECT_FALSE(Prefs::HasKey("Jump_position_x"));
    // The stored alpha default of 0.8 is not applied at the start. Defaults count only when the
    // player resets the layout.
    EXPECT_FLOAT_EQ(item.Alpha(), 0.5f) << "nothing stored: the control stays as it is";

    // The setters write through to the preferences at once; no separate save step follows before
    // the keys are checked.
    item.Position({100.0f, 80.0f, 0.0f});
    item.Size({60.0f, 40.0f});
    item.Alpha(0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_position_y"), 80.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_size_x"), 60.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_alpha"), 0.3f);

    ScreenControlsConfigurator::ResetToDefaults.Invoke();
    Frames(1, 0.0f);
    EXPECT_FLOAT_EQ(item.Position().x, middle);
    EXPECT_EQ(item.Size(), glm::vec2(100.0f, 100.0f));
    // The reset gives 0.8, the stored default, and not the 0.5 that the scene had at this start.
    EXPECT_FLOAT_EQ(item.Alpha(), 0.8f);
    // A reset deletes the player's keys and doesn't write the defaults into them. Otherwise a
    // later change to the scene's layout would be hidden by old values.
    for (const char* key :
         {"Jump_position_x", "Jump_position_y", "Jump_position_z", "Jump_size_x", "Jump_size_y", "Jump_alpha"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    EXPECT_TRUE(Prefs::HasKey("Jump_default_position_x")) << "the defaults stay";
}

TEST_F(ScreenControls, anEditedLayoutReachesTheGamesControlOnlyWhenTheEditorCloses) {
    TouchScreenItemRepositioner& item = Start();
    // What the editor's copy of the control stores.
    PreferenceExtensions::SetVector2("Jump_size", {150.0f, 150.0f});
    Prefs::SetFloat("Jump_alpha", 0.9f);
    // Writing the keys alone changes nothing on a control that has already started.
    EXPECT_EQ(item.Size(), glm::vec2(100.0f, 100.0f));
    ScreenControlsConfigurator editor;
    // The editor is a plain local object outside the scene, so the hook is called by hand. It
    // makes the control read its keys again.
    editor.OnViewDestroyed();
    EXPECT_EQ(item.Size(), glm::vec2(150.0f, 150.0f));
    EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
}

TEST_F(ScreenControls, theEditorStepsAlphaAndSizeWithoutBounds) {
    TouchScreenItemRepositioner& item = Start();
    ScreenControlsConfigurator editor;
    // Without a current button the step must do nothing, and in particular not reach through a
    // null pointer.
    editor.OnAlphaPlusBtnClicked(); // no current button
    EXPECT_FLOAT_EQ(item.Alpha(), 0.5f);

    editor.CurrentButton(&item);
    // One step is 0.1, so 0.95 becomes 1.05. The guard looks for exactly 1 and lets this value
    // pass, which is why the stored number is checked and not a clamped one.
    item.Alpha(0.95f);
    editor.OnAlphaPlusBtnClicked();
    EXPECT_NEAR(Prefs::GetFloat("Jump_alpha"), 1.05f, 1e-6f) << "stored as computed";
    item.Alpha(1.0f);
    editor.OnAlphaPlusBtnClicked();
    EXPECT_FLOAT_EQ(item.Alpha(), 1.0f) << "at exactly 1 nothing happens";
    item.Alpha(0.0f);
    editor.OnAlphaMinusBtnClicked();
    EXPECT_FLOAT_EQ(item.Alpha(), 0.0f);

    // One step takes 20 off each side: 100 - 10 * 20 = -100. The size passes through zero without
    // stopping, and one step up from there gives -80.
    for (int i = 0; i < 10; ++i) {
        editor.OnSizeMinusBtnClicked();
    }
    EXPECT_EQ(item.Size(), glm::vec2(-100.0f, -100.0f));
    editor.OnSizePlusBtnClicked();
    EXPECT_EQ(Prefs::GetFloat("Jump_size_x"), -80.0f);
}

TEST_F(ScreenControls, draggingAControlsCopySelectsItAndPutsItAtThePointer) {
    TouchScreenItemRepositioner& item = Start();
    auto& editor = Scene().CreateObject("Editor").AddComponent<ScreenControlsConfigurator>();
    auto& drag = Scene().CreateObject("JumpCopy").AddComponent<DragAndDrop>();
    drag.controlsConfigurator = &editor;
    drag.touchScreenItemRepositioner = &item;
    // The event data stays at its defaults, so the position below can only come from the touch
    // reported to InputManager.
    engine::ui::PointerEventData data;
    // Pressing the copy selects the control it stands for. The item given to the editor is the one
    // set on the drag component, not the dragged object.
    drag.OnPointerDown(data);
    EXPECT_EQ(editor.CurrentButton(), &item);
    InputManager::SetCurrentInputType(InputManager::InputType::Touch);
    InputManager::ReportTouch({210.0f, 130.0f});
    drag.OnDrag(data);
    EXPECT_EQ(item.Position(), glm::vec3(210.0f, 130.0f, 0.0f));
    // The fallback of -1 tells a stored z of 0 apart from a missing key.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Jump_position_z", -1.0f), 0.0f);
}

TEST_F(ScreenControls, theControlsShowUnlessTheSettingsHideThemAndButtonsHoldTheirKeys) {
    auto& manager = Scene().CreateObject("Manager").AddComponent<ScreenControlsManager>();
    // The panel is the "Controls" root, parent of the one control. It is set before the first
    // frame because the manager already shows or hides it at the start.
    manager._rootPanel = &control->transform().parent()->sceneObject();
    Hollowmark::GameModel::CurrentModel().HideScreenControls = true;
    InputManager::SetCurrentInputType(InputManager::InputType::Touch);
    Frames(1, 0.0f);
    EXPECT_FALSE(manager._rootPanel->activeSelf()) << "hidden at the start";
    Hollowmark::GameModel::CurrentModel().HideScreenControls = false;
    // Changing the setting alone is not enough; the manager looks at it again when the root view
    // closes. The event is raised directly, so no holder is needed.
    NavigatorHolder::OnRootViewClosed.Invoke(); // back from the settings screen
    EXPECT_TRUE(manager._rootPanel->activeSelf());
    // A change of input type takes effect at once, without a frame in between.
    InputManager::SetCurrentInputType(InputManager::InputType::KeyboardMouse);
    EXPECT_FALSE(manager._rootPanel->activeSelf()) << "keys and a mouse need no on-screen controls";
    InputManager::SetCurrentInputType(InputManager::InputType::Touch);
    EXPECT_TRUE(manager._rootPanel->activeSelf()) << "back under touch";

    auto& button = control->AddComponent<TouchScreenButton>();
    button._keyCode = 114;
    engine::ui::PointerEventData data;
    EXPECT_FALSE(ScreenControlsManager::IsKeyPressed(114));
    button.OnPointerDown(data);
    EXPECT_TRUE(ScreenControlsManager::IsKeyPressed(114));
    EXPECT_TRUE(ScreenControlsManager::WentDown(114)) << "in the frame of the press";
    // A new frame ends the moment of the press but not the press itself: WentDown turns false
    // while IsKeyPressed stays true until the pointer is lifted.
    Frames(1, 0.0f);
    EXPECT_FALSE(ScreenControlsManager::WentDown(114));
    EXPECT_TRUE(ScreenControlsManager::IsKeyPressed(114));
    button.OnPointerUp(data);
    EXPECT_FALSE(ScreenControlsManager::IsKeyPressed(114));
}

TEST_F(ScreenControls, bindingOverridesAreLoadedWhenEnabledAndSavedWhenDestroyed) {
    engine::InputAction& jump = engine::InputActions::Add("Jump");
    jump.AddBinding("Keyboard/space", "KeyboardMouse");
    jump.ApplyBindingOverride(0, "Keyboard/j");
    // The text is produced by the input asset itself, so the test doesn't depend on how the
    // overrides are written down.
    const std::string rebound = engine::InputActions::asset().SaveBindingOverridesAsJson();
    // Clears the live overrides, so that only the component's loading can bring them back.
    engine::InputActions::asset().RemoveAllBindingOverrides();
    Prefs::SetString("rebinds", rebound);

    engine::SceneObject& object = Scene().CreateObject("Rebinds");
    object.AddComponent<RebindSaveLoad>();
    EXPECT_EQ(engine::InputActions::asset().SaveBindingOverridesAsJson(), rebound) << "loaded when enabled";
    // The live bindings now differ from the stored text. Without this step a component that never
    // saved would still leave matching values.
    jump.RemoveAllBindingOverrides();
    Scene().Destroy(object);
    // Destroy waits for the frame, and the save happens when the component goes away. Reading the
    // preference earlier would still give the old text.
    Frames(1, 0.0f);
    EXPECT_EQ(Prefs::GetString("rebinds"), engine::InputActions::asset().SaveBindingOverridesAsJson());
    EXPECT_NE(Prefs::GetString("rebinds"), rebound);
}
