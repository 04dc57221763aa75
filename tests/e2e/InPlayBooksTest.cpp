// Reading in the sample game's start room, as a player does it: the book in the corner looked at where it lies,
// then picked up and looked at from the backpack; the sign on the north wall; the oil flask picked up and used
// from the backpack; the square of wall texture on the east wall looked at.
#include "InPlay.h"

#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/TMAP.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

class InPlayBooks : public InPlay {
protected:
    static std::string Shown() { return GKHUD::instance->MessageScroll->output(); }

    // Mouse look turns the view until `at` lies well inside it.
    void Face(const glm::vec3& at) {
        const engine::Rect view = RectOf("MainWindow");
        const glm::vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
        // Round first while it lies behind the camera (where a screen point means nothing).
        for (int i = 0; i < 120; ++i) {
            const engine::Transform& eye = engine::Camera::main()->transform();
            const glm::vec3 to = at - eye.position();
            if (glm::dot(glm::vec2(to.x, to.z), glm::vec2(eye.forward().x, eye.forward().z)) > 0.3f * glm::length(to)) {
                break;
            }
            MoveMouseBy({glm::dot(to, eye.right()) > 0.0f ? 8.0f : -8.0f, 0.0f});
        }
        for (int i = 0; i < 80; ++i) {
            const glm::vec2 p = ScreenPointOf(at);
            const bool xIn = std::abs(p.x - middle.x) < view.width * 0.1f;
            const bool yIn = std::abs(p.y - middle.y) < view.height * 0.15f;
            if (xIn && yIn) {
                return;
            }
            MoveMouseBy({xIn ? 0.0f : (p.x > middle.x ? 6.0f : -6.0f), yIn ? 0.0f : (p.y > middle.y ? 4.0f : -4.0f)});
        }
    }
    // Turns to it and walks up to it, until it is within reach.
    void WalkUpTo(const glm::vec3& at) {
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 body = GKCharacter::Instance->transform().position();
            if (glm::distance(glm::vec2(body.x, body.z), glm::vec2(at.x, at.z)) < 1.4f) {
                return;
            }
            Face(at);
            HoldKey('w', 4);
        }
    }
    // Mouse look off, the mode button of `mode` clicked, then a click (right: button 1) on the world point.
    void ClickInView(int mode, const glm::vec3& at, int button) {
        Face(at);
        if (GKCharacter::Instance->MouseLookEnabled) {
            Key('e');
        }
        if (Character::InteractionMode != mode) { // a click on the lit button would switch it off
            Click("InteractionControlGK1/Mode_" + std::to_string(mode));
        }
        Step(55); // the view's click cool-down after the last click on it
        ClickAt(ScreenPointOf(at), button);
    }
    void MouseLookOn() {
        if (!GKCharacter::Instance->MouseLookEnabled) {
            Key('e');
        }
    }
};

} // namespace

TEST_F(InPlayBooks, theCornerBookIsDescribedWhereItLiesAndReadFromTheBackpackAndTheSignIsRead) {
    QuickStart();
    PlayerInventory& inventory = *GKCharacter::Instance->playerInventory;
    ObjectInteraction* book = OnTheFloor(304, sample::kBookTileX, sample::kBookTileY);
    ASSERT_NE(book, nullptr) << "a book lies in the start room";
    const glm::vec3 cover = book->transform().position() + glm::vec3(0.0f, 0.08f, 0.0f);

    // Looked at in the world: its name, not its text.
    ClickInView(3, cover, 1);
    EXPECT_NE(Shown().find("book"), std::string::npos) << Shown();
    EXPECT_EQ(Shown().find("The way north"), std::string::npos) << Shown();

    // Picked up into the backpack, then looked at there: its text replaces the scroll.
    MouseLookOn();
    WalkUpTo(book->transform().position());
    ClickInView(2, cover, 1);
    ASSERT_EQ(inventory.ObjectInHand(), book) << "picked up";
    Step(55); // the view's click cool-down
    Click("BackPack_Slot_0");
    ASSERT_EQ(inventory.GetObjectAtSlot(11), book);
    Click("InteractionControlGK1/Mode_3");
    Click("BackPack_Slot_0", 1);
    EXPECT_EQ(Shown().find("book"), std::string::npos) << "the scroll was replaced: " << Shown();
    EXPECT_NE(Shown().find("The way north is guarded; go armed."), std::string::npos) << Shown();
    EXPECT_TRUE(Picture("book_read_from_backpack"));

    // The sign on the north wall adds its text to what the scroll shows.
    ObjectInteraction* sign = OnTheFloor(358, sample::kSignTileX, sample::kSignTileY);
    ASSERT_NE(sign, nullptr);
    MouseLookOn();
    ClickInView(3, sign->transform().position() + glm::vec3(0.0f, 0.15f, 0.0f), 1);
    EXPECT_NE(Shown().find("The way north is guarded; go armed."), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("Velmora keeps its own. Read, and go on."), std::string::npos) << Shown();
    EXPECT_TRUE(Picture("sign_read"));
}

