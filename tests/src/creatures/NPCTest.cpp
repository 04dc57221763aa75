// Creature behaviour and movement on a small synthetic level: a 12 by 12 room of open tiles (tiles 10 to 21) with a
// land surface built over its floor, a GK1 goblin-like creature and the player.
#include "../objects/ObjectTestSupport.h"
#include "TestSupport.h"

#include "conversation/ConversationVM.h"
#include "core/CritterAnimInfo.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "creatures/NPC.h"
#include "creatures/NPC_Animation.h"
#include "fixtures/GameFolder.h"
#include "fixtures/ImageSetWriter.h"
#include "hud/Eyes.h"
#include "objects/DoorControl.h"
#include "objects/ObjectServices.h"
#include "objects/a_lock.h"
#include "player/Container.h"
#include "world/Quest.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Hollowmark;
using OI = ObjectInteraction;

namespace {

// A tile is 1.2 units wide, and both room limits are inclusive, so the far edge of the floor lies
// at (kRoom1 + 1) * kTile.
constexpr float kTile = 1.2f;
constexpr int kRoom0 = 10, kRoom1 = 21;

glm::vec3 Centre(int x, int y) {
    // The 0.6 is half a tile: tile 12 begins at 14.4 and its centre is at 15.0. The tile's y
    // becomes the world's z, as height is the world's y.
    return {x * kTile + 0.6f, 0.0f, y * kTile + 0.6f};
}

// Counter-clockwise seen from above, so the floor's front face looks up.
void AddFloor(engine::NavGeometry& g, float x0, float z0, float x1, float z1) {
    // Both halves share the diagonal and list their corners in the same turning direction.
    // Swapping two corners in one of them would turn that half's face downwards.
    g.AddTriangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, 0);
    g.AddTriangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, 0);
}

// Fixture of a small level: creature types and statistics, one tile map with an open room, an
// unbuilt land surface and the player in the middle. A test that needs paths calls BuildFloor
// first, then Creature, then Wake; tests of blows, looks or deaths can do without the floor.
class NPCTest : public objects_test::ObjectTest {
protected:
    NPCTest() {
        GKEBase::_RES = GKEBase::GAME_GK1;
        // The 64 ids from 64 to 127 are registered as creatures, matching the rows of
        // critterStats, which start at id 64.
        for (int id = 64; id < 128; ++id) {
            Row(id, OI::NPC_TYPE, true);
        }
        world->objDat = std::make_unique<ObjectDatLoader>();
        // Race decides who comes to whose help and category how a creature moves and what it can
        // use. Ids 70 and 71 differ in kind but share race 6, while 67 belongs to race 3.
        Critter(70, 6, 1, 9);  // humanoid
        Critter(71, 6, 1, 9);  // the same race
        Critter(67, 3, 4, 10); // a creeper of another race
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        TileMap& map = *world->Tilemaps[0];
        // Only the room's tiles are opened, and tests that change tiles work on this same map 0.
        for (int x = kRoom0; x <= kRoom1; ++x) {
            for (int y = kRoom0; y <= kRoom1; ++y) {
                map.Tiles[x][y].tileType = TileMap::TILE_OPEN;
            }
        }
        engine::SceneObject& land = Scene().CreateObject("NavMeshLand");
        surface = &land.AddComponent<engine::NavMeshSurface>();
        world->NavMeshLand = &land;
        // Static and therefore shared by all tests; the destructor clears it so that later tests
        // do not take a surface for ready that went with this scene.
        GameWorldController::NavMeshReady = true;
        player->transform().position(Centre(15, 15));
        // Creatures wake by their distance from CameraPos, not from the player's transform, so
        // tests that move the player often set both.
        player->CameraPos = Centre(15, 15) + glm::vec3(0.0f, 1.4f, 0.0f);
    }
    ~NPCTest() override { GameWorldController::NavMeshReady = false; }

    void Critter(int item_id, int race, int category, int speed) {
        // Item ids start at 64 and rows at 0: creature 70 is row 6 and creature 67 is row 3, which
        // later tests address directly.
        auto& row = world->objDat->critterStats[static_cast<size_t>(item_id - 64)];
        row.Race = race;
        row.Category = category;
        row.Speed = speed;
    }
    // The room's floor, and a far island when asked for.
    void BuildFloor(bool island = false) {
        engine::NavGeometry g;
        // The floor runs from 12.0 to 26.4 units on both axes, covering tiles 10 to 21. The island
        // from 48.0 to 51.6 does not touch it, so no path can cross over.
        AddFloor(g, kRoom0 * kTile, kRoom0 * kTile, (kRoom1 + 1) * kTile, (kRoom1 + 1) * kTile);
        if (island) {
            AddFloor(g, 40 * kTile, 40 * kTile, 43 * kTile, 43 * kTile);
        }
        // A failed ASSERT leaves just this helper; the calling test goes on and would fail later
        // at the agent.
        ASSERT_TRUE(surface->BuildNow(g));
    }

    // A creature at list index `index` on tile (x, y), at home there; started.
    NPC& Creature(int index, int item_id, int x, int y, int16_t goal = 1, int16_t attitude = 0) {
        // Goal and attitude go into the record as well as the component, so that both agree
        // whichever of them is read.
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.npc_goal = goal;
        rec.npc_attitude = attitude;
        ObjectInteraction& o = MakeComponent(index, nullptr);
        o.transform().position(Centre(x, y));
        o.npc_xhome = static_cast<int16_t>(x);
        o.npc_yhome = static_cast<int16_t>(y);
        o.npc_goal = goal;
        o.npc_attitude = attitude;
        // Hit points must be set before the frame below, in which the creature starts and
        // remembers them as StartingHP; the health shown on the eyes is measured against that
        // value.
        o.npc_hp = 20;
        o.ObjectTileX = static_cast<int16_t>(x);
        o.ObjectTileY = static_cast<int16_t>(y);
        o.sceneObject().AddComponent<engine::BoxCollider>();
        engine::SceneObject& sprite = Scene().CreateObject("_Sprite", &o.sceneObject());
        sprite.AddComponent<engine::SpriteRenderer>();
        NPC& npc = o.sceneObject().AddComponent<NPC>();
        Frames(1, 0.02f);
        return npc;
    }
    // Wakes the creature: it gets its agent on the room's floor.
    void Wake(NPC& npc) {
        // The current tile is taken from the position before AI_INIT: TileOf turns 15.0 into 12,
        // as 15.0 / 1.2 is 12.5 and the fraction is dropped.
        npc.CurTileX = NPC::TileOf(npc.transform().position().x);
        npc.CurTileY = NPC::TileOf(npc.transform().position().z);
        npc.AI_INIT();
        ASSERT_TRUE(npc.Agent);
        // The agent needs a frame to settle on the surface. Without a floor built beforehand it
        // would have nothing to stand on and the check below fails.
        Frames(1, 0.02f);
        ASSERT_TRUE(npc.Agent->isOnNavMesh());
    }

