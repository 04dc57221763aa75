// The scripted traps of item type 40 and the jump trap.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "objects/ButtonHandler.h"
#include "player/GKCharacter.h"
#include "traps/a_do_trapBullfrog.h"
#include "traps/a_do_trap_camera.h"
#include "traps/a_do_trap_conversation.h"
#include "traps/a_do_trap_emeraldpuzzle.h"
#include "traps/a_hack_trap.h"
#include "traps/a_hack_trap_button_flicker.h"
#include "traps/a_hack_trap_button_mover.h"
#include "objects/TMAP.h"
#include "traps/a_hack_trap_forcefield.h"
#include "traps/a_hack_trap_texture.h"
#include "traps/a_hack_trap_tmap_range_change.h"
#include "traps/a_hack_trap_texture.h"
#include "traps/a_hack_trap_tmap_range_change.h"
#include "traps/a_hack_trap_unlink.h"
#include "traps/a_hack_trap_vendingselect.h"
#include "traps/a_hack_trap_vendingsign.h"
#include "traps/a_jump_trap.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <set>
#include <typeindex>

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// The fixture sets up one empty tile map at level 0 and a type row for item 385. The tests then
// build traps straight from a record number, item id, flags, link, quality and owner, fire them
// with Activate and check the objects, their records and the list of fired links. Some tests
// switch GKEBase::_RES, which is shared by the whole process, so the destructor puts GK1 back;
// without that, a GK2 test would change which classes and behaviour later tests get.
class HackTraps : public TrapTest {
protected:
    HackTraps() {
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        Row(385, OI::A_DO_TRAP);
    }
    ~HackTraps() override { GKEBase::_RES = GKEBase::GAME_GK1; }

    // Builds an object from a record through the ordinary factory, so the class comes from
    // CreateNewObject and not from a template argument as with Make. The typeid is taken through a
    // reference to the base class, which yields the class of the object itself instead of
    // object_base.
    std::type_index ClassOf(int index, int quality) {
        ObjectLoaderInfo& rec = Record(index, 385);
        rec.quality = static_cast<int16_t>(quality);
        ObjectInteraction* obj = ObjectInteraction::CreateNewObject(nullptr, rec, records, objectMarker, {});
        EXPECT_NE(obj, nullptr);
        const object_base& behaviour = *obj->behaviour();
        return typeid(behaviour);
    }
};

// A wall button that counts its presses.
class CountingButton : public ButtonHandler {
public:
    int presses = 0;
    // Ignores who pressed it and reports success, so a test can read the number of calls straight
    // from presses.
    bool Activate(engine::SceneObject*) override {
        ++presses;
        return true;
    }
};

} // namespace

TEST_F(HackTraps, theQualityChoosesTheClassAndOnlyGk2TakesItsOwnRows) {
    struct Case {
        int quality;
        std::type_index gk1, gk2;
    };
    // Qualities 24, 40 and 42 are the rows where the two columns differ. With 40, for example, GK1
    // gives the emerald puzzle and GK2 the vending selection. Qualities 1, 31 and 64 have no
    // special class and fall back to a_hack_trap.
    const Case cases[] = {
        {2, typeid(a_do_trap_camera), typeid(a_do_trap_camera)},
        {23, typeid(a_hack_trap_texture), typeid(a_hack_trap_texture)},
        {28, typeid(a_hack_trap_texture), typeid(a_hack_trap_texture)},
        {24, typeid(a_do_trapBullfrog), typeid(a_hack_trap_tmap_range_change)},
        {26, typeid(a_hack_trap_forcefield), typeid(a_hack_trap_forcefield)},
        {40, typeid(a_do_trap_emeraldpuzzle), typeid(a_hack_trap_vendingselect)},
        {42, typeid(a_do_trap_conversation), typeid(a_hack_trap_vendingsign)},
        {1, typeid(a_hack_trap), typeid(a_hack_trap)},
        {31, typeid(a_hack_trap), typeid(a_hack_trap)},
        {64, typeid(a_hack_trap), typeid(a_hack_trap)},
    };
    // Runs on across games and cases, so that no object shares a record: 3 games times 10 cases
    // use records 300 to 329.
    int index = 300;
    // The third name belongs to neither game. It must match the gk1 column, which shows that the
    // choice tests for GK2 and treats anything else as the default.
    for (const std::string& game : {GKEBase::GAME_GK1, GKEBase::GAME_GK2, std::string("VOLTAN")}) {
        GKEBase::_RES = game;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << game << " quality " << c.quality);
            EXPECT_EQ(ClassOf(index++, c.quality), game == GKEBase::GAME_GK2 ? c.gk2 : c.gk1);
        }
    }
}

