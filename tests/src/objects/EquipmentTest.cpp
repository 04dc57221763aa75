#include "ObjectTestSupport.h"
#include "TestSupport.h"

#include "core/ObjectDatLoader.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffect.h"
#include "hud/InputHandler.h"
#include "hud/WindowDetect.h"
#include "objects/Anvil.h"
#include "objects/Armour.h"
#include "objects/Boots.h"
#include "objects/Helm.h"
#include "objects/MagicScroll.h"
#include "objects/Ring.h"
#include "objects/enchantment_base.h"
#include "player/Character.h"
#include "player/Skills.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <gmock/gmock.h>

using namespace Hollowmark;
using ::testing::HasSubstr;

namespace {

constexpr int kHelm = 46, kBoots = 41, kLeather = 32, kAnvil = 290, kScroll = 240;

// An effect that notes its ending.
class NotedEffect : public SpellEffect {
public:
    int cancels = 0;
    // Counting is all it does, so a test can still read the number through its pointer after the
    // item has been taken off.
    void CancelEffect() override { ++cancels; }
};

// A spell book that notes what it was asked to cast and gives a noted effect (or none for spell 999).
class NotingMagic : public Magic {
public:
    // Worn items cast with type 1 and a scroll that is used with type 2, so the pair shows which
    // path led to the cast.
    std::vector<std::pair<int, int>> casts; // spell index, cast type
    SpellEffect* CastEnchantment(engine::SceneObject& caster, engine::SceneObject*, int index, int,
                                 int CastType) override {
        casts.emplace_back(index, CastType);
        return index == 999 ? nullptr : &caster.AddComponent<NotedEffect>();
    }
};

class EquipmentTest : public objects_test::ObjectTest {
protected:
    EquipmentTest() {
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
        magic = &player->sceneObject().AddComponent<NotingMagic>();
        player->PlayerMagic = magic;
        // The loader starts from empty data; the rows a test needs are written by the Armour
        // helper.
        world->objDat = std::make_unique<ObjectDatLoader>(std::span<const uint8_t>{});
        GKEBase::_RES = GKEBase::GAME_GK1;
        StringController::SetNamedStringNumbers(GKEBase::GAME_GK1);
        Row(kHelm, ObjectInteraction::HELM);
        Row(kBoots, ObjectInteraction::BOOT);
        Row(47, ObjectInteraction::BOOT);
        Row(kLeather, ObjectInteraction::ARMOUR);
        Row(kAnvil, ObjectInteraction::ANVIL, true);
        Row(kScroll, ObjectInteraction::SCROLL, true);
        Row(54, ObjectInteraction::RING);
        String(4, kHelm, "a_helm");
        String(4, kLeather, "a_leather_vest");
        String(4, kAnvil, "an_anvil");
        String(4, kScroll, "a_scroll");
        for (int n = 7; n <= 10; ++n) {
            String(5, n, "cond" + std::to_string(n));
        }
        // This names spell 88, which a helm with link 600 gives (600 - 512).
        String(6, 88, "Protection");
    }

    // The table starts at item 32, so item_id must not be lower. Inside the fixture this name
    // hides the class, which is why the tests write Hollowmark::Armour.
    void Armour(int item_id, int protection, int durability) {
        world->objDat->armourStats[static_cast<size_t>(item_id - 32)] = {static_cast<int16_t>(protection),
                                                                         static_cast<int16_t>(durability), 0};
    }

    // An object with behaviour B and that record, started by a frame; carried when `carried`.
    template <typename B>
    ObjectInteraction& Item(int item_id, int quality, int link = 0, int enchantment = 0, bool carried = true) {
        // Each item gets a new record, so several can exist side by side within a test.
        ObjectLoaderInfo& rec = Record(next_++, item_id);
        rec.quality = static_cast<int16_t>(quality);
        rec.link = link;
        rec.enchantment = static_cast<int16_t>(enchantment);
        ObjectInteraction& obj = Make<B>(rec.index, carried ? inventoryMarker : nullptr);
        Frames(1);
        return obj;
    }
    // The scroll's lines without the blank and line break that end each.
    std::string Shown() const {
        std::string text = Messages();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }
    // The object must hold a B, since the pointer is dereferenced without a check.
    template <typename B> B& Behaviour(ObjectInteraction& obj) { return *obj.sceneObject().GetComponent<B>(); }

