// Cutscene scripts, the in-view animator and the full-screen player on small hand-made scenes: the kinds' tables,
// the animator's names and death chains, and the player's three time lines and skip.
#include "EngineTest.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleFrames.h"
#include "fixtures/VocWriter.h"

#include "core/CutsLoader.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_AllWhoOppose.h"
#include "cutscenes/Cutscene_Arial.h"
#include "cutscenes/Cutscene_Credits.h"
#include "cutscenes/Cutscene_Dream_1.h"
#include "cutscenes/Cutscene_Dream_10.h"
#include "cutscenes/Cutscene_Dream_2.h"
#include "cutscenes/Cutscene_Dream_3.h"
#include "cutscenes/Cutscene_Dream_4.h"
#include "cutscenes/Cutscene_Dream_5.h"
#include "cutscenes/Cutscene_Dream_6.h"
#include "cutscenes/Cutscene_Dream_7.h"
#include "cutscenes/Cutscene_Dream_8.h"
#include "cutscenes/Cutscene_Dream_9.h"
#include "cutscenes/Cutscene_EndGame.h"
#include "cutscenes/Cutscene_Incense.h"
#include "cutscenes/Cutscene_Intro.h"
#include "cutscenes/Cutscene_PeaceSuchAsThis.h"
#include "cutscenes/Cutscene_SeeThyFuture.h"
#include "cutscenes/Cutscene_Splash.h"
#include "cutscenes/Cutscene_TauntAshgrove.h"
#include "cutscenes/Cutscene_ThisWorldIsMine.h"
#include "cutscenes/Cutscene_Tyrvald.h"
#include "hud/HudAnimation.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Hollowmark;

namespace {

// Every test gets a temporary game folder, a player with a camera and a string controller, all in
// place before its body runs. Cutscene kinds read the folder and the game id, and the animator
// works on the player's camera, so a test that adds files must write them before the code that
// loads them.
class CutscenesTest : public EngineTest {
protected:
    CutscenesTest() {
        GameModel::CurrentModel().BasePath = folder.BasePath();
        // The game id lives in two statics. Both are set together here, in the destructor and in
        // the splash loop, so that code reading either one sees the same game.
        GKClass::_RES = GKEBase::_RES = GKClass::GAME_GK1;
        engine::SceneObject& body = Scene().CreateObject("player");
        player = &body.AddComponent<GKCharacter>();
        // The camera hangs below the player and is reachable through playerCam. Mask() reads it
        // back to tell whether the animator has blinded the view.
        player->playerCam = &Scene().CreateObject("camera", &body).AddComponent<engine::Camera>();
        strings = &Scene().CreateObject("strings").AddComponent<StringController>();
    }
    // Statics outlive the test, and the splash loop leaves both ids at "VOLTAN"; without this
    // reset the next test in the process could start with that id.
    ~CutscenesTest() override { GKClass::_RES = GKEBase::_RES = GKClass::GAME_GK1; }

    // An animator drawing into a picture, with its base, black and red images.
    CutsAnimator& Animator() {
        engine::SceneObject& object = Scene().CreateObject("anim");
        auto& picture = object.AddComponent<engine::ui::Image>();
        auto& animator = object.AddComponent<CutsAnimator>();
        // The target and the three stock images are assigned before the caller runs a frame, so
        // the first update already has something to draw into and to show.
        animator.TargetControl = &picture;
        animator.anim_base = Solid(0);
        animator.black = Solid(1);
        animator.red = Solid(2);
        return animator;
    }
    // A new one-pixel texture on each call. The tests compare the pointers, not the pixels; the
    // tag only makes the three images differ in colour.
    static ArtLoader::TexturePtr Solid(uint8_t tag) {
        auto t = engine::Texture2D::Create(1, 1);
        t->Fill({tag, 0, 0, 255});
        return t;
    }
    static const std::shared_ptr<engine::Texture>& Shown(const CutsAnimator& a) { return a.TargetControl->texture(); }
    uint32_t Mask() const { return player->playerCam->cullingMask; }
    void Cuts(const std::string& file, int frames) { folder.Write("CUTS/" + file, fixtures::sample::Cutscene(frames)); }
    // Frames of 0.02 s until `seconds` of game time have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    // Declared as a member, so it is built before the constructor's body, which needs its path for
    // BasePath.
    fixtures::GameFolder folder;
    // The player and the string controller belong to the scene; these pointers only borrow them.
    GKCharacter* player = nullptr;
    StringController* strings = nullptr;
};

// One cutscene kind with the values expected of it. The field end is the time of the last image,
// and block is the string block its subtitles come from.
struct KindRow {
    const char* kind;
    std::function<Hollowmark::Cuts&(engine::SceneObject&)> make;
    int images;
    float end;
    int block;
    int subtitles;
    int voices;
};

// Hides the component type behind one function type, so that kinds of different classes fit in a
// single array of rows.
template <typename T> std::function<Hollowmark::Cuts&(engine::SceneObject&)> Make() {
    // The written return type keeps the result a reference. A deduced one would drop the reference
    // and return a T by value instead of the component in the scene.
    return [](engine::SceneObject& o) -> Hollowmark::Cuts& { return o.AddComponent<T>(); };
}

} // namespace

