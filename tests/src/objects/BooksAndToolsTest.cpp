/*
 * Exercises usable objects, from books and signs to tools, the orb, the silver tree and wall
 * textures, through the same Use and LookDescription calls the game makes. The fixture builds a
 * player with magic, a backpack and a quest, and fills in the strings and item rows the tests rely
 * on. A test usually writes an object's record, makes the object with its behaviour, acts on it,
 * and then reads the message scroll, the player or the quest. The current game, the object in hand
 * and the interaction mode are static state shared by all of these objects, so tests set what they
 * need and clear the hand afterwards. Where start-up or destruction matters, a frame is run before
 * the result is checked.
 */
#include "ObjectTestSupport.h"
#include "creatures/Magic.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/HudAnimation.h"
#include "objects/Food.h"
#include "objects/Oil.h"
#include "objects/Orb.h"
#include "objects/OrbRock.h"
#include "objects/PocketWatch.h"
#include "objects/Pole.h"
#include "objects/Readable.h"
#include "objects/ReadableTrap.h"
#include "objects/RuneBag.h"
#include "objects/RuneStone.h"
#include "objects/Sign.h"
#include "objects/SilverSeed.h"
#include "objects/SilverTree.h"
#include "objects/Spike.h"
#include "objects/StorageCrystal.h"
#include "objects/TMAP.h"
#include "objects/Words.h"
#include "objects/Zanium.h"
#include "objects/container_obj.h"
#include "player/Container.h"
#include "traps/trigger_base.h"
#include "world/GameClock.h"
#include "world/Quest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

// What the message scroll shows, without the blank lines and spaces around it.
std::string Said(const std::string& shown) {
    // A string of nothing but blanks and newlines gives npos here and must return early, since
    // substr would throw on that position. For "\nab \n" the first kept index is 1 and the last is
    // 2, so the length is 2 + 1 - 1 = 2.
    const size_t first = shown.find_first_not_of(" \n");
    return first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(" \n") + 1 - first);
}

// Stands in for a real trigger and records how it was called. Setting answer to false lets a test
// show that the caller passes on the trigger's own result instead of a fixed true.
class CountingTrigger : public trigger_base {
public:
    int fired = 0;
    bool answer = true;
    engine::SceneObject* from = nullptr;
    bool Activate(engine::SceneObject* src) override {
        ++fired;
        from = src;
        return answer;
    }
};

// Sets up the shared world for every test below as GK1. A test that needs GK2 switches _RES
// itself.
class BooksAndToolsTest : public objects_test::ObjectTest {
protected:
    BooksAndToolsTest() {
        GKEBase::_RES = GKEBase::GAME_GK1;
        StringController::SetNamedStringNumbers(GKEBase::GAME_GK1);
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
        GKHUD::instance->CutScenesSmall = &Scene().CreateObject("Cuts").AddComponent<HudAnimation>();
        GKHUD::instance->CutScenesSmall->anim = &Scene().CreateObject("Anim").AddComponent<CutsAnimator>();
        magic = &player->sceneObject().AddComponent<Magic>();
        player->PlayerMagic = magic;
        backpack = &player->sceneObject().AddComponent<Container>();
        inventory->playerContainer = backpack;
        // Each message is its own number with an s in front, so an expected "s150" proves that
        // string 150 of block 1 was printed, whatever its wording in the game.
        for (int n : {9, 12, 39, 130, 133, 148, 149, 150, 152, 158, 177, 352}) {
            String(1, n, "s" + std::to_string(n));
        }
        String(3, 4, "the book's text");
        String(4, 304, "a book");
        String(8, 6, "the sign's text");
        Row(304, OI::BOOK, true, true, 0, 1, "a_book");
        Row(312, OI::SCROLL, true, true, 0, 1, "a_scroll");
        Row(358, OI::SIGN, true, false, 0, 0, "some_writing");
        Row(5, OI::WEAPON, true, true, 0, 1, "a_sword");
        Row(419, OI::A_LOOK_TRIGGER);
        Row(420, OI::A_USE_TRIGGER);
        Row(421, OI::AN_OPEN_TRIGGER);
        player->MaxVIT(30);
        player->CurVIT(30);
    }
    // _RES is static and outlives the fixture, so a test that ended in GK2 would otherwise pass
    // that on to the next one.
    ~BooksAndToolsTest() override { GKEBase::_RES = GKClass::GAME_GK1; }

