// The sample game started as a player starts it: the start screen's Start, a character created by clicks and a
// typed name, and the first steps on level 0 with the keyboard and the mouse.
#include "InPlay.h"

#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace Hollowmark;

namespace {
class InPlayStart : public InPlay {};
} // namespace

TEST_F(InPlayStart, aCreatedCharacterWalksAndLooksOnLevelZero) {
    CreateCharacter("Ama");
    GKCharacter& player = *GKCharacter::Instance;
    EXPECT_EQ(player.CharName, "Ama");
    EXPECT_TRUE(engine::InputSystem::cursorLocked()) << "play takes mouse look";
    const GameWorldController& world = *GameWorldController::instance;
    EXPECT_LT(glm::distance(player.transform().position(), world.StartPos), 0.5f);

    HoldKey('w', 30);
    EXPECT_GT(glm::distance(player.transform().position(), world.StartPos), 0.3f) << "W walks";
    const float heading = player.transform().eulerAngles().y;
    for (int i = 0; i < 5; ++i) {
        MoveMouseBy({40.0f, 0.0f});
    }
    EXPECT_GT(std::abs(player.transform().eulerAngles().y - heading), 1.0f) << "the mouse turns the view";
}
