#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine::ui {
class InputField;
}

namespace Hollowmark {

// The in-game editor's widget on the HUD, shown while editor mode is on. It holds only the random-level controls:
// the seed field and the generate control; its tile, object and texture-map panels and its overhead camera are
// not built yet.
class IngameEditor : public GuiBase_Draggable {
public:
    static IngameEditor* instance;

    engine::Ref<engine::ui::InputField> seed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The generate control: the current level's tiles regenerated from the typed seed (the level's texture map,
    // ceiling, objects and automap stay), the whole level rebuilt after this frame's updates and the player put
    // on the generator's start tile. A seed that is not a decimal integer does nothing.
    void GenerateRandomLevel();

    // The whole text as a decimal integer, or none.
    static std::optional<int> ParseSeed(const std::string& text);
};

} // namespace Hollowmark