    // A carried object: under the inventory marker and in the backpack.
    OI& Carried(int index, int item_id) {
        // The record has to be filled before the object is made from it, because the item id comes
        // from there.
        Record(index, item_id);
        OI& obj = MakeComponent(index, inventoryMarker);
        backpack->AddItemToContainer(&obj);
        return obj;
    }
    // The behaviour is added after the object is already in the backpack, so it finds the object
    // carried from the start.
    template <typename B> OI& CarriedWith(int index, int item_id) {
        OI& obj = Carried(index, item_id);
        obj.sceneObject().AddComponent<B>();
        return obj;
    }
    // Make hands back the object's interaction component, so the trigger is fetched from its scene
    // object to get at the counters.
    CountingTrigger& Trigger(int index, int item_id) {
        Record(index, item_id);
        return *Make<CountingTrigger>(index).sceneObject().GetComponent<CountingTrigger>();
    }
    // The name of the animation last set on the small cutscene display, which stays until
    // something else is set.
    std::string Picture() const { return GKHUD::instance->CutScenesSmall->anim->SetAnimation; }

    Quest* quest = nullptr;
    Magic* magic = nullptr;
    Container* backpack = nullptr;
};

// ---- Books, scrolls and signs

TEST_F(BooksAndToolsTest, readingBranchesOnTypePlaceAndLink) {
    scroll->Add("earlier");
    OI& carried = CarriedWith<Readable>(300, 304);
    carried.isquant = 1;
    // A link above 512 carries a string number: 516 - 512 = 4, which is the text stored in block 3
    // as number 4.
    carried.link = 512 + 4;
    EXPECT_TRUE(carried.LookDescription());
    EXPECT_EQ(Said(Messages()), "the book's text") << "reading replaces the whole scroll";
    EXPECT_EQ(carried.UseVerb(), "read");

    // The link is the same as the carried book's, so the place where the book lies is what makes
    // the difference.
    Record(301, 304).link = 512 + 4;
    OI& lying = Make<Readable>(301);
    lying.isquant = 1;
    scroll->Set("");
    EXPECT_TRUE(lying.LookDescription());
    EXPECT_NE(Said(Messages()).find("book"), std::string::npos) << "in the world a book is only described";

    // 520 gives number 8, which has a picture instead of text, so the animation is set and the
    // scroll stays empty.
    carried.link = 520;
    scroll->Set("");
    EXPECT_TRUE(carried.Use());
    EXPECT_EQ(Picture(), "cs410.n01");
    EXPECT_TRUE(GKHUD::instance->CutScenesSmall->anim->looping);
    EXPECT_EQ(Said(Messages()), "");

    // A weapon with the Readable behaviour reaches the fallback: Read returns false and names the
    // item id it could not handle.
    OI& sword = CarriedWith<Readable>(302, 5);
    EXPECT_FALSE(sword.sceneObject().GetComponent<Readable>()->Read());
    EXPECT_EQ(Said(Messages()), "READABLE TYPE NOT FOUND! (5)");
}

