// Levers, plates and variable traps of the sample game, played as a player plays it: Quick start, keys to walk, E
// to free the pointer, F6 for the use mode and clicks on the 3D view. On level 0 the player opens the start room's
// door, walks down into the great hall to the lever beside its portcullis, pulls it and walks through the raised
// portcullis; on level 1 a plate stepped on and a lever pulled open the portcullis only together.
#include "InPlay.h"

#include "fixtures/SampleLevels.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr int kLever = 353;
constexpr int kUseModeKey = 287; // F6

class InPlayTraps : public InPlay {
protected:
    glm::vec3 Body() const { return GKCharacter::Instance->transform().position(); }
    static float Centre(int tile) { return static_cast<float>(tile) * kTile + 0.6f; }

    // Holds a key until `done` or `seconds` have passed; true when done.
    bool WalkUntil(int key, float seconds, const std::function<bool()>& done) {
        return HoldKeyUntil(key, seconds, done);
    }

    // Mouse look off and the use mode on, as a player does before clicking on something in the view.
    void FreeThePointerToUse() {
        ASSERT_TRUE(GKCharacter::Instance->MouseLookEnabled) << "play starts in mouse look";
        Key('e');
        ASSERT_FALSE(GKCharacter::Instance->MouseLookEnabled);
        Key(kUseModeKey);
        ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    }

    static ObjectInteraction* Lever(int tileX, int tileY) { return OnTheFloor(kLever, tileX, tileY); }
    // A click on the object where the view shows it (the middle of its box).
    void ClickOn(const ObjectInteraction& obj) {
        ClickAt(ScreenPointOf(obj.transform().position() + glm::vec3(0.0f, 0.08f, 0.0f)));
    }

    // West along the tile until the body stands at x.
    void StandAtX(float x) {
        WalkUntil('a', 3.0f, [&] { return Body().x < x + 0.3f; });
        for (int i = 0; i < 60 && Body().x > x + 0.02f; ++i) {
            HoldKey('a', 1);
        }
        ASSERT_NEAR(Body().x, x, 0.05f);
    }

    // The middle of the doorway that a portcullis's bars fill.
    static float OpeningCentre(const DoorControl& gate) {
        for (const engine::Collider* c : gate.sceneObject().GetComponentsInChildren<engine::Collider>(true)) {
            if (c->sceneObject().name() == "Portcullis_bars") {
                return c->bounds().center.x;
            }
        }
        ADD_FAILURE() << "no bars";
        return 0.0f;
    }

    static DoorControl& DoorOn(int tileX, int tileY) {
        engine::SceneObject* door = DoorControl::findDoor(tileX, tileY);
        EXPECT_NE(door, nullptr);
        return *door->GetComponent<DoorControl>();
    }
};

} // namespace

