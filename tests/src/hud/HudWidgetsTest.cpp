/*
 * Drives single HUD widgets, at the title menu or just after the start of play, and reads back
 * what they show. The tests set values on the player, the combat or the clock, then step frames of
 * a known length or call a widget's own methods, and compare pictures, indices or scroll lines.
 * Pictures and strings made here carry their own number, so a wrong choice can be read from the
 * result. Flags such as WaitingForInput and the current game are statics, so a test that changes
 * them sets them back itself.
 */
#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "fixtures/StringsPakWriter.h"
#include "hud/Compass.h"
#include "hud/Dragons.h"
#include "hud/Eyes.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/InteractionModeControl.h"
#include "hud/Power.h"
#include "hud/ScrollController.h"
#include "hud/Scrollbutton.h"
#include "hud/StatsDisplay.h"
#include "hud/WeaponAnimation.h"
#include "hud/WeaponAnimationPlayer.h"
#include "hud/WindowDetect.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Hollowmark;

namespace {

// Block 1 string n reads "s<n>", so a line shows which numbers made it.
std::vector<uint8_t> NumberedStrings() {
    // 430 strings cover 414, the highest number the tests write out. Block 2 uses the prefix c, so
    // a line taken from the wrong block is visible.
    fixtures::StringsPakWriter pak;
    std::vector<std::string> block1;
    for (int n = 0; n < 430; ++n) {
        block1.push_back("s" + std::to_string(n));
    }
    pak.Add(1, block1);
    std::vector<std::string> block2;
    for (int n = 0; n < 40; ++n) {
        block2.push_back("c" + std::to_string(n));
    }
    pak.Add(2, block2);
    return pak.Bytes();
}

// The text that NumberedStrings gives to block 1 string n; both must keep the same prefix.
std::string S(int n) {
    return "s" + std::to_string(n);
}

// A weapon picture source whose picture n is n + 1 pixels wide.
class NumberedPictures : public ArtLoader {
public:
    // The 1 added keeps picture 0 from being 0 wide. Picture 27 is 28 wide, and a test gets the
    // index back as width minus 1.
    TexturePtr LoadImageAt(int index) override { return engine::Texture2D::Create(index + 1, 1); }
};

} // namespace

// The game scene at the title menu, or after the start of play with the player's vitals set.
class HudWidgetsTest : public EngineTest {
protected:
    // The base path and the frame choice must be set before Build, which makes the HUD from them.
    // The singletons are read after Build and one frame. The clock, the quest and the combat are
    // then added by hand as objects of their own.
    HudWidgetsTest() {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameModel::CurrentModel().PreferOriginalHud = true; // the classic frame, where the eyes and dragons show
        GameScene::Build(Scene());
        Frames(1);
        hud = GKHUD::instance;
        player = GKCharacter::Instance;
        world = GameWorldController::instance;
        clock = &Scene().CreateObject("GameClock").AddComponent<GameClock>();
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
        combat = &Scene().CreateObject("GKCombat").AddComponent<GKCombat>();
    }
    // AtMainMenu is lowered before the frame runs, since a widget such as the statistics panel
    // holds back its update while it is set. The mode is reset because it is static and may still
    // hold what an earlier test chose.
    void StartPlay() {
        world->AtMainMenu = false;
        Character::InteractionMode = Character::DefaultInteractionMode;
        hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
        Frames(1);
    }
    // A failed ASSERT returns from this helper only, not from the test that called it.
    void LoadStrings() {
        const auto bytes = NumberedStrings();
        ASSERT_TRUE(StringController::instance->LoadStringsPakBytes(bytes, "STRINGS.PAK"));
    }
    // ptr is the number of lines in use; entries from ptr on are left out, so an empty scroll
    // gives an empty vector.
    std::vector<std::string> ScrollLines() const {
        const ScrollController& scroll = *hud->MessageScroll;
        return {scroll.txtToDisplay.begin(), scroll.txtToDisplay.begin() + scroll.ptr};
    }
    int StepsShown(const HealthFlask& flask) const {
        int shown = 0;
        for (const auto& image : flask.LevelImages) {
            shown += image->sceneObject().activeSelf() ? 1 : 0;
        }
        return shown;
    }

