// The player's combat rules: flanking, dice, charge, the hit rules with a scripted die, weapon bonuses, missile
// damage and the message trap's text numbers.
#include "../objects/ObjectTestSupport.h"
#include "TestSupport.h"

#include "core/ObjectDatLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "hud/GKHUD.h"
#include "hud/WeaponAnimationPlayer.h"
#include "objects/Ring.h"
#include "objects/Shield.h"
#include "objects/WeaponMelee.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/ProjectileDamage.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "traps/a_text_string_trap.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <set>

using namespace Hollowmark;
using OI = ObjectInteraction;
using Result = Skills::SkillRollResult;

namespace {

TEST(CombatRules, flankingCountsTheEighthsOfATurnBetweenTheHeadings) {
    struct Case {
        int attacker, defender, bonus;
    };
    // Headings are eighths of a circle, so the shorter way round counts: 6 against 1 differ by 5,
    // which is 3 the other way, and 7 against 0 differ by 1. The bonus peaks at 4 for opposite
    // headings.
    const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {0, 4, 4}, {6, 2, 4}, {7, 0, 1},
                          {0, 7, 1}, {2, 5, 3}, {6, 1, 3}, {1, 3, 2}, {5, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GKCombat::CalcFlankingBonus(c.attacker, c.defender), c.bonus) << c.attacker << " on " << c.defender;
    }
}

TEST(CombatRules, theDiceOfAValueAreSixesAndOneDieOfTheRest) {
    // 0 rolls nothing: the next draw is untouched.
    engine::Random::InitState(5);
    // Drawn from the same seed, this is the value that must still come next after DiceOf(0); any
    // hidden draw would shift the sequence.
    const int untouched = engine::Random::Range(0, 1000);
    engine::Random::InitState(5);
    EXPECT_EQ(GKCombat::DiceOf(0), 0);
    EXPECT_EQ(engine::Random::Range(0, 1000), untouched);
    for (uint32_t seed = 1; seed < 40; ++seed) {
        // 6 is one six-sided die; 7 is that die and one of a single face; 14 is two sixes and a two.
        engine::Random::InitState(seed);
        // The upper bound of Range is exclusive for integers, so 1 to 7 is a six-sided die.
        // Reseeding before the call lets DiceOf replay the same draw.
        const int six = engine::Random::Range(1, 7);
        engine::Random::InitState(seed);
        EXPECT_EQ(GKCombat::DiceOf(6), six);
        engine::Random::InitState(seed);
        const int seven = engine::Random::Range(1, 7) + engine::Random::Range(1, 2);
        engine::Random::InitState(seed);
        EXPECT_EQ(GKCombat::DiceOf(7), seven);
        engine::Random::InitState(seed);
        // Declarators are evaluated from left to right, so a and b take the first two draws and c,
        // a 1 or a 2, takes the third.
        const int a = engine::Random::Range(1, 7), b = engine::Random::Range(1, 7), c = engine::Random::Range(1, 3);
        engine::Random::InitState(seed);
        EXPECT_EQ(GKCombat::DiceOf(14), a + b + c);
    }
    // No dice, or dice without faces, give 0.
    EXPECT_EQ(GKCombat::DamageRoll(0, 6), 0);
    EXPECT_EQ(GKCombat::DamageRoll(3, 0), 0);
}

TEST(CombatRules, chargeDamageScalesTheBaseBetweenTheWeaponsChargesOverAHundredAndTwentyEight) {
    struct Case {
        int16_t charge, min, max, base;
        int damage;
    };
    // The charge picks a point between min and max, which then scales the base over 128 with the
    // fraction dropped. Full charge gives 20 x 35 / 128 = 5.47, so 5; half charge between 10 and
    // 30 gives 20, and 64 x 20 / 128 = 10. At 99 the last case falls just short of 9 and gives 8.
    const Case cases[] = {{100, 6, 35, 20, 5},  {0, 0, 35, 20, 0},   {0, 6, 35, 20, 0},
                          {50, 10, 30, 64, 10}, {100, 0, 128, 9, 9}, {99, 0, 128, 9, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(GKCombat::CalcAttackChargeDamage(c.charge, c.min, c.max, c.base), c.damage)
            << c.charge << " " << c.min << "-" << c.max << " of " << c.base;
    }
    // A critical success doubles a draw of 16 to 30 and keeps one of 0 to 15.
    std::set<int> seen;
    // Many seeds are tried so that both outcomes turn up; the set comparison fails if one is
    // absent or a third value appears.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        int16_t damage = 7;
        EXPECT_TRUE(GKCombat::RollForCritDamage(damage, Result::CriticalSuccess));
        seen.insert(damage);
        int16_t plain = 7;
        // An ordinary success returns false and leaves the damage as it was.
        EXPECT_FALSE(GKCombat::RollForCritDamage(plain, Result::Success));
        EXPECT_EQ(plain, 7);
    }
    EXPECT_EQ(seen, (std::set<int>{7, 14}));
}