TEST_F(InPlayTraps, theLeverBesideTheHallsPortcullisRaisesItAndThePlayerWalksThrough) {
    QuickStart();
    DoorControl& gate = DoorOn(sample::kPortcullisX, sample::kPortcullisY);
    ASSERT_FALSE(gate.state()) << "closed at the start";

    // North up to the start room's door, which a click in the use mode opens.
    WalkUntil('w', 3.0f, [] { return false; });
    HoldKey('s', 12); // a step back from it
    for (int i = 0; i < 6; ++i) {
        MoveMouseBy({0.0f, -40.0f}); // look down at its foot
    }
    FreeThePointerToUse();
    DoorControl& startDoor = DoorOn(sample::kStartTileX, 7);
    const engine::Collider* leaf = startDoor.sceneObject().GetComponentInChildren<engine::Collider>();
    ASSERT_NE(leaf, nullptr);
    ClickAt(ScreenPointOf(leaf->bounds().center));
    Step(80);
    ASSERT_TRUE(startDoor.state()) << "the start room's door opened";

    // Along the corridor, down the ramp into the hall, east past the pillar and north to the lever.
    ASSERT_TRUE(WalkUntil('w', 12.0f, [&] { return Body().z > Centre(18); })) << "stopped at z " << Body().z;
    ASSERT_TRUE(WalkUntil('d', 3.0f, [&] { return Body().x > Centre(sample::kLeverX) - 0.05f; }));
    ASSERT_TRUE(WalkUntil('w', 8.0f, [&] { return Body().z > Centre(sample::kLeverY - 1); }))
        << "stopped at x " << Body().x << " z " << Body().z;
    ObjectInteraction* lever = Lever(sample::kLeverX, sample::kLeverY);
    ASSERT_NE(lever, nullptr);
    // Mouse look back on to look up again, and off to click.
    Key('e');
    for (int i = 0; i < 6; ++i) {
        MoveMouseBy({0.0f, 40.0f});
    }
    Key('e');
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    ClickOn(*lever);
    Step(80); // the portcullis rises over 1.3 seconds
    EXPECT_TRUE(gate.state()) << "raised by the lever";

    // West before the middle of the portcullis's opening (0.8 wide: the body passes only there), north through it.
    StandAtX(OpeningCentre(gate));
    EXPECT_TRUE(Picture("inplay_level0_portcullis_raised"));
    EXPECT_TRUE(WalkUntil('w', 4.0f, [&] { return Body().z > Centre(sample::kPortcullisY + 1); }))
        << "stopped at x " << Body().x << " z " << Body().z;
    EXPECT_NE(lever->link, 0) << "the lever's trigger stays for the next pull";
}

TEST_F(InPlayTraps, onLevelOneThePlateAndTheLeverTogetherOpenThePortcullis) {
    QuickStart();
    // Level 1 has no way down from level 0 yet: the level switch that stairs make places the player in its hall,
    // on the plate, which a player arriving on it does not set off.
    ASSERT_TRUE(GameWorldController::instance->SwitchLevel(1, sample::kLevel1PlateX, sample::kLevel1PlateY));
    Step(10);
    DoorControl& gate = DoorOn(sample::kLevel1PortcullisX, sample::kLevel1PortcullisY);
    ASSERT_FALSE(gate.state());
    Quest& quest = *Quest::instance;
    EXPECT_EQ(quest.variables[sample::kLevel1PlateVariable], 0);

    // Off the plate to the north and back onto it: it sets its variable, and the check behind it still fails.
    ASSERT_TRUE(WalkUntil('w', 3.0f, [&] { return Body().z > Centre(sample::kLevel1PlateY + 2); }));
    EXPECT_EQ(quest.variables[sample::kLevel1PlateVariable], 0);
    ASSERT_TRUE(WalkUntil('s', 3.0f, [&] { return Body().z < Centre(sample::kLevel1PlateY); }));
    Step(5);
    EXPECT_EQ(quest.variables[sample::kLevel1PlateVariable], 258);
    EXPECT_EQ(quest.variables[sample::kLevel1LeverVariable], 0);
    Step(80);
    EXPECT_FALSE(gate.state()) << "the plate alone does not open it";

    // East and north to stand before the lever, and pull it.
    ASSERT_TRUE(WalkUntil('d', 4.0f, [&] { return Body().x > Centre(sample::kLevel1LeverX) - 0.05f; }));
    ASSERT_TRUE(WalkUntil('w', 3.0f, [&] { return Body().z > Centre(sample::kLevel1LeverY - 1); }));
    ObjectInteraction* lever = Lever(sample::kLevel1LeverX, sample::kLevel1LeverY);
    ASSERT_NE(lever, nullptr);
    FreeThePointerToUse();
    ClickOn(*lever);
    EXPECT_EQ(quest.variables[sample::kLevel1LeverVariable], 257);
    Step(80);
    EXPECT_TRUE(gate.state()) << "both variables set: the check trap opened it";

    // West before the middle of the portcullis's opening (0.8 wide: the body passes only there), north through it.
    StandAtX(OpeningCentre(gate));
    EXPECT_TRUE(WalkUntil('w', 4.0f, [&] { return Body().z > Centre(sample::kLevel1PortcullisY + 1); }))
        << "stopped at x " << Body().x << " z " << Body().z;
}
