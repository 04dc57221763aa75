// The spell book on the player's parts: the test of a cast, the cast flow with its cost, the effect slots and the
// timed effects' tick, the enchanting of items, and the creature a spell picks.
#include "../player/SaveTestWorld.h"

#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "creatures/SpellEffectAlly.h"
#include "creatures/SpellEffectFear.h"
#include "creatures/SpellEffectHallucination.h"
#include "creatures/SpellEffectLevitate.h"
#include "creatures/SpellEffectLight.h"
#include "creatures/SpellEffectPetrified.h"
#include "creatures/SpellEffectSlowFall.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/DoorControl.h"
#include "objects/LightSource.h"
#include "player/GKCombat.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GreyLevelView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Hollowmark;

namespace {

// Rune numbers as TestSpellCast, TranslateSpellRune and ActiveRunes take them. The tests pass -1
// for an empty place, so a spell of two words is written {In, Lor, -1}.
constexpr int An = 0, Corp = 2, Ex = 4, In = 8, Jux = 9, Lor = 11, Mani = 12, Ort = 14, Quas = 16, Wis = 22, Ylem = 23;

// The seed whose first draw of 0 to 30 is `roll`.
uint32_t SeedForRoll(int roll) {
    // The search has no upper bound, so `roll` must lie in 0 to 30; a 31 would loop forever. It
    // leaves the generator one draw past the seed it returns, which is why callers seed again with
    // the result before running the code under test.
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 31) == roll) {
            return seed;
        }
    }
}

// Fixture for casts on the saved-game test world: it adds a HUD with a message scroll and gives
// the player known vitality, mana and level. The tests work out their expected numbers from these
// starting values, for instance 50 mana less a cost of 3 leaves 47.
class MagicTest : public save_test::SaveWorld {
protected:
    MagicTest() {
        auto& hudObject = Scene().CreateObject("HUD");
        hud = &hudObject.AddComponent<GKHUD>();
        scroll = &Scene().CreateObject("MessageScroll").AddComponent<ScrollController>();
        // Connects the scroll to the HUD so that the lines a cast prints can be read back through
        // LastLine.
        hud->MessageScroll = scroll;
        player->MaxVIT(30);
        player->CurVIT(30);
        player->CharLevel = 1;
        magic->MaxMana(50);
        magic->CurMana(50);
        // The brightness is static and outlives the scene, so a light left by an earlier test
        // would otherwise show up in the next one.
        LightSource::MagicBrightness = 0.0f;
    }
    // Several tests switch to GK2 with UseGame; the choice is put back here so that the next test
    // starts in GK1 again.
    ~MagicTest() override { UseGame(GKClass::GAME_GK1); }

    // Walks back from the newest row and skips blank ones, because the scroll can hold empty rows
    // after the last message. Gives "" when nothing has been printed.
    std::string LastLine() const {
        for (auto line = scroll->txtToDisplay.rbegin(); line != scroll->txtToDisplay.rend(); ++line) {
            if (!line->empty()) {
                return *line;
            }
        }
        return "";
    }

    GKHUD* hud = nullptr;
    ScrollController* scroll = nullptr;
};

// One cast: the caster's state, the runes, the forced roll and the outcome. A failed roll can cost
// vitality, and a refusal before the roll leaves it alone. A message that comes from the game's
// strings is left as "" and is not compared.
struct CastCase {
    const char* game;
    int level;
    int casting;
    int mana;
    std::array<int, 3> runes;
    int roll; // -1: no roll is drawn
    bool cast;
    int vitalityLost;
    const char* line; // the literal line, or "" for a game string
};