    engine::NavMeshSurface* surface = nullptr;
};

} // namespace

TEST_F(NPCTest, eachGoalActsAsItsTableSays) {
    BuildFloor();
    player->transform().position(Centre(20, 20)); // far enough that nobody notices it
    player->CameraPos = Centre(20, 20);
    struct Case {
        int16_t goal;
        const char* does;
    };
    // Each goal is recognised by a trace it leaves within one frame: a destination, a timer, an
    // animation range or a log line. Goals with the same word must leave the same trace.
    const Case cases[] = {{0, "home"},   {1, "home"},  {2, "wander"}, {3, "follow"}, {4, "wander"}, {5, "fight"},
                          {6, "wander"}, {7, "home"},  {8, "wander"}, {9, "fight"},  {10, "talk"},  {11, "home"},
                          {12, "home"},  {13, "none"}, {14, "none"},  {15, "stand"}, {16, "none"}};
    int index = 5;
    for (const Case& c : cases) {
        NPC& npc = Creature(index, 70, 12, 12, c.goal, 3);
        npc.npc_gtarg(1);
        // With its home at tile 14 and the creature on 12, going home shows as a destination and a
        // walking range. At home already, it would look the same as standing.
        npc.npc_xhome(14); // home two tiles off
        Wake(npc);
        // At 0 a wandering creature chooses a new destination at once and sets the timer again, so
        // a positive value afterwards shows that it wandered.
        npc.TravelTimer = 0.0f;
        // Created after waking the creature, so the log holds what this one frame of behaviour
        // wrote.
        testing_support::LogCapture log;
        Frames(1, 0.02f);
        const std::string does = c.does;
        if (does == "home") {
            EXPECT_EQ(npc.DestTileX, 14) << c.goal;
            EXPECT_EQ(npc.AnimRange, NPC::AI_RANGE_MOVE) << c.goal;
        } else if (does == "wander") {
            EXPECT_GT(npc.TravelTimer, 0.0f) << c.goal;
        } else if (does == "follow") {
            // Following and fighting both head for the player, but a follower's destination may
            // lie up to 1 unit away, while a fighter's must lie within 0.3.
            EXPECT_LT(glm::distance(npc.destinationVector, Centre(20, 20)), 1.0f) << c.goal;
        } else if (does == "fight") {
            EXPECT_EQ(npc.AnimRange, NPC::AI_RANGE_MOVE) << c.goal << " closes in";
            EXPECT_LT(glm::distance(npc.destinationVector, Centre(20, 20)), 0.3f) << c.goal;
        } else if (does == "talk" || does == "stand") {
            EXPECT_EQ(npc.AnimRange, NPC::AI_RANGE_IDLE) << c.goal;
        } else {
            EXPECT_TRUE(log.Contains("Unimplemented goal " + std::to_string(c.goal))) << log.Joined();
        }
        // Removed before the next round, so that the creatures do not pile up on the same tile;
        // the next one gets a fresh list index too.
        npc.sceneObject().scene().Destroy(npc.sceneObject());
        Frames(1, 0.02f);
        ++index;
    }
}

TEST_F(NPCTest, aHostileCreatureNoticesThePlayerOnlyWithinRangeAndOnlyWithAPlayerTarget) {
    BuildFloor();
    player->DetectionRange = 6.0f;
    player->CameraPos = Centre(60, 60); // nobody wakes before the targets are set
    // Measured from the player's later place on tile (10, 15), `near` is 2 tiles or 2.4 units
    // away, inside the range of 6. `farAway` is about 12.5 tiles or 15 units away and stays at
    // goal 1.
    NPC& near = Creature(5, 70, 12, 15);
    NPC& farAway = Creature(6, 70, 21, 21);
    NPC& busy = Creature(7, 70, 13, 15);
    // `busy` stands well within range and is hostile, so its target alone keeps it from turning on
    // the player.
    busy.npc_gtarg(4); // aims at something other than the player
    // Attitude 3 is friendly; this creature is close enough too and shows that distance alone does
    // not start a fight.
    NPC& friendly = Creature(8, 70, 14, 15, 1, 3);
    player->transform().position(Centre(10, 15));
    player->CameraPos = Centre(10, 15);
    for (NPC* npc : {&near, &farAway, &busy, &friendly}) {
        Wake(*npc);
    }
    Frames(1, 0.02f);
    EXPECT_EQ(near.npc_goal(), NPC::npc_goal_attack_5);
    EXPECT_EQ(near.npc_gtarg(), 1);
    EXPECT_EQ(farAway.npc_goal(), 1) << "13 tiles away by path";
    EXPECT_EQ(busy.npc_goal(), 1) << "target 4 is not drawn to the player by distance";
    EXPECT_EQ(friendly.npc_goal(), 1);
}

TEST_F(NPCTest, aBlowOfThePlayerRousesTheSameRaceWithinEightButNotThePetrifiedOrOtherRaces) {
    NPC& hit = Creature(5, 70, 12, 12, 2, 3);
    // `ally` is 2 tiles from the one that is hit, 2.4 units, and joins. `farAlly` is 9 tiles off
    // on both axes, about 15.3 units, and does not. The others stand close by, so petrification,
    // race or identity must be what holds them back.
    NPC& ally = Creature(6, 71, 14, 12, 2, 3);
    NPC& farAlly = Creature(7, 71, 21, 21, 2, 3);
    NPC& stone = Creature(8, 71, 12, 14, NPC::npc_goal_petrified, 3);
    NPC& other = Creature(9, 67, 13, 12, 2, 3);
    NPC& loyal = Creature(10, 70, 13, 13, 2, 3);
    loyal.npc_whoami(27);
    Frames(1, 0.02f);

    // The second argument names who struck. The player as the source is what rouses the group; the
    // victim itself turns hostile through the same rule and gets target 1, the player.
    hit.ApplyAttack(3, &player->sceneObject());
    EXPECT_EQ(hit.npc_hp(), 17);
    for (NPC* npc : {&hit, &ally}) {
        EXPECT_EQ(npc->npc_attitude(), NPC::AI_ATTITUDE_HOSTILE);
        EXPECT_EQ(npc->npc_goal(), NPC::npc_goal_attack_5);
        EXPECT_EQ(npc->npc_gtarg(), 1);
    }
    EXPECT_EQ(farAlly.npc_goal(), 2) << "beyond 8";
    EXPECT_EQ(stone.npc_goal(), NPC::npc_goal_petrified);
    EXPECT_EQ(other.npc_attitude(), 3) << "another race";
    EXPECT_EQ(loyal.npc_attitude(), 3) << "GK1's whoami 27 never joins";

    // A blow from anything else only hurts; damage never takes hit points below 0.
    other.ApplyAttack(50, &ally.sceneObject());
    // 50 against 20 hit points stops at 0 instead of going to -30, and since a creature struck the
    // blow, the attitude stays at 3.
    EXPECT_EQ(other.npc_hp(), 0);
    EXPECT_EQ(other.npc_attitude(), 3);
    // A petrified creature hit by the player keeps its goal.
    stone.ApplyAttack(1, &player->sceneObject());
    EXPECT_EQ(stone.npc_goal(), NPC::npc_goal_petrified);
}