    Skills* skills = nullptr;
    NotingMagic* magic = nullptr;
    int next_ = 300;
};

} // namespace

// Each class takes its own offset from the link. Equipment subtracts 256 (300 gives 44) and armour
// 240 (500 gives 260). In GK2 the armour results 325 and 326 move up by 69, to 394 and 395. A helm
// subtracts 512 below 768 (600 gives 88) and 240 from there on (800 gives 560). The enchanted ring
// subtracts 512, while the scroll subtracts 256 up to link 574 and 368 above it.
TEST_F(EquipmentTest, spellIndexFollowsEachClassRule) {
    struct Case {
        const char* what;
        std::string game;
        std::function<int()> index;
        int expected;
    };
    // The tag is passed just for its type. The item is not made here but when the returned
    // function is called, after the loop has set the game for that case.
    const auto spell = [this](auto tag, int id, int link) {
        using B = decltype(tag);
        return [this, id, link] { return Behaviour<B>(Item<B>(id, 30, link)).GetActualSpellIndex(); };
    };
    const std::vector<Case> cases{
        {"equipment", GKEBase::GAME_GK1, spell(Equipment{}, 10, 300), 44},
        {"armour", GKEBase::GAME_GK1, spell(Hollowmark::Armour{}, kLeather, 500), 260},
        {"armour GK1 s 325", GKEBase::GAME_GK1, spell(Hollowmark::Armour{}, kLeather, 565), 325},
        {"armour GK2 s 325", GKEBase::GAME_GK2, spell(Hollowmark::Armour{}, kLeather, 565), 394},
        {"armour GK2 s 326", GKEBase::GAME_GK2, spell(Hollowmark::Armour{}, kLeather, 566), 395},
        {"GK1 boots 47", GKEBase::GAME_GK1, spell(Boots{}, 47, 500), 278},
        {"GK2 boots 47", GKEBase::GAME_GK2, spell(Boots{}, 47, 500), 260},
        {"other boots", GKEBase::GAME_GK1, spell(Boots{}, kBoots, 500), 260},
        {"helm below 768", GKEBase::GAME_GK1, spell(Helm{}, kHelm, 600), 88},
        {"helm from 768", GKEBase::GAME_GK1, spell(Helm{}, kHelm, 800), 560},
        {"enchanted ring", GKEBase::GAME_GK1, spell(enchantment_base{}, 54, 600), 88},
        {"enchanted item above 574", GKEBase::GAME_GK1, spell(enchantment_base{}, kScroll, 600), 232},
        {"enchanted item up to 574", GKEBase::GAME_GK1, spell(enchantment_base{}, kScroll, 574), 318},
    };
    for (const Case& c : cases) {
        GKEBase::_RES = c.game;
        EXPECT_EQ(c.index(), c.expected) << c.what;
    }
}

// Image and condition word both follow a quality band from 0 to 3: the image is 15 times the band
// and the word is string 7 plus the band, so quality 40 is band 2 with image 30 and "cond9".
// Quality 0 does not fall into the lowest band but shows the same as 46. Link 466 raises
// protection at quality 40 from 6 to 11, and links 475 and 479 raise durability by link - 472,
// from 12 to 15 and 19.
TEST_F(EquipmentTest, protectionDurabilityConditionAndImageFollowTheTableQualityAndLink) {
    Armour(kLeather, 8, 12);
    struct Case {
        int quality, link;
        int protection, durability, icon;
        std::string condition;
    };
    for (const Case& c :
         {Case{40, 466, 11, 12, 30, "cond9"}, Case{40, 0, 6, 12, 30, "cond9"}, Case{16, 475, 3, 15, 15, "cond8"},
          Case{1, 471, 11, 12, 0, "cond7"}, Case{0, 0, 1, 12, 45, "cond10"}, Case{46, 479, 6, 19, 45, "cond10"}}) {
        auto& armour = Behaviour<Hollowmark::Armour>(Item<Hollowmark::Armour>(kLeather, c.quality, c.link));
        EXPECT_EQ(armour.Protection(), c.protection) << c.quality << " " << c.link;
        EXPECT_EQ(armour.getDurability(), c.durability) << c.quality << " " << c.link;
        EXPECT_EQ(armour.EquipIconIndex, c.icon) << c.quality;
        EXPECT_EQ(armour.GetEquipmentConditionString(), c.condition) << c.quality;
        // The estimate is the plain table durability; the bonus from links 475 and 479 is not part
        // of it.
        EXPECT_EQ(armour.repairEstimate(), 12);
    }
    // Items above 46 keep one image; plain equipment protects nothing and cannot be repaired.
    EXPECT_EQ(Behaviour<Boots>(Item<Boots>(47, 5)).EquipIconIndex, 60);
    auto& ring = Behaviour<Ring>(Item<Ring>(54, 20, 475));
    EXPECT_EQ(ring.Protection(), 0);
    // A ring has no durability in the table here, so what is left is the link's bonus, 475 - 472 =
    // 3.
    EXPECT_EQ(ring.getDurability(), 3);
    EXPECT_EQ(ring.repairEstimate(), -1);
    EXPECT_EQ(ring.DisplayEnchantment, "NONE");
    // GK1's item 10 always shows the best condition word.
    EXPECT_EQ(Behaviour<Equipment>(Item<Equipment>(10, 3)).GetEquipmentConditionString(), "cond10");
}

