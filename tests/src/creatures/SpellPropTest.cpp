// The spell parameter sets: init's values by kind, effect id and game, and the impact work of fireballs, wards and
// paralysis.
#include "../objects/ObjectTestSupport.h"
#include "TestSupport.h"

#include "core/GKEBase.h"
#include "creatures/SpellProp_Acid.h"
#include "creatures/SpellProp_Bounce.h"
#include "creatures/SpellProp_Curse.h"
#include "creatures/SpellProp_DirectDamage.h"
#include "creatures/SpellProp_ElectricBolt.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_FlameWind.h"
#include "creatures/SpellProp_Heal.h"
#include "creatures/SpellProp_Homing.h"
#include "creatures/SpellProp_Light.h"
#include "creatures/SpellProp_Luck.h"
#include "creatures/SpellProp_MagicArrow.h"
#include "creatures/SpellProp_Mana.h"
#include "creatures/SpellProp_Mind.h"
#include "creatures/SpellProp_Movement.h"
#include "creatures/SpellProp_Poison.h"
#include "creatures/SpellProp_Regen.h"
#include "creatures/SpellProp_Resistance.h"
#include "creatures/SpellProp_ResistanceAgainstType.h"
#include "creatures/SpellProp_RuneOfWarding.h"
#include "creatures/SpellProp_SheetLightning.h"
#include "creatures/SpellProp_Stealth.h"
#include "creatures/SpellProp_SummonMonster.h"
#include "creatures/SpellProp_Tym.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace Hollowmark;
using objects_test::ObjectTest;
using testing_support::LogCapture;
using Type = SpellProp::DamageTypes;