// No frame runs between attaching a kind and reading it, so the tables have to be filled by the
// attaching itself and not by a later update.
TEST_F(CutscenesTest, everyKindFillsItsTablesWhenAttachedAndEndsOnTheBaseImage) {
    const KindRow rows[] = {
        {"Intro", Make<Cutscene_Intro>(), 24, 203, 3072, 41, 41},
        {"EndGame", Make<Cutscene_EndGame>(), 14, 90.6f, 3073, 20, 0},
        {"Credits", Make<Cutscene_Credits>(), 2, 42, 0, 0, 0},
        {"Tyrvald", Make<Cutscene_Tyrvald>(), 5, 49.2f, 3074, 15, 0},
        {"Arial", Make<Cutscene_Arial>(), 3, 13, 3075, 4, 0},
        {"Incense", Make<Cutscene_Incense>(), 2, 10, 0, 0, 0},
        {"Splash", Make<Cutscene_Splash>(), 4, 5, 0, 0, 0},
        {"Dream_1", Make<Cutscene_Dream_1>(), 4, 25.2f, 3096, 3, 0},
        {"Dream_2", Make<Cutscene_Dream_2>(), 4, 32.2f, 3097, 5, 0},
        {"Dream_3", Make<Cutscene_Dream_3>(), 4, 25.2f, 3101, 3, 0},
        {"Dream_4", Make<Cutscene_Dream_4>(), 4, 25.2f, 3096, 3, 0},
        {"Dream_5", Make<Cutscene_Dream_5>(), 4, 16.2f, 3102, 2, 0},
        {"Dream_6", Make<Cutscene_Dream_6>(), 4, 22.2f, 3103, 3, 0},
        {"Dream_7", Make<Cutscene_Dream_7>(), 4, 48, 3098, 9, 0},
        {"Dream_8", Make<Cutscene_Dream_8>(), 4, 22.2f, 3105, 3, 0},
        {"Dream_9", Make<Cutscene_Dream_9>(), 4, 45.2f, 3098, 9, 0},
        {"Dream_10", Make<Cutscene_Dream_10>(), 4, 31.2f, 3099, 5, 0},
        {"SeeThyFuture", Make<Cutscene_SeeThyFuture>(), 2, 5, 3076, 1, 1},
        {"PeaceSuchAsThis", Make<Cutscene_PeaceSuchAsThis>(), 2, 5, 3077, 1, 1},
        {"AllWhoOppose", Make<Cutscene_AllWhoOppose>(), 2, 5, 3078, 1, 1},
        {"ThisWorldIsMine", Make<Cutscene_ThisWorldIsMine>(), 2, 5, 3079, 1, 1},
        {"TauntAshgrove", Make<Cutscene_TauntAshgrove>(), 2, 12, 3104, 4, 0},
    };
    for (const KindRow& row : rows) {
        Hollowmark::Cuts& c = row.make(Scene().CreateObject(row.kind));
        EXPECT_EQ(c.NoOfImages(), row.images) << row.kind;
        // Images count from zero: the introduction has 24, so entry 23 must be "Anim_Base", at 203
        // s. Ending on that name matters because it is the one that gives the player the view
        // back.
        EXPECT_EQ(c.getImageFrame(row.images - 1), "Anim_Base") << row.kind;
        EXPECT_FLOAT_EQ(c.getImageTime(row.images - 1), row.end) << row.kind;
        EXPECT_EQ(c.StringBlockNo, row.block) << row.kind;
        EXPECT_EQ(c.getNoOfSubs(), row.subtitles) << row.kind;
        EXPECT_EQ(c.getNoOfAudioClips(), row.voices) << row.kind;
        EXPECT_EQ(c.getFillerAnim(), "cs000_n01") << row.kind;
    }
}

