// Experience and levels, the minute steps, the status texts, death's animation choice, revival and sleep, on a
// player with its skills, spell book and inventory, a game clock, the quest state, the strings and a message scroll.
#include "player/GKCharacter.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimation.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/Food.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "objects/object_base.h"
#include "player/Container.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowmark;
using SC = StringController;

namespace {

// Builds the whole player setting anew for each test. The member initialisers at the bottom create
// the scene objects and components first; the constructor body then fills in strings, links and
// starting values. Tests may therefore change any of these fields without restoring them for the
// next one.
class Vitals : public EngineTest {
protected:
    Vitals() {
        strings.GameStrings.insert_or_assign(1, SC::str_you_have_attained_experience_level_, "A new level!");
        const char* hunger[] = {"starving", "famished", "very hungry", "hungry",  "peckish",
                                "fed",      "well fed", "full",        "satiated"};
        // The status texts are looked up by their offset from the first one, so the order of the
        // array is the order of the bands, from worst to best.
        for (int k = 0; k < 9; ++k) {
            strings.GameStrings.insert_or_assign(1, SC::str_starving + k, hunger[k]);
        }
        const char* fatigue[] = {"fatigued", "very tired", "drowsy", "awake", "rested", "wide awake"};
        for (int k = 0; k < 6; ++k) {
            strings.GameStrings.insert_or_assign(1, SC::str_fatigued + k, fatigue[k]);
        }
        strings.GameStrings.insert_or_assign(1, 14, "Monsters near.");
        strings.GameStrings.insert_or_assign(1, 17, "Too hungry to sleep.");
        // A line this wide keeps a message in one piece, so the tests can search the scroll for
        // whole sentences.
        scroll.LineWidth = 1000;
        hud.MessageScroll = &scroll;
        hud.CutScenesSmall = &small;
        small.anim = &animator;
        // With these two skills a level-up to 4 gives the maxima that later tests expect, 60
        // vitality and 30 mana. Changing them changes those numbers.
        skills.STR = 20;
        skills.ManaSkill = 10;
        player.CurVIT(30);
        player.MaxVIT(30);
        // The game choice is static and outlives a test. Several tests switch it to GK2, so it is
        // put back here.
        GKEBase::_RES = "GK1";
        world.objectMaster = std::make_unique<ObjectMasters>();
        world.enabled(false); // no game is begun: only its level number and object table are read
        world.LevelNo = 0;
        inventory.playerContainer = &backpack;
        Frames(1, 0.0f); // the clock's start publishes it
    }
    std::string Messages() const { return scroll.output(); }
    // Gives the object only its item number; a test adds the component that makes it food, a
    // container or something else.
    ObjectInteraction& Object(int item_id) {
        auto& object = Scene().CreateObject("item").AddComponent<ObjectInteraction>();
        object.item_id = item_id;
        return object;
    }
    // A sack in the backpack's second slot with `item` inside it.
    void InASack(ObjectInteraction& item) {
        ObjectInteraction& sack = Object(128);
        sack.sceneObject().AddComponent<Container>().AddItemToContainer(&item);
        // An ordinary item takes the first slot, so a search has to go past it and then down into
        // the sack to find `item`.
        backpack.AddItemToContainer(&Object(3), 0);
        backpack.AddItemToContainer(&sack, 1);
    }