TEST_F(HackTraps, aPlainHackTrapLogsIsRemovedAndStillFiresItsLink) {
    RecordingTrap& next = Trap(401, 1);
    // Flags 0 makes this a trap that is used up by firing, and link 401 names the recorder.
    // Removal must not stop the link from firing, so both are checked after a single Activate.
    a_hack_trap& trap = Make<a_hack_trap>(400, 385, 0, 401, 99);
    EXPECT_TRUE(trap.Activate(nullptr, 3, 4, 0));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, next.sceneObject().name());
    EXPECT_TRUE(Gone(trap));
}

TEST_F(HackTraps, unlinkCutsTheTargetsLinkWithoutFiringIt) {
    // The target has a link of its own to 402. If the unlink trap passed the firing on, 401 or 402
    // would show up in fired; instead the target's link drops to 0 and the list stays empty.
    RecordingTrap& target = Trap(401, 1, 402);
    Trap(402, 1);
    a_hack_trap_unlink& trap = Make<a_hack_trap_unlink>(400, 385, 0, 401, 27);
    EXPECT_TRUE(trap.Activate(nullptr, 0, 0, 0));
    EXPECT_TRUE(fired.empty()) << "neither the target nor its chain fires";
    EXPECT_EQ(target.link(), 0);
    EXPECT_TRUE(Gone(trap));
}

TEST_F(HackTraps, theForceFieldOfTheTrapsTileRisesAndDrops) {
    // Places a force field object on a tile. The tile is written to the live object, where the
    // test expects the trap to find it.
    auto field = [&](int index, int x, int y) -> ObjectInteraction& {
        ObjectInteraction& o = ObjectTest::Make<object_base>(index);
        Record(index, 365);
        o.item_id = 365;
        o.ObjectTileX = static_cast<int16_t>(x);
        o.ObjectTileY = static_cast<int16_t>(y);
        return o;
    };
    ObjectInteraction& elsewhere = field(300, 9, 9);
    ObjectInteraction& here = field(301, 4, 5);
    // A height is held twice, in the live object and in its record. Both start at 127 so that the
    // later checks can tell whether the trap changed the two together.
    elsewhere.zpos = here.zpos = 127;
    records[300].zpos = records[301].zpos = 127;
    // Flags 1 keeps the trap in place for the three firings below.
    a_hack_trap_forcefield& trap = Make<a_hack_trap_forcefield>(400, 385, 1, 0, 26);
    // The trap's own tile picks the field. Activate is given 0, 0 as its target, so a lookup by
    // target tile would miss the field at 4, 5.
    trap.objInt()->ObjectTileX = 4;
    trap.objInt()->ObjectTileY = 5;

    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(here.zpos, 0);
    EXPECT_EQ(records[301].zpos, 0);
    EXPECT_EQ(elsewhere.zpos, 127) << "a field on another tile stays";
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(here.zpos, 127);
    // A height between the two end positions shows which way the test goes: 127 drops to 0, while
    // 0 and 40 both go to 127.
    here.zpos = 40;
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(here.zpos, 127) << "any height but 127 rises to 127";
}