TEST_F(NPCTest, aGoneTargetSendsAFighterBackToThePlayer) {
    // All three aim at something other than the player. The attitude decides what a lost target
    // leads to: a hostile creature attacks the player, an upset one follows, and both then have
    // target 1.
    NPC& hostile = Creature(5, 70, 12, 12, NPC::npc_goal_attack_5, 0);
    NPC& upset = Creature(6, 70, 13, 12, NPC::npc_goal_attack_9, 1);
    NPC& five = Creature(7, 70, 14, 12, NPC::npc_goal_attack_5, 1);
    hostile.npc_gtarg(40); // no object there
    upset.npc_gtarg(41);
    five.npc_gtarg(5); // resolves to an entry, but the upkeep starts at 6
    Frames(1, 0.02f);
    EXPECT_EQ(hostile.npc_goal(), NPC::npc_goal_attack_5);
    EXPECT_EQ(hostile.npc_gtarg(), 1);
    EXPECT_EQ(upset.npc_goal(), NPC::npc_goal_follow);
    EXPECT_EQ(upset.npc_gtarg(), 1);
    EXPECT_EQ(five.npc_gtarg(), 5);
}

TEST_F(NPCTest, duringAConversationNoCreatureCountsDownOrDiesAndTheBlowsThatLandShowOnTheEyes) {
    Eyes& eyes = GKHUD::instance->sceneObject().AddComponent<Eyes>();
    GKHUD::instance->MonsterEyes = &eyes;
    NPC& npc = Creature(5, 70, 12, 12, 2, 3);
    // The eyes show health as a share of the hit points the creature started with: 5 of 20 is a
    // quarter and gives 2, 2 of 20 is a tenth and gives 3.
    EXPECT_EQ(npc.StartingHP, 20);
    npc.ApplyAttack(15);
    EXPECT_EQ(eyes.TargetSequence, 2) << "5 of 20 left";
    npc.ApplyAttack(3);
    EXPECT_EQ(eyes.TargetSequence, 3) << "2 of 20 left";
    EXPECT_EQ(ObjectServices::CreatureRace(npc.sceneObject()), 6) << "the theft rule reads the race";

    // Both a running timer and hit points of 0 are set up before the conversation begins. Half a
    // second of frames must change neither, so the creature dies in the first frame after the talk
    // and not during it.
    npc.WaitTimer = 2.0f;
    npc.npc_hp(0);
    ConversationVM::InConversation = true;
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(npc.WaitTimer, 2.0f);
    EXPECT_FALSE(npc.NPC_DEAD) << "no death while a conversation runs";
    // The flag is static; it has to be cleared for the death below and so that later tests do not
    // run inside a conversation.
    ConversationVM::InConversation = false;
    Frames(1, 0.1f);
    EXPECT_TRUE(npc.NPC_DEAD) << "the first frame after it";
    EXPECT_EQ(npc.AnimRange, NPC::AI_ANIM_DEATH);
    // The list entry is given back at the moment of death, while the body stays in the scene until
    // its time is up.
    EXPECT_EQ(records[5].InUseFlag, 0) << "the record is freed";

    // Time frozen by the player: the body stays until it thaws.
    player->isTimeFrozen = true;
    // 2 s pass, more than twice the 0.8 s a body normally lasts, yet it must not even be marked
    // for removal. After the thaw, 1 s is enough for it to go.
    Frames(20, 0.1f);
    EXPECT_FALSE(npc.sceneObject().pendingDestroy());
    player->isTimeFrozen = false;
    Frames(10, 0.1f);
    EXPECT_EQ(Scene().Find("object_5"), nullptr) << "gone 0.8 s after its death";
}

TEST_F(NPCTest, lookingTellsTheMoodAndTheNameOnceTalkedTo) {
    const char* moods[] = {"hostile", "upset", "mellow", "friendly"};
    for (int n = 0; n < 4; ++n) {
        // The word for attitude n is string 96 + n of block 5, and the name for identity w is
        // string 16 + w of block 7, so identity 5 reads string 21.
        String(5, 96 + n, moods[n]);
    }
    String(4, 70, "goblin");
    String(7, 16 + 5, "Gurk");
    String(7, 16 + 207, "Gorn");
    NPC& npc = Creature(5, 70, 12, 12, 2, 1);
    npc.npc_whoami(5);
    npc.LookAt();
    EXPECT_NE(Messages().find("upset"), std::string::npos) << Messages();
    // The messages gather over the whole test, so the check for "named" has to come before the
    // creature counts as talked to.
    EXPECT_EQ(Messages().find("named"), std::string::npos) << "not yet talked to";
    EXPECT_EQ(npc.ContextMenuDesc(70).find("Gurk"), std::string::npos);
    npc.npc_talkedto(1);
    npc.LookAt();
    EXPECT_NE(Messages().find("named Gurk"), std::string::npos) << Messages();
    EXPECT_EQ(npc.ContextMenuDesc(70), "Gurk");
    npc.npc_whoami(207);
    // 7 is outside the attitudes 0 to 3 and falls back to string 99, "friendly". Identity 207 also
    // gets a sentence of its own, with the name directly after the mood.
    npc.npc_attitude(7);
    npc.LookAt();
    EXPECT_NE(Messages().find("You see an friendly Gorn"), std::string::npos) << "any other attitude reads 99";
    // Identity 231 is named by a fixed line; no string for it has been set up in block 7.
    npc.npc_whoami(231);
    npc.LookAt();
    EXPECT_NE(Messages().find("You see Tyrvald"), std::string::npos);
    EXPECT_EQ(npc.UseVerb(), "talk");
}