TEST(CombatRules, missilesMissBelowTheThresholdAndArmourTakesItsShare) {
    // The threshold is at least 1, so a defence not above the score never misses.
    EXPECT_FALSE(ProjectileDamage::Misses(1, 10, 15));
    EXPECT_FALSE(ProjectileDamage::Misses(1, 15, 15));
    // Defence 20 less score 15 makes the threshold 5, so a roll of 4 misses and a roll of 5 hits.
    EXPECT_TRUE(ProjectileDamage::Misses(4, 20, 15));
    EXPECT_FALSE(ProjectileDamage::Misses(5, 20, 15));
    // Charge 10 of damage 8 is 0.8, raised to 1; armour never takes a hit below 1.
    EXPECT_EQ(ProjectileDamage::DamageAfterArmour(10.0f, 8, 0), 1);
    EXPECT_EQ(ProjectileDamage::DamageAfterArmour(10.0f, 8, 3), 1);
    // The charge is a percentage of the damage, and armour is subtracted after it: 10 - 5 = 5. The
    // fraction is dropped, so half of 9 gives 4.
    EXPECT_EQ(ProjectileDamage::DamageAfterArmour(100.0f, 10, 5), 5);
    EXPECT_EQ(ProjectileDamage::DamageAfterArmour(100.0f, 11, 5), 6);
    EXPECT_EQ(ProjectileDamage::DamageAfterArmour(50.0f, 9, 0), 4);
}

// The player, a creature and a sword in a level, with skills and a weapon table.
class CombatTest : public objects_test::ObjectTest {
protected:
    CombatTest() {
        GKEBase::_RES = GKEBase::GAME_GK1;
        world->objDat = std::make_unique<ObjectDatLoader>();
        // The whole range of creature ids is typed at once, so item 70 is a creature here. Its row
        // in critterStats counts from 64 and is therefore 6.
        for (int id = 64; id < 128; ++id) {
            Row(id, OI::NPC_TYPE, true);
        }
        Row(3, OI::WEAPON, true, true);
        skills = &player->sceneObject().AddComponent<Skills>();
        // The components are added by hand and must also be linked to the player, because the
        // combat rules are given the character and need its skills.
        player->PlayerSkills = skills;
        combat = &player->sceneObject().AddComponent<GKCombat>();
        player->PlayerCombat = combat;
        Record(20, 70).npc_hp = 20;
        ObjectInteraction& o = Make<NPC>(20);
        o.npc_hp = 20;
        npc = o.sceneObject().GetComponent<NPC>();
        // Starting friendly makes the turn to hostile after a blow visible.
        npc->npc_attitude(NPC::AI_ATTITUDE_FRIENDLY);
    }

    // A seed whose first skill die is `die` after `before` draws of 0..99.
    static uint32_t SeedForDie(int die, int before = 0) {
        // The loop has no other exit, so the die must lie in 0 to 29 or it never ends. It leaves
        // the generator past the die, and callers must reseed with the result.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            for (int i = 0; i < before; ++i) {
                engine::Random::Range(0, 100);
            }
            if (engine::Random::Range(0, 30) == die) {
                return seed;
            }
        }
    }

    Skills* skills = nullptr;
    GKCombat* combat = nullptr;
    NPC* npc = nullptr;
};