    GKHUD* hud;
    GKCharacter* player;
    GameWorldController* world;
    GameClock* clock;
    Quest* quest;
    GKCombat* combat;
};

TEST_F(HudWidgetsTest, flasksShowThirteenStepsOfTheValueAndRedrawOnlyOnChange) {
    HealthFlask& vitality = *hud->FlaskHealth;
    struct Case {
        int cur, max, steps;
    };
    // The count is 13 * cur / max, rounded up: 15 of 30 gives 6.5 and shows 7, and 1 of 100 gives
    // 0.13 and still shows 1. A value of 0 shows no step, and so does a maximum of 0 although the
    // value is 5.
    for (const Case c : {Case{30, 30, 13}, Case{1, 100, 1}, Case{0, 30, 0}, Case{15, 30, 7}, Case{5, 0, 0}}) {
        player->MaxVIT(c.max);
        player->CurVIT(c.cur);
        // No frame runs after the setters, so setting the values must itself redraw the flask.
        EXPECT_EQ(StepsShown(vitality), c.steps) << c.cur << " of " << c.max;
    }
    // The mana flask follows the spell book.
    player->PlayerMagic->MaxMana(20);
    player->PlayerMagic->CurMana(10);
    EXPECT_EQ(StepsShown(*hud->FlaskMana), 7);

    // Unchanged values leave the pictures alone, even when something else moved them; a reset forces the redraw.
    player->MaxVIT(30);
    player->CurVIT(30);
    // The top step is switched off behind the flask's back. At an unchanged 30 of 30 the update
    // leaves it off and 12 remain; after the reset the same update shows all 13.
    vitality.LevelImages[12]->sceneObject().SetActive(false);
    vitality.UpdateFlaskDisplay();
    EXPECT_EQ(StepsShown(vitality), 12);
    vitality.ResetFlask();
    vitality.UpdateFlaskDisplay();
    EXPECT_EQ(StepsShown(vitality), 13);
}

TEST_F(HudWidgetsTest, poisonTurnsTheVitalityFlaskAndItsClickReportsThePoison) {
    StartPlay();
    HealthFlask& vitality = *hud->FlaskHealth;
    // Step 3 stands for the whole flask: its texture alone tells the normal art from the poisoned.
    const auto normal = vitality.LevelImages[3]->texture();
    player->play_poison(5);
    const auto poisoned = vitality.LevelImages[3]->texture();
    EXPECT_NE(poisoned, normal) << "poisoned art";
    // A weaker poison is still poison, so 4 keeps the picture that 5 brought in; the return to the
    // normal art is checked further down, at 0.
    player->play_poison(4);
    EXPECT_EQ(vitality.LevelImages[3]->texture(), poisoned) << "only redrawn";

    player->MaxVIT(40);
    player->CurVIT(12);
    struct Case {
        int poison;
        std::vector<std::string> lines;
    };
    // The poison line comes before the vitality line. At 0 it is left out, and 16, just above the
    // last grade listed here, has no text either, so the click reports the vitality alone.
    const Case cases[] = {
        {0, {"Your current vitality is 12 out of 40"}},
        {1, {"You are barely poisoned", "Your current vitality is 12 out of 40"}},
        {9, {"You are badly poisoned", "Your current vitality is 12 out of 40"}},
        {15, {"You are egregiously poisoned", "Your current vitality is 12 out of 40"}},
        {16, {"Your current vitality is 12 out of 40"}},
    };
    for (const Case& c : cases) {
        hud->MessageScroll->Clear();
        player->play_poison(static_cast<int16_t>(c.poison));
        vitality.OnClick();
        EXPECT_EQ(ScrollLines(), c.lines) << "poison " << c.poison;
    }
    player->play_poison(0);
    EXPECT_NE(vitality.LevelImages[3]->texture(), poisoned) << "back to the normal art";

    hud->MessageScroll->Clear();
    player->PlayerMagic->MaxMana(9);
    player->PlayerMagic->CurMana(3);
    hud->FlaskMana->OnClick();
    EXPECT_EQ(ScrollLines(), std::vector<std::string>{"Your current mana points are 3 out of 9"});

    // No report during a conversation.
    hud->MessageScroll->Clear();
    ConversationVM::InConversation = true;
    vitality.OnClick();
    ConversationVM::InConversation = false;
    EXPECT_TRUE(ScrollLines().empty());
}