// Damage is taken from quality, and the player is told only when the image band changes. 17 to 16
// stays in band 1 and is silent, 16 to 14 drops to band 0 and is reported. The blow of 20 exceeds
// the 14 left, so the vest turns into item 208.
TEST_F(EquipmentTest, wearDamagesThenDestroysAndTheDebrisGetsAPlainBehaviour) {
    Armour(kLeather, 8, 12);
    ObjectInteraction& vest = Item<Hollowmark::Armour>(kLeather, 17);
    String(4, 208, "some_debris");
    Behaviour<Hollowmark::Armour>(vest).SelfDamage(1);
    EXPECT_EQ(vest.quality, 16);
    EXPECT_EQ(Shown(), "") << "the same image band: no message";
    Behaviour<Hollowmark::Armour>(vest).SelfDamage(2);
    EXPECT_THAT(Messages(), HasSubstr("was damaged"));
    Behaviour<Hollowmark::Armour>(vest).SelfDamage(20);
    EXPECT_THAT(Messages(), HasSubstr("was destroyed"));
    EXPECT_EQ(vest.item_id, 208);
    // The new behaviour must be in place at once, since the object goes on existing as debris; the
    // old component is gone only after the next frame.
    ASSERT_NE(vest.behaviour(), nullptr);
    EXPECT_EQ(dynamic_cast<Equipment*>(vest.behaviour()), nullptr) << "the armour's behaviour gives way";
    Frames(1);
    EXPECT_EQ(vest.sceneObject().GetComponent<Equipment>(), nullptr);

    ObjectInteraction& sword = Item<Equipment>(10, 5);
    Behaviour<Equipment>(sword).SelfDamage(10);
    EXPECT_EQ(sword.quality, 5) << "GK1's item 10 does not wear";
}