TEST_F(MagicTest, theTestOfACastChecksWordsCircleManaAndTheRollInThatOrder) {
    // A roll passes when it reaches the difficulty less the Casting skill. In Lor in GK1 has
    // difficulty 3: with Casting 0 a 3 passes and a 2 fails and hurts for 3. With Casting 30 the
    // threshold would fall below zero but stays at 1, so a 0 still fails. How much a failure hurts
    // depends on the spell: Quas Corp missed with a 5 costs no vitality.
    const std::vector<CastCase> cases{
        // GK1: circle 1 has difficulty 3; the threshold is at least 1.
        {"GK1", 1, 0, 10, {In, Lor, -1}, 3, true, 0, "Casting In Lor"},
        {"GK1", 1, 0, 10, {In, Lor, -1}, 2, false, 3, ""},
        {"GK1", 1, 30, 10, {In, Lor, -1}, 0, false, 3, ""},
        {"GK1", 1, 30, 10, {In, Lor, -1}, 1, true, 0, "Casting In Lor"},
        {"GK1", 4, 0, 10, {Quas, Corp, -1}, 5, false, 0, ""},
        {"GK1", 4, 0, 10, {Quas, Corp, -1}, 6, true, 0, "Casting Quas Corp"},
        {"GK1", 3, 30, 10, {Quas, Corp, -1}, -1, false, 0, ""},
        // GK2 counts every spell one circle lower: circle 1 has difficulty 0.
        {"GK2", 1, 0, 10, {In, Lor, -1}, 1, true, 0, "Casting In Lor"},
        {"GK2", 1, 0, 10, {In, Lor, -1}, 0, false, 3, ""},
        {"GK2", 1, 0, 10, {Quas, Corp, -1}, 30, true, 0, "Casting Quas Corp"},
        {"GK2", 1, 0, 5, {Quas, Corp, -1}, -1, false, 0, ""},
        {"GK2", 3, 30, 10, {Quas, Corp, -1}, -1, true, 0, "Casting Quas Corp"},
        // Words of circle 0 pass at any level; "An An An" costs nothing.
        {"GK1", 1, 0, 18, {Wis, Ex, -1}, 1, true, 0, "Casting Wis Ex"},
        {"GK1", 1, 0, 17, {Wis, Ex, -1}, -1, false, 0, ""},
        {"GK1", 1, 0, 6, {Quas, Mani, Ylem}, 1, true, 0, "Casting Quas Mani Ylem"},
        {"GK1", 1, 0, 0, {An, An, An}, 3, true, 0, "Casting An An An"},
        // A leading blank is not a spell.
        {"GK1", 8, 30, 50, {-1, In, Lor}, -1, false, 0, "Not a spell."},
        {"GK1", 8, 30, 50, {Ort, Jux, Jux}, -1, false, 0, "Not a spell."},
    };
    for (const CastCase& c : cases) {
        UseGame(c.game);
        player->CharLevel = c.level;
        skills->Casting = c.casting;
        magic->CurMana(c.mana);
        player->CurVIT(30);
        scroll->Clear();
        // Rows marked -1 need a seed as well; they use the one for a roll of 15.
        const int roll = c.roll >= 0 ? c.roll : 15;
        const uint32_t seed = SeedForRoll(roll);
        // SeedForRoll has already drawn from this seed, so the generator is set back to make the
        // roll inside TestSpellCast the wanted one.
        engine::Random::InitState(seed);
        const std::string words = magic->TranslateSpellRune(c.runes[0], c.runes[1], c.runes[2]);
        SCOPED_TRACE(std::string(c.game) + " level " + std::to_string(c.level) + " '" + words + "' roll " +
                     std::to_string(c.roll));
        // TestSpellCast judges the cast and applies the harm of a failed roll, but it leaves the
        // mana as it was; paying is a later step, which the CastSpell tests below look at.
        EXPECT_EQ(magic->TestSpellCast(player, c.runes[0], c.runes[1], c.runes[2]), c.cast);
        EXPECT_EQ(player->CurVIT(), 30 - c.vitalityLost);
        EXPECT_EQ(magic->CurMana(), c.mana) << "the test takes no mana";
        // An empty `line` skips the comparison, so those rows check the result, the vitality and
        // the mana but not the wording.
        if (*c.line) {
            EXPECT_EQ(LastLine(), c.line);
        }
        if (c.roll < 0) {
            engine::Random::InitState(seed);
            EXPECT_EQ(engine::Random::Range(0, 31), roll) << "no roll was drawn";
        }
    }
}

// Level 0 means that no moonstone lies anywhere, and the spell then leaves the caster in place.
// With a level set, the caster lands exactly on MoonGatePosition, height included. The spell is
// started from its words, so no runes need to be laid out.
TEST_F(MagicTest, gateTravelNeedsTheMoonstoneAndPlacesTheCasterByIt) {
    player->MoonGateLevel = 0;
    player->transform().position({1, 0, 1});
    magic->castSpell(player->sceneObject(), "Vas Rel Por", false);
    EXPECT_EQ(player->transform().position(), glm::vec3(1, 0, 1)) << "no moonstone laid down";

    player->MoonGateLevel = 1;
    player->MoonGatePosition = {4, 0.5f, 7};
    magic->castSpell(player->sceneObject(), "Vas Rel Por", false);
    EXPECT_EQ(player->transform().position(), glm::vec3(4, 0.5f, 7));
}

// The separating blank belongs to the second and third words, whatever stands in the first place.
// So {-1, In, Lor} becomes " In Lor", which matches no spell and explains the refusal in the cast
// table above. Number 24 has no word and adds nothing.
TEST_F(MagicTest, theWordsOfTheRunesSkipEmptyPlacesAfterTheFirst) {
    EXPECT_EQ(magic->TranslateSpellRune(In, Lor, -1), "In Lor");
    EXPECT_EQ(magic->TranslateSpellRune(-1, In, Lor), " In Lor");
    EXPECT_EQ(magic->TranslateSpellRune(24, -1, -1), "");
    EXPECT_EQ(magic->TranslateSpellRune(An, An, An), "An An An");
}