TEST_F(CutscenesTest, subtitlesFollowTheirVoicesAndKeepTheirPresetWhenAVoiceIsMissing) {
    // The introduction's first clip is there (1.5 s), the rest are not.
    folder.Write("SOUND/26.VOC", fixtures::WriteVoc(fixtures::SynthVoiceSamples(10989, 1.5f, 150, 200)));
    // The clip is already on disk at this point. The durations are asked for right after
    // attaching, with no frame between, so a file written later would come too late.
    auto& intro = Scene().CreateObject("intro").AddComponent<Cutscene_Intro>();
    // A tolerance is needed because 1.5 s at 10989 samples a second is 16483.5 samples, which is
    // not a whole number.
    EXPECT_NEAR(intro.getSubDuration(0), 1.5f, 0.01f) << "the clip's length";
    EXPECT_FLOAT_EQ(intro.getSubDuration(7), 1.2f) << "the preset";
    // A preset of zero stays zero when the voice is missing; no default length is put in its
    // place.
    EXPECT_FLOAT_EQ(intro.getSubDuration(8), 0.0f);
    EXPECT_FLOAT_EQ(intro.getSubTime(19), 88.3f) << "with its clip";
    EXPECT_EQ(intro.getAudioClip(0), folder.BasePath() + "SOUND/26.VOC");
    EXPECT_EQ(intro.getSubIndex(2), 2);
    // Subtitle slots and string numbers part here: slot 2 shows string 2 but slot 3 shows string
    // 4, so a slot must not be used as a string number.
    EXPECT_EQ(intro.getSubIndex(3), 4) << "string 3 is never shown";
    EXPECT_EQ(intro.getImageLoops(6), 0);

    // The splash per game; another game fills nothing.
    const std::pair<std::string, std::string> splash[] = {
        {GKClass::GAME_GKDEMO, "SplashMaridelDemo"}, {GKClass::GAME_GK2, "SplashMaridelVex"}, {"VOLTAN", ""}};
    for (const auto& [game, first] : splash) {
        // The id must change before the splash is attached, since that is when it picks its
        // pictures. With "VOLTAN" nothing is filled and the first picture's name is empty.
        GKClass::_RES = GKEBase::_RES = game;
        auto& s = Scene().CreateObject("splash").AddComponent<Cutscene_Splash>();
        EXPECT_EQ(s.getImageFrame(0), first) << game;
    }
    // The game id is still "VOLTAN" here, so this also shows that the credits set their filler
    // name for a game the splash does not know.
    EXPECT_EQ(Scene().CreateObject("c").AddComponent<Cutscene_Credits>().getFillerAnim(), "cs000_n01");
}

TEST_F(CutscenesTest, theAnimatorShowsNamedPicturesAndBlindsTheViewUntilTheBaseImage) {
    CutsAnimator& a = Animator();
    Cuts("CS400.N01", 4);
    // Eight frames are needed because "Grave_7" is expected to show picture 7, counted from zero.
    // "VolcanoWindow_12" lands on picture 2, so it is the last digit that counts.
    Cuts("CS401.N01", 8);
    Frames(1);
    EXPECT_EQ(Shown(a), a.anim_base);

    struct Row {
        const char* name;
        // A function and not a stored picture, because a.cuts is replaced as names change and may
        // only be read after the frame in which the row's name took effect.
        std::function<bool()> shows;
        bool blind;
    };
    const Row rows[] = {
        {"FadeToRed", [&] { return Shown(a) == a.red; }, true},
        {"fadetoblacksleep", [&] { return Shown(a) == a.black; }, true},
        {"VolcanoWindow_12", [&] { return Shown(a) == a.cuts->ImageCache[2]; }, true},
        {"Grave_7", [&] { return Shown(a) == a.cuts->ImageCache[7]; }, true},
        {"Anim_Base", [&] { return Shown(a) == a.anim_base; }, false},
        {"", [&] { return Shown(a) == a.anim_base; }, false},
    };
    for (const Row& row : rows) {
        // Setting the name is only a request; the next frame acts on it. The rows share one
        // animator, so each begins with the picture and camera mask left by the one before.
        a.SetAnimation = row.name;
        Frames(1);
        EXPECT_TRUE(row.shows()) << row.name;
        // A mask of 0 makes the camera draw no layer, which hides the world behind the picture.
        // The base image and the empty name must both leave the normal mask in place.
        EXPECT_EQ(Mask(), row.blind ? 0u : static_cast<uint32_t>(HudAnimation::NormalCullingMask)) << row.name;
    }
    // The same name again starts nothing; "Volcano" with no digit keeps the picture.
    a.SetAnimation = "FadeToRed";
    Frames(1);
    // Black is put in by hand as a marker. If the unchanged name were started again, red would
    // come back and the next check would fail.
    a.TargetControl->texture(a.black);
    Frames(1);
    EXPECT_EQ(Shown(a), a.black) << "not restarted";
    a.SetAnimation = "VolcanoWindow_x";
    Frames(1);
    EXPECT_EQ(Shown(a), a.black);
}

