// Level 0's creatures as a player meets them, in the app as a player runs it: Quick start from the title menu,
// the start room's door opened by a click on it in use mode, and the walk north down the corridor and the ramp.
// The two hostile creatures in the hall notice the player and come round the corner of the ramp's foot to it,
// animating as they walk; further on, the friendly mountainman of the mossy room wanders about his home and speaks
// now and then. And the goblin posed in the hall's middle while time stands still, seen from four sides.
#include "InPlay.h"

#include "creatures/NPC.h"
#include "creatures/NPC_Animation.h"
#include "creatures/NPC_Audio.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/DoorControl.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <set>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;

class InPlayCreatures : public InPlay {
protected:
    void SetUp() override {
        QuickStart();
        Step(150);
        // The level's navigation surfaces are built in slices, a few milliseconds a frame.
        ASSERT_TRUE(StepUntil(900 * kFrame, [] { return GameWorldController::NavMeshReady; }));
        player = GKCharacter::Instance;
        ASSERT_NE(player, nullptr);
    }

    glm::vec3 Body() const { return player->transform().position(); }

    bool HoldUntil(int key, float seconds, const std::function<bool()>& done) {
        return HoldKeyUntil(key, seconds, done);
    }

    // The creature whose home is that tile.
    static NPC* CreatureAt(int homeX, int homeY) {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && npc->npc_xhome() == homeX && npc->npc_yhome() == homeY) {
                return npc;
            }
        }
        return nullptr;
    }

    // With the pointer free and the mode button `mode` chosen, the walk north to a step short of the start room's
    // door; the door, and where the upper half of its leaf shows straight ahead.
    engine::SceneObject* WalkToTheDoor(const std::string& mode, glm::vec2& leaf) {
        Key('e'); // mouse look off: the pointer is free
        Click("InteractionControlGK1/" + mode);
        Step(10);
        EXPECT_TRUE(HoldUntil('w', 3.0f, [&] { return Body().z > 6.6f * kTile; })); // a step short of the door
        engine::SceneObject* door = DoorControl::findDoor(sample::kStartTileX, 7);
        if (door) {
            leaf = ScreenPointOf({Body().x, door->transform().position().y + 1.0f, door->transform().position().z});
        }
        return door;
    }

    // The start room's door opened by a click on it in use mode, then the walk north to the ramp's foot.
    void WalkToTheRampsFoot() {
        glm::vec2 leaf{0.0f};
        engine::SceneObject* door = WalkToTheDoor("Mode_5", leaf);
        ASSERT_NE(door, nullptr);
        ClickAt(leaf);
        ASSERT_TRUE(StepUntil(3.0f, [&] { return door->GetComponent<DoorControl>()->state(); })) << "the door opens";
        Step(80);
        ASSERT_TRUE(HoldUntil('w', 12.0f, [&] { return Body().z > 16.3f * kTile; })) << "stopped at z " << Body().z;
    }

    GKCharacter* player = nullptr;
};

} // namespace

TEST_F(InPlayCreatures, theHallsHostileCreaturesNoticeThePlayerAndComeRoundTheCornerToIt) {
    NPC* goblin = CreatureAt(sample::kGoblinTileX, sample::kGoblinTileY);
    NPC* rat = CreatureAt(sample::kRatTileX, sample::kRatTileY);
    ASSERT_TRUE(goblin && rat);
    EXPECT_FALSE(goblin->Agent) << "asleep while the player is far";
    EXPECT_EQ(goblin->npc_goal(), NPC::npc_goal_goto_1);

    WalkToTheRampsFoot();
    if (HasFatalFailure()) {
        return;
    }
    for (NPC* npc : {goblin, rat}) {
        EXPECT_TRUE(npc->Agent) << npc->debugname << " woke";
    }
    std::set<int> rows;
    std::set<const void*> sprites;
    const auto* goblinSprite = goblin->newAnim->output.get();
    ASSERT_NE(goblinSprite, nullptr);
    // They fight once in reach: a blow meant for the player may fell the creature in the way. The goblin shoots,
    // so it stands off within missile range; the rat closes in.
    const engine::Ref<NPC> goblinRef = goblin, ratRef = rat;
    bool ratCameRound = false;
    const auto arrived = [&](const engine::Ref<NPC>& npc, float reach) {
        return !npc || npc->NPC_DEAD || glm::distance(npc->transform().position(), Body()) < reach;
    };
    const bool reached = StepUntil(15.0f, [&] {
        rows.insert(goblin->newAnim->AnimationIndex);
        sprites.insert(goblinSprite->sprite.get());
        ratCameRound = ratCameRound || (ratRef && ratRef->CurTileX != ratRef->npc_xhome());
        return goblin->CurTileX != goblin->npc_xhome() && arrived(goblinRef, 6.0f) && arrived(ratRef, 1.6f);
    });
    ASSERT_TRUE(goblinRef && !goblin->NPC_DEAD) << "the goblin lives";
    EXPECT_TRUE(reached) << "goblin at " << goblin->CurTileX << "," << goblin->CurTileY;
    EXPECT_TRUE(ratCameRound) << "the rat came round the corner";
    for (NPC* npc : {goblinRef.get(), ratRef.get()}) {
        if (!npc || npc->NPC_DEAD) {
            continue;
        }
        EXPECT_EQ(npc->npc_goal(), NPC::npc_goal_attack_5) << npc->debugname << " noticed the player";
        EXPECT_EQ(npc->npc_gtarg(), 1);
        EXPECT_NE(npc->CurTileX, npc->npc_xhome()) << npc->debugname << " came round the corner";
    }
    // The tracking key counts them (a character who tracks well).
    player->PlayerSkills->SetSkill(Skills::SkillTrack, 30);
    Key('t');
    const std::string report = GKHUD::instance->MessageScroll->output();
    EXPECT_NE(report.find("You detect"), std::string::npos) << report;
    EXPECT_EQ(report.find("no monster activity"), std::string::npos) << report;
    bool walked = false;
    for (int row : rows) {
        walked = walked || (row >= 18 && row <= 25);
    }
    EXPECT_TRUE(walked) << "the walking rows played";
    EXPECT_GE(sprites.size(), 3u) << "the sprite changed as it walked";
    // Backing up the ramp, the player sees them follow up the corridor.
    HoldUntil('s', 1.2f, [] { return false; });
    StepUntil(1.5f, [] { return false; });
    EXPECT_LT(glm::distance(goblin->transform().position(), Body()), 6.0f) << "the goblin follows";
    // Mouse look on, and a look down at them.
    Key('e');
    MoveMouseBy({0.0f, -120.0f});
    Step();
    EXPECT_TRUE(Picture("creatures_come_round_the_corner"));
}