TEST_F(MagicTest, theCastKeyCastsTheLaidOutRunesAndChargesTheirCost) {
    magic->ActiveRunes = {In, Lor, -1};
    // 30 is the highest roll there is, so the cast cannot fail by chance and the mana figures
    // below stay exact.
    engine::Random::InitState(SeedForRoll(30));
    magic->CastSpell();
    EXPECT_EQ(magic->CurMana(), 47);
    // castSpell leaves the price in SpellCost; CastSpell takes it from the mana and clears it.
    // Without the clearing, the price could be charged a second time.
    EXPECT_EQ(magic->SpellCost, 0);
    // Asserted rather than expected, because the next lines read through the slot and would crash
    // on an empty one.
    ASSERT_NE(dynamic_cast<SpellEffectLight*>(player->ActiveSpell[0].get()), nullptr);
    EXPECT_EQ(player->ActiveSpell[0]->Value, 4);
    EXPECT_EQ(player->ActiveSpell[0]->counter, 5);
    EXPECT_FLOAT_EQ(LightSource::MagicBrightness, 4.0f);

    // A refusal for lack of mana charges nothing.
    magic->CurMana(2);
    // The same runes are still laid out and cost 3, so 2 mana is one short.
    magic->CastSpell();
    EXPECT_EQ(magic->CurMana(), 2);

    // Infinite mana refills what a cast spent by the next frame.
    GameModel::CurrentModel().InfiniteMana = true; // the setting, copied every frame
    // The static is set by hand as well, since no frame has run yet to copy the setting when
    // CastSpell is called.
    Magic::InfiniteMana = true;
    magic->CurMana(50);
    engine::Random::InitState(SeedForRoll(30));
    magic->CastSpell();
    // The cast itself still charges its 3 mana; the refill to the maximum comes with the frame
    // that follows, so both values have to be read in this order.
    EXPECT_EQ(magic->CurMana(), 47);
    Frames(1);
    EXPECT_EQ(magic->CurMana(), 50);
    GameModel::CurrentModel().InfiniteMana = false;
}

// An aimed spell is paid for when it goes onto the cursor, not when it is released: 50 less 3
// gives 47. While it waits, another CastSpell neither charges nor fills a slot, so the second set
// of runes has no effect.
TEST_F(MagicTest, aReadiedSpellIsPaidWhenReadiedAndBlocksTheNextCast) {
    magic->ActiveRunes = {Ort, Jux, -1};
    engine::Random::InitState(SeedForRoll(30));
    magic->CastSpell();
    EXPECT_EQ(magic->ReadiedSpell, "Ort Jux");
    EXPECT_EQ(magic->CurMana(), 47);
    magic->ActiveRunes = {In, Lor, -1};
    magic->CastSpell();
    EXPECT_EQ(magic->CurMana(), 47) << "no cast while a spell waits for its target";
    EXPECT_EQ(player->ActiveSpell[0].get(), nullptr);
    // The release fires along the view and ends the readied spell.
    auto& eye = Scene().CreateObject("PlayerCamera");
    // The release takes its direction from the main camera, so one must exist before castSpell
    // fires the spell.
    eye.AddComponent<engine::Camera>().isMainCamera = true;
    player->MouseLookEnabled = true;
    // With `false` as its last argument castSpell fires the spell instead of putting it on the
    // cursor, and the release empties ReadiedSpell, which opens the way for the next cast.
    magic->castSpell(player->sceneObject(), magic->ReadiedSpell, false);
    EXPECT_EQ(magic->ReadiedSpell, "");
}

TEST_F(MagicTest, anAimedSpellByEffectIdWaitsOnTheCursorUnlessCastAtOnce) {
    auto& eye = Scene().CreateObject("PlayerCamera");
    eye.AddComponent<engine::Camera>().isMainCamera = true;
    player->MouseLookEnabled = true;
    // The immediate cast comes first because the second call leaves "Ort Jux" on the cursor, which
    // would hide whether the first had left anything there.
    magic->CastEnchantmentImmediate(player->sceneObject(), nullptr, 81, 0, 0); // an enchanted weapon's strike
    EXPECT_EQ(magic->ReadiedSpell, "") << "fired at once";
    magic->CastEnchantment(player->sceneObject(), nullptr, 81, 0, 0);
    EXPECT_EQ(magic->ReadiedSpell, "Ort Jux");
}