TEST_F(CombatTest, thePlayersBlowLandsMissesOrWearsTheWeaponByTheDie) {
    // Every skill 0, the creature's defence 0 and a weapon of no damage: the score is the die itself and every
    // landed blow does the least, 2, before a critical.
    world->objDat->critterStats[6].EquipDamage = 10;
    Record(30, 3).quality = 40;
    ObjectInteraction& swordObj = Make<WeaponMelee>(30);
    swordObj.quality = 40;
    auto* sword = swordObj.sceneObject().GetComponent<WeaponMelee>();
    struct Case {
        int die;
        Result r;
    };
    for (const Case c : {Case{29, Result::CriticalSuccess}, Case{20, Result::Success}, Case{10, Result::Failure},
                         Case{1, Result::CriticalFailure}}) {
        // Hit points, attitude and quality are restored for each die, so every case measures one
        // blow only.
        npc->npc_hp(20);
        npc->npc_attitude(NPC::AI_ATTITUDE_FRIENDLY);
        swordObj.quality = 40;
        // The sequence is played ahead of the blow: after the skill die comes either the critical
        // draw or the wear draw. Both are read from the same seed, which is then set once more so
        // that the blow meets the same numbers.
        const uint32_t seed = SeedForDie(c.die);
        engine::Random::InitState(seed);
        engine::Random::Range(0, 30);
        const int next = engine::Random::Range(0, 31); // the critical draw
        engine::Random::InitState(seed);
        engine::Random::Range(0, 30);
        const int wear = engine::Random::Range(0, 11); // or the wear draw
        engine::Random::InitState(seed);
        testing_support::LogCapture log;
        GKCombat::PC_Hits_NPC(*player, sword, "Bash", 100.0f, npc, &npc->sceneObject());
        const int lost = 20 - npc->npc_hp();
        switch (c.r) {
        case Result::CriticalSuccess:
            // The least damage of 2 is doubled when the critical draw reaches 16.
            EXPECT_EQ(lost, next >= 16 ? 4 : 2);
            EXPECT_TRUE(log.Contains("Base Damage = 0 Final Damage = " + std::to_string(lost))) << log.Joined();
            break;
        case Result::Success:
            EXPECT_EQ(lost, 2);
            break;
        case Result::Failure:
            EXPECT_EQ(lost, 0);
            // A plain failure costs the weapon nothing; only the critical failure wears it.
            EXPECT_EQ(swordObj.quality, 40);
            break;
        case Result::CriticalFailure:
            EXPECT_EQ(lost, 0);
            EXPECT_EQ(swordObj.quality, 40 - wear) << "worn by R(0..10) less its durability 0";
            break;
        }
        EXPECT_EQ(npc->npc_attitude(), NPC::AI_ATTITUDE_HOSTILE) << "every blow is noticed, die " << c.die;
        EXPECT_EQ(npc->npc_goal(), NPC::npc_goal_attack_5);
    }
}