TEST_F(HudWidgetsTest, eyesChooseTheirSequenceByTheTargetsHealthAndStepOnceASecond) {
    Eyes& eyes = *hud->MonsterEyes;
    struct Case {
        short cur, max;
        int sequence;
    };
    // 60 of 100 still gives sequence 2 and 61 already gives 1. A maximum of 0 gives sequence 3,
    // the same as a target with 15 of 100 left.
    for (const Case c : {Case{15, 100, 3}, Case{60, 100, 2}, Case{61, 100, 1}, Case{100, 100, 1}, Case{0, 0, 3}}) {
        eyes.SetTargetFrame(c.cur, c.max);
        EXPECT_EQ(eyes.TargetSequence, c.sequence) << c.cur << " of " << c.max;
    }
    // The cases above and the fixture's frame may have moved the timers and frames, so all four
    // are zeroed to count from a known start.
    eyes.currentTime = 0.0f;
    eyes.resetTimer = 0.0f;
    eyes.targetFrame = eyes.currentFrame = 0;
    eyes.SetTargetFrame(10, 100);
    Frames(9, 0.1f); // not yet past a second
    EXPECT_EQ(eyes.currentFrame, 0);
    // These bring the total to 1.1 s, past the one-second step without resting on the rounding of
    // ten times 0.1.
    Frames(2, 0.1f);
    EXPECT_EQ(eyes.currentFrame, 1);
    EXPECT_EQ(eyes.TargetSequence, 3) << "a hit lasts until the reset timer's next boundary";
    // 5.1 s have passed after these frames, so the reset falls after 1.1 s and no later than that.
    Frames(40, 0.1f);
    EXPECT_EQ(eyes.TargetSequence, 0) << "back to the calm sequence";
}

TEST_F(HudWidgetsTest, thePowerGemShowsTheChargeInTenthsAndFlashesAtFull) {
    StartPlay();
    Power& gem = *hud->powergem;
    combat->AttackCharging = true;
    // Tenths are cut off, not rounded: 99.9 gives 9 and no flash, and the flash waits for the full
    // 100.
    combat->Charge = 99.9f;
    Frames(1);
    EXPECT_EQ(gem.PreviousIndex, 9);
    EXPECT_FALSE(gem.Flashing());
    combat->Charge = 100.0f;
    Frames(1, 0.05f);
    EXPECT_TRUE(gem.Flashing());
    EXPECT_EQ(gem.PreviousIndex, 10);
    // While flashing, the index runs from 10 to 13 and wraps: after the 10 above, four frames give
    // 11, 12, 13 and 10 again.
    std::vector<int> flashes;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.1f);
        flashes.push_back(gem.PreviousIndex);
    }
    EXPECT_EQ(flashes, (std::vector<int>{11, 12, 13, 10}));
    // The charge stays and nothing charges: the flash stops on the empty gem.
    combat->AttackCharging = false;
    Frames(1);
    EXPECT_FALSE(gem.Flashing());
    EXPECT_EQ(gem.PreviousIndex, 0);
}