TEST_F(InPlayCreatures, theFriendlyMountainmanWandersAboutHisHome) {
    NPC_Audio::CanSpeak = true; // as the settings' speaking-creatures option sets it
    NPC* mountainman = CreatureAt(sample::kMountainmanTileX, sample::kMountainmanTileY);
    ASSERT_NE(mountainman, nullptr);
    EXPECT_EQ(mountainman->npc_attitude(), NPC::AI_ATTITUDE_FRIENDLY);
    WalkToTheRampsFoot();
    if (HasFatalFailure()) {
        return;
    }
    // Into the hall, then east along its middle row, through the open door and down the corridor.
    ASSERT_TRUE(HoldUntil('w', 6.0f, [&] { return Body().z > 22.3f * kTile; })) << "stopped at z " << Body().z;
    ASSERT_TRUE(HoldUntil('d', 20.0f, [&] { return Body().x > 47.5f * kTile; })) << "stopped at x " << Body().x;
    ASSERT_TRUE(StepUntil(3.0f, [&] { return static_cast<bool>(mountainman->Agent); })) << "he woke";
    std::set<std::pair<int, int>> tiles;
    std::set<std::pair<int, int>> destinations;
    bool barked = false;
    StepUntil(40.0f, [&] {
        tiles.insert({mountainman->CurTileX, mountainman->CurTileY});
        destinations.insert({mountainman->DestTileX, mountainman->DestTileY});
        barked = barked || mountainman->audVoice->isPlaying();
        return false;
    });
    EXPECT_TRUE(barked) << "a human speaks now and then";
    EXPECT_EQ(mountainman->npc_goal(), NPC::npc_goal_wander_2) << "friendly: he never turns on the player";
    EXPECT_GE(destinations.size(), 2u) << "he chose new destinations";
    EXPECT_GE(tiles.size(), 2u) << "and walked to them";
    for (const auto& [x, y] : tiles) {
        EXPECT_LE(std::abs(x - sample::kMountainmanTileX), 3);
        EXPECT_LE(std::abs(y - sample::kMountainmanTileY), 3);
    }
}

TEST_F(InPlayCreatures, theGoblinSeenFromFourSidesShowsTheStandingRowOfEachSide) {
    NPC* goblin = CreatureAt(sample::kGoblinTileX, sample::kGoblinTileY);
    ASSERT_NE(goblin, nullptr);
    ASSERT_NE(goblin->newAnim->critAnim, nullptr) << "play loads the kind's animations";
    ASSERT_FALSE(goblin->Agent) << "asleep: it wakes where it is put";
    // Posed in the open middle of the hall, clear of the pool, the pillar and the lava; time stands still (as the
    // time-stop spell leaves it) and the player's body is moved about it.
    const glm::vec3 pose{34.5f * kTile, 16 * 0.15f, 20.5f * kTile};
    goblin->transform().position(pose);
    goblin->objInt()->startPos = pose; // where its agent starts when it wakes
    goblin->transform().eulerAngles({0.0f, 0.0f, 0.0f});
    player->isTimeFrozen = true;
    player->playerMotor->enabled(false);
    MoveMouseBy({0.0f, -150.0f}); // looking down at it
    const struct {
        float yaw;
        int row;
        const char* name;
    } views[] = {{0.0f, 14, "front"}, {90.0f, 12, "right"}, {180.0f, 10, "rear"}, {270.0f, 16, "left"}};
    std::set<const void*> shown;
    for (const auto& v : views) {
        const glm::vec3 at = goblin->transform().position();
        const glm::vec3 side{std::sin(glm::radians(v.yaw)), 0.0f, std::cos(glm::radians(v.yaw))};
        const glm::vec3 stand = at + 1.3f * side;
        player->transform().position({stand.x, at.y + 0.5f, stand.z});
        player->transform().eulerAngles({0.0f, glm::degrees(std::atan2(-side.x, -side.z)), 0.0f});
        Step(10);
        EXPECT_EQ(goblin->newAnim->AnimationIndex, v.row) << v.name;
        shown.insert(goblin->newAnim->output->sprite.get());
        EXPECT_TRUE(Picture(std::string("creature_seen_from_") + v.name));
    }
    EXPECT_EQ(shown.size(), 4u) << "a different sprite for each side";
}