TEST_F(HackTraps, theTextureTrapsGiveWallTextureObjectsTheTextureMapEntryOfTheirOwner) {
    TileMap& map = *world->Tilemaps[0];
    // The map is given 64 entries, enough for the two used here: entry 6 holds texture 211 and
    // entry 43 holds texture 215.
    map.TextureMapSize = 64;
    map.TextureMapAt(6, 211);
    map.TextureMapAt(43, 215);
    // The owner of such a square is an index into the texture map, not a texture number. It is
    // written to both record and object, as the trap has to change both.
    auto square = [&](int index, int owner) -> TMAP& {
        ObjectInteraction& o = ObjectTest::Make<TMAP>(index);
        Record(index, 366).owner = static_cast<int16_t>(owner);
        o.item_id = 366;
        o.owner = static_cast<int16_t>(owner);
        o.ObjectTileX = o.ObjectTileY = 5;
        return *o.sceneObject().GetComponent<TMAP>();
    };
    TMAP& linked = square(300, 1);
    // The trap's link names the square and its last argument, owner 6, is the new index. The
    // square goes from owner 1 to 6 and so shows entry 6, texture 211.
    a_hack_trap_texture& one = Make<a_hack_trap_texture>(400, 385, 0, 300, 23, 6);
    one.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(linked.objInt()->owner, 6);
    EXPECT_EQ(records[300].owner, 6);
    EXPECT_EQ(linked.TextureIndex, 211);

    GKEBase::_RES = GKEBase::GAME_GK2;
    TMAP& marked = square(301, 63);
    TMAP& other = square(302, 2);
    // This trap has link 0 and finds its squares by their owner. Square 301 goes from 63 to 43 and
    // takes texture 215, while square 302 with owner 2 is left alone.
    a_hack_trap_tmap_range_change& range = Make<a_hack_trap_tmap_range_change>(401, 385, 0, 0, 24, 3);
    range.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(marked.objInt()->owner, 43);
    EXPECT_EQ(marked.TextureIndex, 215);
    EXPECT_EQ(other.objInt()->owner, 2) << "only the squares whose owner is 63";
}

TEST_F(HackTraps, flickerPressesEachUnlinkedButtonOnAHeadsOfTheSeededSource) {
    std::vector<CountingButton*> buttons;
    for (int i = 0; i < 12; ++i) {
        const int index = 300 + i;
        // The item ids run through 368, 372, 376 and 380, so the four button ids are covered three
        // times over the twelve records.
        Record(index, 368 + 4 * (i % 4)).link = i == 5 ? 77 : 0; // record 305 is linked
        buttons.push_back(ObjectTest::Make<CountingButton>(index).sceneObject().GetComponent<CountingButton>());
    }
    Record(320, 369); // not a button id
    CountingButton& other = *ObjectTest::Make<CountingButton>(320).sceneObject().GetComponent<CountingButton>();
    a_hack_trap_button_flicker& trap = Make<a_hack_trap_button_flicker>(400, 385, 1, 0, 29);
    Frames(1);

    // Seeding comes after the frame above, so no random draw made during that frame can shift the
    // sequence. The loop then works out in advance which buttons the trap should press.
    engine::Random::InitState(1234);
    std::set<int> expected;
    for (int i = 0; i < 12; ++i) {
        // The test for 5 stands first, so the linked button uses up no draw. The trap must
        // likewise draw once for each unlinked button, in record order, or the results after
        // record 305 would no longer match.
        if (i != 5 && engine::Random::Range(0, 2) == 1) {
            expected.insert(i);
        }
    }
    // With 11 unlinked buttons, a result of none or all would also be met by a trap that ignores
    // the draws. These two checks rule out a seed that proves nothing.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), 11u);

    // The loop above has consumed draws, so the same seed is set again to replay the sequence for
    // the trap.
    engine::Random::InitState(1234);
    trap.Activate(nullptr, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->presses, expected.count(i) ? 1 : 0);
    }
    EXPECT_EQ(other.presses, 0);
}