TEST_F(MagicTest, noCastWhileABlowChargesOrStrikes) {
    auto& combat = w.player.AddComponent<GKCombat>();
    magic->ActiveRunes = {In, Lor, -1};
    // Sets one of the two flags at a time, so that each is shown to block the cast without the
    // other.
    for (const bool charging : {true, false}) {
        combat.AttackCharging = charging;
        combat.AttackExecuting = !charging;
        magic->CastSpell();
        EXPECT_EQ(magic->CurMana(), 50);
        // The refusal is silent as well: the newest row of the scroll stays blank.
        EXPECT_EQ(scroll->txtToDisplay.back(), "");
    }
}

TEST_F(MagicTest, aSelfSpellWithoutAFreeActiveSlotFailsButIsStillCharged) {
    // Three casts of the same spell do not merge; each takes a slot of its own, and together they
    // fill the active slots 0 to 2.
    for (int i = 0; i < 3; ++i) {
        magic->castSpell(player->sceneObject(), "Uus Por", false);
    }
    EXPECT_TRUE(player->isLeaping);
    magic->castSpell(player->sceneObject(), "Quas Lor", false);
    // The price of Quas Lor stands in SpellCost although no slot was free, so a caller that
    // charges afterwards still takes the 9 mana. Slot 2 keeps effect 17, the leap, so a running
    // effect is not pushed out.
    EXPECT_EQ(magic->SpellCost, 9);
    EXPECT_EQ(player->ActiveSpell[2]->EffectID, 17);
}

// ---- Slots and the effect-id table.

TEST_F(MagicTest, effectsTakeTheFirstFreeSlotAndAnEndedEffectFreesItsSlot) {
    // The last argument chooses the kind of slot: 2 asks for an active one, 1 for a passive one as
    // worn items use. The effect is returned so that the caller can end it, and null comes back
    // when no slot was taken.
    SpellEffect* first = magic->CastEnchantment(player->sceneObject(), nullptr, 3, 1, 2);
    SpellEffect* second = magic->CastEnchantment(player->sceneObject(), nullptr, 17, 1, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(player->ActiveSpell[1].get(), second);
    first->CancelEffect();
    EXPECT_EQ(player->ActiveSpell[0].get(), nullptr);
    SpellEffect* third = magic->CastEnchantment(player->sceneObject(), nullptr, 20, 1, 2);
    // Slots are searched from the start: the third effect lands in the freed slot 0 and not behind
    // the second in slot 2.
    EXPECT_EQ(player->ActiveSpell[0].get(), third);

    // A worn item's effect goes to a passive slot; with all ten taken nothing changes.
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(magic->CastEnchantment(player->sceneObject(), nullptr, 3, 1, 1), nullptr);
    }
    EXPECT_EQ(magic->CastEnchantment(player->sceneObject(), nullptr, 3, 1, 1), nullptr);
    // A spell fired along a direction uses no slot.
    EXPECT_EQ(magic->CastEnchantment(player->sceneObject(), nullptr, 17, 2, 0), nullptr);
}

TEST_F(MagicTest, theEffectKindOfAnIdDependsOnTheGame) {
    // Casts into a passive slot, reads the type and ends the effect at once, so repeated lookups
    // do not use up the ten slots. Names from typeid differ between compilers and may be
    // decorated, so callers look for a part of the name instead of comparing it whole.
    const auto kindOf = [&](int id) {
        SpellEffect* effect = magic->CastEnchantment(player->sceneObject(), nullptr, id, 1, 1);
        std::string name = effect ? typeid(*effect).name() : "none";
        if (effect) {
            effect->CancelEffect();
        }
        return name;
    };
    UseGame(GKClass::GAME_GK1);
    // Id 49 is a curse in GK1 and good luck in GK2. The curse is ended before the game changes, so
    // that the luck seen later comes from the second cast alone.
    SpellEffect* curse = magic->CastEnchantment(player->sceneObject(), nullptr, 49, 1, 2);
    EXPECT_EQ(player->isLucky(), GKCharacter::LuckState::Cursed);
    curse->CancelEffect();
    EXPECT_EQ(player->isLucky(), GKCharacter::LuckState::Neutral);
    EXPECT_NE(kindOf(5).find("NightVision"), std::string::npos);
    UseGame(GKClass::GAME_GK2);
    EXPECT_NE(kindOf(5).find("NightVision"), std::string::npos) << "id 5 is night vision in both games";
    EXPECT_NE(kindOf(22).find("Bounce"), std::string::npos);
    EXPECT_NE(kindOf(212).find("Hallucination"), std::string::npos);
    SpellEffect* luck = magic->CastEnchantment(player->sceneObject(), nullptr, 49, 1, 2);
    EXPECT_EQ(player->isLucky(), GKCharacter::LuckState::Lucky);
    // Ending the luck frees active slot 0, which the check on resist blows below expects to find
    // empty.
    luck->CancelEffect();
    // GK2 worn resist blows always takes a passive slot.
    SpellEffect* resist = magic->CastEnchantment(player->sceneObject(), nullptr, 34, 1, 2);
    EXPECT_EQ(player->PassiveSpell[0].get(), resist);
    EXPECT_EQ(player->ActiveSpell[0].get(), nullptr);
}