TEST_F(CombatTest, theWeaponClassesRowsAndTheStrikesDamageFollowTheWeaponTable) {
    auto& table = world->objDat->weaponStats;
    table[3] = {9, 5, 7, 0, 4, 30, 4, 20}; // an axe by its skill value
    // Row 15 serves the bare hands: a null weapon takes its bash of 2 and its speed of 6 from
    // here.
    table[15] = {1, 2, 3, 0, 6, 20, 2, 0};
    Record(30, 3);
    auto* axe = Make<WeaponMelee>(30).sceneObject().GetComponent<WeaponMelee>();
    // The first three values of a row are slash, bash and stab, so row 3 answers 5 for a bash, and
    // the name of the strike is compared without regard to case.
    EXPECT_EQ(GKCombat::GetPlayerBaseDamage(axe, "bash"), 5) << "any case";
    EXPECT_EQ(GKCombat::GetPlayerBaseDamage(axe, "Slash"), 9);
    EXPECT_EQ(GKCombat::GetPlayerBaseDamage(axe, "Thrust"), 7) << "anything else stabs";
    EXPECT_EQ(GKCombat::GetPlayerBaseDamage(nullptr, "Bash"), 2) << "bare hands";
    EXPECT_EQ(GKCombat::WeaponSkillNo(axe), Skills::SkillAxe) << "the skill of the weapon's class";
    EXPECT_EQ(GKCombat::WeaponSkillNo(nullptr), Skills::SkillUnarmed);

    EXPECT_EQ(combat->GetWeapon(), "Fist");
    EXPECT_EQ(combat->GetWeaponOffset(), 21);
    EXPECT_FLOAT_EQ(combat->GetWeaponSpeed(), 6.0f);
    combat->currWeapon = axe;
    player->isLefty = true;
    EXPECT_EQ(combat->GetWeapon(), "Axe");
    // The weapon and hand offsets add up to 35. The bash adds 2 for 37, and the idle animation
    // checked below lies 6 above, at 41.
    EXPECT_EQ(combat->GetWeaponOffset() + combat->GetHandOffset() + 2, 37) << "a left hand's axe bash charges";
    Character::InteractionMode = Character::InteractionModeAttack;
    // The idle call writes to the HUD's animation player, so one has to be in place first.
    GKHUD::instance->wpa = &GKHUD::instance->sceneObject().AddComponent<WeaponAnimationPlayer>();
    combat->PlayerCombatIdle();
    EXPECT_EQ(GKHUD::instance->wpa->SetAnimation, 41) << "and idles";
    Character::InteractionMode = Character::InteractionModeUse;
    combat->PlayerCombatIdle();
    EXPECT_EQ(GKHUD::instance->wpa->SetAnimation, -1);
    // The charge climbs by ten times the weapon speed a second and stops at 100.
    combat->CombatBegin();
    EXPECT_TRUE(combat->AttackCharging);
    // The axe's speed is 4, and ten times that is 40 a second.
    EXPECT_FLOAT_EQ(combat->chargeRate, 40.0f);
    // The 200 steps cover 4 seconds and would give 160 at this rate. The charge reaches 100 after
    // 2.5 seconds and must stay there. CombatCharging is called directly, so the test sets the
    // frame time itself.
    for (int i = 0; i < 200; ++i) {
        engine::Time::deltaTime = 0.02f;
        combat->CombatCharging();
    }
    EXPECT_FLOAT_EQ(combat->Charge, 100.0f);
}

TEST_F(CombatTest, enchantmentLinksGiveDamageAndAccuracyByGameAndQualityGivesTheIcon) {
    Record(30, 3);
    ObjectInteraction& obj = Make<WeaponMelee>(30);
    auto* weapon = obj.sceneObject().GetComponent<WeaponMelee>();
    struct Case {
        bool gk2;
        int link;
        int damage, accuracy;
    };
    // In GK1 links 448 to 455 give accuracy and 456 to 463 damage, running from 1 to 15; the
    // neighbours 447 and 464 give nothing. In GK2 the bands are half as long, 448 to 451 and 452
    // to 455, and end at 7. Link 456 is therefore damage in one game and nothing in the other.
    const Case cases[] = {{false, 456, 1, 0}, {false, 463, 15, 0}, {false, 448, 0, 1}, {false, 455, 0, 15},
                          {false, 447, 0, 0}, {false, 464, 0, 0},  {true, 456, 0, 0},  {true, 452, 1, 0},
                          {true, 455, 7, 0},  {true, 451, 0, 7},   {true, 448, 0, 1}};
    for (const Case& c : cases) {
        GKEBase::_RES = c.gk2 ? GKEBase::GAME_GK2 : GKEBase::GAME_GK1;
        obj.link = c.link;
        EXPECT_EQ(weapon->DamageBonus(), c.damage) << c.gk2 << " " << c.link;
        EXPECT_EQ(weapon->AccuracyBonus(), c.accuracy) << c.gk2 << " " << c.link;
    }
    struct Icon {
        int quality, icon;
    };
    // The pairs sit on both sides of each limit: 1 to 15 is icon 4, 16 to 30 is 3, 31 to 45 is 2,
    // and anything above is 1. Zero and negative qualities also give 1, not 4.
    for (const Icon i : {Icon{0, 1}, Icon{-3, 1}, Icon{1, 4}, Icon{15, 4}, Icon{16, 3}, Icon{30, 3}, Icon{31, 2},
                         Icon{45, 2}, Icon{46, 1}, Icon{63, 1}}) {
        EXPECT_EQ(WeaponMelee::IconOfQuality(i.quality), i.icon) << i.quality;
    }
}