TEST_F(BooksAndToolsTest, theStewNeedsTheBowlWithExactlyItsThreeIngredients) {
    Row(142, OI::CONTAINER, true, true, 0, 1, "a_bowl");
    for (int id : {184, 190, 217, 176}) {
        Row(id, OI::FOOD, true, true);
    }
    struct Case {
        std::vector<int> contents;
        bool bowl;
        const char* said;
        size_t left; // objects still in the bowl
    };
    // The three ingredients are 184, 190 and 217. One missing or a foreign 176 gives s148 and
    // leaves the bowl untouched, while a second 184 does no harm. Without a bowl the answer is
    // s150, and s149 reports success.
    const std::vector<Case> cases{
        {{}, false, "s150", 0},
        {{184, 190}, true, "s148", 2},
        {{184, 190, 217, 176}, true, "s148", 4},
        {{184, 184, 190, 217}, true, "s149", 1},
        {{184, 190, 217}, true, "s149", 0},
    };
    // Numbers rise across all cases, so no object reuses the record of an earlier one.
    int next = 400;
    for (const Case& c : cases) {
        // Empties the backpack of the previous case, whose bowl could otherwise be found in place
        // of this one's.
        backpack->items.assign(Container::SlotCount, nullptr);
        OI& book = CarriedWith<Readable>(next++, 304);
        // With this link, using the book cooks the stew instead of showing a text.
        book.link = 769;
        OI* bowl = nullptr;
        Container* pot = nullptr;
        if (c.bowl) {
            bowl = &CarriedWith<container_obj>(next++, 142);
            pot = &bowl->sceneObject().AddComponent<Container>();
            for (int id : c.contents) {
                Record(next, id);
                pot->AddItemToContainer(&MakeComponent(next++, inventoryMarker));
            }
        }
        scroll->Set("");
        EXPECT_TRUE(book.Use());
        // Lets pending removals finish, so that the null checks below see the bowl's final
        // components.
        Frames(1);
        EXPECT_EQ(Said(Messages()), c.said) << c.contents.size();
        if (!bowl) {
            continue;
        }
        if (std::string(c.said) == "s149") {
            // The bowl is turned into the stew in place, so the same object now has a new item id.
            EXPECT_EQ(bowl->item_id, 283);
            EXPECT_EQ(bowl->GetComponent<Container>(), nullptr);
            EXPECT_EQ(bowl->GetComponent<container_obj>(), nullptr) << "the container behaviour goes too";
            EXPECT_NE(bowl->GetComponent<Food>(), nullptr);
            // behaviour() must lead to the new Food. If it still led to the removed container
            // behaviour, the next use would go to a component that is gone.
            EXPECT_EQ(bowl->behaviour(), bowl->GetComponent<Food>());
            // With isquant set, link is a quantity, so this is a single portion.
            EXPECT_EQ(bowl->isquant, 1);
            EXPECT_EQ(bowl->link, 1);
        } else {
            EXPECT_EQ(bowl->item_id, 142);
            // The count is compared only after a refusal, since success removes the container
            // itself.
            EXPECT_EQ(pot->CountItems(), static_cast<int>(c.left)) << "nothing used up";
        }
    }
}

TEST_F(BooksAndToolsTest, theExplodingBookHurtsMarksTheQuestAndIsGone) {
    // The damage may be anything from 1 to 19, so one round would prove little. Vitality goes back
    // to 30 each time, which keeps the result between 11 and 29 and stops the damage from adding
    // up.
    for (int round = 0; round < 20; ++round) {
        player->CurVIT(30);
        OI& book = CarriedWith<ReadableTrap>(300 + round, 276);
        scroll->Set("");
        EXPECT_TRUE(book.Use());
        EXPECT_EQ(Said(Messages()), "The book explodes in your face!");
        EXPECT_GE(player->CurVIT(), 30 - 19);
        EXPECT_LE(player->CurVIT(), 30 - 1);
        EXPECT_EQ(quest->QuestVariables[8], 1);
        EXPECT_TRUE(book.sceneObject().pendingDestroy());
    }
}

TEST_F(BooksAndToolsTest, signsAppendTheirTextAndInGK2FireTheirTrigger) {
    // 512 + 6 points to string 6, which for signs is looked up in block 8, not in the books' block
    // 3.
    Record(350, 358).link = 512 + 6;
    OI& sign = Make<Sign>(350);
    scroll->Add("earlier");
    EXPECT_TRUE(sign.LookDescription());
    EXPECT_EQ(Said(Messages()), "earlier\nthe sign's text") << "a sign appends";

    GKEBase::_RES = GKEBase::GAME_GK2;
    sign.isquant = 1;
    scroll->Set("");
    EXPECT_TRUE(sign.Use());
    EXPECT_EQ(Said(Messages()), "the sign's text") << "isquant 1 reads like GK1";

    // With isquant 0 in GK2 the link is no longer a string number but the index of another object,
    // and 0 means there is none.
    sign.isquant = 0;
    sign.link = 0;
    EXPECT_FALSE(sign.LookDescription()) << "no linked object";

    CountingTrigger& look = Trigger(360, 419);
    // A sign without a link also returns false, so the fired count below is what proves the
    // trigger was reached.
    look.answer = false;
    sign.link = 360;
    EXPECT_FALSE(sign.LookDescription()) << "the trigger's own answer";
    EXPECT_EQ(look.fired, 1);
    EXPECT_EQ(look.from, &sign.sceneObject());

    // Object 361 exists but has no trigger, so the sign falls back to a message with its own
    // object name.
    Record(361, 5);
    Make(361);
    sign.link = 361;
    scroll->Set("");
    EXPECT_TRUE(sign.LookDescription());
    EXPECT_EQ(Said(Messages()), "You need to investigate me " + sign.sceneObject().name());
}

