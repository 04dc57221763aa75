#pragma once

// The app as a player runs it, for end-to-end cases. The fixture starts the real shell scene and game scene on the
// build's sample game exactly as the desktop executable does (the sample folder offered for the run, the start
// screen, Start, the title menu, then Quick start or a created character), and drives them only through engine
// input events: keys, typed text, pointer moves and clicks at screen positions, touches. Frames step at a fixed
// delta, and after each one the desktop's own menu-to-play rule runs as it does in the app's loop.
//
//     class InPlayDoors : public InPlay {};
//     TEST_F(InPlayDoors, aClickOnTheDoorOpensIt) {
//         QuickStart();                        // level 0, on the start tile, mouse look on
//         HoldKey('w', 30);                    // walk
//         Key('e');                            // mouse look off: the pointer is free
//         ClickAt(ScreenPointOf(doorCentre));  // a click on the 3D view
//         Click("InteractionControlGK1/Mode_0"); // a click on a widget found by name (the options mode)
//     }
//
// Name suites `InPlay…` so that `ctest -R InPlay` runs them together. Widgets are found by object name; "A/B"
// finds B among A's descendants. Screen positions are pixels from the bottom-left corner, as the engine has them.
#include "EngineTest.h"
#include "world/DesktopPlay.h"

#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {
class ObjectInteraction;
}

namespace testing_support {
struct OffscreenGl;
}

class InPlay : public EngineTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr float kFrame = 0.02f; // seconds a frame advances the clock

    InPlay();
    ~InPlay() override;

    // The screen's size in pixels (kWidth by kHeight unless set; set it before starting).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    // Ends the run and begins a new one in a new engine, as if the app were started again.
    void Restart();

    // --- Starting as the player does ---
    // The shell scene's start screen, with the sample game offered for the run.
    void StartScreen();
    // Start on the start screen: the game scene at its title menu, keyboard and mouse input, once the start-up
    // stills over the title screen have played out.
    void StartAtTitle();
    // Frames until the start-up stills that the title menu plays have ended, as for a player who waits.
    void PlayOutStartUpStills();
    // Title menu, then its "Quick start" button: play on level 0's start tile with mouse look on.
    void QuickStart();
    // Title menu, then Create Character with the first answer of every question and the typed name: play on
    // level 0 with that character.
    void CreateCharacter(const std::string& name = "Ama");
    // The same from the title menu already showing.
    void CreateCharacterAtTitle(const std::string& name = "Ama");

    // --- Frames ---
    // Advances `count` frames of kFrame seconds (or `seconds` each), the desktop rule following each.
    void Step(int count = 1, float seconds = kFrame);

    // --- Keys ---
    void KeyDown(int code);
    void KeyUp(int code);
    // A press and a release, a frame each.
    void Key(int code);
    // Held for `frames` frames, then released (one more frame).
    void HoldKey(int code, int frames);
    // Held until `done` holds after a frame or `seconds` have passed, then released (one more frame); true when
    // done.
    bool HoldKeyUntil(int code, float seconds, const std::function<bool()>& done);
    // Frames until `done` holds after one or `seconds` have passed; true when done.
    bool StepUntil(float seconds, const std::function<bool()>& done);
    // UTF-8 text typed into the selected field (one frame).
    void Type(const std::string& text);

    // --- Pointer (mouse) ---
    // The mouse moves there (one frame); the motion delta is from where it was.
    void MoveMouse(glm::vec2 at);
    // Relative motion only, as a locked cursor reports it (mouse look).
    void MoveMouseBy(glm::vec2 delta);
    // Button 0 left, 1 right, 2 middle: move there, press, release, a frame each.
    void ClickAt(glm::vec2 at, int button = 0);
    void PressAt(glm::vec2 at, int button = 0);
    void ReleaseAt(glm::vec2 at, int button = 0);
    // The mouse moves there and its wheel turns `steps` notches (up positive), a frame each.
    void Wheel(glm::vec2 at, float steps);

    // --- Touch ---
    void TouchDown(glm::vec2 at, int finger = 0);
    void TouchMove(glm::vec2 at, int finger = 0);
    void TouchUp(glm::vec2 at, int finger = 0);
    // Down and up at one place, a frame each.
    void Tap(glm::vec2 at, int finger = 0);

    // --- Widgets by name ---
    // The object of that name or path, live and not being destroyed, or null.
    engine::SceneObject* Named(const std::string& path) const;
    // The named widget's rectangle on screen as last laid out (fails the test and gives an empty one when there is
    // no such widget).
    engine::Rect RectOf(const std::string& path);
    // The named widget is active in the scene and on screen.
    bool Shown(const std::string& path) const;
    // A left click (mouse) in the middle of the named widget's rectangle.
    void Click(const std::string& path, int button = 0);
    // A tap in the middle of the named widget's rectangle.
    void TapOn(const std::string& path);

    // --- The 3D view ---
    // Where a world position shows on screen, through the main camera.
    glm::vec2 ScreenPointOf(const glm::vec3& world) const;
    // The level's object of that item id lying on that tile, or null.
    static Hollowmark::ObjectInteraction* OnTheFloor(int item, int tileX, int tileY);

    // --- Pictures ---
    // Draws the frame (scene and interface) on an offscreen GL window opened on first use and keeps it as
    // `<name>.png` in the build folder; false when it cannot be drawn or written.
    bool Picture(const std::string& name);

private:
    void Boot();
    void Queue(int frames);
    glm::vec2 mouse_{kWidth * 0.5f, kHeight * 0.5f};
    int width_ = kWidth;
    int height_ = kHeight;
    int savedWidth_;
    int savedHeight_;
    std::unique_ptr<testing_support::OffscreenGl> gl_;
    Hollowmark::DesktopPlay desktop_;
};