namespace {

class SpellPropTest : public ObjectTest {
protected:
    // Initialised after the ObjectTest base, so Scene() is ready by then. Tests hand its address
    // to init and compare it with what the set stored.
    engine::SceneObject& caster = Scene().CreateObject("caster");
};

using Maker = std::function<std::unique_ptr<SpellProp>()>;
// Wraps a type in a factory, so that one table can hold different spell kinds under a single Maker
// type and each call yields a fresh set, with nothing left over from an earlier init.
template <typename T> Maker Of() {
    return [] { return std::make_unique<T>(); };
}

TEST_F(SpellPropTest, aNewSetCastsOneMagicProjectileOfNoDamage) {
    const SpellProp sp;
    EXPECT_EQ(sp.noOfCasts, 1);
    EXPECT_EQ(sp.damagetype, Type::magic);
    EXPECT_EQ(sp.BaseDamage, 0);
    EXPECT_EQ(sp.counter, 0);
    EXPECT_FALSE(sp.homing || sp.hasTrail || sp.silent || sp.CastRaySource);
}

// Each kind is initialised many times. The fixed fields must come out the same on every pass,
// while the number of casts may vary within the row's range, as with flame wind's 2 to 4.
TEST_F(SpellPropTest, theProjectileKindsFillDamageItemFramesAndCasts) {
    struct Case {
        const char* kind;
        Maker make;
        int damage, item, frameStart, frameEnd, castsMin, castsMax;
        float spread;
        Type type;
        bool homing, trail, silent;
    };
    const Case cases[] = {
        {"magic arrow", Of<SpellProp_MagicArrow>(), 3, 23, 46, 50, 1, 1, 0.0f, Type::magic, false, false, false},
        {"electric bolt", Of<SpellProp_ElectricBolt>(), 8, 21, 46, 50, 1, 1, 0.0f, Type::electric, false, false, false},
        {"acid", Of<SpellProp_Acid>(), 3, 22, 46, 50, 1, 1, 0.0f, Type::acid, false, false, true},
        {"homing", Of<SpellProp_Homing>(), 12, 27, 43, 47, 1, 1, 0.0f, Type::magic, true, true, false},
        {"fireball", Of<SpellProp_Fireball>(), 16, 20, 21, 25, 1, 1, 0.0f, Type::fire, false, false, false},
        {"flame wind", Of<SpellProp_FlameWind>(), 16, 20, 21, 25, 2, 4, 5.0f, Type::fire, false, false, false},
        {"sheet lightning", Of<SpellProp_SheetLightning>(), 8, 21, 50, 53, 1, 2, 4.0f, Type::electric, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The set keeps the distinct counts in ascending order, so its first and last elements are
        // the smallest and largest seen. A kind that casts once must leave just the value 1, which
        // then answers for both ends.
        std::set<int> casts;
        // The repeats give a varying count the chance to show both ends of its range. With far
        // fewer passes, a kind such as sheet lightning could show only 1 or only 2 and fail by
        // chance.
        for (int i = 0; i < 200; ++i) {
            std::unique_ptr<SpellProp> sp = c.make();
            sp->init(0, &caster);
            casts.insert(sp->noOfCasts);
            EXPECT_EQ(sp->BaseDamage, c.damage);
            EXPECT_EQ(sp->ProjectileItemId, c.item);
            EXPECT_EQ(sp->impactFrameStart, c.frameStart);
            EXPECT_EQ(sp->impactFrameEnd, c.frameEnd);
            EXPECT_EQ(sp->spread, c.spread);
            EXPECT_EQ(sp->damagetype, c.type);
            EXPECT_EQ(sp->homing, c.homing);
            EXPECT_EQ(sp->hasTrail, c.trail);
            EXPECT_EQ(sp->silent, c.silent);
            EXPECT_EQ(sp->caster.get(), &caster);
        }
        EXPECT_EQ(*casts.begin(), c.castsMin);
        EXPECT_EQ(*casts.rbegin(), c.castsMax) << "every count of the range is cast, and no more";
    }
}

TEST_F(SpellPropTest, theFireballKindsSplashWithinOneUnit) {
    struct Case {
        Maker make;
        int splash, secondaryStart, secondaryEnd;
    };
    const Case cases[] = {{Of<SpellProp_Fireball>(), 4, 31, 35},
                          {Of<SpellProp_FlameWind>(), 8, 31, 35},
                          {Of<SpellProp_SheetLightning>(), 3, 50, 53}};
    for (const Case& c : cases) {
        std::unique_ptr<SpellProp> sp = c.make();
        sp->init(0, &caster);
        // A cast to a reference throws std::bad_cast when the type does not fit, so this line also
        // requires flame wind and sheet lightning to derive from SpellProp_Fireball.
        auto& fire = dynamic_cast<SpellProp_Fireball&>(*sp);
        EXPECT_EQ(fire.splashDamage, c.splash);
        EXPECT_EQ(fire.splashDistance, 1.0f);
        EXPECT_EQ(fire.SecondaryStartFrame, c.secondaryStart);
        EXPECT_EQ(fire.SecondaryEndFrame, c.secondaryEnd);
    }
}

// One row: a kind, an effect id, the game, and what init gives (strength, duration, the log line or none).
struct IdRow {
    const char* kind;
    Maker make;
    int id;
    // Points at one of GKEBase's own game strings, which must outlive the row; Check dereferences
    // it without testing for null.
    const std::string* game;
    int damage, counter;
    const char* log; // "" for none
    // Rows may leave this out and get true. Regeneration, bounce and luck pass false, because
    // their init leaves the caster null.
    bool storesCaster = true;
};

// Runs one row from start to finish: selects the game, builds the set, calls init and compares the
// result. The trace names kind, id and game, so a failure inside the shared loop can be matched to
// its row.
void Check(const IdRow& r, engine::SceneObject& caster) {
    SCOPED_TRACE(std::string(r.kind) + " id " + std::to_string(r.id) + " " + *r.game);
    // The game has to be chosen before init, whose values can depend on it. The setting is static
    // and stays in force after the row, so each row writes its own.
    GKEBase::_RES = *r.game;
    // A new capture for each row keeps a default warning from one row out of the checks of the
    // next.
    LogCapture log;
    std::unique_ptr<SpellProp> sp = r.make();
    sp->init(r.id, &caster);
    EXPECT_EQ(sp->BaseDamage, r.damage);
    EXPECT_EQ(sp->counter, r.counter);
    if (*r.log) {
        EXPECT_TRUE(log.Contains(r.log)) << log.Joined();
    } else {
        // A row without a message demands a completely empty log, not merely the absence of the
        // default warning.
        EXPECT_TRUE(log.Lines().empty()) << log.Joined();
    }
    EXPECT_EQ(sp->caster.get(), r.storesCaster ? &caster : nullptr);
}

TEST_F(SpellPropTest, theEffectIdChoosesTheStrengthAndDurationOfTheOtherKinds) {
    const std::string& gk1 = GKEBase::GAME_GK1;
    const std::string& gk2 = GKEBase::GAME_GK2;
    const char* lightDefault = "Default values used in light spell";
    const char* resistDefault = "Default values used in resistance spell";
    const char* mindDefault = "Default values used in mind spell";
    // Several fallback rows give the same numbers as a known id: light 8 yields 12 and 5 just as
    // 403 does, and resistance 36 yields 1 and 3 just as 257 does. Only the log line tells the two
    // apart, so it must stay in the row. Not every kind warns: poison with id 1 gives zeros and
    // logs nothing.
    const IdRow rows[] = {
        {"light", Of<SpellProp_Light>(), 0, &gk1, 1, 5, ""},
        {"light", Of<SpellProp_Light>(), 401, &gk1, 4, 5, ""},
        {"light", Of<SpellProp_Light>(), 290, &gk1, 7, 5, ""},
        {"light", Of<SpellProp_Light>(), 403, &gk1, 12, 5, ""},
        {"light", Of<SpellProp_Light>(), 8, &gk1, 12, 5, lightDefault},
        {"resistance", Of<SpellProp_Resistance>(), 257, &gk1, 1, 3, ""},
        {"resistance", Of<SpellProp_Resistance>(), 400, &gk1, 2, 4, ""},
        {"resistance", Of<SpellProp_Resistance>(), 298, &gk1, 3, 5, ""},
        {"resistance", Of<SpellProp_Resistance>(), 36, &gk1, 1, 3, resistDefault},
        {"typed resistance", Of<SpellProp_ResistanceAgainstType>(), 287, &gk1, 0, 5, ""},
        {"typed resistance", Of<SpellProp_ResistanceAgainstType>(), 56, &gk1, 0, 1, resistDefault},
        {"mind", Of<SpellProp_Mind>(), 296, &gk1, 0, 3, ""},
        {"mind", Of<SpellProp_Mind>(), 395, &gk1, 0, 4, ""},
        {"mind", Of<SpellProp_Mind>(), 293, &gk1, 0, 5, ""},
        {"mind", Of<SpellProp_Mind>(), 398, &gk1, 0, 2, ""},
        {"mind", Of<SpellProp_Mind>(), 177, &gk1, 5, 0, ""},
        {"mind", Of<SpellProp_Mind>(), 0, &gk1, 5, 0, mindDefault},
        {"poison", Of<SpellProp_Poison>(), 116, &gk1, 50, 5, ""},
        {"poison", Of<SpellProp_Poison>(), 491, &gk1, 40, 5, ""},
        {"poison", Of<SpellProp_Poison>(), 277, &gk1, 100, 6, ""},
        {"poison", Of<SpellProp_Poison>(), 1, &gk1, 0, 0, ""},
        {"curse", Of<SpellProp_Curse>(), 1, &gk1, 0, 10, ""},
        {"direct damage", Of<SpellProp_DirectDamage>(), 114, &gk1, 100, 0, ""},
        {"direct damage", Of<SpellProp_DirectDamage>(), 281, &gk2, 100, 0, ""},
        {"direct damage", Of<SpellProp_DirectDamage>(), 115, &gk1, 0, 0, ""},
        {"regeneration", Of<SpellProp_Regen>(), 9, &gk2, 20, 3, "", false},
        {"bounce", Of<SpellProp_Bounce>(), 9, &gk1, 0, 3, "", false},
        {"luck", Of<SpellProp_Luck>(), 9, &gk1, 0, 5, "", false},
        {"rune of warding", Of<SpellProp_RuneOfWarding>(), 131, &gk1, 15, 0, ""},
        {"paralysis", Of<SpellProp_Tym>(), 117, &gk2, 0, 0, ""},
    };
    for (const IdRow& r : rows) {
        Check(r, caster);
    }
}

TEST_F(SpellPropTest, movementAndStealthByEffectWithGK2sWarning) {
    const std::string& gk1 = GKEBase::GAME_GK1;
    const std::string& gk2 = GKEBase::GAME_GK2;
    struct Case {
        int id;
        const std::string* game;
        int counter;
        float speed;
        const char* log;
    };
    // Ids 397 and 1 end with the same duration 6 and speed 1.2, and differ only in the warning.
    // The last row is the one run under GK2, where the set is still filled, with 4 and 2.0,
    // although a warning is logged.
    const Case cases[] = {
        {384, &gk1, 4, 0.0f, ""},
        {17, &gk1, 4, 0.0f, ""},
        {263, &gk1, 2, 0.0f, ""},
        {386, &gk1, 3, 1.0f, ""},
        {274, &gk1, 4, 0.0f, ""},
        {21, &gk1, 4, 2.0f, ""},
        {397, &gk1, 6, 1.2f, ""},
        {1, &gk1, 6, 1.2f, "Default values used in speed spell"},
        {292, &gk2, 4, 2.0f, "Unimplemented spell prop for Gk2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GKEBase::_RES = *c.game;
        LogCapture log;
        SpellProp_Movement sp;
        sp.init(c.id, &caster);
        EXPECT_EQ(sp.counter, c.counter);
        EXPECT_FLOAT_EQ(sp.Speed, c.speed);
        EXPECT_EQ(sp.damagetype, Type::mobility);
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << log.Joined();
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Joined();
        }
    }

    struct Stealth {
        int id, counter, level;
        bool log;
    };
    // No game is set in this loop, so these rows run under GK2, left in _RES by the last movement
    // row. Ids 295 and 0 both give 5 and 30; the flag separates the known id from the fallback.
    for (const Stealth& s :
         {Stealth{260, 2, 5, false}, Stealth{391, 3, 15, false}, Stealth{295, 5, 30, false}, Stealth{0, 5, 30, true}}) {
        LogCapture log;
        SpellProp_Stealth sp;
        sp.init(s.id, &caster);
        EXPECT_EQ(sp.counter, s.counter);
        EXPECT_EQ(sp.StealthLevel, s.level);
        // Compares presence with expectation, so the warning must appear for id 0 and must be
        // absent for the other three.
        EXPECT_EQ(log.Contains("Default values used in stealth spell"), s.log);
    }
}

TEST_F(SpellPropTest, healAndManaRollWithinTheirRowsAndHealsRowsDifferByGame) {
    const std::string& gk1 = GKEBase::GAME_GK1;
    const std::string& gk2 = GKEBase::GAME_GK2;
    struct Case {
        Maker make;
        int id;
        const std::string* game;
        int min, max;
        const char* log;
    };
    // The same id can mean different things in each game: 264 rolls 1 to 9 under GK1 but falls
    // back to a fixed 20 under GK2, and 300 does the reverse. Id 75 rolls 30 to 39 in both. A
    // fallback row has equal ends, so every roll must be 20.
    const Case cases[] = {
        {Of<SpellProp_Heal>(), 264, &gk1, 1, 9, ""},
        {Of<SpellProp_Heal>(), 264, &gk2, 20, 20, "Default values used in heal spell"},
        {Of<SpellProp_Heal>(), 281, &gk2, 10, 19, ""},
        {Of<SpellProp_Heal>(), 275, &gk1, 10, 19, ""},
        {Of<SpellProp_Heal>(), 75, &gk1, 30, 39, ""},
        {Of<SpellProp_Heal>(), 75, &gk2, 30, 39, ""},
        {Of<SpellProp_Heal>(), 300, &gk2, 50, 59, ""},
        {Of<SpellProp_Heal>(), 300, &gk1, 20, 20, "Default values used in heal spell"},
        {Of<SpellProp_Mana>(), 171, &gk1, 30, 49, ""},
        {Of<SpellProp_Mana>(), 307, &gk1, 5, 9, ""},
        {Of<SpellProp_Mana>(), 172, &gk1, 3, 69, ""},
        {Of<SpellProp_Mana>(), 308, &gk1, 20, 49, ""},
        {Of<SpellProp_Mana>(), 1, &gk1, 20, 20, "Default values used in mana spell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + *c.game);
        GKEBase::_RES = *c.game;
        std::set<int> seen;
        // Both ends of a row must turn up among the rolls. Lowering the count makes it likelier
        // that a wide row, such as mana's 3 to 69, misses one of them by chance.
        for (int i = 0; i < 400; ++i) {
            // Renewed for each roll, so a fallback row must log its warning on every init and not
            // just on the first.
            LogCapture log;
            std::unique_ptr<SpellProp> sp = c.make();
            sp->init(c.id, &caster);
            seen.insert(sp->BaseDamage);
            EXPECT_EQ(sp->damagetype, Type::aid);
            // With an empty message both sides are false whatever Contains answers, so only the
            // rows that name a message put the log to the test.
            EXPECT_EQ(log.Contains(c.log) && *c.log, *c.log != '\0');
        }
        EXPECT_EQ(*seen.begin(), c.min) << "both ends of the row are reached";
        EXPECT_EQ(*seen.rbegin(), c.max);
    }
}

TEST_F(SpellPropTest, summoningPicksEachOfTheFiftyEightCreatures) {
    SpellProp_SummonMonster sp;
    EXPECT_EQ(sp.NPCs.front(), 64);
    EXPECT_EQ(sp.NPCs.back(), 121);
    std::set<int> seen;
    // One set is reused, since each init draws RndNPC afresh. At even odds each creature would
    // come up about 34 times in 2000 draws, which makes a missing one very unlikely.
    for (int i = 0; i < 2000; ++i) {
        sp.init(0, &caster);
        seen.insert(sp.RndNPC);
    }
    // From 64 to 121 there are 121 - 64 + 1 = 58 numbers. With 58 distinct values, a smallest of
    // 64 and a largest of 121, no number between can have been skipped.
    EXPECT_EQ(seen.size(), 58u);
    EXPECT_EQ(*seen.begin(), 64);
    EXPECT_EQ(*seen.rbegin(), 121);
}

TEST_F(SpellPropTest, aFireballsSplashStrikesWhatIsNearAndThePlayerUndivided) {
    Row(200, ObjectInteraction::CLUTTER);
    Record(300, 200);
    ObjectInteraction& barrel = Make(300);
    // The barrel at x 10.5 and the player at x 9.5 each stand 0.5 from the impact at x 10, inside
    // the splash distance of 1. Moving either beyond that distance would change what the test
    // covers.
    barrel.transform().position({10.5f, 0.0f, 10.0f});
    barrel.sceneObject().AddComponent<engine::BoxCollider>();
    player->transform().position({9.5f, 0.0f, 10.0f});
    auto& capsule = player->sceneObject().AddComponent<engine::CharacterController>();
    (void)capsule;
    player->MaxVIT(30);
    player->CurVIT(30);
    Frames(1);

    engine::SceneObject& projectile = Scene().CreateObject("projectile");
    projectile.transform().position({10.0f, 0.0f, 10.0f});
    projectile.AddComponent<engine::BoxCollider>(); // its own collider is passed over
    SpellProp_Fireball fire;
    // init comes before onImpact because it fills in the splash values and the caster that the
    // impact uses.
    fire.init(83, &caster);
    fire.onImpact(projectile.transform());
    // 30 - 4 = 26: the player loses the splash damage, not the fireball's base damage of 16.
    EXPECT_EQ(player->CurVIT(), 26) << "4, not divided by any resistance";
    EXPECT_EQ(player->LastEnemyToHitMe.get(), &caster);
    int bursts = 0;
    // The bursts are counted in the object records rather than in the scene: a record counts when
    // it is in use and its item_id is 459.
    for (const ObjectLoaderInfo& r : records) {
        bursts += r.InUseFlag == 1 && r.item_id == 459 ? 1 : 0;
    }
    EXPECT_EQ(bursts, 3);
}

TEST_F(SpellPropTest, aWardTellsWhereItWentOffAndParalysisHoldsThePlayer) {
    // The texts are put in place before the spells act, as the messages are looked up by number.
    // The first ends in a space, so that the direction can be joined straight onto it.
    String(1, StringController::str_your_rune_of_warding_has_been_set_off_, "Your rune of warding has been set off ");
    String(1, StringController::str_to_the_north, "to the north");
    String(1, 355, "You are frozen!");
    engine::SceneObject& intruder = Scene().CreateObject("intruder");
    player->transform().position({5.0f, 0.0f, 5.0f});
    // The intruder differs from the player only in z, 9 against 5, so seen from the player it lies
    // along positive z, which the message must call north.
    intruder.transform().position({5.0f, 0.0f, 9.0f});
    SpellProp_RuneOfWarding ward;
    ward.init(131, &caster);
    ward.onImpact(intruder.transform());
    EXPECT_NE(Messages().find("Your rune of warding has been set off to the north"), std::string::npos) << Messages();

    SpellProp_Tym tym;
    tym.init(117, &caster);
    // Called directly, without an impact or a target: the spell finds the player by itself.
    tym.onHitPlayer();
    EXPECT_EQ(player->ParalyzeTimer, 15.0f);
    // Searches for the text instead of comparing the whole, since the ward's message may still be
    // there from the first half of the test.
    EXPECT_NE(Messages().find("You are frozen!"), std::string::npos);
}

} // namespace
