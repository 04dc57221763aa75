#pragma once

namespace engine {
class Scene;
}

namespace Hollowmark {

// The game scene, built in code: the world controller and the objects it refers to (the level anchors, the
// markers of world and inventory objects, the navigation-surface holders), the player with its look
// components, the HUD with its panels and widgets, and the managers (input, shell views, music, conversations).
class GameScene {
public:
    static constexpr int Index = 1;

    // Names the game's layers, registers the input action set and builds the objects.
    static void Build(engine::Scene& scene);
};

} // namespace Hollowmark