TEST_F(BooksAndToolsTest, aSignSizesItsColliderWhenItStarts) {
    Record(350, 358).link = 512 + 6;
    OI& sign = Make<Sign>(350);
    // The collider must be in place before the first frame, when the sign starts and sets its
    // size.
    sign.sceneObject().AddComponent<engine::BoxCollider>();
    Frames(1);
    const auto* box = sign.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size(), glm::vec3(0.3f, 0.3f, 0.1f));
    // The centre is raised by 0.15, half the height of 0.3, so the box stands on the object's
    // origin instead of being sunk halfway below it.
    EXPECT_EQ(box->center(), glm::vec3(0.0f, 0.15f, 0.0f));
}

TEST_F(BooksAndToolsTest, wallWordsSpellTheirStringAtTheFontsSpacing) {
    String(5, 2, "AB");
    // The string source is a static pointer, set before the words start and cleared at the end so
    // that it does not outlast this test's scene.
    Words::sc = StringController::instance;
    for (const auto& [font, spacing] : {std::pair{606, 0.15f}, std::pair{1, 0.05f}}) {
        engine::SceneObject& wall = Scene().CreateObject("wall" + std::to_string(font));
        Words& words = wall.AddComponent<Words>();
        words.font = font;
        words.BlockNo = 5;
        words.StringNo = 2;
        Frames(1);
        EXPECT_FLOAT_EQ(words.fontSpacing, spacing);
        // Letters are numbered from 0, so letter 1 is the B. It stands one spacing from the
        // origin, which makes its x equal to the font's spacing.
        engine::SceneObject* b = Scene().Find(wall.name() + "_letter_1");
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->transform().localPosition().x, spacing);
        EXPECT_EQ(b->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const auto* sprite = b->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sprite && sprite->sprite);
        // The sprite name joins the font number and the character code, each padded to four
        // digits: B is 66, giving 0066.
        EXPECT_EQ(sprite->sprite->texture()->name, font == 606 ? "Fonts/font_0606_0066" : "Fonts/font_0001_0066");
    }
    Words::sc = nullptr;
}

// ---- Rune bag, tools and small items

TEST_F(BooksAndToolsTest, crystalNamesFollowTheirQuality) {
    EXPECT_EQ(StorageCrystal::BuildCrystalName(0), "Q6Y6");
    EXPECT_EQ(StorageCrystal::BuildCrystalName(7), "C9Y3");
    // The first character repeats every 13 qualities and the third stays Y, which is checked for
    // qualities 0 to 62.
    for (int q = 0; q < 63; ++q) {
        const std::string name = StorageCrystal::BuildCrystalName(q);
        EXPECT_EQ(name[2], 'Y');
        EXPECT_EQ(name[0], StorageCrystal::BuildCrystalName(q + 13)[0]);
    }
    Row(161, OI::A_STORAGECRYSTAL, true, true);
    OI& crystal = CarriedWith<StorageCrystal>(300, 161);
    crystal.quality = 7;
    Frames(1);
    EXPECT_TRUE(crystal.Use());
    // String 352 is followed directly by the name for quality 7.
    EXPECT_EQ(Said(Messages()), "s352C9Y3");
}

TEST_F(BooksAndToolsTest, thePocketWatchTellsHoursAndTwoDigitMinutes) {
    GameClock& clock = Scene().CreateObject("Clock").AddComponent<GameClock>();
    GameClock::instance = &clock;
    // The clock counts minutes, so 785 is 13 hours and 5 minutes. The 5 must come out as 05, and
    // the expected text is s39 followed by 13:05.
    clock._minute = 13 * 60 + 5;
    Row(175, OI::A_POCKETWATCH, true, true);
    OI& watch = CarriedWith<PocketWatch>(300, 175);
    EXPECT_TRUE(watch.Use());
    EXPECT_EQ(Said(Messages()), "s3913:05");
    // The clock belongs to this test's scene, so the static pointer must not keep it.
    GameClock::instance = nullptr;
}