TEST_F(MagicTest, healingAndManaRestoreUpToTheirMaximum) {
    // 25 plus at least 50 would go far past the maximum, so vitality stops at 30. Mana starts at 1
    // and gains 5 to 9, giving 6 to 10, well under its maximum of 50; there the random amount
    // itself is checked.
    player->CurVIT(25);
    magic->CastEnchantment(player->sceneObject(), nullptr, 76, 1, 2); // 50 to 59
    EXPECT_EQ(player->CurVIT(), 30);
    magic->CurMana(1);
    magic->CastEnchantment(player->sceneObject(), nullptr, 164, 1, 2); // 5 to 9
    EXPECT_GE(magic->CurMana(), 6);
    EXPECT_LE(magic->CurMana(), 10);
}

// ---- Enchanting.

TEST_F(MagicTest, enchantingGivesTheFirstLinkStrengthensArmourAndDestroysItPastTheLimit) {
    using OI = ObjectInteraction;
    constexpr int kBlade = 40, kMail = 41, kHelm = 42, kBoots = 43, kLeggings = 44, kRing = 45;
    // What an enchantment does depends on the item's type, so the ids used here are given types
    // first; the numbers have no other meaning for the test.
    world_test::UseItemTypes({{kBlade, OI::WEAPON},
                              {kMail, OI::ARMOUR},
                              {kHelm, OI::HELM},
                              {kBoots, OI::BOOT},
                              {kLeggings, OI::LEGGINGS},
                              {kRing, OI::RING}});
    // `links` holds the link expected after each call. A negative entry -n accepts n or n + 8,
    // since the first link is drawn from two. A 0 after such an entry means unchanged, and a 0 at
    // the start means that the item takes no enchantment.
    struct EnchantCase {
        int item;
        int link;
        std::vector<int> links; // after each enchantment
    };
    const std::vector<EnchantCase> cases{
        {kBlade, 0, {-688, 0}}, // 688 or 696, then unchanged
        {kMail, 0, {-704}},     {kHelm, 0, {-704}},  {kMail, 704, {705, 706}}, {kMail, 712, {713, 714}},
        {kBoots, 0, {0}},       {kLeggings, 0, {0}}, {kRing, 0, {0}},
    };
    for (const EnchantCase& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " link " + std::to_string(c.link));
        OI& obj = Carry("item", c.item);
        obj.link = c.link;
        // An item that starts with a link also carries the enchanted flag, so that it is
        // strengthened by one, 704 to 705 to 706, instead of being given a first link.
        obj.enchantment = c.link > 0 ? 1 : 0;
        int first = 0;
        for (const int expected : c.links) {
            magic->EnchantObject(obj);
            if (expected < 0) {
                // Remembers which of the two links was drawn, as the next call has to leave a
                // weapon's link at exactly that value.
                first = obj.link;
                EXPECT_TRUE(obj.link == -expected || obj.link == -expected + 8) << obj.link;
                EXPECT_EQ(obj.enchantment, 1);
            } else if (expected == 0 && first != 0) {
                EXPECT_EQ(obj.link, first) << "a weapon is never strengthened";
            } else {
                EXPECT_EQ(obj.link, expected);
            }
        }
    }
    // Past 705 the armour goes and its wearer is hurt 10 to 29.
    OI& mail = Carry("mail", kMail);
    // The table above reaches 706 by enchanting 705; one more enchantment from 706 is the step
    // that destroys the armour.
    mail.link = 706;
    mail.enchantment = 1;
    // Vitality is raised to 60 so that the harm can be read in full: 60 less 29 is 31 and 60 less
    // 10 is 50. No frame has run after the call, so the mail is marked for removal but still there
    // to be asked.
    player->MaxVIT(60);
    player->CurVIT(60);
    magic->EnchantObject(mail);
    EXPECT_TRUE(mail.sceneObject().pendingDestroy());
    EXPECT_GE(player->CurVIT(), 31);
    EXPECT_LE(player->CurVIT(), 50);
}

// ---- Timed effects.

class CountingEffect : public SpellEffect {
public:
    // Static, because an effect that ends takes its component with it while the recorded times are
    // still needed afterwards.
    inline static std::vector<float> ticks;
    inline static std::vector<float> ends;
    void EffectOverTime() override { ticks.push_back(engine::Time::time); }
    void CancelEffect() override {
        ends.push_back(engine::Time::time);
        // The base class does the actual ending; without this call the effect would go on running
        // and the loop below would not stop on time.
        SpellEffect::CancelEffect();
    }
};