TEST_F(CombatTest, aTextStringTrapShowsTheTextOfItsLevelOrOfItsOwnNumber) {
    ObjectInteraction& obj = Make<a_text_string_trap>(40);
    auto* trap = obj.sceneObject().GetComponent<a_text_string_trap>();
    obj.owner = 5;
    obj.quality = 3;
    // Levels count from 0. GK1 numbers the text as 64 x 1 + 5 = 69 from level and owner; GK2 uses
    // 32 x 3 + 5 = 101 from quality and owner, and leaves the level out.
    world->LevelNo = 1;
    EXPECT_EQ(trap->StringNo(), 69) << "GK1: level 2 (index 1), owner 5";
    GKEBase::_RES = GKEBase::GAME_GK2;
    EXPECT_EQ(trap->StringNo(), 101) << "GK2: quality 3, owner 5";
    // The text is stored under the number computed for GK2, so finding it in the messages shows
    // that ExecuteTrap uses the same number as StringNo.
    String(9, 101, "The walls whisper.");
    trap->ExecuteTrap(trap, 0, 0, 0);
    EXPECT_NE(Messages().find("The walls whisper."), std::string::npos) << Messages();
    // Flags of 0 let the trap fire again; the value 4 limits it.
    obj.flags = 0;
    EXPECT_TRUE(trap->WillFireRepeatedly());
    obj.flags = 4;
    EXPECT_FALSE(trap->WillFireRepeatedly());
}

TEST_F(CombatTest, theStrikeFollowsThePointersHeightInTheView) {
    engine::SceneObject& eye = Scene().CreateObject("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.isMainCamera = true;
    const int height = engine::Screen::height;
    // A height of 1000 puts the limits at 333.3 and 666.7, so 333 and 334 fall on different sides,
    // and so do 666 and 667. The height is static, and the old one is put back at the end.
    engine::Screen::height = 1000;
    // With mouse look off and keyboard and mouse as input, the strike follows the pointer's
    // position.
    player->MouseLookEnabled = false;
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    struct Case {
        float y;
        const char* strike;
        int offset;
    };
    for (const Case c : {Case{900.0f, "Bash", 2}, Case{667.0f, "Bash", 2}, Case{666.0f, "Slash", 0},
                         Case{334.0f, "Slash", 0}, Case{333.0f, "Stab", 4}, Case{10.0f, "Stab", 4}}) {
        engine::InputSystem::mouse().position = {500.0f, c.y};
        EXPECT_EQ(combat->GetStrikeType(), c.strike) << c.y;
        EXPECT_EQ(combat->GetStrikeOffset(), c.offset) << c.y;
    }
    engine::Screen::height = height;
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::Touch);
}

TEST_F(CombatTest, theLastPieceOfAStackFliesItselfAndALargerStackGivesUpOneNewPiece) {
    engine::SceneObject& eye = Scene().CreateObject("Eye");
    eye.AddComponent<engine::Camera>().isMainCamera = true;
    player->MouseLookEnabled = true;
    Row(16, OI::AMMO, false, true);
    // The damage component sits on a child of the missile, so the children are searched. Null
    // means that the object is not in flight.
    const auto flightOf = [&](ObjectInteraction& missile) {
        for (engine::Transform* child : missile.transform().children()) {
            if (auto* pd = child->sceneObject().GetComponent<ProjectileDamage>()) {
                return pd;
            }
        }
        // The cast gives both return statements the same type, which the deduced return type of
        // the lambda requires.
        return static_cast<ProjectileDamage*>(nullptr);
    };
    // A carried stack of `count` stones at record `index`, chosen for the throw.
    const auto carried = [&](int index, int count) -> ObjectInteraction& {
        // The quantity is written to the record and again to the live object, so both agree on the
        // size of the stack.
        ObjectLoaderInfo& rec = Record(index, 16);
        rec.is_quant = 1;
        rec.link = count;
        ObjectInteraction& obj = Make(index, inventoryMarker);
        obj.isquant = 1;
        obj.link = count;
        combat->currentAmmo = &obj;
        return obj;
    };
    ObjectInteraction& stack = carried(50, 5);
    ASSERT_TRUE(combat->LaunchAmmo(60.0f));
    EXPECT_EQ(stack.GetQty(), 4) << "the stack gives up one";
    EXPECT_EQ(flightOf(stack), nullptr);
    ObjectInteraction* piece = nullptr;
    // The new piece is not returned, so it is looked up among the dynamic objects by item id,
    // leaving out the stack it came from.
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        if (auto* o = child->sceneObject().GetComponent<ObjectInteraction>(); o && o != &stack && o->item_id == 16) {
            piece = o;
        }
    }
    ASSERT_NE(piece, nullptr) << "a new piece flies";
    EXPECT_EQ(piece->isquant, 1);
    ASSERT_NE(flightOf(*piece), nullptr);
    EXPECT_FLOAT_EQ(flightOf(*piece)->AttackCharge, 60.0f);
    // The source must be the player, because a missile spares whatever its Source names.
    EXPECT_EQ(flightOf(*piece)->Source.get(), &player->sceneObject());
    Scene().DestroyImmediate(piece->sceneObject()); // out of the way of the next throw

    // With a quantity of 1 nothing is split off: the carried object itself gets the damage child.
    ObjectInteraction& last = carried(51, 1);
    ASSERT_TRUE(combat->LaunchAmmo(100.0f));
    EXPECT_NE(flightOf(last), nullptr) << "the last piece is the very object that flies";
}

