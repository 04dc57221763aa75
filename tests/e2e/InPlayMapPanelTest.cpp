// The map of the sample game's start room, used as a player uses it: picked up, put in the backpack, used from
// there; the panel shows level 0's map, a note is written on it, the arrows page, the eraser rubs the note out, the
// panel is closed and play goes on.
#include "InPlay.h"

#include "cutscenes/MusicController.h"
#include "fixtures/SampleLevels.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/MapInteraction.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

using namespace Hollowmark;

namespace {

constexpr int kMapItem = 315;

class InPlayMapPanel : public InPlay {
protected:
    static ObjectInteraction* MapOnTheFloor() {
        return OnTheFloor(kMapItem, fixtures::sample::kMapTileX, fixtures::sample::kMapTileY);
    }
};

} // namespace

TEST_F(InPlayMapPanel, aMapFromTheStartRoomShowsLevelZeroTakesANoteAndClosesBackToPlay) {
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    GameWorldController& world = *GameWorldController::instance;
    ObjectInteraction* map = MapOnTheFloor();
    ASSERT_NE(map, nullptr) << "a map lies in the start room";

    // Walk up to it, look towards it until it lies well inside the view, then free the pointer.
    HoldKey('w', 12);
    const engine::Rect view = RectOf("MainWindow");
    const glm::vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at = ScreenPointOf(map->transform().position());
        if (std::abs(at.x - middle.x) < view.width * 0.15f && std::abs(at.y - middle.y) < view.height * 0.15f) {
            break;
        }
        MoveMouseBy({at.x > middle.x ? 6.0f : -6.0f, std::abs(at.y - middle.y) < view.height * 0.15f ? 0.0f
                                                     : at.y > middle.y                             ? 4.0f
                                                                                                   : -4.0f});
    }
    Key('e');
    ASSERT_FALSE(player.MouseLookEnabled);

    // Pick it up off the floor, into the backpack, then use it from there.
    Click("InteractionControlGK1/Mode_2");
    // With the context interaction of the settings on, a right click picks up what a left click would use.
    ClickAt(ScreenPointOf(map->transform().position() + glm::vec3(0.0f, 0.12f, 0.0f)), 1); // its sprite's middle
    ASSERT_EQ(player.playerInventory->ObjectInHand(), map)
        << "mode " << Character::InteractionMode << " at " << ScreenPointOf(map->transform().position()).x << ", "
        << ScreenPointOf(map->transform().position()).y;
    Step(55); // the view's click cool-down
    Click("BackPack_Slot_0");
    ASSERT_EQ(player.playerInventory->GetObjectAtSlot(11), map);
    Click("InteractionControlGK1/Mode_5");
    Click("BackPack_Slot_0");

    // The panel shows level 0's map with the marker; play stands still.
    ASSERT_TRUE(Shown("MapPanel"));
    EXPECT_FALSE(Shown("InventoryPanel"));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(WindowDetect::InMap);
    ASSERT_NE(MusicController::instance, nullptr);
    EXPECT_TRUE(MusicController::instance->InMap);
    EXPECT_EQ(MapInteraction::MapNo, 0);
    EXPECT_EQ(GKHUD::instance->LevelNoDisplay->text(), "1 Velmora (0)");
    EXPECT_EQ(GKHUD::instance->CursorIcon(), GKHUD::instance->MapQuill);
    EXPECT_TRUE(Picture("map_panel_level0"));
    // A note: a click on the map, typed text and Return.
    AutoMap& level0 = *world.AutoMaps[0];
    const size_t notesBefore = level0.MapNotes.size();
    const engine::Rect area = RectOf("MapPanel/MapDisplay");
    ClickAt({area.x + area.width * 0.55f, area.y + area.height * 0.3f});
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionWriting);
    Type("spring here");
    Key(engine::KeyCode::Return);
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);
    ASSERT_EQ(level0.MapNotes.size(), notesBefore + 1);
    EXPECT_EQ(level0.MapNotes.back().NoteText, "spring here");
    EXPECT_TRUE(Picture("map_panel_note"));

    // The arrows page to level 1 and back, where the note is drawn again; the eraser then rubs it out.
    Click("MapPanel/MapDown");
    EXPECT_EQ(MapInteraction::MapNo, 1);
    EXPECT_EQ(GKHUD::instance->LevelNoDisplay->text(), "2 Velmora (1)");
    Click("MapPanel/MapUp");
    ASSERT_EQ(MapInteraction::MapNo, 0);
    const std::string label = "MapPanel/_Map-Note Number " + std::to_string(level0.MapNotes.size() - 1);
    ASSERT_NE(Named(label), nullptr);
    EXPECT_EQ(Named(label)->GetComponent<engine::ui::Text>()->text(), "spring here");
    Click("MapPanel/MapEraser");
    EXPECT_EQ(GKHUD::instance->CursorIcon(), GKHUD::instance->MapEraser);
    Click(label);
    EXPECT_EQ(level0.MapNotes.size(), notesBefore) << "rubbed out";
    EXPECT_EQ(Named(label), nullptr);

    // Close: play runs again, with tracking, jumping, the music's situation and the default cursor back.
    Click("MapPanel/MapClose");
    EXPECT_FALSE(Shown("MapPanel"));
    EXPECT_TRUE(Shown("InventoryPanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(WindowDetect::InMap);
    EXPECT_FALSE(MusicController::instance->InMap);
    EXPECT_EQ(GKHUD::instance->CursorIcon(), GKHUD::instance->CursorIconDefault);
    Step(1);
    EXPECT_TRUE(player.playerMotor->jumping.enabled);

    // Walk on, north across the room: the player moves and the map follows.
    const glm::vec3 before = player.transform().position();
    HoldKey('w', 40);
    const glm::vec3 after = player.transform().position();
    EXPECT_GT(glm::distance(before, after), 0.5f) << "W walks again";
    const int tileX = static_cast<int>(after.x / 1.2f);
    const int tileY = static_cast<int>(after.z / 1.2f);
    EXPECT_EQ(TileMap::visitTileY, tileY) << "tile tracking runs again";
    ASSERT_GE(tileY, 4) << "past the tiles seen from the start";
    EXPECT_NE(level0.Tiles[static_cast<size_t>(tileX)][static_cast<size_t>(tileY)].tileType, 0) << "and marks the map";
    Key('e');
    EXPECT_TRUE(player.MouseLookEnabled) << "the mouse-look key works again";
}