TEST_F(MagicTest, theTickRoutineRunsTheEffectOverTimeAndEndsOnTime) {
    struct TickCase {
        int counter;
        std::vector<float> ticks; // seconds after the start
        float end;                // -1: still running after 60 s
    };
    // The routine works in steps of 10 s. A counter of 3 ticks at 10 and 20 s and ends at 30 s, so
    // the last step ends the effect instead of ticking. A counter of 0 behaves like 1. The value
    // 999 marks a permanent effect, which ticks on without counting down.
    const std::vector<TickCase> cases{
        {3, {10, 20}, 30},
        {1, {}, 10},
        {0, {}, 10},
        {999, {10, 20, 30, 40, 50, 60}, -1},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        CountingEffect::ends.clear();
        CountingEffect::ticks.clear();
        auto& effect = w.player.AddComponent<CountingEffect>();
        // The reference turns false once the component is destroyed, so the loop can test it
        // before reading Active from an object that may be gone.
        const engine::Ref<CountingEffect> running = &effect;
        effect.counter = static_cast<int16_t>(c.counter);
        const float start = engine::Time::time;
        effect.Go();
        // 605 steps of 0.1 s reach 60.5 s, a little beyond the tick due at 60 s, so small sums of
        // rounding do not lose it. The tolerance of 0.15 s below is likewise a little more than
        // one step.
        for (int i = 0; i < 605 && running && running->Active; ++i) {
            Frames(1, 0.1f);
        }
        const std::vector<float>& ticks = CountingEffect::ticks;
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t t = 0; t < ticks.size(); ++t) {
            EXPECT_NEAR(ticks[t] - start, c.ticks[t], 0.15f);
        }
        if (c.end < 0) {
            ASSERT_TRUE(running);
            EXPECT_TRUE(running->Permanent);
            EXPECT_EQ(running->counter, 999);
            EXPECT_TRUE(CountingEffect::ends.empty());
            // A permanent effect does not end by itself and would go on ticking into the next
            // case's lists.
            running->CancelEffect();
        } else {
            ASSERT_EQ(CountingEffect::ends.size(), 1u);
            EXPECT_NEAR(CountingEffect::ends[0] - start, c.end, 0.15f);
        }
        Frames(1);
    }
}

TEST_F(MagicTest, levitationThatRunsOutLeavesTheSlowFallAndAPermanentOneNone) {
    SpellEffect* fly = magic->CastEnchantment(player->sceneObject(), nullptr, 21, 1, 2);
    ASSERT_NE(fly, nullptr);
    Frames(1);
    EXPECT_TRUE(player->isFlying);
    EXPECT_FLOAT_EQ(player->flySpeed, 2.0f);
    // 401 steps are 40.1 s, just enough for this levitation to run out. The slow fall then takes
    // over the slot that the levitation has left, so the player sinks instead of dropping.
    Frames(401, 0.1f);
    EXPECT_FALSE(player->isFlying);
    EXPECT_TRUE(player->isFloating);
    EXPECT_NE(dynamic_cast<SpellEffectSlowFall*>(player->ActiveSpell[0].get()), nullptr);
    player->ActiveSpell[0]->CancelEffect();
    EXPECT_FALSE(player->isFloating);

    SpellEffect* worn = magic->CastEnchantment(player->sceneObject(), nullptr, 19, 1, 1);
    ASSERT_NE(worn, nullptr);
    // The permanent mark has to be set before the effect is ended, because the ending looks at it
    // to decide whether a slow fall follows.
    worn->SetPermanent(true);
    worn->CancelEffect();
    EXPECT_FALSE(player->isFlying);
    EXPECT_FALSE(player->isFloating);
    EXPECT_EQ(player->ActiveSpell[0].get(), nullptr);
}