TEST_F(CombatTest, aMissileSparesItsFirerHitsATargetOnceInARowAndEndsASecondAfterItsFirstContact) {
    Record(21, 70);
    ObjectInteraction& other = Make<NPC>(21);
    other.npc_hp = 20;
    engine::SceneObject& shooter = Scene().CreateObject("Shooter");
    engine::SceneObject& missile = Scene().CreateObject("Stone");
    auto& harm = missile.AddComponent<ProjectileDamage>();
    harm.Source = &shooter;
    harm.Damage = 6;
    harm.AttackScore = 15; // above every defence here: it never misses
    harm.AttackCharge = 50.0f;
    // Contact with the source neither hurts nor counts as the first contact, so the time to
    // removal does not start yet.
    harm.HandleImpact(shooter);
    EXPECT_FALSE(harm.hasHit) << "leaving its firer";
    harm.HandleImpact(npc->sceneObject());
    EXPECT_TRUE(harm.hasHit);
    EXPECT_EQ(npc->npc_hp(), 17) << "half of 6";
    harm.HandleImpact(npc->sceneObject());
    EXPECT_EQ(npc->npc_hp(), 17) << "the same target twice in a row counts once";
    // A hit on another creature changes the last target, so the next contact with the first one
    // counts again: 17 - 3 = 14.
    harm.HandleImpact(other.sceneObject());
    harm.HandleImpact(npc->sceneObject());
    EXPECT_EQ(other.npc_hp, 17);
    EXPECT_EQ(npc->npc_hp(), 14);
    player->CurVIT(30);
    harm.HandleImpact(player->sceneObject());
    EXPECT_EQ(player->CurVIT(), 27) << "no armour";
    // The reference turns null when the object is destroyed, so it can be asked after the object
    // is gone.
    const engine::Ref<engine::SceneObject> flight = &missile;
    // Sixty frames of 0.02 make 1.2 seconds, past the one second the missile has left.
    Frames(60, 0.02f);
    EXPECT_FALSE(flight) << "gone a second after the first contact";
}

TEST_F(CombatTest, aFlyingMissileHurtsTheCreatureItTouches) {
    npc->sceneObject().AddComponent<engine::BoxCollider>().size({0.6f, 1.0f, 0.6f});
    npc->transform().position({0.0f, 0.0f, 3.0f});
    engine::SceneObject& shooter = Scene().CreateObject("Shooter");
    engine::SceneObject& stone = Scene().CreateObject("Stone");
    stone.transform().position({0.0f, 0.0f, 0.0f});
    stone.AddComponent<engine::SphereCollider>().radius(0.05f);
    auto& body = stone.AddComponent<engine::Rigidbody>();
    // Without gravity the stone keeps its height and flies straight along z.
    body.useGravity = false;
    ObjectInteraction& missile = stone.AddComponent<ObjectInteraction>();
    missile.item_id = 16;
    ProjectileDamage::Attach(missile, shooter, 6, 30, 100.0f, 0);
    body.velocity = {0.0f, 0.0f, 10.0f};
    // At 10 units a second the stone moves 0.2 a frame, less than the box's depth of 0.6, so it
    // cannot step over it. The near face at 2.7 is reached after about 14 of the 30 frames.
    Frames(30, 0.02f);
    EXPECT_EQ(npc->npc_hp(), 14) << "6 at full charge";
}

