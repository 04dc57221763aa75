/*
 * Turns test calls into queued engine input events and stepped frames. An input helper queues its
 * event first and then steps, so a tick has followed it by the time the helper returns. Helpers
 * that take a widget name find the object, lay the canvases out, take the centre of its rectangle
 * and pass that to the pointer or touch helpers, which know only pixels. The start helpers build
 * on one another, from start screen to title menu to a created character, and assert the stage
 * they reach. The screen size is global engine state, so it is saved at construction and put back
 * at the end.
 */
#include "InPlay.h"

#include "TestSupport.h"
#include "core/GameModel.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "hud/ChargenButton.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "objects/ObjectInteraction.h"
#include "player/Chargen.h"
#include "shell/GravonKelldeepApplication.h"
#include "shell/ShellScene.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

// The old screen size has to be read before Boot overwrites it, since the destructor restores
// these two values.
InPlay::InPlay() : savedWidth_(engine::Screen::width), savedHeight_(engine::Screen::height) {
    Boot();
}

// The size set for the run and the saved one both survive, so Boot applies the same width and
// height to the new engine. Scenes are registered and devices announced again because the engine
// is a new one.
void InPlay::Restart() {
    RestartEngine();
    desktop_ = {};
    mouse_ = {width_ * 0.5f, height_ * 0.5f};
    Boot();
}

void InPlay::Boot() {
    engine::Screen::width = width_;
    engine::Screen::height = height_;
    // Removed here and again in the destructor, so a run neither starts from an earlier run's file
    // nor leaves its own behind.
    engine::files::Remove(GameModel::_pathToModelOnDisk());
    // As the app's main: the sample game and its music offered for the run, the devices fed to the widgets.
    Game::GravonKelldeepApplication::RunGameFolder = HM_SAMPLE_GAME_DIR;
    // The folder name is appended directly, so HM_SAMPLE_GAME_DIR must end with a slash.
    Game::GravonKelldeepApplication::RunMusicFolder = std::string(HM_SAMPLE_GAME_DIR) + "music/";
    engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
    Engine().RegisterScene(Game::ShellScene::Index, Game::ShellScene::Build);
    Engine().RegisterScene(GameScene::Index, GameScene::Build);
    // The desktop platform layer announces its keyboard and mouse first.
    engine::InputSystem::Queue(engine::InputEvent::Device(engine::InputEventType::KeyboardAdded));
    engine::InputSystem::Queue(engine::InputEvent::Device(engine::InputEventType::MouseAdded));
}

InPlay::~InPlay() {
    // Set only once Picture has been called.
    if (gl_) {
        gl_->Close();
    }
    engine::files::Remove(GameModel::_pathToModelOnDisk());
    engine::Screen::width = savedWidth_;
    engine::Screen::height = savedHeight_;
}

// The members are set as well as the engine's values because layout, pictures and a later Restart
// read them. No event is queued for the recentred pointer; the next MoveMouse simply measures its
// delta from the new middle.
void InPlay::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    engine::Screen::width = width;
    engine::Screen::height = height;
    mouse_ = {width * 0.5f, height * 0.5f};
}

void InPlay::StartScreen() {
    Engine().LoadScene(Game::ShellScene::Index);
    Step(2);
    ASSERT_NE(Named("_startGameButton"), nullptr) << "the start screen";
}

void InPlay::StartAtTitle() {
    StartScreen();
    Click("_startGameButton");
    Step(3);
    ASSERT_EQ(Engine().activeSceneIndex(), GameScene::Index) << "Start loads the game scene";
    ASSERT_NE(GameWorldController::instance, nullptr);
    ASSERT_TRUE(GameWorldController::instance->AtMainMenu) << "the title menu";
    ASSERT_NE(MainMenuHud::instance, nullptr);
    PlayOutStartUpStills();
}

// Waits for the stills to begin and then to end, for about 500 frames at most (10 s at 0.02 s
// each). Without a cutscene object the loop is skipped and the final check passes.
void InPlay::PlayOutStartUpStills() {
    const CutsceneAnimationFullscreen* cutscene = GKHUD::instance ? GKHUD::instance->CutScenesFull.get() : nullptr;
    bool seen = false;
    for (int frame = 0; cutscene && frame < 10.0f / kFrame; ++frame) {
        seen = seen || cutscene->PlayingSequence;
        // Until playback has been seen, "not playing" may only mean "not begun", so ten frames are
        // allowed for it to start. Once seen, the first frame without playback ends the wait.
        if (seen ? !cutscene->PlayingSequence : frame >= 10) {
            break;
        }
        Step();
    }
    ASSERT_FALSE(cutscene && cutscene->PlayingSequence) << "the start-up stills end";
}