TEST_F(HackTraps, theCameraViewLastsFiveSecondsAndTheTrapGoesOnlyAfterIt) {
    engine::Camera& playerCam = player->sceneObject().AddComponent<engine::Camera>();
    playerCam.isMainCamera = true;
    player->playerCam = &playerCam;
    a_do_trap_camera& trap = Make<a_do_trap_camera>(400, 385, 0, 0, 2);
    // The trap has its own camera after its first frame. It starts switched off, so the player's
    // view is untouched until the trap fires.
    Frames(1);
    ASSERT_TRUE(trap.cam);
    EXPECT_FALSE(trap.cam->enabled());
    EXPECT_FLOAT_EQ(trap.cam->depth, 100.0f);

    trap.Activate(nullptr, 0, 0, 0);
    Frames(2);
    EXPECT_TRUE(trap.cam->enabled());
    EXPECT_TRUE(trap.lt->enabled());
    EXPECT_FALSE(playerCam.enabled());
    EXPECT_TRUE(player->isRoaming);
    // Flags 0 marks the trap as used up by firing, yet it has to outlive Activate, because it
    // still has to hand the view back.
    EXPECT_FALSE(Gone(trap)) << "the trap waits for its view";

    // The reference trap can't be used once the object is gone. An engine::Ref turns false at that
    // point, so it is taken while the trap still exists and checked after the long run.
    const engine::Ref<a_do_trap_camera> alive(&trap);
    Frames(50);
    EXPECT_TRUE(playerCam.enabled());
    EXPECT_TRUE(playerCam.isMainCamera);
    EXPECT_FALSE(player->isRoaming);
    EXPECT_FALSE(alive) << "the view over, the trap has gone";
    EXPECT_EQ(records[400].InUseFlag, 0);
}

TEST_F(HackTraps, aCameraTrapRemovedMidViewGivesThePlayerBackTheView) {
    engine::Camera& playerCam = player->sceneObject().AddComponent<engine::Camera>();
    player->playerCam = &playerCam;
    // Flags 1 means the trap would not remove itself, so the handover tested here comes from the
    // Destroy call.
    a_do_trap_camera& trap = Make<a_do_trap_camera>(400, 385, 1, 0, 2);
    Frames(1);
    trap.Activate(nullptr, 0, 0, 0);
    Frames(2);
    ASSERT_TRUE(player->isRoaming);
    Scene().Destroy(trap.sceneObject());
    // One frame lets the destruction take effect. If the trap went without handing back the view,
    // the player would be left roaming with a disabled camera.
    Frames(1);
    EXPECT_FALSE(player->isRoaming);
    EXPECT_TRUE(playerCam.enabled());
}

TEST_F(HackTraps, aJumpThrowStartsAtQualityOverMassAndFadesEachFrame) {
    // Quality 30 gives a throw of length 20, so the mass dividing it comes to 1.5.
    a_jump_trap& trap = Make<a_jump_trap>(400, 402, 1, 0, 30);
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_NEAR(glm::length(trap.impact), 20.0f, 1e-4f);
    EXPECT_GT(trap.impact.y, 0.0f);
    EXPECT_FLOAT_EQ(trap.Timer, 2.0f);

    // The fade depends on the frame time. At 0.02 seconds one step leaves nine tenths of the
    // throw, from 20 to 18.
    engine::Time::deltaTime = 0.02f;
    trap.ApplyToController();
    EXPECT_NEAR(glm::length(trap.impact), 18.0f, 1e-4f);
    // Counting starts at 1 because one step has already been taken. After 43 steps the length is
    // about 0.216 and after 44 about 0.194, so the loop ends at 44. The limit of 1000 ends the
    // test if the throw ever stops fading.
    int frames = 1;
    while (glm::length(trap.impact) > 0.2f && frames < 1000) {
        trap.ApplyToController();
        ++frames;
    }
    EXPECT_EQ(frames, 44) << "20 * 0.9^n falls to 0.2 or less after 44 frames";
    // The frame time is shared by the whole engine, so it goes back to zero before the next test.
    engine::Time::deltaTime = 0.0f;
}