TEST_F(BooksAndToolsTest, theRuneBagTakesRuneStonesAndRefusesTheRest) {
    Row(143, OI::RUNEBAG, true, true);
    for (int id = 232; id <= 255; ++id) {
        Row(id, OI::RUNE, true, true);
    }
    OI& bag = CarriedWith<RuneBag>(300, 143);
    // The first and last rune ids map to places 0 and 23 by subtracting 232, which covers both
    // ends of the range.
    for (int id : {232, 255}) {
        OI& stone = CarriedWith<RuneStone>(id + 100, id);
        GKEBase::CurrentObjectInHand(&stone);
        EXPECT_EQ(bag.sceneObject().GetComponent<RuneBag>()->UseObjectOnVerb_Inv(), "place rune in bag");
        EXPECT_TRUE(bag.Use());
        EXPECT_TRUE(magic->PlayerRunes[static_cast<size_t>(id - 232)]);
        EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
        EXPECT_TRUE(stone.sceneObject().pendingDestroy());
    }
    // Exactly two are set, so neither stone marked any rune besides its own.
    EXPECT_EQ(std::count(magic->PlayerRunes.begin(), magic->PlayerRunes.end(), true), 2);

    Row(301, OI::OIL, true, true);
    OI& oil = CarriedWith<Oil>(310, 301);
    // Oil is no rune, so the bag leaves the answer to the oil, which refuses with its own message
    // and is not taken from the hand.
    GKEBase::CurrentObjectInHand(&oil);
    Character::InteractionMode = Character::InteractionModeUse;
    scroll->Set("");
    EXPECT_FALSE(bag.Use()) << "the oil's own refusal";
    EXPECT_EQ(Said(Messages()), "s177");
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), &oil) << "it stays in hand";
    Character::InteractionMode = Character::InteractionModePickup;
    // Outside use mode the bag does not accept the object at all.
    EXPECT_FALSE(bag.sceneObject().GetComponent<RuneBag>()->ActivateByObject(&oil));
    GKEBase::CurrentObjectInHand(nullptr);
    EXPECT_EQ(bag.UseVerb(), "open");
}

TEST_F(BooksAndToolsTest, handToolsRefuseInTheWorldAndGoOntoTheCursorWhenCarried) {
    Row(301, OI::OIL, true, true);
    Row(216, OI::POLE, true, true);
    Row(295, OI::SPIKE, true, true);
    struct Case {
        int item;
        const char* refusal;
        const char* inHand;
    };
    int index = 300;
    // Each case gives the item, what it says when used while lying in the world, and what it says
    // once in hand. The pole prints nothing in the second case.
    for (const Case& c : {Case{301, "s177", "Use oil on?"}, Case{216, "s158", ""}, Case{295, "s152", "s130"}}) {
        Record(index, c.item);
        OI& lying = MakeComponent(index++, nullptr);
        OI& carried = Carried(index++, c.item);
        // Both copies get the same behaviour, so only being carried separates the refusal from the
        // success.
        for (OI* tool : {&lying, &carried}) {
            switch (c.item) {
            case 301:
                tool->sceneObject().AddComponent<Oil>();
                break;
            case 216:
                tool->sceneObject().AddComponent<Pole>();
                break;
            default:
                tool->sceneObject().AddComponent<Spike>();
                break;
            }
        }
        scroll->Set("");
        EXPECT_FALSE(lying.Use()) << c.item;
        EXPECT_EQ(Said(Messages()), c.refusal) << c.item;
        EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
        scroll->Set("");
        EXPECT_TRUE(carried.Use()) << c.item;
        EXPECT_EQ(GKEBase::CurrentObjectInHand(), &carried);
        EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
        EXPECT_EQ(Said(Messages()), c.inHand) << c.item;
        // The hand must be empty again, or the next tool would be used on this one and its check
        // for an empty hand would fail.
        GKEBase::CurrentObjectInHand(nullptr);
    }
}

TEST_F(BooksAndToolsTest, zaniumJoinsACarriedStackWhole) {
    Row(297, OI::ZANIUM, true, true);
    // The quantity flag and the link of 2 are set on the record before the object is made, which
    // makes this a pile of two.
    Record(300, 297).is_quant = 1;
    records[300].link = 2;
    OI& pile = Make<Zanium>(300);
    Zanium& zanium = *pile.sceneObject().GetComponent<Zanium>();
    auto& body = player->sceneObject().AddComponent<engine::BoxCollider>();
    // The trigger entry is called directly, so the test needs no physics step to bring the player
    // and the pile together.
    zanium.OnTriggerEnter(body);
    Frames(1);
    EXPECT_FALSE(pile.sceneObject().pendingDestroy()) << "nothing carried: the pile stays";

    OI& stack = Carried(301, 297);
    stack.isquant = 1;
    stack.link = 3;
    inventory->SetObjectAtSlot(11, &stack);
    auto& other = Scene().CreateObject("not the player").AddComponent<engine::BoxCollider>();
    zanium.OnTriggerEnter(other);
    EXPECT_EQ(stack.link, 3) << "only the player takes zanium";
    zanium.OnTriggerEnter(body);
    // The carried 3 and the pile's 2 add up to 5 in the link of the carried stack, so no second
    // stack is created.
    EXPECT_EQ(stack.link, 5);
    EXPECT_TRUE(pile.sceneObject().pendingDestroy()) << "the pile of two goes whole";
}