TEST_F(NPCTest, conversationsAndEventsFindCreaturesByIdentityAndSteerThem) {
    NPC& npc = Creature(7, 70, 12, 12, 2, 3);
    // Written to the record alone, which is enough for the search to find the creature. The result
    // is the list index, here 7, or -1 when nobody has that identity.
    records[7].npc_whoami = 42;
    EXPECT_EQ(NPC::findNpcByWhoAmI(42), 7);
    EXPECT_EQ(NPC::findNpcByWhoAmI(43), -1);
    NPC::SetNPCLocation(7, 20, 21, -1);
    EXPECT_EQ(npc.npc_xhome(), 20);
    EXPECT_EQ(npc.npc_yhome(), 21);
    EXPECT_EQ(npc.npc_goal(), 2) << "a negative goal keeps the goal";
    // A goal of -1 leaves the goal alone, in this call as in SetNPCLocation, while the attitude is
    // still written. Scripts can so change one without knowing the other.
    NPC::SetNPCAttitudeGoal(7, 5, 0);
    EXPECT_EQ(npc.npc_goal(), 5);
    EXPECT_EQ(npc.npc_attitude(), 0);
    NPC::SetNPCAttitudeGoal(7, -1, 2);
    EXPECT_EQ(npc.npc_goal(), 5);
    EXPECT_EQ(npc.npc_attitude(), 2);
    // Neither -1 nor 300 leads to a creature. Callers may pass on a failed search as it is, and
    // the calls must return without touching anything.
    NPC::SetNPCAttitudeGoal(-1, 1, 1); // no creature: nothing
    NPC::SetNPCLocation(300, 1, 1, 1);
}

TEST_F(NPCTest, gk2PortraitsAreTheCharacterHeadsOfTheNamedAndTheGenericHeadsOfTheRest) {
    // Image n of each set is n + 1 pixels wide.
    fixtures::GameFolder folder;
    for (const char* file : {"CHARHEAD.GR", "GHED.GR"}) {
        fixtures::ImageSetWriter set;
        for (int n = 0; n < 200; ++n) {
            // Giving image n a width of n + 1 lets the test tell from the width alone which image
            // was chosen.
            const std::vector<uint8_t> pixels(static_cast<size_t>(n + 1), 1);
            set.AddPlain8(n + 1, 1, pixels);
        }
        folder.Write(std::string("DATA/") + file, set.Bytes());
    }
    GameModel::CurrentModel().BasePath = folder.BasePath();
    GKEBase::_RES = GKEBase::GAME_GK2;
    NPC& npc = Creature(5, 70, 12, 12, 2, 3);
    struct Case {
        int whoami, item_id, width;
    };
    // A named creature w uses head w - 1: identity 5 gives image 4, which is 5 wide. The others
    // use item id - 64: for 70 that is image 6 with width 7, and for 123 image 59 with width 60.
    // Id 124 would give 60 and falls back to image 0, width 1. Identity 18 has no head of its own,
    // but 168 has.
    const Case cases[] = {{5, 70, 5}, {17, 70, 17}, {18, 70, 7}, {168, 70, 168}, {0, 123, 60}, {0, 124, 1}};
    for (const Case& c : cases) {
        npc.npc_whoami(static_cast<int16_t>(c.whoami));
        npc.item_id(c.item_id);
        const auto portrait = npc.GK2NPCPortrait();
        ASSERT_NE(portrait, nullptr) << c.whoami;
        EXPECT_EQ(portrait->width(), c.width) << c.whoami << " " << c.item_id;
    }
}

TEST_F(NPCTest, aFlyerTakesItsAirSurfaceRisesHalfAUnitAndMeasuresStraight) {
    engine::SceneObject& air = Scene().CreateObject("NavMeshAir");
    engine::NavMeshSurface& airSurface = air.AddComponent<engine::NavMeshSurface>();
    // The air surface must be known to the world before Wake, as the agent is bound to its surface
    // there. The land surface is left unbuilt, so a flyer put on it would fail in Wake.
    world->NavMeshAir = &air;
    engine::NavGeometry g;
    AddFloor(g, kRoom0 * kTile, kRoom0 * kTile, (kRoom1 + 1) * kTile, (kRoom1 + 1) * kTile);
    ASSERT_TRUE(airSurface.BuildNow(g));
    Critter(66, 2, 2, 12);
    NPC& bat = Creature(5, 66, 12, 12, 2, 3);
    EXPECT_EQ(bat.AgentMask(), NPC::AIR);
    Wake(bat);
    EXPECT_EQ(bat.Agent->surface.get(), &airSurface);
    EXPECT_FLOAT_EQ(bat.Agent->speed, 2.0f) << "speed 12 is 2 units a second";
    bat.DestTileX = 15; // somewhere to fly to
    bat.TravelTimer = 0.0f;
    // Two frames are needed: the first sets the wanted height in targetBaseOffset, the second
    // hands it to the agent.
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(bat.targetBaseOffset, 0.5f);
    EXPECT_FLOAT_EQ(bat.Agent->baseOffset, 0.5f) << "taken on the next update";
    // Awake and under way, its footsteps alternate every 0.4 s (silent: no kind has a walking sound).
    player->CameraPos = Centre(13, 12);
    std::set<bool> steps;
    // 12 steps of 0.1 s cover three footstep periods of 0.4 s, so both values of `step` must turn
    // up whatever the timer showed at the start.
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.1f);
        steps.insert(bat.step);
    }
    EXPECT_EQ(steps.size(), 2u);

    ObjectInteraction& target = MakeComponent(6, nullptr);
    Record(6, 70);
    // A walking creature would get 1000 for a target it has no path to. A flyer is measured in a
    // straight line, so the surface does not matter.
    target.transform().position(Centre(40, 40)); // off every surface
    bat.npc_gtarg(6);
    EXPECT_FLOAT_EQ(bat.getDistanceToGtarg(), glm::distance(bat.transform().position(), Centre(40, 40)));
}