TEST(CompassHeading, givesTheEightPointsBySectorOfTheAngle) {
    const glm::vec3 origin{5.0f, 0.0f, 5.0f};
    // Gives a point 3 units from the origin at the angle measured from +x towards +z. The origin
    // is off zero, so the heading has to come from the difference of the two positions.
    auto at = [&](float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        return origin + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 3.0f;
    };
    struct Case {
        float degrees;
        int point;
    };
    // Points rise as the angle falls: 90 degrees is 0, 0 degrees is 2, -90 is 4 and 180 is 6. Each
    // sector is 45 degrees wide with its point in the middle, so an edge lies at 22.5: 22 gives 2
    // and 23 gives 1. The cases fit (90 - angle) / 45, rounded and taken modulo 8: for -150 that
    // is 240 / 45 = 5.33, so 5.
    for (const Case c : {Case{0, 2}, Case{22, 2}, Case{23, 1}, Case{90, 0}, Case{135, 7}, Case{180, 6}, Case{-170, 6},
                         Case{-150, 5}, Case{-90, 4}, Case{-45, 3}, Case{-22, 2}}) {
        EXPECT_EQ(Compass::getCompassHeadingOffset(origin, at(c.degrees)), c.point) << c.degrees;
    }
    // Straight west with z unchanged lands exactly on 180 or -180: west either way.
    EXPECT_EQ(Compass::getCompassHeadingOffset({0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -0.0f}), 6);
    // The pole pictures repeat every four headings in falling order: 1 gives 3, 2 gives 2 and 7
    // gives 1. Heading 16 lies outside 0 to 15 and gets picture 3, not the 0 that the pattern
    // would give.
    for (const auto& [heading, pole] : std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 2}, {7, 1}, {16, 3}}) {
        EXPECT_EQ(Compass::PolePicture(heading), pole) << heading;
    }
}

TEST_F(HudWidgetsTest, theCompassLightsTheIndicatorOfTheHeadingOnlyWhenItChanges) {
    StartPlay();
    Compass& compass = *hud->HudCompass;
    // The heading is written and Update called directly, with no frame in between that could work
    // out another heading.
    player->currentHeading = 5;
    compass.Update();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(compass.NorthIndicators[static_cast<size_t>(i)]->sceneObject().activeSelf(), i == 5) << i;
    }
    EXPECT_EQ(compass.comp->texture(), compass.CompassPoles[3]);
    compass.NorthIndicators[5]->sceneObject().SetActive(false);
    compass.Update();
    EXPECT_FALSE(compass.NorthIndicators[5]->sceneObject().activeSelf()) << "the same heading draws nothing";
}

TEST_F(HudWidgetsTest, theCompassReportOfEachGame) {
    StartPlay();
    LoadStrings();
    player->FoodLevel = 100;
    player->Fatigue = 40; // past the last fatigue text: the last one stands
    world->LevelNo = 2;
    clock->_day = 3;
    clock->_minute = 23 * 60 + 5;
    // This line must be gone after the click: the check below expects exactly the four lines of
    // the report.
    hud->MessageScroll->Add("old line");
    hud->HudCompass->OnClick();
    const std::string fed = S(StringController::str_you_are_currently_) + S(StringController::str_hungry) + " and " +
                            S(StringController::str_wide_awake);
    // Strings 413 and 414 are 411 plus the value: LevelNo 2 gives 413 and _day 3 gives 414. The
    // minute is 23 * 60 + 5 = 1385, which picks str_night_3.
    EXPECT_EQ(
        ScrollLines(),
        (std::vector<std::string>{
            fed, S(StringController::str_you_are_on_the_) + S(413) + S(StringController::str__level_of_the_abyss_),
            S(StringController::str_it_is_the_) + S(414) + S(StringController::str__day_of_your_imprisonment_),
            S(StringController::str_you_guess_that_it_is_currently_) + S(StringController::str_night_3)}));

    // On day 10 a fixed line replaces the numbered day, and minute 0 picks str_night_1, so the
    // texts before and after midnight differ.
    clock->_day = 10;
    clock->_minute = 0;
    hud->HudCompass->OnClick();
    EXPECT_EQ(ScrollLines()[2],
              S(StringController::str_it_has_been_an_uncountable_number_of_days_since_you_entered_the_abyss_));
    EXPECT_EQ(ScrollLines()[3],
              S(StringController::str_you_guess_that_it_is_currently_) + S(StringController::str_night_1));

    // A click while the typed-input box waits does nothing, not even clear the scroll.
    WindowDetect::WaitingForInput = true;
    hud->HudCompass->OnClick();
    WindowDetect::WaitingForInput = false;
    EXPECT_EQ(ScrollLines().size(), 4u);

    // GK2: three lines, the world's instead of the level and the days.
    GKEBase::_RES = GKEBase::GAME_GK2;
    // This must come before variable 131 is written below, since that index lies past GK1's 36.
    quest->SizeQuestVariables(GKEBase::GAME_GK2); // GK2 has 250 quest variables, GK1 36
    // Loaded again under GK2, so that the named string numbers in the expected lines are this
    // game's.
    LoadStrings();
    world->LevelNo = 9; // the prison tower, known when bit 0 of quest variable 131 is set
    quest->QuestVariables[131] = 1;
    player->FoodLevel = 255;
    player->Fatigue = 0;
    hud->HudCompass->OnClick();
    // The minute is still 0 from above. With the bit set the world line ends in string 76, and
    // with it cleared in 74. Fatigue 0 picks str_fatigued, where 40 picked str_wide_awake, so a
    // higher value means more rested.
    EXPECT_EQ(ScrollLines(),
              (std::vector<std::string>{
                  S(StringController::str_you_are_currently_) + S(StringController::str_satiated) + " and " +
                      S(StringController::str_fatigued),
                  S(73) + S(76),
                  S(StringController::str_you_guess_that_it_is_currently_) + S(StringController::str_night_1)}));
    quest->QuestVariables[131] = 0;
    hud->HudCompass->OnClick();
    EXPECT_EQ(ScrollLines()[1], S(73) + S(74));
    GKEBase::_RES = GKEBase::GAME_GK1;
    // The named string numbers are shared and were set for GK2, so GK1's are put back along with
    // the game, or later tests would look up the wrong strings.
    StringController::SetNamedStringNumbers(GKEBase::GAME_GK1);
}

