// Cutscenes as a player meets them: the start-up stills over the title screen, and the title menu's introduction
// with its pictures, subtitles and voice, both cut short by a press once three seconds have passed.
#include "InPlay.h"

#include "core/CutsLoader.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

// Both cases drive the app with simulated presses and waits counted in frames, then read the
// cutscene player's state directly. The waits add up from the start of the sequence, so changing
// one moves every later check against the three-second limit.
class InPlayCutscenes : public InPlay {
protected:
    CutsceneAnimationFullscreen& Player() const { return *GKHUD::instance->CutScenesFull; }
    // Adding 0.5 before the cast rounds to the nearest whole frame; a bare cast would drop a frame
    // whenever the division came out slightly low.
    void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
    // A culling mask of zero leaves the player's camera no layer to draw.
    bool Blind() const { return GKCharacter::Instance->playerCam->cullingMask == 0u; }
};

} // namespace

TEST_F(InPlayCutscenes, theStartUpStillsShowOverTheTitleScreenAndAPressAfterThreeSecondsEndsThem) {
    StartScreen();
    Click("_startGameButton");
    Seconds(0.4f);
    // Player() dereferences this pointer unchecked, so the case has to stop here if it is null.
    ASSERT_NE(GKHUD::instance, nullptr);
    EXPECT_TRUE(Player().PlayingSequence);
    EXPECT_EQ(Player().anim->SetAnimation, "SplashMaridel");
    EXPECT_TRUE(Shown("CutsceneFullPanel"));
    EXPECT_TRUE(Picture("cutscene_splash"));
    // Counting the waits alone, this press comes at 0.4 s, well inside the limit.
    Key(engine::KeyCode::Space);
    Seconds(0.8f);
    EXPECT_TRUE(Player().PlayingSequence) << "too early to skip";
    EXPECT_EQ(Player().anim->SetAnimation, "SplashTarnwell");
    // The waits now total 0.4 + 0.8 + 2.0 = 3.2 s, just past the limit, so the same key ends the
    // sequence.
    Seconds(2.0f);
    Key(engine::KeyCode::Space);
    EXPECT_FALSE(Player().PlayingSequence);
    EXPECT_FALSE(Shown("CutsceneFullPanel"));
    EXPECT_TRUE(Shown("CreateCharacterButton")) << "the title menu";
}

TEST_F(InPlayCutscenes, theIntroductionPlaysItsPicturesSubtitlesAndVoiceAndAClickSkipsIt) {
    StartAtTitle();
    Click("IntroductionButton");
    Seconds(0.3f);
    CutsceneAnimationFullscreen& player = Player();
    EXPECT_TRUE(player.PlayingSequence);
    EXPECT_TRUE(Shown("CutsceneFullPanel"));
    EXPECT_EQ(player.anim->SetAnimation, "cs000_n01");
    // Fatal, because the next line reads through cuts.
    ASSERT_TRUE(player.anim->cuts);
    EXPECT_EQ(player.anim->cuts->ImageCache.size(), 16u) << "the sample's introduction frames";
    EXPECT_TRUE(Blind()) << "the picture replaces the view";
    EXPECT_NE(player.mlCuts->output().find("Long ago the deep halls were sealed."), std::string::npos);
    EXPECT_TRUE(player.aud->isPlaying()) << "the first line is spoken";
    EXPECT_TRUE(Picture("cutscene_introduction"));

    Seconds(1.8f); // the second line with its subtitle
    EXPECT_NE(player.mlCuts->output().find("something stirs below"), std::string::npos);
    // About 0.3 + 1.8 = 2.1 s in.
    ClickAt({kWidth * 0.5f, kHeight * 0.5f});
    EXPECT_TRUE(player.PlayingSequence) << "a click before three seconds is ignored";
    // Brings the waits to 3.1 s, so the next click counts.
    Seconds(1.0f);
    ClickAt({kWidth * 0.5f, kHeight * 0.5f});
    EXPECT_FALSE(player.PlayingSequence);
    EXPECT_FALSE(Shown("CutsceneFullPanel"));
    EXPECT_FALSE(Blind());
    EXPECT_EQ(player.mlCuts->output().find("stirs"), std::string::npos) << "the subtitle is cleared";
    EXPECT_EQ(MainMenuHud::instance->MenuMode, 0) << "the click did not reach the title buttons beneath";

    // Also shows that the zero above was not just a dead menu.
    Click("CreateCharacterButton");
    EXPECT_EQ(MainMenuHud::instance->MenuMode, 1) << "the title menu works again";
}