TEST_F(NPCTest, randomDestinationsFarByTheSumOfSignedFifthPowersGoHome) {
    struct Case {
        int dx, dy;
        bool home;
    };
    // With r = 1 offsets run from -2 to +2; a +2 is too far unless the other offset cancels it.
    const Case cases[] = {{0, 0, false}, {1, 1, false},  {-2, -2, false}, {2, 0, true},   {0, 2, true},
                          {2, -1, true}, {2, -2, false}, {-2, 2, false},  {1, -2, false}, {2, 2, true}};
    NPC& npc = Creature(5, 70, 15, 15, 2, 3);
    for (const Case& c : cases) {
        // Only the candidate tile is open: every draw but the one landing there fails.
        TileMap& map = *world->Tilemaps[0];
        for (int x = 12; x <= 18; ++x) {
            for (int y = 12; y <= 18; ++y) {
                map.Tiles[x][y].tileType = x == 15 + c.dx && y == 15 + c.dy ? 1 : 0;
            }
        }
        npc.CurTileX = 15 + c.dx;
        npc.CurTileY = 15 + c.dy; // also where 30 failed draws leave it
        npc.SetRandomDestination();
        EXPECT_EQ(npc.DestTileX, c.home ? 15 : 15 + c.dx) << c.dx << "," << c.dy;
        EXPECT_EQ(npc.DestTileY, c.home ? 15 : 15 + c.dy) << c.dx << "," << c.dy;
    }

    // Seeded draws over the open room: every destination is home or an accepted offset of -2 to +1 (or a +2
    // balanced by a -2), and both happen.
    TileMap& map = *world->Tilemaps[0];
    for (int x = 12; x <= 18; ++x) {
        for (int y = 12; y <= 18; ++y) {
            map.Tiles[x][y].tileType = 1;
        }
    }
    // A fixed seed makes the 200 draws the same on each run, so the two counts below cannot fail
    // by chance.
    engine::Random::InitState(77);
    int home = 0, away = 0;
    for (int i = 0; i < 200; ++i) {
        npc.SetRandomDestination();
        const int dx = npc.DestTileX - 15, dy = npc.DestTileY - 15;
        // A draw of (0, 0) and a destination sent home end on the same tile and are counted
        // together as home.
        if (dx == 0 && dy == 0) {
            ++home;
            continue;
        }
        ++away;
        EXPECT_GE(std::min(dx, dy), -2);
        EXPECT_LT(dx * dx * dx * dx * dx + dy * dy * dy * dy * dy, 10) << dx << "," << dy;
    }
    EXPECT_GT(home, 20);
    EXPECT_GT(away, 50);

    // Fleeing draws -12 to +17: a big positive offset is home unless the other cancels it.
    npc.npc_goal(NPC::npc_goal_flee);
    // The opened tiles 3 to 32 are exactly 15 - 12 to 15 + 17, so no draw of the flight radius
    // fails because of a closed tile.
    for (int x = 3; x <= 32; ++x) {
        for (int y = 3; y <= 32; ++y) {
            map.Tiles[x][y].tileType = 1;
        }
    }
    std::set<int> offsets;
    for (int i = 0; i < 300; ++i) {
        npc.SetRandomDestination();
        const int dx = npc.DestTileX - 15, dy = npc.DestTileY - 15;
        offsets.insert(dx);
        EXPECT_LT(dx * dx * dx * dx * dx + dy * dy * dy * dy * dy, 10) << dx << "," << dy;
    }
    // The set is sorted, so its first entry is the smallest offset. The ordinary radius goes no
    // lower than -2; -6 or less can come from the wider one alone.
    EXPECT_LE(*offsets.begin(), -6) << "the wide flight radius";
}

TEST_F(NPCTest, pathDistanceFollowsTheSurfaceAddsEightWhenPartialAndIsAThousandWithoutAWay) {
    BuildFloor(true);
    NPC& npc = Creature(5, 70, 11, 11);
    Wake(npc);
    ObjectInteraction& target = MakeComponent(6, nullptr);
    Record(6, 70);
    target.transform().position(Centre(20, 11));
    npc.npc_gtarg(6);
    EXPECT_NEAR(npc.getDistanceToGtarg(), 9 * kTile, 0.15f) << "straight along the floor";

    // The path can lead no farther than the corner of the room, about 17.8 units away, and 8 is
    // added because it does not arrive: about 25.8 in all. The straight line to the island is
    // about 50.9.
    target.transform().position(Centre(41, 41)); // on the island: the path ends at the room's edge
    const float straight = glm::distance(npc.transform().position(), target.transform().position());
    const float partial = npc.getDistanceToGtarg();
    EXPECT_GT(partial, 8.0f);
    EXPECT_LT(partial, straight) << "the partial way is shorter than the flight, plus 8";

    npc.npc_gtarg(300);
    EXPECT_EQ(npc.getDistanceToGtarg(), 1000.0f) << "no target";
    npc.npc_gtarg(6);
    // The target is valid again here, so the 1000 must come from the creature standing off the
    // surface.
    npc.transform().position(Centre(60, 60));
    EXPECT_EQ(npc.getDistanceToGtarg(), 1000.0f) << "off every surface: no path";
}

TEST_F(NPCTest, doorsOpenForHumanoidsOnTheirTileAndBesideItButNotDiagonalLockedSpikedOrBusy) {
    Row(320, OI::DOOR, true, false, 0, 1, "a_door");
    Row(271, OI::LOCK);
    TileMap& map = *world->Tilemaps[0];
    int index = 400;
    // Makes a closed door on tile (x, y) and returns its control. The name made from the tile and
    // the tile's isDoor flag tie the door to its place; both have to fit the position for a
    // creature to find it.
    auto door = [&](int x, int y) -> DoorControl& {
        Record(index, 320);
        ObjectInteraction& o = Make<DoorControl>(index++);
        o.sceneObject().name(DoorControl::DoorName(x, y));
        o.transform().position(Centre(x, y));
        DoorControl::CreateDoor(o.sceneObject(), o);
        map.Tiles[x][y].isDoor = true;
        return *o.sceneObject().GetComponent<DoorControl>();
    };
    DoorControl& north = door(15, 16);
    DoorControl& here = door(15, 15);
    DoorControl& diagonal = door(16, 16);
    DoorControl& locked = door(14, 15);
    DoorControl& spiked = door(16, 15);
    DoorControl& busy = door(15, 14);
    // The lock is an object of its own that the door points to by link, and its flags keep it
    // shut. A spiked door needs no lock; it is marked by the owner value 63.
    Record(450, 271).flags = 1;
    Make<a_lock>(450);
    locked.link(450);
    spiked.owner(63);
    Frames(1, 0.02f);
    busy.DoorBusy = true;

    // The creeper tries first, while the doors are still closed; after the goblin's turn they
    // would already be swinging.
    NPC& beast = Creature(5, 67, 15, 15);
    // The tile is set by hand because NPCDoorUse is called directly and looks for doors around
    // CurTileX and CurTileY.
    beast.CurTileX = beast.CurTileY = 15;
    beast.NPCDoorUse();
    EXPECT_FALSE(north.DoorBusy || north.state()) << "a creeper opens no doors";

    NPC& goblin = Creature(6, 70, 15, 15);
    goblin.CurTileX = goblin.CurTileY = 15;
    // Set beforehand so that the clearing can be seen: a door opened by a creature must not count
    // as used by the player.
    north.PlayerUse = true;
    goblin.NPCDoorUse();
    for (DoorControl* d : {&north, &here}) {
        EXPECT_TRUE(d->DoorBusy) << "swinging open";
        EXPECT_FALSE(d->PlayerUse);
    }
    EXPECT_FALSE(diagonal.DoorBusy) << "diagonal";
    EXPECT_FALSE(locked.DoorBusy) << "locked";
    EXPECT_FALSE(spiked.DoorBusy) << "spiked";
    // 2 s are enough for the swing to finish; after that the state says open. The busy door, also
    // beside the creature, still reads closed.
    Frames(20, 0.1f);
    EXPECT_TRUE(north.state());
    EXPECT_FALSE(busy.state()) << "busy doors are left alone";
}

