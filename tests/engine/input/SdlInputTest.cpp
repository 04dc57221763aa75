/*
 * Feeds hand-made SDL events through the real queue and checks what the engine makes of them.
 * Events are pushed first, one frame then polls them through the engine's pollEvents hook, and
 * only after that are InputSystem and the window's open flag read. The key table is tested apart,
 * with no window or engine.
 */
#include "engine/input/SdlInput.h"

#include "EngineTest.h"
#include "TestSupport.h"

#include "engine/input/KeyCode.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using engine::InputSystem;
namespace KeyCode = engine::KeyCode;

class SdlInputTest : public EngineTest {};

TEST_F(SdlInputTest, sdlEventsArriveInBottomLeftPixelsWithTheEnginesKeyCodesAndWindowEventsReachTheWindow) {
    auto gl = testing_support::OpenOffscreenGl(320, 240);
    ASSERT_TRUE(gl.window) << "no offscreen SDL window";
    auto input = engine::SdlInput::Start();
    ASSERT_TRUE(input);
    // Opening the window and starting input may queue events of their own; dropping them leaves
    // only those pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    bool open = true;
    Engine().pollEvents = [&] { open = input->Poll(*gl.window); };

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = gl.window->id();
    e.motion.x = 10;
    e.motion.y = 20;
    e.motion.xrel = 3;
    e.motion.yrel = 4;
    SDL_PushEvent(&e);
    for (SDL_Keycode key : {SDLK_q, SDLK_F1, SDLK_KP_0, SDLK_ESCAPE, SDLK_LEFT}) {
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xc3\xa9");
    SDL_PushEvent(&e);
    Frames(1);

    const auto& mouse = InputSystem::mouse();
    // SDL counts y down from the top: in a window 240 high, 20 becomes 240 - 20 = 220, and a move
    // 4 down becomes -4.
    EXPECT_EQ(mouse.position, glm::vec2(10, 220)) << "y counts up from the bottom row";
    EXPECT_EQ(mouse.delta, glm::vec2(3, -4));
    for (int code : {113, KeyCode::F1, KeyCode::Keypad0, KeyCode::Escape, KeyCode::LeftArrow}) {
        EXPECT_TRUE(InputSystem::keyboard().WasPressedThisFrame(code)) << code;
    }
    EXPECT_EQ(InputSystem::frameText(), "\xc3\xa9");
    EXPECT_TRUE(open);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = gl.window->id();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_FALSE(open) << "the window heard its close";
    input.reset();
    gl.device.reset();
}

TEST(SdlInputKeys, sdlKeySymbolsMapToTheEnginesKeyCodes) {
    // SDL puts keypad 0 after keypad 9, while the engine's codes put it before keypad 1 (256, then
    // 257 to 265), so one offset can't serve all ten. Keys with no engine code give 0.
    const std::pair<int, int> cases[] = {
        {SDLK_SPACE, 32},    {SDLK_ESCAPE, 27},  {SDLK_0, 48},         {SDLK_9, 57},       {SDLK_a, 97},
        {SDLK_z, 122},       {SDLK_F1, 282},     {SDLK_F12, 293},      {SDLK_UP, 273},     {SDLK_LEFT, 276},
        {SDLK_KP_1, 257},    {SDLK_KP_9, 265},   {SDLK_KP_0, 256},     {SDLK_LSHIFT, 304}, {SDLK_RETURN, 13},
        {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 127}, {SDLK_PAGEDOWN, 281}, {SDLK_CAPSLOCK, 0}, {SDLK_AUDIOPLAY, 0},
    };
    for (const auto& [sdl, code] : cases) {
        EXPECT_EQ(engine::SdlInput::KeyCodeOf(sdl), code) << SDL_GetKeyName(sdl);
    }
}