// Putting an enchanted item on casts its spell and keeps the effect in SpellEffectApplied; taking
// it off cancels that effect once.
TEST_F(EquipmentTest, wornEnchantedArmourHoldsAPermanentEffectUntilTakenOff) {
    ObjectInteraction& helm = Item<Helm>(kHelm, 30, 600, 1);
    inventory->SetObjectAtSlot(0, &helm);
    ASSERT_EQ(magic->casts, (std::vector<std::pair<int, int>>{{88, 1}}));
    auto* effect = dynamic_cast<NotedEffect*>(Behaviour<Helm>(helm).SpellEffectApplied.get());
    ASSERT_NE(effect, nullptr);
    // A permanent effect must not run out by itself, since its end is tied to taking the item off.
    EXPECT_TRUE(effect->Permanent);
    inventory->ClearSlot(0);
    EXPECT_EQ(effect->cancels, 1);

    // GK1's boots 47 cast their spell though not enchanted, and lose their link at start.
    ObjectInteraction& boots = Item<Boots>(47, 30, 500);
    // Although the link is cleared at start, wearing the boots still casts 278.
    EXPECT_EQ(boots.link, 0);
    inventory->SetObjectAtSlot(3, &boots);
    EXPECT_EQ(magic->casts.back(), (std::pair<int, int>{278, 1}));

    // No cast: not enchanted, a bonus link, or a slot past the gloves; a spell that cannot apply leaves a log line.
    magic->casts.clear();
    inventory->SetObjectAtSlot(1, &Item<Hollowmark::Armour>(kLeather, 30, 500));
    // 706 - 240 gives 466, one of the bonus links that raise protection, so there is no spell to
    // cast even though the item is enchanted.
    inventory->SetObjectAtSlot(2, &Item<Hollowmark::Armour>(kLeather, 30, 466 + 240, 1)); // spell 466
    // Slot 7 accepts the helm, and the event returns true, but nothing is cast there.
    EXPECT_TRUE(Behaviour<Helm>(Item<Helm>(kHelm, 30, 600, 1)).EquipEvent(7));
    EXPECT_TRUE(magic->casts.empty());
    // The capture has to exist before the equip event, which writes the log line.
    testing_support::LogCapture log;
    // The link 1239 gives spell 999, for which the spell book returns no effect. Equipping still
    // succeeds, and as nothing was stored, taking the item off returns false.
    ObjectInteraction& odd = Item<Hollowmark::Armour>(kLeather, 30, 999 + 240, 1);
    EXPECT_TRUE(Behaviour<Hollowmark::Armour>(odd).EquipEvent(1));
    EXPECT_THAT(log.Joined(), HasSubstr("was unable to apply effect. 999"));
    EXPECT_FALSE(Behaviour<Hollowmark::Armour>(odd).UnEquipEvent(1));
}

namespace {

// The repair dialogue with an anvil in hand, answered, with the skill roll and the later draws scripted.
class RepairTest : public EquipmentTest {
protected:
    RepairTest() {
        engine::SceneObject& box = Scene().CreateObject("InputControl");
        field = &box.AddComponent<engine::ui::InputField>();
        handler = &box.AddComponent<InputHandler>();
        GKHUD::instance->InputControl = field;
        // Square brackets mark the outcome messages and angle brackets the parts of the question,
        // so the expected texts show which strings were joined and in what order.
        for (int n = 140; n <= 145; ++n) {
            String(1, n, "[" + std::to_string(n) + "]");
        }
        for (int n = 216; n <= 224; ++n) {
            String(1, n, "<" + std::to_string(n) + ">");
        }
        skills->Repair = 10;
        // The frame lets the input handler start before a test sends an answer through it.
        Frames(1);
    }

    // The draws that follow a seed: the roll (0 to 29), the critical failure's check (0 to 63) and damage (0 to 6).
    static std::array<int, 3> Draws(uint32_t seed) {
        engine::Random::InitState(seed);
        // Values in a braced list are computed from left to right, which keeps the draws in the
        // order roll, check, damage. The upper bound of Range is excluded.
        std::array<int, 3> d{engine::Random::Range(0, 30), engine::Random::Range(0, 64), engine::Random::Range(0, 7)};
        engine::Random::InitState(seed);
        return d;
    }
    // A seed whose draws the predicate accepts.
    static uint32_t SeedWhere(const std::function<bool(const std::array<int, 3>&)>& fits) {
        // The search has no upper limit, so the predicate must be one that some seed can meet.
        for (uint32_t seed = 1;; ++seed) {
            if (fits(Draws(seed))) {
                return seed;
            }
        }
    }

    engine::ui::InputField* field = nullptr;
    InputHandler* handler = nullptr;
};

} // namespace