    // Declaration order matters here, since members are initialised from top to bottom: `body`,
    // `hudObject` and `small` must come before the components that are added to them. The members
    // are references to things that live in the scene.
    engine::SceneObject& body = Scene().CreateObject("Gronk");
    Skills& skills = body.AddComponent<Skills>();
    PlayerInventory& inventory = body.AddComponent<PlayerInventory>();
    Magic& magic = body.AddComponent<Magic>();
    GKCharacter& player = body.AddComponent<GKCharacter>();
    Container& backpack = body.AddComponent<Container>();
    GameWorldController& world = Scene().CreateObject("World").AddComponent<GameWorldController>();
    GameClock& clock = Scene().CreateObject("GameClock").AddComponent<GameClock>();
    Quest& quest = Scene().CreateObject("Quest").AddComponent<Quest>();
    StringController& strings = Scene().CreateObject("Strings").AddComponent<StringController>();
    engine::SceneObject& hudObject = Scene().CreateObject("HUD");
    GKHUD& hud = hudObject.AddComponent<GKHUD>();
    ScrollController& scroll = hudObject.AddComponent<ScrollController>();
    CutsceneAnimation& small = Scene().CreateObject("CutScenesSmall").AddComponent<CutsceneAnimation>();
    CutsAnimator& animator = small.sceneObject().AddComponent<CutsAnimator>();
};

TEST_F(Vitals, theOtherGamesLevelsRunInSixHundredsUpToSixteenAtNineThousandSixHundred) {
    struct Case {
        int from, gain, exp, level, points;
    };
    // The level is the experience divided by 600 and rounded up, at least 1: 600 is still level 1,
    // 601 is level 2, and 5000 / 600 = 8.3 makes level 9. 9500 + 500 is held at 9600. A rise
    // brings three points whether it spans one level or eight, and a loss may take the experience
    // below zero.
    const Case cases[] = {
        {0, 600, 600, 1, 0},    {600, 1, 601, 2, 3}, {0, 5000, 5000, 9, 3}, {9500, 500, 9600, 16, 0},
        {0, 9000, 9000, 15, 3}, {0, -20, -20, 1, 0}, {1200, 1, 1201, 3, 3}, {9000, 1, 9001, 16, 3},
    };
    for (const Case& c : cases) {
        player.EXP = c.from;
        // Starts from the level that belongs to the old experience, so points appear only when the
        // gain itself crosses a border. 9500 is already level 16, hence no points in that row.
        player.CharLevel = GKCharacter::ExperienceLevel(c.from, false);
        player.TrainingPoints = 0;
        player.AddXP(c.gain);
        EXPECT_EQ(player.EXP, c.exp) << c.from << " + " << c.gain;
        EXPECT_EQ(player.CharLevel, c.level) << c.from << " + " << c.gain;
        EXPECT_EQ(player.TrainingPoints, c.points) << c.from << " + " << c.gain;
    }
}

TEST_F(Vitals, gk2LevelsFollowItsTableAndStopAtTheTopWithoutSettingTheLevel) {
    GKEBase::_RES = "GK2";
    struct Case {
        int from, gain, exp, level;
    };
    // The pairs 50/51 and 6400/6401 straddle two borders of the table. In the last row 70000 is
    // held at 65535 and the level is left alone.
    const Case cases[] = {{0, 50, 50, 1},      {0, 51, 51, 2},        {0, 6400, 6400, 14},
                          {0, 6401, 6401, 15}, {0, 65534, 65534, 15}, {60000, 10000, 65535, 7}};
    for (const Case& c : cases) {
        player.EXP = c.from;
        // 7 is not the level that 60000 experience would earn, so finding it again afterwards
        // proves that AddXP did not write the level at the cap.
        player.CharLevel = c.from == 60000 ? 7 : 1;
        player.AddXP(c.gain);
        EXPECT_EQ(player.EXP, c.exp) << c.from << " + " << c.gain;
        EXPECT_EQ(player.CharLevel, c.level) << c.from << " + " << c.gain;
    }
    // Beyond the table a point comes when the remainder of 150 grows, none when the gain crosses a multiple.
    player.EXP = 6410; // remainder 110
    // The player already has the table's top level, so a point gained below comes from the
    // remainder rule and not from a level-up, which would give three.
    player.CharLevel = 15;
    player.TrainingPoints = 0;
    player.AddXP(20); // 6430: remainder 130
    EXPECT_EQ(player.TrainingPoints, 1);
    player.AddXP(30); // 6460: remainder 10
    EXPECT_EQ(player.TrainingPoints, 1);
}

// Going up fills the mana to its new maximum but leaves the current vitality at 12. Going down
// through SetCharLevel touches neither points nor maxima and prints nothing.
TEST_F(Vitals, aNewLevelSetsTheMaximaOnceAndALowerOneChangesOnlyTheLevel) {
    player.CharLevel = 1;
    player.CurVIT(12);
    player.AddXP(1801); // level 4: three levels, one message and one set of points
    EXPECT_EQ(player.CharLevel, 4);
    EXPECT_EQ(player.TrainingPoints, 3);
    EXPECT_EQ(player.MaxVIT(), 60);
    EXPECT_EQ(player.CurVIT(), 12) << "current vitality stays";
    EXPECT_EQ(magic.MaxMana(), 30);
    EXPECT_EQ(magic.CurMana(), 30);
    EXPECT_EQ(magic.TrueMaxMana, 30);
    EXPECT_NE(Messages().find("A new level!"), std::string::npos);

    scroll.Clear();
    // Doubling the strength makes a recalculation visible: if the lower level worked out the
    // maximum again, it could not be expected to stay at 60.
    skills.STR = 40;
    player.SetCharLevel(2);
    EXPECT_EQ(player.CharLevel, 2);
    EXPECT_EQ(player.TrainingPoints, 3);
    EXPECT_EQ(player.MaxVIT(), 60);
    EXPECT_EQ(Messages().find("A new level!"), std::string::npos);
}

TEST_F(Vitals, onGk1sOrbLevelANewLevelRaisesOnlyTheTrueMaximumManaUntilTheOrbIsGone) {
    world.LevelNo = 6;
    // Both values start at zero so that a write by the level-up would show. The 30 that the player
    // has earned may appear only in TrueMaxMana.
    magic.MaxMana(0);
    magic.CurMana(0);
    player.CharLevel = 1;
    player.SetCharLevel(2);
    EXPECT_EQ(magic.TrueMaxMana, 30);
    EXPECT_EQ(magic.MaxMana(), 0);
    EXPECT_EQ(magic.CurMana(), 0);

    // Leaving the level by revival or travel gives the maximum back, and a quarter of it when empty.
    GKCharacter::ResetTrueMana();
    EXPECT_EQ(magic.MaxMana(), 30);
    // A quarter in whole numbers: 30 / 4 = 7.
    EXPECT_EQ(magic.CurMana(), 7);

    // The level number is still 6, so the flag alone decides that the level-up fills the mana
    // again, from 7 to 30.
    quest.isOrbDestroyed = true;
    player.SetCharLevel(3);
    EXPECT_EQ(magic.CurMana(), 30);
}

TEST_F(Vitals, hungerAndFatigueTextsGoByBands) {
    struct Case {
        int food, fatigue;
        const char* fed;
        const char* tired;
    };
    // Both values count upwards to the good end, so a high Fatigue means well rested. The bands
    // are 30 wide for food and 5 for fatigue, in whole-number division: 100 / 30 = 3 is hungry, 14
    // / 5 = 2 is drowsy, and 255 / 30 = 8 still lands on the last text.
    const Case cases[] = {{100, 29, "hungry", "wide awake"},  {240, 0, "satiated", "fatigued"},
                          {255, 5, "satiated", "very tired"}, {0, 19, "starving", "awake"},
                          {29, 20, "starving", "rested"},     {30, 14, "famished", "drowsy"}};
    for (const Case& c : cases) {
        player.FoodLevel = c.food;
        player.Fatigue = c.fatigue;
        EXPECT_EQ(player.GetFedStatus(), c.fed) << c.food;
        EXPECT_EQ(player.GetFatiqueStatus(), c.tired) << c.fatigue;
    }
}

TEST_F(Vitals, theMinuteStepCostsFoodAndRestAndBelowThreeFoodVitality) {
    Character::AutoEat = true; // with no food in the backpack nothing is eaten
    struct Case {
        int food, fatigue, foodAfter, fatigueAfter, vitality;
    };
    // Vitality is judged on the food left after the step: 3 drops to 2 and costs one point, 10
    // drops to 9 and costs none. Neither food nor fatigue goes below zero.
    const Case cases[] = {{10, 5, 9, 4, 30}, {3, 0, 2, 0, 29}, {0, 0, 0, 0, 29}, {200, 20, 199, 19, 30}};
    for (const Case& c : cases) {
        player.FoodLevel = c.food;
        player.Fatigue = c.fatigue;
        player.CurVIT(30);
        player.UpdateHungerAndFatigue();
        EXPECT_EQ(player.FoodLevel, c.foodAfter) << c.food;
        EXPECT_EQ(player.Fatigue, c.fatigueAfter) << c.food;
        EXPECT_EQ(player.CurVIT(), c.vitality) << c.food;
    }
    // Poison ignores god mode: 2 poison with 10 vitality leaves 4 after two half-minutes.
    Character::Invincible = true;
    player.CurVIT(10);
    // With an argument play_poison sets the poison, without one it reads it. Each half-minute uses
    // up one poison and takes three vitality: 10 - 3 - 3 = 4.
    player.play_poison(2);
    clock.Tick(1.0f);
    for (int s = 0; s < 60; ++s) {
        clock.Tick(1.0f);
    }
    EXPECT_EQ(player.CurVIT(), 4);
    EXPECT_EQ(player.play_poison(), 0);
    // Mana comes back 1 to 5 a minute, never past its maximum.
    magic.MaxMana(10);
    magic.CurMana(0);
    player.RegenMana();
    EXPECT_GE(magic.CurMana(), 1);
    EXPECT_LE(magic.CurMana(), 5);
    // From 9 even the smallest gain reaches 10 and a larger one is cut off, so the result is fixed
    // although the gain is random.
    magic.CurMana(9);
    player.RegenMana();
    EXPECT_EQ(magic.CurMana(), 10);
}

TEST_F(Vitals, deathPlaysTheAnimationOfTheGamesRules) {
    engine::SceneObject& castlePerson = Scene().CreateObject("guard");
    ObjectInteraction& person = castlePerson.AddComponent<ObjectInteraction>();
    castlePerson.AddComponent<NPC>();
    // The rat carries its own number, because the table's `whoami` column is written to the guard
    // alone.
    engine::SceneObject& rat = Scene().CreateObject("rat");
    rat.AddComponent<ObjectInteraction>().npc_whoami = 7;
    rat.AddComponent<NPC>();
    struct Case {
        const char* game;
        int level;
        int resurrectLevel;
        engine::SceneObject* killer;
        int whoami;
        const char* animation;
    };
    // In GK1 a ResurrectLevel of 0 gives cs403.n01 and a set one gives cs402.n01, except on level
    // 8, where it doesn't help. In GK2 the level decides: 2 and 9 differ without a killer, while
    // on level 0 it depends on who struck last, and of these three killers only the guard numbered
    // 142 leads to the transition.
    const Case cases[] = {
        {"GK1", 2, 0, nullptr, 0, "cs403.n01"},
        {"GK1", 8, 3, nullptr, 0, "cs403.n01"},
        {"GK1", 2, 3, nullptr, 0, "cs402.n01"},
        {"GK2", 2, 0, nullptr, 0, "cs403.n01"},
        {"GK2", 9, 0, nullptr, 0, "gk2resurrecttransition"},
        {"GK2", 0, 0, &rat, 0, "cs403.n01"},
        {"GK2", 0, 0, &castlePerson, 140, "cs403.n01"},
        {"GK2", 0, 0, &castlePerson, 142, "gk2resurrecttransition"},
    };
    for (const Case& c : cases) {
        GKEBase::_RES = c.game;
        world.LevelNo = static_cast<int16_t>(c.level);
        player.ResurrectLevel = static_cast<int16_t>(c.resurrectLevel);
        player.LastEnemyToHitMe = c.killer;
        person.npc_whoami = static_cast<int16_t>(c.whoami);
        // Cleared before each death, so that the 1 expected for the guard numbered 142 must come
        // from this death and not from an earlier row.
        quest.QuestVariables[112] = 0;
        player.Death = false;
        animator.SetAnimation = "";
        // A spell is readied so that its disappearance can be seen: dying empties it and puts the
        // interaction mode back to use.
        magic.ReadiedSpell = "In Lor";
        player.PlayerDeath();
        EXPECT_TRUE(player.Death);
        EXPECT_EQ(animator.SetAnimation, c.animation) << c.game << " level " << c.level << " whoami " << c.whoami;
        EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
        EXPECT_EQ(magic.ReadiedSpell, "");
        if (c.whoami == 142) {
            EXPECT_EQ(quest.QuestVariables[112], 1) << "killed by a castle friend";
        }
    }
}

TEST_F(Vitals, aRevivalGivesHalfOrMoreOfTheMaximumAndAtLeastOne) {
    world.LevelNo = 2;
    player.ResurrectLevel = 3; // on this level: no switch
    player.ResurrectPosition = {5.0f, 1.0f, 7.0f};
    // The vitality given is random, so the range is tried forty times. With a maximum of 30 it
    // runs from 15 to 29, and the poison set before each revival must be gone after it.
    for (int k = 0; k < 40; ++k) {
        player.Death = true;
        player.play_poison(4);
        player.CurVIT(0);
        GKCharacter::ResurrectPlayerGK1();
        EXPECT_FALSE(player.Death);
        EXPECT_EQ(player.play_poison(), 0);
        EXPECT_GE(player.CurVIT(), 15);
        EXPECT_LE(player.CurVIT(), 29);
    }
    EXPECT_EQ(player.transform().position(), glm::vec3(5.0f, 1.0f, 7.0f));
    // A maximum of 1 would give 0 and a death on the next frame; the revival gives 1.
    player.MaxVIT(1);
    player.CurVIT(0);
    player.Death = true;
    GKCharacter::ResurrectPlayerGK1();
    EXPECT_EQ(player.CurVIT(), 1);
}

TEST_F(Vitals, hoursOfSleepPassUntilRestedOrTooHungry) {
    struct Case {
        int fatigue, food, fatigueAfter, foodAfter, minutes;
        bool regenerates, hungryMessage;
    };
    // An hour of sleep adds 3 fatigue and costs 60 food. From 26 one hour reaches the full 29;
    // from 150 food three hours go 90, 30 and 0, and the fourth is refused. The last row shows
    // that a rested player sleeps no time yet still regenerates.
    const Case cases[] = {
        {26, 200, 29, 140, 60, true, false}, // one hour, then rested
        {0, 150, 9, 0, 180, false, true},    // three hours, then too hungry
        {12, 2, 12, 2, 0, false, true},      // too hungry to start
        {29, 100, 29, 100, 0, true, false},  // rested already
    };
    for (const Case& c : cases) {
        // The clock is set back because the rows compare its absolute minute, and an earlier row
        // has already moved it.
        clock._day = 0;
        clock._minute = 0;
        player.Fatigue = c.fatigue;
        player.FoodLevel = c.food;
        player.MaxVIT(100);
        // By the minute step's rule, the 30 food left for the third hour falls below three after
        // 28 minutes, so roughly 33 minutes cost one vitality each and 50 is sufficient.
        player.CurVIT(50); // enough for the starving minutes of the third hour
        magic.MaxMana(20);
        magic.CurMana(5);
        scroll.Clear();
        player.SleepRegen();
        EXPECT_EQ(player.Fatigue, c.fatigueAfter) << c.fatigue << "/" << c.food;
        EXPECT_EQ(player.FoodLevel, c.foodAfter) << c.fatigue << "/" << c.food;
        EXPECT_EQ(clock._minute, c.minutes) << c.fatigue << "/" << c.food;
        if (c.regenerates) {
            EXPECT_GT(player.CurVIT(), 50);
            EXPECT_LE(player.CurVIT(), 100);
            EXPECT_GT(magic.CurMana(), 5);
            EXPECT_LE(magic.CurMana(), 20);
        } else {
            EXPECT_LE(player.CurVIT(), 50);
        }
        // Compares found with expected, so a message that appears when it should not fails as well
        // as one that is absent.
        EXPECT_EQ(Messages().find("Too hungry to sleep.") != std::string::npos, c.hungryMessage)
            << c.fatigue << "/" << c.food << ": " << Messages();
    }
}

TEST_F(Vitals, aPlayerWhoseVitalityRunsOutInTheSleepIsNotHealedAndDiesOnTheNextFrame) {
    player.Fatigue = 0;
    player.FoodLevel = 250;
    player.MaxVIT(60);
    // Far less than the poison will take, while 250 food rules out hunger as the cause.
    player.CurVIT(5);
    player.play_poison(10); // 30 vitality in the first hour
    player.SleepRegen();
    EXPECT_LE(player.CurVIT(), 0);
    EXPECT_EQ(clock._minute, 60) << "the sleep ended after the hour it died in";
    // SleepRegen leaves the vitality at zero or below without declaring death; the player's next
    // update does that.
    Frames(1, 0.02f);
    EXPECT_TRUE(player.Death);
    EXPECT_EQ(animator.SetAnimation, "cs403.n01");
}

// A food whose eating asks for sleep, as whatever the hours of sleep set off may do (an eaten drink, a trap).
class Sleepy : public object_base {
public:
    // Proves that the nested request was really made. Without it the test would also pass if the
    // food were never eaten.
    int calls = 0;
    bool use() override {
        ++calls;
        GKCharacter::Instance->Sleep();
        return true;
    }
};

TEST_F(Vitals, aSleepAskedForWhileTheHoursPassIsIgnored) {
    ObjectInteraction& food = Object(176);
    Sleepy& sleepy = food.sceneObject().AddComponent<Sleepy>();
    InASack(food);
    Character::AutoEat = true;
    quest.DayVirudarDream = 100; // no dream due
    // Two hours are needed: 23, 26, 29. A nested sleep that was carried out would push the clock
    // past 120 minutes.
    player.Fatigue = 23;
    player.FoodLevel = 70; // hungry, and eating in the second hour
    player.Sleep();
    EXPECT_GT(sleepy.calls, 0);
    EXPECT_FALSE(player.Sleeping());
    EXPECT_EQ(clock._minute, 120) << "two hours, once";
}

TEST_F(Vitals, autoEatingFindsFoodInABagInTheBackpack) {
    ObjectInteraction& cheese = Object(178);
    cheese.sceneObject().AddComponent<Food>();
    InASack(cheese);
    Character::AutoEat = true;
    // The step first lowers the food to 9 and then eats, so a result above 9 can only come from
    // the cheese.
    player.FoodLevel = 10;
    player.UpdateHungerAndFatigue();
    EXPECT_GT(player.FoodLevel, 9) << "ate the cheese at 9";
    EXPECT_EQ(player.CurVIT(), 30);

    Character::AutoEat = false;
    // With automatic eating off, 3 food becomes 2 and the step takes its one vitality, as in the
    // minute test.
    player.FoodLevel = 3;
    player.UpdateHungerAndFatigue();
    EXPECT_EQ(player.FoodLevel, 2);
    EXPECT_EQ(player.CurVIT(), 29);
}

TEST_F(Vitals, sleepIsRefusedNearAHostileCreatureOnly) {
    engine::SceneObject& creature = Scene().CreateObject("goblin");
    // The sphere is kept tiny so that the distance in the table is nearly the distance to its
    // surface. With a radius of 0.5 the creature at 10.2 would reach in to 9.7 and blur the border
    // at 10.
    creature.AddComponent<engine::SphereCollider>().radius(0.05f);
    ObjectInteraction& obj = creature.AddComponent<ObjectInteraction>();
    creature.AddComponent<NPC>();
    quest.DayVirudarDream = 100;
    struct Case {
        float distance;
        int attitude;
        bool refused;
    };
    // Attitude 0 is hostile and stops the sleep at 9.9 but not at 10.2. A creature with attitude 3
    // doesn't stop it even at 3.
    const Case cases[] = {{9.9f, 0, true}, {10.2f, 0, false}, {3.0f, 3, false}};
    for (const Case& c : cases) {
        creature.transform().position({c.distance, 0.0f, 0.0f});
        obj.npc_attitude = static_cast<int16_t>(c.attitude);
        Frames(1, 0.0f);
        player.Fatigue = 26;
        player.FoodLevel = 200;
        scroll.Clear();
        player.Sleep();
        EXPECT_EQ(Messages().find("Monsters near.") != std::string::npos, c.refused) << c.distance;
        // A refusal must leave the fatigue untouched; a sleep that goes ahead takes one hour from
        // 26 to 29.
        EXPECT_EQ(player.Fatigue, c.refused ? 26 : 29) << c.distance;
    }
}

TEST_F(Vitals, dreamsComeByDayAndTheEighthSendsTheCountBackToTheFourth) {
    clock._day = 3;
    quest.DayVirudarDream = 4;
    // A dream is due once the clock's day reaches DayVirudarDream: day 3 is too early for 4, and
    // day 4 further down is enough.
    EXPECT_FALSE(player.IsVirudarTime());
    quest.VirudarDream = 6;
    EXPECT_TRUE(player.IsVirudarTime()) << "dreams 6 and 7 come whatever the day";
    quest.VirudarDream = 2;
    clock._day = 4;
    EXPECT_TRUE(player.IsVirudarTime());

    struct Case {
        int index, dreamAfter, dayAfter;
    };
    // The index counts from zero, so 7 is the eighth dream and sends the count to 3, the fourth;
    // the other indexes leave it at 5. The next dream is due on the day after the clock's day 4,
    // except after index 10, which sets it to day 4 itself.
    const Case cases[] = {{0, 5, 5}, {7, 3, 5}, {9, 5, 5}, {10, 5, 4}};
    for (const Case& c : cases) {
        quest.VirudarDream = 5;
        player.PlayVirudarDream(c.index);
        EXPECT_EQ(quest.VirudarDream, c.dreamAfter) << c.index;
        EXPECT_EQ(quest.DayVirudarDream, c.dayAfter) << c.index;
    }
}

} // namespace