TEST_F(HudWidgetsTest, dragonChannelsStepEveryHalfSecondAndRestOnTheirLastFrame) {
    StartPlay();
    Dragons& dragons = *Dragons::Instance;
    // Entry i is the sequence playing on channel i; channels 0 and 2 are the tails and 1 is the
    // left head.
    EXPECT_EQ(dragons.AnimSequencePlaying, (std::array<int, 4>{0, 3, 4, 7}));
    Frames(5, 0.1f);
    EXPECT_EQ(dragons.currentFrames[0], 1);
    Frames(30, 0.1f); // 3.5 s: the shakes are over; the idle heads loop
    // 3.5 s hold seven half-second steps, yet the tail stands at 5: it stops on its last frame,
    // while the head on channel 1 has wrapped round.
    EXPECT_EQ(dragons.currentFrames[0], 5);
    EXPECT_EQ(dragons.AnimFrames[0][5], 15) << "the left tail rests on picture 15";
    EXPECT_EQ(dragons.currentFrames[1], 1) << "idle loops round";
    Frames(65, 0.1f); // past 10 s: both tails shake again
    // Any frame below 5 shows that a tail has left its resting place.
    EXPECT_LT(dragons.currentFrames[0], 5);
    EXPECT_LT(dragons.currentFrames[2], 5);

    // A name outside the table changes nothing; the scroll restarts a head's sequence from its first frame.
    const auto before = dragons.AnimSequencePlaying;
    Dragons::PlaySequence("LeftHeadWave");
    EXPECT_EQ(dragons.AnimSequencePlaying, before);
    Dragons::PlaySequence("LeftHeadScroll");
    // 0.6 s is long enough for a step, so the frame 0 found after the second call comes from the
    // restart.
    Frames(3, 0.2f);
    Dragons::PlaySequence("LeftHeadScroll");
    EXPECT_EQ(dragons.AnimSequencePlaying[1], Dragons::LeftHeadScrollIndex);
    EXPECT_EQ(dragons.currentFrames[1], 0);
}