// ---- Orb and silver tree

TEST_F(BooksAndToolsTest, theOrbHoldsTheManaOnlyOnGK1LevelSixUntilTheRockSmashesIt) {
    Row(279, OI::ORB, true, false, 0, 1, "an_orb");
    // The fixture defines 312 as a scroll. This row makes it the orb rock for this test.
    Row(312, OI::AN_ORB_ROCK, true, true, 0, 1, "a_rock");
    // The true maximum is kept apart from the working one, so it survives the orb's drain and can
    // be restored from it later.
    magic->TrueMaxMana = 20;
    magic->MaxMana(20);
    magic->CurMana(15);

    world->LevelNo = 5;
    Record(300, 279);
    Make<Orb>(300);
    // The drain happens when the orb starts, so a frame is needed before mana is read.
    Frames(1);
    EXPECT_EQ(magic->CurMana(), 15) << "another level";

    world->LevelNo = 6;
    Record(301, 279);
    OI& orb = Make<Orb>(301);
    Frames(1);
    EXPECT_EQ(magic->CurMana(), 0);
    EXPECT_EQ(magic->MaxMana(), 0);

    OI& rock = Carried(302, 312);
    Character::InteractionMode = Character::InteractionModeUse;
    // Each pair breaks one condition, first the game and then the level, while the orb and the
    // rock stay the same.
    for (const auto& [game, level] : {std::pair{GKEBase::GAME_GK2, 6}, std::pair{GKEBase::GAME_GK1, 5}}) {
        GKEBase::_RES = game;
        world->LevelNo = static_cast<int16_t>(level);
        GKEBase::CurrentObjectInHand(&rock);
        scroll->Set("");
        EXPECT_TRUE(orb.Use());
        EXPECT_EQ(Said(Messages()), "s152") << "the base refusal";
        EXPECT_FALSE(quest->isOrbDestroyed);
    }
    // Both values go back to the one combination in which the orb can be smashed.
    GKEBase::_RES = GKEBase::GAME_GK1;
    world->LevelNo = 6;

    // A rock in the world hitting something named orb that is no orb does nothing.
    Record(303, 312);
    OI& thrown = Make<OrbRock>(303);
    Record(304, 5);
    OI& notOrb = Make(304);
    notOrb.sceneObject().name("orb_impostor");
    // The collision is filled in by hand with only the object that was hit, and is passed straight
    // to the rock.
    engine::Collision hit;
    hit.sceneObject = &notOrb.sceneObject();
    thrown.sceneObject().GetComponent<OrbRock>()->OnCollisionEnter(hit);
    EXPECT_FALSE(quest->isOrbDestroyed);

    GKEBase::CurrentObjectInHand(&rock);
    scroll->Set("");
    EXPECT_TRUE(orb.Use());
    EXPECT_TRUE(quest->isOrbDestroyed);
    EXPECT_EQ(magic->MaxMana(), 20);
    // Current mana is filled to the true maximum of 20, not put back to the 15 held before the
    // drain.
    EXPECT_EQ(magic->CurMana(), 20);
    EXPECT_EQ(Said(Messages()), "s133");
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);

    // A value that is neither 0 nor the maximum shows that the new orb neither drains nor refills.
    magic->CurMana(7);
    Record(305, 279);
    Make<Orb>(305);
    Frames(1);
    EXPECT_EQ(magic->CurMana(), 7) << "once destroyed, entering does nothing";
}