TEST_F(CutscenesTest, aDeathWithoutReturnPlaysBothHalvesThenTheTitleMenuComes) {
    CutsAnimator& a = Animator();
    Cuts("CS403.N01", 2);
    // Two pictures in each half, each held for about 0.2 s, make a half last about 0.4 s. The
    // checks below fall at 0.02, 0.22 and roughly 0.43 s: first picture, second picture, then the
    // move to the second file.
    Cuts("CS403.N02", 2);
    Frames(1);
    a.SetAnimation = "cs403.n01";
    Frames(1, 0.02f);
    // An assertion that stops the test, since the lines below dereference a.cuts.
    ASSERT_TRUE(a.cuts);
    EXPECT_EQ(Shown(a), a.cuts->ImageCache[0]);
    EXPECT_EQ(Mask(), 0u);
    Run(0.2f);
    EXPECT_EQ(Shown(a), a.cuts->ImageCache[1]);
    Run(0.21f);
    EXPECT_EQ(a.SetAnimation, "cs403.n02") << "black, then the second half";
    Run(0.04f);
    // SetAnimation holds the name asked for, PrevAnimation the one the animator has taken up.
    // Checking the latter proves that the second half has really begun.
    EXPECT_EQ(a.PrevAnimation, "cs403.n02");
    Run(0.45f);
    EXPECT_EQ(a.SetAnimation, "Anim_Base") << "game over";

    // A missing file: no frame for 0.2 s, then black and the base image.
    a.SetAnimation = "cs999_n01";
    Frames(1, 0.02f);
    // A file that cannot be found still leaves one entry in the cache, so the animator has a slot
    // to time out on and does not get stuck.
    EXPECT_EQ(a.cuts->ImageCache.size(), 1u);
    Run(0.25f);
    EXPECT_EQ(a.SetAnimation, "Anim_Base");
    // A looping file cycles until another name comes.
    Cuts("CS410.N01", 3);
    a.looping = true;
    a.SetAnimation = "cs410.n01";
    Frames(1, 0.02f);
    // Three pictures of 0.2 s take 0.6 s. With the first frame 0.62 s have passed, just far enough
    // to be back at picture 0.
    Run(0.6f);
    EXPECT_EQ(Shown(a), a.cuts->ImageCache[0]) << "round again";
    EXPECT_EQ(a.SetAnimation, "cs410.n01");
}

namespace {

// A script of two pictures over 6 s, two subtitles of which the first overlaps the second's start, and a voice.
class TestScript : public Hollowmark::Cuts {
public:
    // Counts the calls of the end hook, so a test can see whether it has run yet.
    int ended = 0;
    // Fills the tables on attaching, as the real kinds do, so Begin can use the script straight
    // away.
    void Awake() override {
        noOfImages = 2;
        Image(0, 0.0f, "cs000_n01");
        Image(1, 6.0f, "Anim_Base");
        StringBlockNo = 9;
        noOfSubs = 2;
        Subtitle(0, 0.5f, 0, 2.0f); // runs 0.5 past the next one's start
        // Due at 2.0 s, but the first subtitle stands until 0.5 + 2.0 = 2.5 s, so this one is
        // expected to wait until then.
        Subtitle(1, 2.0f, 1, 1.0f);
        noOfAudioClips = 1;
        Voice(0, 1.0f, "V.VOC");
    }
    void PostCutSceneEvent() override { ++ended; }
};

} // namespace