TEST_F(NPCTest, theViewSectorsAndTheRowOfEachViewCode) {
    // Eight sectors of 45 degrees, with sector 0 centred on straight ahead. An angle on a border
    // belongs to the sector nearer the front: 22.5 is 0 and -67.5 is 7. The exception is -157.5,
    // which already counts as behind, sector 4.
    const std::pair<float, int> sectors[] = {{0.0f, 0},   {22.5f, 0},   {-22.5f, 0},  {22.6f, 1},   {67.5f, 1},
                                             {67.6f, 2},  {112.5f, 2},  {112.6f, 3},  {157.5f, 3},  {157.6f, 4},
                                             {180.0f, 4}, {-157.5f, 4}, {-157.4f, 5}, {-112.6f, 5}, {-112.5f, 6},
                                             {-67.6f, 6}, {-67.5f, 7},  {-22.6f, 7}};
    for (const auto& [angle, sector] : sectors) {
        EXPECT_EQ(NPC::facing(angle), sector) << angle;
    }
    struct Row {
        int code, range, row;
        bool loops;
    };
    // In this table the rows for ranges 1 and 10 loop and those for 100 and above are played once.
    // A code outside the table, such as 14 with range 7, gives -1, so callers must check before
    // using the result as an index.
    const Row rows[] = {{1, 1, 14, true},       {2, 1, 13, true},       {5, 1, 10, true},       {6, 1, 17, true},
                        {8, 1, 15, true},       {10, 10, 22, true},     {50, 10, 18, true},     {80, 10, 23, true},
                        {100, 100, 8, false},   {1000, 1000, 1, false}, {2000, 2000, 2, false}, {3000, 3000, 3, false},
                        {8000, 4000, 0, false}, {5000, 5000, 5, false}, {14, 7, -1, false}};
    for (const Row& r : rows) {
        bool loops = false;
        EXPECT_EQ(NPC::RowOfCode(r.code, r.range, loops), r.row) << r.code;
        EXPECT_EQ(loops, r.loops) << r.code;
    }
}

TEST_F(NPCTest, aStrikingCreatureSeenFromTheSideIsDrawnStanding) {
    NPC& npc = Creature(5, 70, 15, 15, 2, 3);
    npc.transform().eulerAngles({0.0f, 0.0f, 0.0f}); // facing north
    struct View {
        glm::vec3 at;
        int range, row;
    };
    // The sector is taken from CameraPos against the creature's heading. An attack has drawings
    // for the front, so from the side the standing row takes its place: 12 instead of the slash in
    // row 2. Row 10 for the view from behind is the row that code 5 has in the table above.
    const View views[] = {
        {Centre(15, 17), NPC::AI_ANIM_ATTACK_SLASH, 2},  // in front: the slash
        {Centre(17, 15), NPC::AI_ANIM_ATTACK_SLASH, 12}, // from its side: standing
        {Centre(15, 13), NPC::AI_ANIM_COMBAT_IDLE, 10},  // from behind: standing
        {Centre(17, 17), NPC::AI_RANGE_MOVE, 21},        // walking, seen front-right
    };
    for (const View& v : views) {
        player->CameraPos = v.at;
        npc.AnimRange = v.range;
        // Called directly and without a frame, so the creature's own behaviour cannot replace the
        // range set just before.
        npc.UpdateSprite();
        EXPECT_EQ(npc.newAnim->AnimationIndex, v.row) << v.range;
    }
}

namespace {

// Rows 0 (three frames, then the end mark) and 1 (a full row of eight) of sprites numbered like their places.
class NPC_AnimationTest : public EngineTest {
protected:
    NPC_AnimationTest() : info(16) {
        // -1 is the end mark, so the rows start out empty. Row 0 gets sprites 0 to 2 followed by
        // marks; row 1 gets 8 to 15 and has no room left for a mark, the case in which the length
        // of the row has to stop the animation.
        for (auto& row : info.animIndices) {
            row.fill(-1);
        }
        for (int k = 0; k < 3; ++k) {
            info.animIndices[0][static_cast<size_t>(k)] = k;
        }
        for (int k = 0; k < 8; ++k) {
            info.animIndices[1][static_cast<size_t>(k)] = 8 + k;
        }
        for (auto& sprite : info.animSprites) {
            // Every place gets a sprite of its own, because Shown tells them apart by identity and
            // not by what they picture.
            sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1));
        }
        engine::SceneObject& object = Scene().CreateObject("creature");
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        anim = &object.AddComponent<NPC_Animation>();
        anim->critAnim = &info;
        anim->output = renderer;
    }
    // The sprite number on show.
    int Shown() const {
        for (size_t n = 0; n < info.animSprites.size(); ++n) {
            if (info.animSprites[n] == renderer->sprite) {
                return static_cast<int>(n);
            }
        }
        return -1;
    }
    // The sprites shown over `frames` steps of 0.2 s.
    std::vector<int> Steps(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            // A single frame of 0.2 s would be cut to 0.1 s and the animation would advance at
            // half the expected speed.
            Frames(2, 0.1f); // a frame's time is at most 0.1 s
            shown.push_back(Shown());
        }
        return shown;
    }

    CritterAnimInfo info;
    engine::SpriteRenderer* renderer = nullptr;
    NPC_Animation* anim = nullptr;
};

} // namespace