TEST_F(BooksAndToolsTest, theOrbsLinkedTriggersFireInsteadOfItsLook) {
    GKEBase::_RES = GKEBase::GAME_GK2;
    Row(290, OI::ORB, true, false, 0, 1, "an_orb");
    CountingTrigger& look = Trigger(360, 419);
    CountingTrigger& use = Trigger(361, 420);
    // The orb is linked to the look trigger first and to the use trigger later, so each action is
    // tested with the trigger that fits it.
    Record(300, 290).link = 360;
    OI& orb = Make<Orb>(300);
    // The false answer must come back through LookDescription, and the empty scroll shows that no
    // ordinary description was added.
    look.answer = false;
    EXPECT_FALSE(orb.LookDescription());
    EXPECT_EQ(look.fired, 1);
    EXPECT_EQ(Said(Messages()), "");
    orb.link = 361;
    EXPECT_TRUE(orb.Use());
    EXPECT_EQ(use.fired, 1);
}

TEST_F(BooksAndToolsTest, aPlantedSeedGrowsATreeAndTheTreeGivesTheSeedBack) {
    Row(290, OI::SILVERSEED, true, true, 0, 1, "a_silver_seed");
    // The tree shares the seed's type, so the two are told apart by item id: 290 for the seed and
    // 458 for the tree.
    Row(458, OI::SILVERSEED, true, false, 0, 1, "a_silver_tree");
    world->LevelNo = 0;
    Record(300, 290);
    OI& lying = Make<SilverSeed>(300);
    EXPECT_FALSE(lying.Use()) << "a seed in the world is not planted";

    OI& seed = CarriedWith<SilverSeed>(301, 290);
    // The player's position at the moment of planting becomes the place of resurrection, so it is
    // set before the seed is used.
    player->transform().position({3.0f, 1.0f, 4.0f});
    EXPECT_EQ(seed.UseVerb(), "plant");
    EXPECT_TRUE(seed.Use());
    EXPECT_EQ(Said(Messages()), "s12");
    // The level is stored one higher than LevelNo, so level 0 is saved as 1 and a stored 0 can
    // mean that no tree is planted.
    EXPECT_EQ(player->ResurrectLevel, 1);
    EXPECT_EQ(player->ResurrectPosition, glm::vec3(3.0f, 1.0f, 4.0f));
    OI* tree = nullptr;
    // The tree takes a free record from 256 upwards whose index is not known here, so it is found
    // by its item id and a live instance.
    for (size_t i = 256; i < records.size() && !tree; ++i) {
        if (records[i].item_id == 458 && records[i].instance) {
            tree = records[i].instance.get();
        }
    }
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->quality, 40);
    EXPECT_EQ(tree->owner, 16);
    EXPECT_FALSE(tree->PickedUp());
    EXPECT_TRUE(seed.sceneObject().pendingDestroy());

    scroll->Set("");
    EXPECT_TRUE(tree->Use());
    EXPECT_EQ(Said(Messages()), "s9");
    // The planted seed is already marked for destruction, so the tree puts a seed into the hand,
    // and the resurrection place is wiped in the same step.
    OI* hand = GKEBase::CurrentObjectInHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->item_id, 290);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
    EXPECT_EQ(player->ResurrectLevel, 0);
    EXPECT_EQ(player->ResurrectPosition, glm::vec3(0.0f));
    GKEBase::CurrentObjectInHand(nullptr);
}

TEST_F(BooksAndToolsTest, aFullObjectListGrowsNoTreeAndGivesNoSeed) {
    Row(290, OI::SILVERSEED, true, true);
    Row(458, OI::SILVERSEED, true, false);
    // Marking every record from 256 up as used leaves no room for a new object, which both
    // planting and taking back the seed need.
    for (size_t i = 256; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    OI& seed = CarriedWith<SilverSeed>(301, 290);
    EXPECT_FALSE(seed.Use());
    // Planting that fails must leave nothing half done: no resurrection level is stored and the
    // seed is kept.
    EXPECT_EQ(player->ResurrectLevel, 0);
    Frames(1);
    EXPECT_FALSE(seed.sceneObject().pendingDestroy()) << "the seed stays";

    Record(302, 458);
    OI& tree = Make<SilverTree>(302);
    // The 3 is a value that a successful pick-up would have reset to 0, so finding it unchanged
    // proves the failure came before the reset.
    player->ResurrectLevel = 3;
    EXPECT_FALSE(tree.sceneObject().GetComponent<SilverTree>()->PickUpSeed());
    EXPECT_EQ(player->ResurrectLevel, 3);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
}

// ---- Wall textures

TEST_F(BooksAndToolsTest, buildingAWallTextureTwiceLeavesOneSquare) {
    Row(366, OI::TMAP_SOLID);
    Row(367, OI::TMAP_CLIP);
    for (int id : {366, 367}) {
        Record(300 + id, id);
        OI& tmap = MakeComponent(300 + id, nullptr);
        TMAP::CreateTMAP(tmap.sceneObject(), 3);
        // The second call must replace the square of the first, not add another on top of it.
        TMAP::CreateTMAP(tmap.sceneObject(), 4);
        Frames(1);
        int squares = 0;
        for (engine::Transform* child : tmap.transform().children()) {
            // A square already marked for destruction is not counted, even if it is still attached
            // as a child.
            squares += child->sceneObject().name() == "_quad" && !child->sceneObject().pendingDestroy() ? 1 : 0;
        }
        EXPECT_EQ(squares, 1);
        const auto* box = tmap.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), glm::vec3(1.25f, 1.25f, 0.1f));
        EXPECT_EQ(box->isTrigger(), id == 367) << "a clip texture lets the player through";
    }
}

