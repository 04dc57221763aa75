#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// The HUD compass: turns with the player's heading, lighting one of 16 north indicators, and on a click clears
// the message scroll and writes the status report. Its statics turn a direction into one of eight compass points.
class Compass : public GuiBase_Draggable, public engine::ui::IPointerClickHandler {
public:
    static constexpr int NORTH = 0;
    static constexpr int NORTHNORTHEAST = 1;
    static constexpr int NORTHEAST = 2;
    static constexpr int EASTNORTHEAST = 3;
    static constexpr int EAST = 4;
    static constexpr int EASTSOUTHEAST = 5;
    static constexpr int SOUTHEAST = 6;
    static constexpr int SOUTHSOUTHEAST = 7;
    static constexpr int SOUTH = 8;
    static constexpr int SOUTHSOUTHWEST = 9;
    static constexpr int SOUTHWEST = 10;
    static constexpr int WESTSOUTHWEST = 11;
    static constexpr int WEST = 12;
    static constexpr int WESTNORTHWEST = 13;
    static constexpr int NORTHWEST = 14;
    static constexpr int NORTHNORTHWEST = 15;

    int32_t PreviousHeading = -1;
    engine::Ref<engine::ui::Image> comp;
    std::array<engine::Ref<engine::ui::Image>, 16> NorthIndicators{};
    std::array<ArtLoader::TexturePtr, 4> CompassPoles{};

    // Direction from src to dst: 0 north, 1 north-east, 2 east, ... 7 north-west (map north is +z).
    static int getCompassHeadingOffset(const glm::vec3& src, const glm::vec3& dst);
    static int getCompassHeadingOffset(const engine::SceneObject& src, const engine::SceneObject& dst);
    // The direction's text, block 1 from str_to_the_north.
    static std::string getCompassHeading(const engine::SceneObject& src, const engine::SceneObject& dst);
    // The pole picture for a heading: remainders 0, 1, 2, 3 of heading / 4 give pictures 0, 3, 2, 1; a heading
    // outside 0 to 15 gives 3.
    static int PolePicture(int heading);

    void OnClick();
    static void StatusStringForGK1();
    static void StatusStringForGK2();
    static void GetFedAndFatiqueStatus();
    static void GetAbyssLevel();
    static void GetDurationOfQuest();
    static void GuessTimeOfDay();
    static void GetThornvaultLevel();
    static void GetWorldKnowledgeString(int index, int stringNo);

    void Start() override;
    void Update() override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

// A small image widget showing one picture of the compass art.
class CompassPoint : public GuiBase {
public:
    int32_t index = 0;

    void Start() override;
};

} // namespace Hollowmark