TEST_F(CutscenesTest, theFullScreenPlayerRunsItsTimeLinesAndASkipAfterThreeSecondsEndsItOnce) {
    // Eight seconds is longer than the whole script. Started at 1 s, the voice would last until 9
    // s, so it can still be heard after the skip at about 3.1 s.
    folder.Write("SOUND/V.VOC", fixtures::WriteVoc(fixtures::SynthVoiceSamples(10989, 8.0f, 150, 200)));
    Cuts("CS000.N01", 4);
    strings->GameStrings.insert_or_assign(9, 0, "first");
    strings->GameStrings.insert_or_assign(9, 1, "second");
    engine::SceneObject& object = Scene().CreateObject("full");
    auto& full = object.AddComponent<CutsceneAnimationFullscreen>();
    full.anim = &Animator();
    full.aud = &object.AddComponent<engine::AudioSource>();
    engine::SceneObject& text = Scene().CreateObject("subs");
    full.mlCuts = &text.AddComponent<ScrollController>();
    Frames(1);

    // Attaches a fresh script and starts it; cs has to be set before Begin. The returned Ref turns
    // false once the component is gone, which the checks below use to see it detached.
    const auto play = [&] {
        auto& script = object.AddComponent<TestScript>();
        full.cs = &script;
        full.Begin();
        return engine::Ref<TestScript>(&script);
    };
    // Queues key down and key up together for the next frame. The release matters: without it the
    // second press would not be a new one.
    const auto press = [&] {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Space, true));
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Space, false));
    };
    engine::Ref<TestScript> script = play();
    EXPECT_TRUE(full.PlayingSequence);
    Run(0.6f);
    EXPECT_EQ(full.mlCuts->output().find("first") != std::string::npos, true);
    EXPECT_EQ(full.anim->SetAnimation, "cs000_n01");
    Run(1.6f); // 2.2 s: the first subtitle is up until 2.5, so the second waits
    EXPECT_NE(full.mlCuts->output().find("first"), std::string::npos);
    EXPECT_TRUE(full.aud->isPlaying()) << "the voice started at 1 s";
    Run(0.4f); // 2.6 s
    EXPECT_NE(full.mlCuts->output().find("second"), std::string::npos) << "postponed to 2.5 s";
    press();
    Frames(1, 0.02f);
    EXPECT_TRUE(full.PlayingSequence) << "a press before 3 s is ignored";
    // The clock stands at 2.62 s after the ignored press, so this brings it to 3.12 s and the next
    // press lands past the three seconds.
    Run(0.5f);
    press();
    Frames(1, 0.02f);
    EXPECT_FALSE(full.PlayingSequence);
    EXPECT_FALSE(full.cs);
    EXPECT_FALSE(script) << "the script is detached";
    EXPECT_EQ(full.anim->SetAnimation, "Anim_Base");
    EXPECT_EQ(full.mlCuts->output().find("second"), std::string::npos) << "cleared";
    EXPECT_EQ(Mask(), static_cast<uint32_t>(HudAnimation::NormalCullingMask));
    EXPECT_TRUE(full.aud->isPlaying()) << "the voice plays on";

    // Run out: the end hook once, the base image at 6 s.
    script = play();
    // A plain pointer is valid only while the script is attached. That is why ended is read at 5.9
    // s, before the run that passes 6 s and removes the component.
    TestScript* raw = script.get();
    int endedBefore = 0;
    Run(5.9f);
    EXPECT_TRUE(full.PlayingSequence);
    endedBefore = raw->ended;
    Run(0.2f);
    EXPECT_FALSE(full.PlayingSequence);
    EXPECT_EQ(endedBefore, 0);
    EXPECT_FALSE(script);

    // A new script while one plays ends the old one first.
    engine::Ref<TestScript> first = play();
    Run(1.0f);
    // Begin is called a second time with the first script only 1 s in. The first must go while the
    // new one plays from its own start, so the later run of 6.1 s is enough to finish it.
    engine::Ref<TestScript> second = play();
    Frames(1, 0.02f);
    EXPECT_FALSE(first) << "ended and detached";
    EXPECT_TRUE(second);
    EXPECT_TRUE(full.PlayingSequence);
    Run(6.1f);
    EXPECT_FALSE(second);
}
