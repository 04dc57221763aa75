// The sample game's sounds: its music folder plays through the music controller in the game scene, and its
// voice clips read back.
#include "AudioTestSupport.h"
#include "EngineTest.h"
#include "core/GameModel.h"
#include "core/VocLoader.h"
#include "cutscenes/MusicController.h"
#include "world/GameScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

class SampleGameMusic : public EngineTest {};

TEST_F(SampleGameMusic, theTitleMenuPlaysTheSampleTitleTrackAndTheSceneHoldsEveryEffect) {
    GameModel& model = GameModel::CurrentModel();
    model.BasePath = HM_SAMPLE_GAME_DIR;
    model.GK1SoundBank = std::string(HM_SAMPLE_GAME_DIR) + "music/";
    GameScene::Build(Scene());
    // Each round of the wait runs one more frame, so the scene goes on working until the static
    // `ready` flag is true. The track list, the playing source and the effects are read after
    // that.
    ASSERT_TRUE(testing_support::WaitForLoader([] { return MusicController::ready; }, [this] { Frames(1); }));
    Frames(1);

    MusicController& music = *MusicController::instance;
    // Slots 1, 2 and 15 must hold a track and the others from 1 to 31 must be null, so a track in
    // a wrong slot fails just as a missing one does.
    for (int n = 1; n < 32; ++n) {
        EXPECT_EQ(music.MainTrackList[static_cast<size_t>(n)] != nullptr, n == 1 || n == 2 || n == 15) << n;
    }
    ASSERT_TRUE(music.Aud);
    EXPECT_EQ(music.Aud->clip, music.MainTrackList[1]);
    EXPECT_TRUE(music.Aud->isPlaying());
    // The constant is used as the last index, so the list needs one entry more than its value.
    EXPECT_EQ(music.SoundEffects.size(), static_cast<size_t>(MusicController::SOUND_EFFECT_GUARDIAN_LAUGH_2 + 1));
    ASSERT_TRUE(music.MusicalInstruments);
    EXPECT_NE(music.MusicalInstruments->clip, nullptr);
}

TEST(SampleGameVoices, readBackAsClipsAtTheGamesRate) {
    for (const char* name : {"SOUND/01.VOC", "SOUND/02.VOC"}) {
        VocLoader voc(std::string(HM_SAMPLE_GAME_DIR) + name, name);
        ASSERT_NE(voc.Audio, nullptr) << name;
        EXPECT_EQ(voc.Hertz, 10989);
        EXPECT_GT(voc.Audio->length(), 1.0f);
    }
}