TEST_F(HackTraps, theChainThrowsOnceInTwoSecondsAndTheTimerStopsAtZero) {
    a_jump_trap& trap = Make<a_jump_trap>(400, 402, 1, 0, 30);
    trap.Activate(nullptr, 0, 0, 0);
    // Clearing the throw by hand makes a second one visible: any length above zero after the next
    // Activate would mean that the trap threw again while its timer was running.
    trap.impact = glm::vec3(0.0f);
    engine::Time::deltaTime = 0.5f;
    trap.Update();
    EXPECT_FLOAT_EQ(trap.Timer, 1.5f);
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(trap.impact, glm::vec3(0.0f)) << "a second firing within 2 seconds throws nothing";
    // The timer goes from 1.5 to 1.0, 0.5 and 0 in three steps. The fourth shows that it stays at
    // zero instead of going negative, after which the trap can throw again.
    for (int i = 0; i < 4; ++i) {
        trap.Update();
    }
    EXPECT_FLOAT_EQ(trap.Timer, 0.0f);
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_GT(glm::length(trap.impact), 19.0f);
    engine::Time::deltaTime = 0.0f;
}

TEST_F(HackTraps, aJumpTrapFiredOnceStaysUntilItsThrowIsOver) {
    engine::CharacterController& body = player->sceneObject().AddComponent<engine::CharacterController>();
    (void)body;
    // Flags 0 would have the trap removed on firing, but the throw is spread over the following
    // frames and needs the trap to carry it on.
    a_jump_trap& trap = Make<a_jump_trap>(400, 402, 0, 0, 30);
    Frames(1);
    trap.Activate(nullptr, 0, 0, 0);
    EXPECT_TRUE(trap.Throwing());
    EXPECT_FALSE(Gone(trap)) << "the throw goes on";
    const float before = player->transform().position().y;
    // Three short frames are enough to see the player lifted, since the throw has an upward part.
    // The forty further down let it fade out.
    Frames(3, 0.05f);
    EXPECT_GT(player->transform().position().y, before);
    const engine::Ref<a_jump_trap> alive(&trap);
    Frames(40, 0.05f);
    EXPECT_FALSE(alive) << "the throw over, the trap has gone";
    EXPECT_EQ(records[400].InUseFlag, 0);
}

TEST_F(HackTraps, theButtonMoverMovesThePairOfTheFiringOwnerAndLogsAnyOther) {
    // Five neighbouring records are set up although one pair moves, so that a wrong pair or a
    // wider range would show in the heights.
    for (int index = 950; index <= 954; ++index) {
        Record(index, 368).zpos = 20;
        ObjectTest::Make<object_base>(index).zpos = 20;
    }
    a_hack_trap_button_mover& mover = Make<a_hack_trap_button_mover>(400, 385, 1, 0, 21, 8);
    mover.objInt()->zpos = 20;
    RecordingTrap& source = Trap(401, 1);

    // The owner of the object that fires the mover picks the pair, which is why source is passed
    // to Activate. The mover's own owner, 8, is the distance: 20 + 8 = 28.
    source.objInt()->owner = 2;
    mover.Activate(&source, 0, 0, 0);
    // Reads the heights from the live objects in record order, 950 first, so the second and third
    // numbers belong to 951 and 952.
    auto heights = [&] {
        std::vector<int> z;
        for (int index = 950; index <= 954; ++index) {
            z.push_back(ObjectLoader::getObjectIntAt(index)->zpos);
        }
        return z;
    };
    EXPECT_EQ(heights(), (std::vector<int>{20, 28, 28, 20, 20})) << "owner 2 raises 951 and 952 by the trap's owner";
    mover.Activate(&source, 0, 0, 0);
    EXPECT_EQ(heights(), (std::vector<int>{20, 20, 20, 20, 20})) << "and brings them back to the trap's height";
    EXPECT_EQ(records[951].zpos, 20);

    testing_support::LogCapture log;
    // Owner 3 has no pair. The mover logs the number and leaves the heights as they were.
    source.objInt()->owner = 3;
    mover.Activate(&source, 0, 0, 0);
    EXPECT_TRUE(log.Contains("unknown switch to move 3"));
    EXPECT_EQ(heights(), (std::vector<int>{20, 20, 20, 20, 20}));
}
