#include "cutscenes/MusicController.h"

#include "EngineTest.h"
#include "fixtures/GameFolder.h"

#include <gtest/gtest.h>

#include <vector>

using Hollowmark::MusicController;
using T = MusicController::GKMusicTracks;

class MusicControllerTest : public EngineTest {
protected:
    MusicControllerTest() { music = &Scene().CreateObject("MusicController").AddComponent<MusicController>(); }
    MusicController* music;
};

TEST_F(MusicControllerTest, beginLoadsTheTracksThatExistThenMarksTheMusicReady) {
    const fixtures::TempFolder temp("hm_music_");
    const std::string& folder = temp.Path();
    const std::vector<uint8_t> ogg{'O', 'g', 'g', 'S'};
    fixtures::GameFolder tracks(folder);
    tracks.Write("01.ogg", ogg);
    tracks.Write("15.ogg", ogg);
    tracks.Write("16.ogg", ogg);                                    // beyond GK1's fifteen
    MusicController::GK1Path = folder.substr(0, folder.size() - 1); // no trailing separator

    music->StartRoutine(music->Begin());
    EXPECT_FALSE(MusicController::ready);
    Frames(3);
    EXPECT_TRUE(MusicController::ready);
    EXPECT_EQ(music->MainTrackList[1], folder + "01.ogg");
    EXPECT_EQ(music->MainTrackList[15], folder + "15.ogg");
    EXPECT_EQ(music->MainTrackList[2], "");
    EXPECT_EQ(music->MainTrackList[16], "");
    EXPECT_EQ(music->IdleTracks, (MusicController::TrackList{T::GK1darkabyss, T::GK1descent, T::GK1wanderer}));
}

TEST_F(MusicControllerTest, gk2LevelsChooseTheirIdleTracks) {
    struct Case {
        int level;
        MusicController::TrackList idle;
    };
    const Case cases[] = {
        {2, {T::GK2sewers, T::GK2theme}},
        {15, {T::GK2prisontower, T::GK2theme}},
        {57, {T::GK2vazarir, T::GK2theme}},
        {24, {T::GK2icecaverns, T::GK2theme}},
        {72, {T::GK2vizuvov}},
        {40, {T::GK2scintillus, T::GK2theme}},
        {48, {T::GK2castle, T::GK2icecaverns}},
        {0, {T::GK2castle, T::GK2theme}},
    };
    for (const auto& c : cases) {
        music->ChangeTrackListForGK2(c.level);
        EXPECT_EQ(music->IdleTracks, c.idle) << "level " << c.level;
    }
}
