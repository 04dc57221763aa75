#pragma once

#include "hud/GuiBase.h"
#include "world/GameWorldController.h"

#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <array>
#include <span>
#include <string>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class InputField;
class Text;
struct PointerEventData;
} // namespace engine::ui

namespace Hollowmark {

class AutoMap;
class MapWorldSelect;

// The map panel: the automap of one level as a picture with its notes, paging through the levels of a world, the
// worlds' gems (GK2), and notes written with the quill and rubbed out with the eraser.
class MapInteraction : public GuiBase {
public:
    static constexpr int MapInteractionNormal = 0;
    static constexpr int MapInteractionDelete = 1;
    static constexpr int MapInteractionWriting = 2;
    // Note labels are made from this template, and every child of the notes parent named from "_Map" is one.
    static constexpr const char* NoteTemplate = "_MapNoteTemplate";

    static MapInteraction* instance;
    static int MapNo;
    static int InteractionMode;

    std::array<engine::Ref<MapWorldSelect>, 9> MapSelectButtons{};
    engine::Ref<engine::ui::Text> mapNoteCurrent;
    engine::Ref<engine::ui::InputField> MapNoteInput;
    engine::Ref<engine::SceneObject> _mapNotesParent;
    glm::vec2 pos{0.0f};
    GameWorldController::Worlds CurrentWorld = GameWorldController::Worlds::Velmora;

    // Shows the map of a level on the panel (nothing without a panel).
    static void UpdateMap(int LevelNo);
    // Gem buttons get their pictures by their world (GK2's gem art).
    static void InitMapButtons(std::span<const engine::Ref<MapWorldSelect>> buttons);
    // The level label: the level within its world, the world's name and the level number.
    static std::string LevelLabel(int LevelNo);
    // The last level of the world of levelNo.
    static int MaxWorld(int levelNo);

    void MapUp();
    void MapDown();
    void OnClick(const engine::ui::PointerEventData& event);
    void OnNoteComplete();
    void ClickEraser();
    // Closes the panel: play goes on with jumping, the default cursor and no slot hovered.
    void MapClose();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int LevelNo);
    // GK2's gems get their pictures, the other games' gems are hidden; once, when the panel is first used.
    void SetUpGems();
    AutoMap* ShownMap() const;
    bool gemsReady_ = false;
};

} // namespace Hollowmark