TEST_F(InPlayBooks, theOilFlaskGoesOntoTheCursorFromTheBackpackAndTheWallSquareIsDescribed) {
    QuickStart();
    PlayerInventory& inventory = *GKCharacter::Instance->playerInventory;
    ObjectInteraction* oil = OnTheFloor(301, sample::kOilTileX, sample::kOilTileY);
    ASSERT_NE(oil, nullptr) << "an oil flask lies in the start room";
    const glm::vec3 flask = oil->transform().position() + glm::vec3(0.0f, 0.08f, 0.0f);

    // Used where it lies, it refuses and stays.
    WalkUpTo(oil->transform().position());
    ClickInView(5, flask, 0);
    EXPECT_EQ(inventory.ObjectInHand(), nullptr);
    EXPECT_FALSE(oil->PickedUp());

    // Carried and used from the backpack, it becomes the object in hand, in use mode.
    Click("InteractionControlGK1/Mode_2");
    ClickAt(ScreenPointOf(flask), 1);
    ASSERT_EQ(inventory.ObjectInHand(), oil) << "picked up";
    Step(55);
    Click("BackPack_Slot_1");
    ASSERT_EQ(inventory.GetObjectAtSlot(12), oil);
    Click("InteractionControlGK1/Mode_5");
    Click("BackPack_Slot_1");
    EXPECT_EQ(inventory.ObjectInHand(), oil);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    EXPECT_NE(Shown().find("Use oil on?"), std::string::npos) << Shown();
    Click("BackPack_Slot_1"); // used on itself it refuses, and the hand is empty again
    EXPECT_NE(Shown().find("You cannot use oil on that"), std::string::npos) << Shown();
    EXPECT_EQ(inventory.ObjectInHand(), nullptr);

    // The wall square is built on the east wall and looked at names its material.
    ObjectInteraction* square = OnTheFloor(366, sample::kWallTextureTileX, sample::kWallTextureTileY);
    ASSERT_NE(square, nullptr);
    ASSERT_NE(square->sceneObject().transform().Find("_quad"), nullptr);
    EXPECT_EQ(square->GetComponent<TMAP>()->TextureIndex, sample::kWallTextureEntry);
    MouseLookOn();
    ClickInView(3, square->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f), 1);
    EXPECT_NE(Shown().find("You see"), std::string::npos) << Shown();
    EXPECT_TRUE(Picture("wall_texture_square"));
}

TEST_F(InPlayBooks, theSilverSeedPlantedFromTheBackpackGrowsTheTreeWhereADeathIsRevived) {
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    PlayerInventory& inventory = *player.playerInventory;
    ObjectInteraction* seed = OnTheFloor(290, sample::kSilverSeedTileX, sample::kSilverSeedTileY);
    ASSERT_NE(seed, nullptr) << "a silver seed lies in the start room";
    const glm::vec3 at = seed->transform().position() + glm::vec3(0.0f, 0.05f, 0.0f);
    MouseLookOn();
    WalkUpTo(seed->transform().position());
    ClickInView(2, at, 1);
    ASSERT_EQ(inventory.ObjectInHand(), seed) << "picked up";
    Step(55);
    Click("BackPack_Slot_0");
    ASSERT_EQ(inventory.GetObjectAtSlot(11), seed);

    Click("InteractionControlGK1/Mode_" + std::to_string(Character::InteractionModeUse));
    Click("BackPack_Slot_0");
    Step(2);
    EXPECT_EQ(inventory.GetObjectAtSlot(11), nullptr) << "the seed is used up";
    EXPECT_EQ(player.ResurrectLevel, 1) << "level 0, counted from 1";
    EXPECT_LT(glm::distance(player.ResurrectPosition, player.transform().position()), 0.5f) << "where it stands";
    bool tree = false;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        tree = tree || (obj && obj->item_id == 458 && !obj->PickedUp());
    }
    EXPECT_TRUE(tree) << "the silver tree stands in the world";
}