void InPlay::QuickStart() {
    CreateCharacter("Quick");
}

void InPlay::CreateCharacter(const std::string& name) {
    StartAtTitle();
    // A failed ASSERT returns only from the helper it stands in, so the failure must be asked for
    // here before going on.
    if (!HasFatalFailure()) {
        CreateCharacterAtTitle(name);
    }
}

// Each pass answers one question or enters the name, and the loop ends when the controller leaves
// the main menu. If 30 passes are not enough, AtMainMenu is still true and the closing assertion
// fails.
void InPlay::CreateCharacterAtTitle(const std::string& name) {
    Click("CreateCharacterButton");
    MainMenuHud& menu = *MainMenuHud::instance;
    ASSERT_EQ(menu.MenuMode, 1) << "character creation";
    // Each question's first answer, then the typed name and yes.
    for (int guard = 0; guard < 30 && GameWorldController::instance && GameWorldController::instance->AtMainMenu;
         ++guard) {
        if (menu.chargenStage == Chargen::STAGE_NAME) {
            Type(name);
            Key(engine::KeyCode::Return);
            continue;
        }
        engine::SceneObject* first = nullptr;
        int lowest = 1 << 30;
        for (engine::Transform* child : menu.CharGen->transform().children()) {
            engine::SceneObject& o = child->sceneObject();
            auto* button = o.GetComponent<ChargenButton>();
            // Buttons being destroyed or inactive are passed over. The lowest Value wins whatever
            // the child order: values 2, 0, 1 give the button with 0.
            if (!o.pendingDestroy() && o.activeInHierarchy() && button && button->Value < lowest) {
                lowest = button->Value;
                first = &o;
            }
        }
        ASSERT_NE(first, nullptr) << "no answer at stage " << menu.chargenStage;
        // Laid out first so that the rectangle read next is current for buttons that have just
        // appeared.
        engine::ui::Canvas::UpdateAll(width_, height_);
        ClickAt(first->GetComponent<engine::ui::RectTransform>()->screenRect().center());
    }
    GameWorldController* world = GameWorldController::instance;
    ASSERT_TRUE(world && !world->AtMainMenu && world->LevelNo == 0) << "play on level 0";
    Step(5);
}

void InPlay::Step(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        Engine().Tick(seconds);
        desktop_.Follow();
    }
}

void InPlay::KeyDown(int code) {
    engine::InputSystem::Queue(engine::InputEvent::Key(code, true));
    Step();
}

void InPlay::KeyUp(int code) {
    engine::InputSystem::Queue(engine::InputEvent::Key(code, false));
    Step();
}

void InPlay::Key(int code) {
    KeyDown(code);
    KeyUp(code);
}

// The press is queued directly because KeyDown would add a frame of its own: 30 frames here means
// 30 held and one for the release.
void InPlay::HoldKey(int code, int frames) {
    engine::InputSystem::Queue(engine::InputEvent::Key(code, true));
    Step(frames);
    KeyUp(code);
}

// The key is released on a timeout too. KeyDown's own frame passes before `done` is first asked,
// and two frames follow the release: KeyUp's and the extra one.
bool InPlay::HoldKeyUntil(int code, float seconds, const std::function<bool()>& done) {
    KeyDown(code);
    const bool reached = StepUntil(seconds, done);
    KeyUp(code);
    Step();
    return reached;
}

// Steps before asking, so a condition that already holds still costs one frame. With zero or
// negative seconds it returns false without calling `done`.
bool InPlay::StepUntil(float seconds, const std::function<bool()>& done) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        Step();
        if (done()) {
            return true;
        }
    }
    return false;
}

void InPlay::Type(const std::string& text) {
    engine::InputSystem::Queue(engine::InputEvent::Text(text));
    Step();
}

void InPlay::MoveMouse(glm::vec2 at) {
    // The delta needs the old position, so mouse_ is updated afterwards: from (400, 300) to (410,
    // 290) it is (10, -10).
    engine::InputSystem::Queue(engine::InputEvent::MouseMove(at, at - mouse_));
    mouse_ = at;
    Step();
}

// The position sent is the unchanged mouse_, so later moves and clicks still measure from there.
void InPlay::MoveMouseBy(glm::vec2 delta) {
    engine::InputSystem::Queue(engine::InputEvent::MouseMove(mouse_, delta));
    Step();
}

void InPlay::PressAt(glm::vec2 at, int button) {
    if (at != mouse_) {
        MoveMouse(at);
    }
    engine::InputSystem::Queue(engine::InputEvent::MouseButton(button, true, at));
    Step();
}