TEST_F(InPlayCreatures, inAttackModeBlowsHeldAndLetGoOnTheRatKillItAndItsLootAndRemainsLieOnTheFloor) {
    const engine::Ref<NPC> rat = CreatureAt(sample::kRatTileX, sample::kRatTileY);
    ASSERT_TRUE(rat);
    const int ratItem = rat->item_id();
    const int loot = NPC::Critter(ratItem)->Loot.at(0);
    WalkToTheRampsFoot();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_NE(GKHUD::instance->MessageScroll->output().find("You hear the scrabble of claws in the hall below."),
              std::string::npos)
        << "the head of the ramp's text trap";
    ASSERT_TRUE(StepUntil(15.0f, [&] {
        return rat && rat->CurTileX != rat->npc_xhome() && glm::distance(rat->transform().position(), Body()) < 1.6f;
    })) << "the rat comes to the player";
    // A look down at it, and the pointer free again.
    Key('e');
    MoveMouseBy({0.0f, -160.0f});
    Step();
    Key('e');
    Click("InteractionControlGK1/Mode_4");
    Step();
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeAttack);
    GKCombat* combat = player->PlayerCombat.get();
    ASSERT_TRUE(combat && combat == GKCombat::instance);

    int blows = 0;
    bool charged = false;
    glm::vec3 lastSeen{0.0f};
    const int startHp = rat->npc_hp();
    int lowestHp = startHp;
    int hurt = 0; // what the player's blows took
    while (rat && !rat->NPC_DEAD && blows < 40) {
        lastSeen = rat->transform().position();
        const glm::vec2 at = ScreenPointOf(rat->GetImpactPoint());
        PressAt(at);
        Step(40); // the charge builds
        charged = charged || combat->Charge > 50.0f;
        ReleaseAt(at);
        Step();
        EXPECT_TRUE(combat->AttackExecuting) << "the blow is on its way";
        const int before = rat ? rat->npc_hp() : 0;
        Step(25); // it lands 0.4 s after the release
        hurt += before - (rat ? rat->npc_hp() : 0);
        Step(50); // then the view waits 1 s
        ++blows;
        if (rat) {
            lowestHp = std::min(lowestHp, static_cast<int>(rat->npc_hp()));
        }
    }
    EXPECT_TRUE(charged) << "the power gem's charge rose while the pointer was held";
    EXPECT_GT(hurt, 0) << "the player's blows hurt it";
    ASSERT_TRUE(!rat || rat->NPC_DEAD) << "after " << blows << " blows the rat has " << lowestHp << " of " << startHp;
    Step(60); // the death row plays, then the body gives way to its remains
    EXPECT_FALSE(rat) << "the body is gone";

    const auto lyingNear = [&](int item) {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            const ObjectInteraction* o = child->sceneObject().GetComponent<ObjectInteraction>();
            if (o && o->item_id == item && glm::distance(child->position(), lastSeen) < 1.5f) {
                return true;
            }
        }
        if (engine::SceneObject* marker = GameWorldController::instance->_ObjectMarker.get()) {
            for (engine::Transform* child : marker->transform().children()) {
                const ObjectInteraction* o = child->sceneObject().GetComponent<ObjectInteraction>();
                if (o && o->item_id == item && glm::distance(child->position(), lastSeen) < 1.5f) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(lyingNear(loot)) << "its loot, item " << loot << ", lies where it fell";
    EXPECT_TRUE(lyingNear(NPC::RemainsItem(NPC::Critter(ratItem)->Remains))) << "and its remains";
    Key('e');
    MoveMouseBy({0.0f, -200.0f});
    Step();
    EXPECT_TRUE(Picture("combat_rat_killed_loot_on_floor"));
}

TEST_F(InPlayCreatures, aBlowHeldAndLetGoOnTheStartRoomsDoorBatters) {
    glm::vec2 at{0.0f};
    engine::SceneObject* door = WalkToTheDoor("Mode_4", at);
    ASSERT_NE(door, nullptr);
    ObjectInteraction* leaf = door->GetComponent<ObjectInteraction>();
    const int quality = leaf->quality;
    for (int blow = 0; blow < 3; ++blow) {
        PressAt(at);
        Step(40);
        ReleaseAt(at);
        Step(80);
    }
    EXPECT_LT(leaf->quality, quality) << "the blows wore the door down";
}