// A spell book whose worn spells are effects that count their endings.
class CountingEffect : public SpellEffect {
public:
    // Points at the counter of the WearMagic that made the effect. It must be set before
    // CancelEffect, which writes through it.
    int* ended = nullptr;
    void CancelEffect() override { ++*ended; }
};
class WearMagic : public Magic {
public:
    int cast = 0, ended = 0;
    // Ignores the spell numbers and adds a fresh effect for each call, so cast counts how often an
    // item tried to start its spell.
    SpellEffect* CastEnchantment(engine::SceneObject& caster, engine::SceneObject*, int, int, int) override {
        ++cast;
        auto& effect = caster.AddComponent<CountingEffect>();
        effect.ended = &ended;
        return &effect;
    }
};

TEST_F(CombatTest, enchantedRingsAndShieldsKeepTheirSpellWhileWornAndEndItWhenTakenOff) {
    auto& magic = player->sceneObject().AddComponent<WearMagic>();
    player->PlayerMagic = &magic;
    Row(57, OI::RING, true, true);
    Row(59, OI::SHIELD, true, true);
    Record(60, 57);
    ObjectInteraction& ringObj = Make<Ring>(60);
    ringObj.link = 512 + 100;
    ringObj.enchantment = 1;
    auto* ring = ringObj.sceneObject().GetComponent<Ring>();
    // EquipEvent returns true even where nothing is started, so the cast count, not the result,
    // shows that slot 7 was ignored. Slots 9 and 10 are the ring slots.
    EXPECT_TRUE(ring->EquipEvent(7)) << "a hand is no ring slot";
    EXPECT_EQ(magic.cast, 0);
    EXPECT_TRUE(ring->EquipEvent(9));
    ASSERT_TRUE(ring->SpellEffectApplied);
    // A worn spell has to be permanent, so that it lasts until UnEquipEvent ends it.
    EXPECT_TRUE(ring->SpellEffectApplied->Permanent);
    EXPECT_TRUE(ring->UnEquipEvent(9));
    EXPECT_EQ(magic.ended, 1);
    ringObj.link = 512 + 470; // the protection band starts nothing
    // The pointer from the first wearing is cleared by hand, so the false result of UnEquipEvent
    // means that this link started no effect.
    ring->SpellEffectApplied = nullptr;
    ring->EquipEvent(10);
    EXPECT_EQ(magic.cast, 1);
    EXPECT_FALSE(ring->UnEquipEvent(10));

    Record(61, 59);
    ObjectInteraction& shieldObj = Make<Shield>(61);
    shieldObj.link = 240 + 100;
    shieldObj.enchantment = 1;
    auto* shield = shieldObj.sceneObject().GetComponent<Shield>();
    // For a right-handed player slot 7 holds the weapon and slot 8 the shield, so only slot 8
    // starts the spell.
    player->isLefty = false;
    shield->EquipEvent(7);
    EXPECT_EQ(magic.cast, 1) << "the weapon hand starts nothing";
    shield->EquipEvent(8);
    EXPECT_EQ(magic.cast, 2);
    EXPECT_TRUE(shield->UnEquipEvent(8)) << "unlike before, a shield's spell ends when it is put away";
    EXPECT_EQ(magic.ended, 2);
    EXPECT_FALSE(shield->SpellEffectApplied);

    // Protection: the bonus, the table's protection by condition over 64, and 1.
    world->objDat->armourStats[59 - 32].protection = 8;
    // Condition 40 gives 8 x 40 = 320, and 320 >> 6 = 5. With the link's bonus of 5 and the fixed
    // 1 the shield protects for 11. The shift drops the fraction, so condition 39 would give only
    // 4 for the middle part.
    shieldObj.quality = 40;
    shieldObj.link = 466;
    EXPECT_EQ(shield->Protection(), 5 + (8 * 40 >> 6) + 1);
}

} // namespace
