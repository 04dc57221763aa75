#pragma once

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class GKHUD;
namespace hud_layout {
class Builder;
}

// The in-game editor's widget on the HUD canvas: a column on the right with the panel buttons, the tile panel,
// the object panel and the texture-map panel, and the overhead camera it looks down on the level with.
class EditorScene {
public:
    static void Build(hud_layout::Builder& b, GKHUD& hud, engine::SceneObject& ui);
};

} // namespace Hollowmark