TEST(DragonPictures, composeTheListedPicturesOntoTheirBase) {
    std::vector<ArtLoader::TexturePtr> pictures;
    // Each picture is filled with its own number in red, so a pixel tells which picture it came
    // from. Picture 1 is 37 x 23 because it serves as a base; the others are 2 x 2, small enough
    // to leave base pixels uncovered.
    for (int n = 0; n < 36; ++n) {
        auto picture = engine::Texture2D::Create(n == 1 ? 37 : 2, n == 1 ? 23 : 2);
        std::vector<engine::Color32> pixels(static_cast<size_t>(picture->width() * picture->height()),
                                            engine::Color32{static_cast<uint8_t>(n), 0, 0, 255});
        picture->SetPixels32(pixels);
        pictures.push_back(picture);
    }
    const auto out = Dragons::BuildOutput(pictures);
    ASSERT_EQ(out.size(), 36u);
    EXPECT_EQ(out[0], pictures[0]) << "not listed: unchanged";
    // Picture 2 lies on picture 1 with its corner at (4, 0).
    ASSERT_EQ(out[2]->width(), 37);
    // Pixel 4 of the first row is where picture 2 begins; pixel 3, just left of it, still shows
    // the base.
    EXPECT_EQ(out[2]->GetPixels32()[4].r, 2);
    EXPECT_EQ(out[2]->GetPixels32()[3].r, 1);
    // Picture 11 on a blank 37 x 23 base at (0, 5).
    ASSERT_EQ(out[11]->width(), 37);
    // Pixels are stored row by row, so index 5 * 37 = 185 is column 0 of row 5. Index 0 lies
    // outside picture 11 and keeps the blank base's alpha of 0.
    EXPECT_EQ(out[11]->GetPixels32()[5 * 37].r, 11);
    EXPECT_EQ(out[11]->GetPixels32()[0].a, 0);
}

TEST_F(HudWidgetsTest, theStatisticsPanelListsSixSkillsFromTheOffsetOnceAskedAndNotAtTheTitleMenu) {
    world->AtMainMenu = true;
    hud->RefreshPanels(GKHUD::HUD_MODE_STATS);
    // Eight frames outlast the panel turn, so it is the title menu that holds the update back.
    Frames(8);
    StatsDisplay& stats = *hud->StatsDisplayPanel->GetComponent<StatsDisplay>();
    EXPECT_TRUE(StatsDisplay::UpdateNow) << "kept for later";
    EXPECT_EQ(stats.CharSkills->text(), "");

    world->AtMainMenu = false;
    player->CharName = "Gronk";
    player->MaxVIT(30);
    player->CurVIT(25);
    player->PlayerSkills->Attack = 7;
    player->PlayerSkills->Swimming = 3;
    // One frame in play takes up the waiting request, lowers UpdateNow and fills the texts.
    Frames(1);
    EXPECT_FALSE(StatsDisplay::UpdateNow);
    EXPECT_EQ(stats.CharName->text(), "Gronk");
    EXPECT_EQ(stats.CharVIT->text(), "25/30");
    EXPECT_EQ(stats.CharSkills->text(), "ATTACK\nDEFENSE\nUNARMED\nSWORD\nAXE\nMACE");
    EXPECT_EQ(stats.CharSkillLevels->text(), "7\n0\n0\n0\n0\n0");

    // Six skills show at a time and the last one, SWIMMING, has index 19, so the largest offset is
    // 20 - 6 = 14. An offset of 20 is stored as 14 and -3 as 0. The last case also leaves the
    // static Offset at 0.
    for (const auto& [offset, stored, first, last] :
         {std::tuple{14, 14, "REPAIR", "SWIMMING"}, std::tuple{20, 14, "REPAIR", "SWIMMING"},
          std::tuple{-3, 0, "ATTACK", "MACE"}}) {
        StatsDisplay::Offset = offset;
        // The offset is brought into range when this request is handled in the next frame, not
        // when it is written.
        StatsDisplay::UpdateNow = true;
        Frames(1);
        EXPECT_EQ(StatsDisplay::Offset, stored) << offset;
        const std::string& names = stats.CharSkills->text();
        // The text has one name a line and no newline at its end, so cutting at the first and the
        // last newline gives the first and the last skill shown.
        EXPECT_EQ(names.substr(0, names.find('\n')), first) << offset;
        EXPECT_EQ(names.substr(names.rfind('\n') + 1), last) << offset;
    }
}