TEST_F(NPC_AnimationTest, loopsShowPositionsZeroToSixHeldRowsKeepTheirLastFrameAndFrozenShowsZero) {
    anim->Play(1, false);
    EXPECT_EQ(Shown(), 8) << "the new row's first frame at once";
    // A looping full row turns back after position 6, so sprite 15 at position 7 does not appear
    // until the row is played held, further down.
    EXPECT_EQ(Steps(8), (std::vector<int>{9, 10, 11, 12, 13, 14, 8, 9})) << "a full row loops over 0 to 6";

    anim->Play(0, false);
    // On the end mark, sprite 2 stays for one more step while the position returns to 0; the next
    // step moves on to 1. That is why 0 does not come back in the sequence.
    EXPECT_EQ(Steps(5), (std::vector<int>{1, 2, 2, 1, 2})) << "the end mark keeps the frame and starts again";

    anim->Play(1, true);
    EXPECT_EQ(Steps(10), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 15, 15, 15})) << "held at its end";
    const int pos = anim->AnimationPos;
    anim->Play(1, true);
    // Play may be called again for the row already running without restarting it. Starting over on
    // each call would pin the animation to its first frame.
    EXPECT_EQ(anim->AnimationPos, pos) << "playing the current row again changes nothing";

    anim->FreezeAnimFrame = true;
    anim->Play(0, false);
    EXPECT_EQ(Steps(3), (std::vector<int>{0, 0, 0})) << "frozen: position 0";
    anim->FreezeAnimFrame = false;
    EXPECT_EQ(Steps(2), (std::vector<int>{0, 1})) << "thawed, it goes on";
}

TEST_F(NPCTest, theCombatStepsFollowTheirTableAndEachLastsUntilTheTimerFallsTo0Point2) {
    using S = NPC::AttackStages;
    NPC& npc = Creature(5, 67, 14, 15, NPC::npc_goal_attack_5); // fights in melee only
    npc.npc_gtarg(1);
    // The distance is set by hand and NPCCombatUpdate called directly, so no frame recalculates it
    // or runs the timer down between the steps.
    npc.DistanceToGtarg = 0.9f;
    npc.NPCCombatUpdate();
    EXPECT_EQ(npc.AttackState, S::AttackAnimateMelee) << "in reach with a clear line";
    EXPECT_FLOAT_EQ(npc.WaitTimer, 0.8f);
    EXPECT_TRUE(npc.AnimRange == NPC::AI_ANIM_ATTACK_BASH || npc.AnimRange == NPC::AI_ANIM_ATTACK_SLASH ||
                npc.AnimRange == NPC::AI_ANIM_ATTACK_THRUST);
    struct Step {
        float timer;
        S before, after;
    };
    // 0.2 is the border and belongs to the change: at 0.2 the attack moves on, at 0.21 it waits.
    // Each row continues from the state the one before left, so their order cannot be changed.
    const Step steps[] = {{0.5f, S::AttackAnimateMelee, S::AttackAnimateMelee},
                          {0.2f, S::AttackAnimateMelee, S::AttackExecute},
                          {0.21f, S::AttackExecute, S::AttackExecute},
                          {0.2f, S::AttackExecute, S::AttackWaitCycle},
                          {0.5f, S::AttackWaitCycle, S::AttackWaitCycle},
                          {0.1f, S::AttackWaitCycle, S::AttackPosition}};
    for (const Step& s : steps) {
        ASSERT_EQ(npc.AttackState, s.before);
        npc.WaitTimer = s.timer;
        npc.NPCCombatUpdate();
        EXPECT_EQ(npc.AttackState, s.after) << s.timer;
        // Entering a new step sets the timer to 0.8 again, except for the return to
        // AttackPosition, where it keeps its value.
        if (s.after != s.before && s.after != S::AttackPosition) {
            EXPECT_FLOAT_EQ(npc.WaitTimer, 0.8f);
        }
    }
    EXPECT_FLOAT_EQ(npc.WaitTimer, 0.1f) << "the wait cycle leaves the timer running";
    EXPECT_EQ(npc.AnimRange, NPC::AI_ANIM_COMBAT_IDLE);

    // A shooter between 1 and 6 readies a shot; anyone else closes in; beyond the chase it gives up.
    NPC& shooter = Creature(6, 70, 12, 12, NPC::npc_goal_attack_5);
    shooter.npc_gtarg(1);
    // At distance 3, the same for both creatures, the shooter readies a shot while the melee
    // fighter below walks closer.
    shooter.DistanceToGtarg = 3.0f;
    shooter.NPCCombatUpdate();
    EXPECT_EQ(shooter.AttackState, S::AttackAnimateRanged);
    EXPECT_EQ(shooter.AnimRange, NPC::AI_ANIM_ATTACK_SECONDARY);
    npc.DistanceToGtarg = 3.0f;
    npc.NPCCombatUpdate();
    EXPECT_EQ(npc.AttackState, S::AttackPosition);
    EXPECT_EQ(npc.AnimRange, NPC::AI_RANGE_MOVE);
    // The chase limit is put together from the player's own ranges; at that distance the creature
    // drops the fight and starts to wander.
    npc.DistanceToGtarg = 6.0f + player->DetectionRange + player->BaseEngagementRange;
    npc.NPCCombatUpdate();
    EXPECT_EQ(npc.npc_goal(), NPC::npc_goal_wander_8);
    npc.npc_gtarg(300); // nothing
    npc.NPCCombatUpdate();
    EXPECT_EQ(npc.AttackState, S::AttackWaitCycle);

    // Percentages short of the roll keep the attack and bash.
    auto& row = world->objDat->critterStats[3];
    // The three chances add up as they are compared: 1 to 10 is attack 0, 11 to 20 attack 1, 21 to
    // 30 attack 2. Anything above 30 keeps the attack chosen earlier.
    row.AttackProbability = {10, 10, 10};
    for (uint32_t seed = 1; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        // Looks at the roll by drawing it once, then seeds again so that SetRandomAttack draws the
        // same one.
        const int roll = engine::Random::Range(1, 100);
        engine::Random::InitState(seed);
        // Preset to 2, so rolls of 21 to 30 and rolls above 30 both end with attack 2. The
        // animation tells them apart: a thrust for the former, a bash for the latter.
        npc.CurrentAttack = 2;
        npc.SetRandomAttack();
        const int expected = roll <= 10 ? 0 : roll <= 20 ? 1 : 2;
        EXPECT_EQ(npc.CurrentAttack, expected) << roll;
        EXPECT_EQ(npc.AnimRange, roll <= 10 || roll > 30 ? NPC::AI_ANIM_ATTACK_BASH
                                 : roll <= 20          ? NPC::AI_ANIM_ATTACK_SLASH
                                                       : NPC::AI_ANIM_ATTACK_THRUST)
            << roll;
    }
}

