#pragma once

namespace engine {
class Scene;
}

namespace Hollowmark {

class GKHUD;

// The HUD canvas of the game scene, every panel and widget the HUD refers to, laid out for GK1; GKHUD::Begin moves
// what GK2 places elsewhere.
class HudScene {
public:
    // The canvas is 320 x 200 canvas units, the games' own screen, scaled to fit the window.
    static constexpr float Width = 320.0f;
    static constexpr float Height = 200.0f;

    static GKHUD& Build(engine::Scene& scene);
};

} // namespace Hollowmark