TEST_F(MagicTest, twoLightsHoldTheBrighterAndEndingOneDarkensUntilTheOtherNextFrame) {
    SpellEffect* candle = magic->CastEnchantment(player->sceneObject(), nullptr, 2, 1, 2); // 3
    SpellEffect* sun = magic->CastEnchantment(player->sceneObject(), nullptr, 7, 1, 2);    // 7
    ASSERT_TRUE(candle && sun);
    Frames(1);
    EXPECT_FLOAT_EQ(LightSource::MagicBrightness, 7.0f);
    // Ending a light sets the shared brightness to 0 without asking whether another still burns.
    // The remaining light puts its own value back on its next update, so the level stands at 0
    // until that frame.
    sun->CancelEffect();
    EXPECT_FLOAT_EQ(LightSource::MagicBrightness, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(LightSource::MagicBrightness, 3.0f);
}

TEST_F(MagicTest, theGreyViewGoesWithTheEffectOrWithTheObjectThatCarriesIt) {
    auto& camera = Scene().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.isMainCamera = true;
    // Night vision adds one grey view and takes it away when it ends.
    SpellEffect* vision = magic->CastEnchantment(player->sceneObject(), nullptr, 5, 1, 2);
    ASSERT_NE(vision, nullptr);
    EXPECT_TRUE(camera.greyLevelEffect);
    vision->CancelEffect();
    // The flag is checked after a frame, because the view's removal is not completed by
    // CancelEffect itself.
    Frames(1);
    EXPECT_FALSE(camera.greyLevelEffect);

    // A hallucination on an object that goes (a trap's) takes its grey view with it.
    auto& carrier = Scene().CreateObject("SpellTrapTarget");
    auto& hallucination = carrier.AddComponent<SpellEffectHallucination>();
    hallucination.counter = 5;
    hallucination.Go();
    EXPECT_TRUE(camera.greyLevelEffect);
    // The carrier is destroyed without CancelEffect being called, so the grey view has to go
    // through the effect's own destruction. Otherwise the camera would stay grey with nothing left
    // to end it.
    engine::Destroy(carrier);
    Frames(1);
    EXPECT_FALSE(camera.greyLevelEffect);
}

} // namespace

// ---- Creatures.

class MagicCreatureTest : public MagicTest {
protected:
    // Builds a hostile creature with goal 5 and target 7, values that the effects replace, so a
    // test can tell a restored field from a changed one. The npc fields are held by the
    // ObjectInteraction, which is therefore added before the NPC.
    NPC& Creature(const std::string& name, glm::vec3 at) {
        auto& object = Scene().CreateObject(name);
        object.transform().position(at);
        auto& obj = object.AddComponent<ObjectInteraction>();
        obj.item_id = 70;
        obj.npc_hp = 50;
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.radius(0.3f);
        NPC& npc = object.AddComponent<NPC>();
        npc.npc_attitude(NPC::AI_ATTITUDE_HOSTILE);
        npc.npc_goal(NPC::npc_goal_attack_5);
        npc.npc_gtarg(7);
        return npc;
    }
};

TEST_F(MagicCreatureTest, aMindEffectDoesNotTakeHoldOverAnotherAndRestoresOnlyWhatItChanged) {
    NPC& goblin = Creature("goblin", {0, 0, 3});
    auto& ally = goblin.sceneObject().AddComponent<SpellEffectAlly>();
    ally.counter = 5;
    ally.Go();
    EXPECT_EQ(goblin.npc_attitude(), NPC::AI_ATTITUDE_MELLOW);
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_follow);
    EXPECT_EQ(goblin.npc_gtarg(), 1);
    auto& fear = goblin.sceneObject().AddComponent<SpellEffectFear>();
    fear.counter = 5;
    fear.Go();
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_follow) << "fear does not take hold over an ally";
    // Fear did not take hold, so ending it must leave the creature as it is; restoring anything
    // here would break the ally effect that is still running.
    fear.CancelEffect();
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_follow);
    ally.CancelEffect();
    EXPECT_EQ(goblin.npc_attitude(), NPC::AI_ATTITUDE_HOSTILE);
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_attack_5);
    EXPECT_EQ(goblin.npc_gtarg(), 7);
}

TEST_F(MagicCreatureTest, aPetrifiedCreatureCountsItsSecondsAndReturnsToTheAttack) {
    NPC& goblin = Creature("goblin", {0, 0, 3});
    auto& stone = goblin.sceneObject().AddComponent<SpellEffectPetrified>();
    // A petrified creature keeps its remaining seconds in npc_gtarg, in place of its target. The
    // former target 7 is thus lost, and the creature returns to the attack with target 0.
    stone.counter = 3;
    stone.Go();
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_petrified);
    EXPECT_EQ(goblin.npc_gtarg(), 3);
    // 11 steps are 1.1 s, so the following checks fall at 1.1, 2.1 and 3.1 s, a step past each
    // full second and clear of rounding.
    Frames(11, 0.1f);
    EXPECT_EQ(goblin.npc_gtarg(), 2);
    Frames(10, 0.1f);
    EXPECT_EQ(goblin.npc_gtarg(), 1);
    Frames(10, 0.1f);
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_attack_5);
    EXPECT_EQ(goblin.npc_gtarg(), 0);
}