TEST_F(HudWidgetsTest, scrollArrowsStayWithinTheirBounds) {
    StartPlay();
    ScrollButtonStatsDisplay down;
    down.stepSize = 1;
    down.MaxScrollValue = 14;
    // Both buttons work on one static ScrollValue, so the up arrow below starts from the 14
    // reached here. Twenty clicks are more than the range either way, and the extra ones must
    // change nothing.
    for (int i = 0; i < 20; ++i) {
        down.OnClick();
    }
    EXPECT_EQ(ScrollButtonStatsDisplay::ScrollValue, 14);
    ScrollButtonStatsDisplay up;
    up.stepSize = -1;
    for (int i = 0; i < 20; ++i) {
        up.OnClick();
    }
    EXPECT_EQ(ScrollButtonStatsDisplay::ScrollValue, 0);

    // The inventory arrows reach at least offset 8 and otherwise the last full row but one.
    ScrollButtonInventory& invDown = *hud->InvDown;
    for (int i = 0; i < 10; ++i) {
        invDown.OnClick();
    }
    EXPECT_EQ(ScrollButtonInventory::ScrollValue, 8) << "an empty backpack";
    // The clicks moved ScrollValue; the backpack's ContainerOffset is compared after a frame has
    // carried it over.
    Frames(1);
    EXPECT_EQ(player->playerInventory->ContainerOffset, 8);
}

TEST_F(HudWidgetsTest, theWeaponPlayerShowsAPictureEveryFifthOfASecondAndHoldsTheLast) {
    WeaponAnimationPlayer& wpa = *hud->wpa;
    NumberedPictures pictures;
    auto shown = [&] { return static_cast<int>(wpa.TargetControl->texture()->width()) - 1; };
    wpa.SetAnimation = WeaponAnimation::Sword_Slash_Right_Execute;
    std::vector<int> seen;
    // Four frames make one picture, so the first, 4, comes at 0.2 s and the sixth, 27, at 6 * 0.2
    // = 1.2 s, which is frame 23 counted from 0. Before the first picture RetrievedImage is -1.
    // The frames left up to 2 s must go on holding 27.
    for (int frame = 0; frame < 40; ++frame) { // 0.05 s frames, 2 s in all
        wpa.Step(&pictures, 0.05f);
        if (seen.empty() || seen.back() != wpa.RetrievedImage) {
            seen.push_back(wpa.RetrievedImage);
        }
        if (frame == 23) {
            EXPECT_EQ(wpa.RetrievedImage, 27) << "on the ready picture after 1.2 s";
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, 4, 5, 6, 7, 8, 27}));
    EXPECT_EQ(shown(), 27);

    // The same row written again does not restart; -1 hides the weapon at once.
    const int at = wpa.AnimationPos;
    wpa.SetAnimation = WeaponAnimation::Sword_Slash_Right_Execute;
    wpa.Step(&pictures, 0.2f);
    // The position goes on counting while the last picture is held; a restart would have set it
    // back instead of moving it on by one.
    EXPECT_EQ(wpa.AnimationPos, at + 1);
    EXPECT_EQ(shown(), 27);
    wpa.SetAnimation = -1;
    wpa.Step(&pictures, 0.05f);
    EXPECT_EQ(wpa.TargetControl->texture(), wpa.blank);

    // Without weapon pictures nothing is shown.
    wpa.SetAnimation = WeaponAnimation::Axe_Ready_Right;
    for (int i = 0; i < 10; ++i) {
        wpa.Step(nullptr, 0.1f);
    }
    EXPECT_EQ(wpa.TargetControl->texture(), wpa.blank);

    // GK2's right fist holds its one charge picture; in GK0 the pictures never change.
    GKEBase::_RES = GKEBase::GAME_GK2;
    GKClass::_RES = GKClass::GAME_GK2;
    // The new WeaponAnimation is made after both game names are set, so that it is built for GK2.
    world->weaps = std::make_unique<WeaponAnimation>();
    wpa.SetAnimation = WeaponAnimation::Fist_Slash_Right_Charge;
    for (int i = 0; i < 10; ++i) {
        wpa.Step(&pictures, 0.2f);
    }
    EXPECT_EQ(shown(), 102);
    GKEBase::_RES = GKEBase::GAME_GKDEMO;
    wpa.SetAnimation = WeaponAnimation::Sword_Ready_Right;
    for (int i = 0; i < 10; ++i) {
        wpa.Step(&pictures, 0.2f);
    }
    // In the other games 2 s would have brought in pictures of the new row; here the 102 from
    // before stays.
    EXPECT_EQ(shown(), 102);
    GKEBase::_RES = GKEBase::GAME_GK1;
    GKClass::_RES = GKClass::GAME_GK1;
}

