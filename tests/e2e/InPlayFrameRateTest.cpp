// The same keys held for the same time at 15, 60 and 240 frames a second leave the player in the same place:
// walking, jumping and falling do not depend on the frame rate.
#include "InPlay.h"

#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <array>

using namespace Hollowmark;

namespace {

class InPlayFrameRate : public InPlay {
protected:
    static constexpr float kEyeHeight = 0.91f; // the camera's resting height in the body
    struct Where {
        glm::vec3 player;
        float camera; // the view's height above the body's centre
    };

    // Walks forward for a second, steps sideways while walking, jumps and lands, all at `fps` frames a second (each
    // time a whole number of frames at every rate tried).
    Where Walk(float fps) {
        QuickStart();
        const float dt = 1.0f / fps;
        const auto frames = [&](float seconds) { return static_cast<int>(seconds * fps + 0.5f); };
        KeyDown('w');
        Step(frames(1.0f), dt);
        KeyDown('d');
        Step(frames(0.4f), dt);
        KeyUp('d');
        KeyDown(' ');
        Step(frames(0.2f), dt);
        KeyUp(' ');
        Step(frames(0.6f), dt);
        KeyUp('w');
        Step(frames(1.0f), dt);
        const glm::vec3 body = GKCharacter::Instance->transform().position();
        return {body, engine::Camera::main()->transform().position().y - body.y};
    }
};

} // namespace

TEST_F(InPlayFrameRate, theSameKeysForTheSameTimeEndInTheSamePlaceAt15And60And240FramesASecond) {
    const Where at60 = Walk(60.0f);
    EXPECT_NEAR(at60.camera, kEyeHeight, 0.25f);
    EXPECT_GT(glm::distance(at60.player, GameWorldController::instance->StartPos), 1.5f) << "the player walked";
    for (const float fps : {10.0f, 15.0f, 240.0f}) {
        Restart();
        const Where there = Walk(fps);
        EXPECT_LT(glm::distance(there.player, at60.player), 0.05f) << fps << " frames a second";
        // The view keeps the bob of its last walking frame, which each frame rate samples at another phase.
        EXPECT_NEAR(there.camera, kEyeHeight, 0.25f) << fps << " frames a second";
    }
}