// Using the anvil alone just takes it in hand and asks for a target; using the vest then asks the
// repair question, stops time and waits for the answer. The estimate word is string 216 + k + 3,
// so k = 4 picks 223 and k = 2 picks 221.
TEST_F(RepairTest, theAnvilAsksWithTheEstimateAndStopsPlayUntilTheAnswer) {
    ObjectInteraction& anvil = Item<Anvil>(kAnvil, 40);
    EXPECT_TRUE(anvil.Use());
    EXPECT_EQ(inventory->ObjectInHand(), &anvil);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    EXPECT_EQ(Shown(), "Use Anvil on what?");

    // d = estimate - Repair + 15: 20 - 5 + 15 = 30 gives k = 4; 5 - 10 + 15 = 10 gives k = 2.
    for (const auto& [estimate, repair, k] : {std::tuple{20, 5, 4}, std::tuple{5, 10, 2}}) {
        // The table's durability is what repairEstimate returns, so the estimate is set through
        // it.
        Armour(kLeather, 8, estimate);
        skills->Repair = repair;
        ObjectInteraction& vest = Item<Hollowmark::Armour>(kLeather, 10);
        // The answer empties the hand, so the anvil must be put back for each round.
        inventory->ObjectInHand(&anvil);
        EXPECT_TRUE(vest.Use());
        EXPECT_EQ(Shown(), "<216><" + std::to_string(216 + k + 3) + "><217>leather_vest<218>");
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_TRUE(WindowDetect::WaitingForInput);
        EXPECT_TRUE(field->sceneObject().activeSelf());
        EXPECT_EQ(field->text(), "No");
        // The handler passes the answer on to its target, so that must be the vest and not the
        // anvil.
        EXPECT_EQ(handler->target.get(), &vest.sceneObject());
        EXPECT_EQ(handler->currentInputMode, InputHandler::InputAnvil);
        // A no must undo the whole waiting state: time runs again, the input flag is cleared and
        // the hand is empty. Otherwise play would stay stopped.
        Behaviour<Hollowmark::Armour>(vest).OnSubmitPickup("no");
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_FALSE(WindowDetect::WaitingForInput);
        EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    }

    // Plain equipment cannot be repaired; anything but an anvil is refused without a word.
    ObjectInteraction& ring = Item<Equipment>(54, 10);
    inventory->ObjectInHand(&anvil);
    EXPECT_TRUE(ring.Use());
    EXPECT_THAT(Messages(), HasSubstr("[142]"));
    ObjectInteraction& helm = Item<Helm>(kHelm, 10);
    inventory->ObjectInHand(&helm);
    // The refusal returns false and leaves no question open, while an anvil on the same ring is
    // answered with string 142.
    EXPECT_FALSE(Behaviour<Equipment>(ring).ActivateByObject(&helm));
    // A ring's own use does nothing, even with an anvil in hand.
    ObjectInteraction& band = Item<Ring>(54, 10);
    inventory->ObjectInHand(&anvil);
    EXPECT_FALSE(band.Use());
}