namespace {

TEST_F(Vitals, gk2sDreamPlantSendsTheSleeperToTheDreamWorldForThirtySecondsOfFlight) {
    GKEBase::_RES = "GK2";
    strings.GameStrings.insert_or_assign(1, 24, "You dream.");
    strings.GameStrings.insert_or_assign(1, 25, "You wake.");
    world.LevelNo = 3;
    // The tile and level the player sleeps at must be remembered as the place to return to, so
    // they get values that are easy to tell from defaults.
    TileMap::visitTileX = 12;
    TileMap::visitTileY = 40;
    quest.DreamPlantEaten = true;
    player.Fatigue = 26;
    player.FoodLevel = 200;
    player.Sleep();
    EXPECT_TRUE(quest.InDreamWorld);
    EXPECT_FALSE(quest.DreamPlantEaten);
    EXPECT_EQ(quest.QuestVariables[48], 1);
    EXPECT_EQ(player.DreamReturnLevel, 3);
    EXPECT_EQ(player.DreamReturnTileX, 12);
    EXPECT_EQ(player.DreamReturnTileY, 40);
    EXPECT_EQ(player.Fatigue, 29) << "the hours of sleep pass as well";
    EXPECT_NE(Messages().find("You dream."), std::string::npos);

    // 290 frames of 0.1 seconds are 29 seconds, just short of the thirty; the 20 further frames
    // bring it to 31. Checking on both sides avoids depending on the exact frame at which the
    // flight ends.
    Frames(290, 0.1f);
    EXPECT_TRUE(player.isFlying);
    EXPECT_TRUE(quest.InDreamWorld);
    Frames(20, 0.1f);
    EXPECT_FALSE(quest.InDreamWorld);
    EXPECT_FALSE(player.isFlying);
    EXPECT_NE(Messages().find("You wake."), std::string::npos);
}

} // namespace