TEST_F(NPCTest, aDeadCreatureSpillsItsLootGivesItsExperienceAndLeavesItsRemains) {
    auto& row = world->objDat->critterStats[6];
    // -1 leaves a loot place empty. The two types get different goods: ammunition comes as a stack
    // of 1 to 9 held in link, at quality 40, while food is a single item with a random quality of
    // 1 to 40.
    row.Loot = {16, 180, -1, -1};
    row.Exp = 25;
    row.Remains = 4;
    Row(16, OI::AMMO, false, true);
    Row(180, OI::FOOD, true, true);
    NPC& npc = Creature(5, 70, 14, 15);
    Container& cn = npc.sceneObject().AddComponent<Container>();
    npc.SetupNPCInventory();
    ASSERT_EQ(cn.CountItems(), 2);
    std::vector<ObjectInteraction*> loot;
    // Goes through the places and skips empty ones, as GetItemAt gives null there; the pointers
    // are kept to see where the goods lie after the death.
    for (int i = 0; i <= cn.MaxCapacity(); ++i) {
        if (ObjectInteraction* item = cn.GetItemAt(i)) {
            loot.push_back(item);
        }
    }
    ASSERT_EQ(loot.size(), 2u);
    EXPECT_EQ(loot[0]->item_id, 16);
    EXPECT_EQ(loot[0]->isquant, 1);
    EXPECT_EQ(loot[0]->quality, 40);
    EXPECT_GE(loot[0]->link, 1);
    EXPECT_LE(loot[0]->link, 9);
    EXPECT_EQ(loot[1]->item_id, 180);
    EXPECT_EQ(loot[1]->isquant, 0);
    EXPECT_GE(loot[1]->quality, 1);
    EXPECT_LE(loot[1]->quality, 40);
    // A second call must add nothing, otherwise a creature set up twice would drop its goods
    // twice.
    npc.SetupNPCInventory();
    EXPECT_EQ(cn.CountItems(), 2) << "goods already given are not added to";

    player->EXP = 0;
    npc.npc_hp(0);
    Frames(1, 0.02f);
    EXPECT_TRUE(npc.NPC_DEAD);
    EXPECT_EQ(npc.AnimRange, NPC::AI_ANIM_DEATH);
    EXPECT_EQ(player->EXP, 25);
    EXPECT_EQ(cn.CountItems(), 0) << "its goods lie on its tile";
    EXPECT_EQ(loot[1]->ObjectTileX, 14);
    EXPECT_EQ(loot[1]->ObjectTileY, 15);
    EXPECT_EQ(npc.objInt()->objectloaderinfo->InUseFlag, 0);
    // The reference turns false when the body is destroyed; 45 frames of 0.02 s are 0.9 s, just
    // over the 0.8 s it remains.
    const engine::Ref<NPC> body = &npc;
    Frames(45, 0.02f);
    EXPECT_FALSE(body) << "gone after 0.8 s";
    bool remains = false;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        const auto* o = child->sceneObject().GetComponent<ObjectInteraction>();
        remains = remains || (o && o->item_id == 218);
    }
    EXPECT_TRUE(remains) << "remains value 4 leaves item 218";
    // The even values from 2 to 14 that are checked lead to item 216 + value / 2: 2 gives 217, 4
    // gives 218 and 14 gives 223. 0, the odd 3 and 16 leave nothing, which is reported as -1.
    EXPECT_EQ(NPC::RemainsItem(0), -1);
    EXPECT_EQ(NPC::RemainsItem(2), 217);
    EXPECT_EQ(NPC::RemainsItem(14), 223);
    EXPECT_EQ(NPC::RemainsItem(3), -1);
    EXPECT_EQ(NPC::RemainsItem(16), -1);
}

TEST_F(NPCTest, specialDeathsSetTheStoryAndSomeCreaturesLiveOn) {
    struct Case {
        bool gk2;
        int whoami;
        int quest; // the quest variable set, or -1
        bool livesOn;
    };
    // The same identity number can mean different creatures in the two games, so each row names
    // its game. Identity 7 has no story and shows that an ordinary death goes through unchanged.
    const Case cases[] = {{false, 110, 4, false}, {false, 142, 11, false}, {false, 7, -1, false},
                          {true, 58, 50, false},  {true, 98, 25, false},   {true, 99, 121, false},
                          {true, 145, 11, false}, {true, 47, 117, true}};
    Quest* quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
    int index = 5;
    for (const Case& c : cases) {
        GKEBase::_RES = c.gk2 ? GKEBase::GAME_GK2 : GKEBase::GAME_GK1;
        // Cleared for each case, so a variable found at 1 was set by this death and not by an
        // earlier one. 256 entries cover the highest index in the table, 121.
        quest->QuestVariables.assign(256, 0);
        NPC& npc = Creature(index++, 70, 14, 15);
        npc.npc_whoami(static_cast<int16_t>(c.whoami));
        npc.npc_hp(0);
        // Called directly instead of through a frame, so what is checked is the work of OnDeath
        // alone.
        npc.OnDeath();
        EXPECT_EQ(!npc.NPC_DEAD, c.livesOn) << c.whoami;
        if (c.quest >= 0) {
            EXPECT_EQ(quest->QuestVariables[static_cast<size_t>(c.quest)], 1) << c.whoami;
        }
        if (c.whoami == 47) {
            // The first death sets variable 117 and brings the creature back with 50 hit points;
            // with the variable already set, the second one kills it.
            EXPECT_EQ(npc.npc_hp(), 50);
            npc.npc_hp(0);
            npc.OnDeath();
            EXPECT_TRUE(npc.NPC_DEAD) << "the second death is final";
        }
    }
    // GK2's whoami 75 of kind 108 turns into kind 94.
    NPC& shifter = Creature(index++, 70, 14, 15);
    shifter.npc_whoami(75);
    // The creature was made as kind 70, so the kind is set by hand. The change puts a living
    // creature of another kind in its place, with 92 hit points and no death.
    shifter.NPC_IDi = 108;
    shifter.npc_hp(0);
    shifter.OnDeath();
    EXPECT_FALSE(shifter.NPC_DEAD);
    EXPECT_EQ(shifter.item_id(), 94);
    EXPECT_EQ(shifter.npc_hp(), 92);
}