TEST_F(MagicCreatureTest, aCreatureLoadedPetrifiedTakesUpItsCountdown) {
    NPC& goblin = Creature("goblin", {0, 0, 3});
    goblin.npc_goal(NPC::npc_goal_petrified);
    goblin.npc_gtarg(2);
    // Goal and target are all that tells of the petrification here. The creature's first update
    // adds the effect and takes the 2 seconds from npc_gtarg; without that it would stay stone for
    // good.
    Frames(1, 0.1f);
    ASSERT_NE(goblin.GetComponent<SpellEffectPetrified>(), nullptr);
    Frames(25, 0.1f);
    EXPECT_EQ(goblin.npc_goal(), NPC::npc_goal_attack_5) << "freed when its seconds have run out";
}

TEST_F(MagicCreatureTest, theCreatureSpellPicksTheFirstCreatureTheCasterSees) {
    engine::RaycastHit hit;
    EXPECT_EQ(Magic::GetNPCTargetRandom(player->sceneObject(), hit, 0), nullptr) << "no camera, no creature";

    auto& eye = Scene().CreateObject("PlayerCamera");
    eye.transform().SetParent(&player->transform(), false);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.isMainCamera = true;
    player->transform().position({0, 0, 0});
    // The order of creation matters: `first` comes before `second` although it stands farther off,
    // about 3.0 against 2.1 units, and `behind` comes before both but is out of view. The overload
    // with a radius ignores the view and so returns `behind`.
    NPC& behind = Creature("behind", {0, 0, -3});
    NPC& first = Creature("first", {0.5f, 0, 3});
    NPC& second = Creature("second", {-0.5f, 0, 2});
    Frames(1);
    (void)behind;
    (void)second;
    EXPECT_EQ(Magic::GetNPCTargetRandom(player->sceneObject(), hit, 0), &first)
        << "the first the query lists, not the nearest";
    EXPECT_EQ(Magic::GetNPCTargetRandom(player->sceneObject(), hit, 3), nullptr);
    EXPECT_EQ(Magic::GetNPCTargetRandom(player->sceneObject(), 10.0f), &behind) << "seen or not";
}

TEST_F(MagicCreatureTest, aCreatureAimsFromItsLauncherAtItsGoalTarget) {
    auto& trap = Scene().CreateObject("trap");
    EXPECT_EQ(magic->GetBestSpellVector(trap), trap.transform().forward());
    NPC& goblin = Creature("goblin", {0, 0, 3});
    // Target 300 resolves to nothing and the aim point falls back to the origin, so the expected
    // direction is simply the reversed and normalized impact point.
    goblin.npc_gtarg(300); // nothing: it aims at the origin
    auto& launcher = Scene().CreateObject("goblin_NPC_Launcher");
    launcher.transform().SetParent(&goblin.transform(), false);
    const glm::vec3 towards = -glm::normalize(goblin.GetImpactPoint());
    const glm::vec3 aim = magic->GetBestSpellVector(launcher);
    EXPECT_NEAR(glm::distance(aim, towards), 0.0f, 1e-4f);
    // Moves the creature so that its impact point lies exactly on the origin. The aim then has
    // length 0, which cannot be normalized, and the result must be a zero vector instead of
    // not-a-number values.
    goblin.transform().position(goblin.transform().position() - goblin.GetImpactPoint());
    EXPECT_EQ(magic->GetBestSpellVector(launcher), glm::vec3(0.0f)) << "standing on its aim point";
}

TEST_F(MagicCreatureTest, strengtheningADoorAddsTenQualityUpToForty) {
    auto& eye = Scene().CreateObject("PlayerCamera");
    eye.transform().SetParent(&player->transform(), false);
    eye.AddComponent<engine::Camera>().isMainCamera = true;
    player->transform().position({0, 0, 0});
    auto& doorObject = Scene().CreateObject("door_032_007");
    doorObject.transform().position({0, 0, 1.0f});
    auto& door = doorObject.AddComponent<ObjectInteraction>();
    doorObject.AddComponent<engine::BoxCollider>();
    doorObject.AddComponent<DoorControl>();
    Frames(1);
    player->MouseLookEnabled = true; // the ray goes through the middle of the view
    // The quality goes up by 10 and is then limited to 40: 35 gives 40 and not 45, 20 gives 30,
    // and 50 is brought down to 40.
    for (const auto& [before, after] : {std::pair{35, 40}, std::pair{20, 30}, std::pair{50, 40}}) {
        door.quality = static_cast<int16_t>(before);
        // With `true` the spell is put on the cursor, and the second call with `false` sends the
        // ray that has to hit the door's collider. The loop relies on the release clearing
        // ReadiedSpell before the next round.
        magic->castSpell(player->sceneObject(), "Sanct Jux", true);
        EXPECT_EQ(magic->ReadiedSpell, "Sanct Jux");
        magic->castSpell(player->sceneObject(), magic->ReadiedSpell, false);
        EXPECT_EQ(magic->ReadiedSpell, "");
        EXPECT_EQ(door.quality, after) << before;
    }
}