namespace {

TEST_F(Vitals, burningIncenseInABagGivesItsVisionInPlaceOfADreamAndTheHoursStillPass) {
    ObjectInteraction& incense = Object(277);
    InASack(incense);
    quest.VirudarDream = 2;
    quest.DayVirudarDream = 0; // a dream would be due
    player.Fatigue = 26;
    player.FoodLevel = 200;
    player.Sleep();
    // A frame of zero length lets pending work run without adding game time, so the clock can
    // still be expected at exactly 60 minutes.
    Frames(1, 0.0f);
    EXPECT_EQ(inventory.findObjInteractionByID(277), nullptr) << "burnt up";
    EXPECT_EQ(quest.VirudarDream, 2) << "no dream";
    EXPECT_EQ(player.Fatigue, 29);
    EXPECT_EQ(clock._minute, 60);
}

} // namespace

namespace {

TEST_F(Vitals, aDreamlessSleepFadesToBlackForThreeSecondsOfGameTime) {
    engine::SceneObject& panel = Scene().CreateObject("CutsceneFullPanel");
    // Starts hidden, so finding it active after Sleep shows that the sleep itself brought it up.
    panel.SetActive(false);
    hud.CutsceneFullPanel = &panel;
    quest.DayVirudarDream = 100; // no dream due
    player.Fatigue = 26;
    player.FoodLevel = 200;
    player.Sleep();
    EXPECT_TRUE(panel.activeSelf());
    // 28 frames make 2.8 seconds and 4 more make 3.2, one check on each side of the three seconds.
    Frames(28, 0.1f);
    EXPECT_TRUE(panel.activeSelf());
    Frames(4, 0.1f);
    EXPECT_FALSE(panel.activeSelf());
}

} // namespace