void InPlay::ReleaseAt(glm::vec2 at, int button) {
    // Releasing somewhere other than the press sends the move while the button is still down,
    // which makes a drag.
    if (at != mouse_) {
        MoveMouse(at);
    }
    engine::InputSystem::Queue(engine::InputEvent::MouseButton(button, false, at));
    Step();
}

void InPlay::Wheel(glm::vec2 at, float steps) {
    // The wheel event carries no position, so the pointer has to be there beforehand.
    if (at != mouse_) {
        MoveMouse(at);
    }
    engine::InputSystem::Queue(engine::InputEvent::MouseWheel({0.0f, steps}));
    Step();
}

void InPlay::ClickAt(glm::vec2 at, int button) {
    MoveMouse(at);
    PressAt(at, button);
    ReleaseAt(at, button);
}

// Touches leave mouse_ alone, so the mouse's next delta is unaffected by them.
void InPlay::TouchDown(glm::vec2 at, int finger) {
    engine::InputSystem::Queue(engine::InputEvent::Touch(engine::InputEventType::TouchDown, finger, at));
    Step();
}

void InPlay::TouchMove(glm::vec2 at, int finger) {
    engine::InputSystem::Queue(engine::InputEvent::Touch(engine::InputEventType::TouchMove, finger, at));
    Step();
}

void InPlay::TouchUp(glm::vec2 at, int finger) {
    engine::InputSystem::Queue(engine::InputEvent::Touch(engine::InputEventType::TouchUp, finger, at));
    Step();
}

void InPlay::Tap(glm::vec2 at, int finger) {
    TouchDown(at, finger);
    TouchUp(at, finger);
}

// Only the first slash splits the path: "A/B" finds A in the scene, then B below it. Without a
// slash, substr takes the whole string and the object found is the result.
engine::SceneObject* InPlay::Named(const std::string& path) const {
    const size_t slash = path.find('/');
    engine::SceneObject* object = const_cast<InPlay*>(this)->Scene().Find(path.substr(0, slash));
    if (object && object->pendingDestroy()) {
        return nullptr;
    }
    return object && slash != std::string::npos ? testing_support::Descendant(*object, path.substr(slash + 1)) : object;
}

engine::Rect InPlay::RectOf(const std::string& path) {
    engine::ui::Canvas::UpdateAll(width_, height_);
    engine::SceneObject* object = Named(path);
    auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
        // This failure does not stop the test, so the caller carries on with an empty rectangle.
        ADD_FAILURE() << "no widget " << path;
        return {};
    }
    return rect->screenRect();
}

bool InPlay::Shown(const std::string& path) const {
    engine::SceneObject* object = Named(path);
    return object && object->activeInHierarchy();
}

void InPlay::Click(const std::string& path, int button) {
    ASSERT_TRUE(Shown(path)) << path << " is not shown";
    ClickAt(RectOf(path).center(), button);
}

void InPlay::TapOn(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path << " is not shown";
    Tap(RectOf(path).center());
}

// Depth is dropped, so a point behind the camera cannot be told from one in front; turn the view
// towards it first.
glm::vec2 InPlay::ScreenPointOf(const glm::vec3& world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        ADD_FAILURE() << "no main camera";
        return {};
    }
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Looks at the marker's direct children and returns the first match, so of two equal items on one
// tile the earlier child is found.
Hollowmark::ObjectInteraction* InPlay::OnTheFloor(int item, int tileX, int tileY) {
    for (engine::Transform* child : Hollowmark::GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<Hollowmark::ObjectInteraction>();
        if (obj && obj->item_id == item && obj->ObjectTileX == tileX && obj->ObjectTileY == tileY) {
            return obj;
        }
    }
    return nullptr;
}

bool InPlay::Picture(const std::string& name) {
    // The window takes the screen size of the first call and is reused. A failed opening is kept
    // as well, so later calls report it without trying again.
    if (!gl_) {
        gl_ = std::make_unique<testing_support::OffscreenGl>(testing_support::OpenOffscreenGl(width_, height_));
    }
    if (!*gl_) {
        ADD_FAILURE() << testing_support::kNoOffscreenGl;
        return false;
    }
    // Layout comes before drawing, and the interface is drawn after the scene so that it lies on
    // top when the pixels are read back.
    engine::ui::Canvas::UpdateAll(width_, height_);
    engine::RenderScene(*gl_->device);
    engine::ui::RenderUi(*gl_->device);
    std::vector<engine::Color32> pixels = gl_->device->ReadPixels(0, 0, width_, height_);
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
    return testing_support::KeepOpaquePicture(pixels, width_, height_, path);
}