TEST_F(BooksAndToolsTest, theShrineTextureUnlocksOnlyWithTheKeyOfInfinityAndAnOpenTrigger) {
    Row(366, OI::TMAP_SOLID);
    Row(231, OI::KEY, true, true);
    Record(300, 366);
    OI& tmap = Make<TMAP>(300);
    TMAP& texture = *tmap.sceneObject().GetComponent<TMAP>();
    // Texture 47 is the one treated as the shrine, and its context description is left empty.
    texture.TextureIndex = 47;
    CountingTrigger& open = Trigger(360, 421);
    CountingTrigger& look = Trigger(361, 419);
    OI& key = Carried(301, 231);
    OI& sword = Carried(302, 5);
    Character::InteractionMode = Character::InteractionModeUse;
    EXPECT_EQ(texture.ContextMenuDesc(366), "");

    struct Case {
        OI* used;
        int link;
        bool opens;
    };
    // The key fails without a link and with a look trigger, and the sword fails even with the open
    // trigger. Only the key and the open trigger together unlock it.
    for (const Case& c : {Case{&key, 0, false}, Case{&key, 361, false}, Case{&sword, 360, false},
                          Case{&key, 360, true}}) {
        tmap.link = c.link;
        GKEBase::CurrentObjectInHand(c.used);
        if (c.used == &key) {
            EXPECT_EQ(texture.UseObjectOnVerb_World(), "unlock the shrine");
        }
        scroll->Set("");
        const int before = open.fired;
        // Use returns true for a refusal as well, so the fired count and the message tell the
        // cases apart. The hand is emptied either way.
        EXPECT_TRUE(tmap.Use());
        EXPECT_EQ(open.fired - before, c.opens ? 1 : 0) << c.link;
        EXPECT_EQ(Said(Messages()), c.opens ? "" : "s152") << c.link;
        EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
    }
    // The look trigger was linked in one case and must not have been fired by the key.
    EXPECT_EQ(look.fired, 0);
}

TEST_F(BooksAndToolsTest, lookingAtTheVolcanoWindowPlaysItsAnimationOnlyInGK1) {
    String(1, StringController::str_you_see_, "You see ");
    // The description is string 142 of block 10, the same number as the texture index.
    String(10, 142, "a window");
    Row(366, OI::TMAP_SOLID);
    Record(300, 366);
    OI& tmap = Make<TMAP>(300);
    tmap.sceneObject().GetComponent<TMAP>()->TextureIndex = 142;
    world->LevelNo = 4;
    Frames(1);
    // Set again after the frame, so that the looks below work with 142 whatever happened at
    // start-up.
    tmap.sceneObject().GetComponent<TMAP>()->TextureIndex = 142;
    // Cleared first, so that an empty name after the GK2 look means no animation was started.
    GKHUD::instance->CutScenesSmall->anim->SetAnimation = "";
    GKEBase::_RES = GKEBase::GAME_GK2;
    EXPECT_TRUE(tmap.LookDescription());
    EXPECT_EQ(Said(Messages()), "You see a window");
    EXPECT_EQ(Picture(), "");
    GKEBase::_RES = GKEBase::GAME_GK1;
    EXPECT_TRUE(tmap.LookDescription());
    // The 4 at the end is the current level number set above.
    EXPECT_EQ(Picture(), "VolcanoWindow_4");
}

} // namespace