TEST_F(HudWidgetsTest, modeButtonsPressAndReleaseAndShowTheModesPicture) {
    StartPlay();
    InteractionModeControl& row = *hud->InteractionControlGK1;
    InteractionModeControlItem& talk = *row.ControlItems[1];
    // Controls is indexed by the mode's number and ControlItems by the button's place in the row;
    // for talk both are 1.
    auto pictureOf = [&](int mode) { return row.Controls[static_cast<size_t>(mode)]->texture(); };
    const auto talkOff = pictureOf(1);

    talk.OnClick();
    Frames(1);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    EXPECT_TRUE(WindowDetect::ContextUIUse);
    EXPECT_NE(pictureOf(1), talkOff) << "the on picture";
    talk.OnClick();
    Frames(1);
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode) << "pressing the pressed one releases it";
    EXPECT_FALSE(talk.isOn);
    EXPECT_EQ(pictureOf(1), talkOff);

    // Look, then attack: look is turned off.
    row.ControlItems[3]->OnClick();
    row.ControlItems[4]->OnClick();
    // No frame runs between the clicks and this check, so the click on attack must itself turn
    // look off.
    EXPECT_FALSE(row.ControlItems[3]->isOn);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeAttack);

    // The options button never releases; choosing it hides the row.
    row.ControlItems[0]->OnClick();
    row.ControlItems[0]->OnClick();
    // A second click released talk above; here it leaves the mode as it is.
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeOptions);
    Frames(1);
    EXPECT_FALSE(row.sceneObject().activeSelf());
}

TEST_F(HudWidgetsTest, modeButtonsIgnorePressesWhileBusy) {
    StartPlay();
    InteractionModeControlItem& look = *hud->InteractionControlGK1->ControlItems[3];
    // Each flag is raised alone, so either must be enough to block the click. Both are static and
    // are lowered again at once.
    ConversationVM::InConversation = true;
    look.OnClick();
    ConversationVM::InConversation = false;
    WindowDetect::WaitingForInput = true;
    look.OnClick();
    WindowDetect::WaitingForInput = false;
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode);
    EXPECT_FALSE(look.isOn);
}

TEST(GK2ModeButtons, areCutFromTheirWindowOfTheSheet) {
    // A sheet of 60 x 20 whose pixel (x, y) has red x and green y.
    auto sheet = engine::Texture2D::Create(60, 20);
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            pixels.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
        }
    }
    sheet->SetPixels32(pixels);
    // The cut starts at (52, 15) and runs off the sheet both ways: only 60 - 52 = 8 columns and 20
    // - 15 = 5 rows exist. The last real pixel is column 7 of row 4, which reads (59, 19); column
    // 8 and row 5 are already blank. The result keeps its full 25 x 14 size all the same.
    const auto button = InteractionModeControl::CutButton(sheet, 52, 15); // pick up
    ASSERT_EQ(button->width(), 25);
    ASSERT_EQ(button->height(), 14);
    const auto& out = button->GetPixels32();
    EXPECT_EQ(out[0].r, 52);
    EXPECT_EQ(out[0].g, 15);
    EXPECT_EQ(out[4 * 25 + 7].r, 59);
    EXPECT_EQ(out[4 * 25 + 7].g, 19);
    EXPECT_EQ(out[4 * 25 + 8].a, 0) << "past the sheet: the blank picture";
    EXPECT_EQ(out[5 * 25].a, 0);
}