namespace {

TEST_F(Vitals, gk2RevivesOutsideTheCastleOnLevelFourAndInTheCastleBeforeTheThrone) {
    GKEBase::_RES = "GK2";
    strings.GameStrings.insert_or_assign(1, 361, "You wake elsewhere.");
    strings.GameStrings.insert_or_assign(9, 4, "The king forgives you.");
    world.LevelNo = 9;
    player.Death = true;
    player.CurVIT(0);
    GKCharacter::ResurrectPlayerGK2();
    EXPECT_FALSE(player.Death);
    // Half of the fixture's maximum of 30, the same lower limit as in the GK1 revival.
    EXPECT_GE(player.CurVIT(), 15);
    EXPECT_NE(Messages().find("You wake elsewhere."), std::string::npos);

    // In the castle the body stands before the throne; the king is missing here, which is logged.
    world.LevelNo = 0;
    player.Death = true;
    // Created just before the second revival, so the message it finds belongs to the castle case.
    // The king's absence must not stop the revival: death is lifted, the body is placed and the
    // text is shown all the same.
    testing_support::LogCapture log;
    GKCharacter::ResurrectPlayerGK2();
    EXPECT_FALSE(player.Death);
    EXPECT_EQ(player.transform().position(), glm::vec3(51.0f, 0.3f, 46.2f));
    EXPECT_TRUE(log.Contains("Lord Ashgrove is missing. This should not happen."));
    EXPECT_NE(Messages().find("The king forgives you."), std::string::npos);
}

} // namespace