// Each case sets the score, and the estimate is worked out from the roll that the seed will give.
// With Repair 10, a roll of 15 and a wanted score of 20, the estimate is 10 + 15 - 20 = 5, and the
// code then gets 10 + 15 - 5 = 20 back. A success lifts quality 2 to 10 / 5 + 3 = 5 but does
// nothing for an item already at 5; a critical success gives 63. On a critical failure a check
// below 10 spares the item.
TEST_F(RepairTest, theAnswerAndTheRollDecideTheOutcome) {
    // Score = Repair (10) + roll - estimate: 29 and up critical success, 16 success, 3 failure, else critical
    // failure; the estimate is set from the scripted roll so that the score is the one asked for.
    struct Case {
        const char* what;
        std::string answer;
        int quality;
        int score;                                           // -1: not rolled
        std::function<bool(const std::array<int, 3>&)> more; // the later draws
        int after;                                           // -1: used up
        std::string message;
    };
    const auto any = [](const std::array<int, 3>&) { return true; };
    const std::vector<Case> cases{
        {"success raises a poor item to Repair / 5 + 3", "Yes", 2, 20, any, 5, "[144]leather_vest"},
        {"success on a better item has no effect", "y", 5, 20, any, 5, "[143]leather_vest"},
        {"failure", "Y", 8, 10, any, 8, "[143]leather_vest"},
        {"critical success", "yes", 8, 30, any, 63, "[145]leather_vest"},
        {"critical failure spared by the check", "Y", 20, 0, [](auto& d) { return d[1] < 10; }, 20, ""},
        {"critical failure damages", "Y", 20, 0, [](auto& d) { return d[1] >= 10 && d[2] == 3; }, 13,
         "[141]leather_vest"},
        {"critical failure destroys", "Y", 4, 0, [](auto& d) { return d[1] >= 10; }, -1, "[140]leather_vest"},
        {"a no", "No", 2, -1, any, 2, ""},
        {"an empty answer is a no", "", 2, -1, any, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An estimate of -1 would mean "cannot be repaired".
        const uint32_t seed = SeedWhere(
            [&](const std::array<int, 3>& d) { return c.more(d) && (c.score < 0 || 10 + d[0] - c.score != -1); });
        const int roll = Draws(seed)[0];
        Armour(kLeather, 8, c.score < 0 ? 12 : 10 + roll - c.score);
        ObjectInteraction& vest = Item<Hollowmark::Armour>(kLeather, c.quality);
        ObjectInteraction& anvil = Item<Anvil>(kAnvil, 40);
        inventory->ObjectInHand(&anvil);
        ASSERT_TRUE(vest.Use());
        // Seeding comes after the question and right before the answer, so that the roll is the
        // first number drawn from this seed. A draw in between would shift the results.
        engine::Random::InitState(seed);
        field->text(c.answer);
        handler->OnSubmit();
        EXPECT_EQ(Shown(), c.message);
        if (c.after < 0) {
            // A destroyed item is marked here and goes when the frame at the end of the loop runs.
            EXPECT_TRUE(vest.sceneObject().pendingDestroy());
        } else {
            EXPECT_EQ(vest.quality, c.after);
            // The repair must also refresh the image, which otherwise would still show the band of
            // the old quality.
            EXPECT_EQ(Behaviour<Hollowmark::Armour>(vest).EquipIconIndex, 15 * Equipment::QualityBand(c.after));
        }
        EXPECT_EQ(inventory->ObjectInHand(), nullptr);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        Frames(1);
    }
}

// Looking at an enchanted item tests Lore against a difficulty from 1 to 30, so 0 fails and 31
// succeeds whatever the draw. Success is kept in heading as 7, and from then on the description
// ends with the spell's name.
TEST_F(EquipmentTest, lookingAtEnchantedThingsIdentifiesThemByLore) {
    ObjectInteraction& helm = Item<Helm>(kHelm, 20, 600, 1);
    skills->Lore = 0; // below every difficulty (1 to 30)
    helm.LookDescription();
    EXPECT_EQ(Shown(), "a cond8 helm");
    EXPECT_EQ(helm.heading, 0);
    skills->Lore = 31; // above every difficulty
    scroll->Clear();
    helm.LookDescription();
    EXPECT_EQ(Shown(), "a cond8 helm of Protection");
    EXPECT_EQ(helm.heading, 7);
    // The menu text names the spell as well but leaves out the condition word.
    EXPECT_EQ(Behaviour<Helm>(helm).ContextMenuDesc(kHelm), "a helm of Protection");

    ObjectInteraction& scrollItem = Item<enchantment_base>(kScroll, 20, 300, 1);
    // Heading 7 marks the scroll as identified beforehand. Its link gives spell 300 - 256 = 44,
    // which has no name string here, so the text ends in UNNAMED.
    scrollItem.heading = 7;
    scroll->Clear();
    scrollItem.LookDescription();
    EXPECT_EQ(Shown(), "a scroll of UNNAMED");
}

// Using the scroll casts spell 300 - 256 = 44 with type 2 and marks the object for removal in the
// same call.
TEST_F(EquipmentTest, aMagicScrollCastsOnceAndIsUsedUpAndSpoilsIntoAPlainOne) {
    ObjectInteraction& magicScroll = Item<MagicScroll>(kScroll, 20, 300, 1);
    EXPECT_TRUE(magicScroll.Use());
    EXPECT_EQ(magic->casts, (std::vector<std::pair<int, int>>{{44, 2}}));
    EXPECT_TRUE(magicScroll.sceneObject().pendingDestroy());
    EXPECT_EQ(Behaviour<MagicScroll>(Item<MagicScroll>(kScroll, 20, 300, 1)).UseVerb(), "cast");

    ObjectInteraction& wet = Item<MagicScroll>(kScroll, 3, 300, 1);
    // A blow of 3 uses up the quality of 3. The scroll is not removed but becomes item 213, and
    // its behaviour is exchanged for a plain enchantment_base, which is no longer a MagicScroll.
    EXPECT_TRUE(Behaviour<MagicScroll>(wet).ApplyAttack(3));
    EXPECT_EQ(wet.item_id, 213);
    EXPECT_EQ(dynamic_cast<MagicScroll*>(wet.behaviour()), nullptr);
    EXPECT_NE(dynamic_cast<enchantment_base*>(wet.behaviour()), nullptr);
}
