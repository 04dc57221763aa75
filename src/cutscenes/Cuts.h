#pragma once

#include "hud/GuiBase.h"

#include <array>
#include <string>

namespace Hollowmark {

// One full-screen cutscene as three time lines: the pictures to show, the subtitles and the voice clips, each
// entry at its second from the start. Each kind is a class that fills the tables when it is attached to the HUD's
// object (its Awake); the full-screen player plays it and then detaches it.
class Cuts : public GuiBase {
public:
    static constexpr int kEntries = 50;

    std::array<float, kEntries> ImageTimes{};
    // A cutscene file with "_" for "." ("cs000_n06" for cs000.n06), a named still, or "Anim_Base", which ends it.
    std::array<std::string, kEntries> ImageFrames{};
    std::array<int, kEntries> ImageLoops{}; // -1 repeats until the next entry; 0 plays once, then the base image
    std::array<float, kEntries> SubsTimes{};
    std::array<int, kEntries> SubsStringIndices{};
    std::array<float, kEntries> SubsDuration{};
    std::array<float, kEntries> AudioTimes{};
    std::array<std::string, kEntries> AudioClipName{}; // full paths of voice files
    int StringBlockNo = 0;
    int noOfImages = 0;
    int noOfSubs = 0;
    int noOfAudioClips = 0;

    virtual std::string getFillerAnim();
    // Run by the player just before the time lines start, and once when the cutscene ends, run out or skipped.
    virtual void PreCutsceneEvent() {}
    virtual void PostCutSceneEvent() {}

    int NoOfImages() const { return noOfImages; }
    float getImageTime(int i) const { return ImageTimes.at(static_cast<size_t>(i)); }
    int getImageLoops(int i) const { return ImageLoops.at(static_cast<size_t>(i)); }
    const std::string& getImageFrame(int i) const { return ImageFrames.at(static_cast<size_t>(i)); }
    int getNoOfSubs() const { return noOfSubs; }
    float getSubTime(int i) const { return SubsTimes.at(static_cast<size_t>(i)); }
    int getSubIndex(int i) const { return SubsStringIndices.at(static_cast<size_t>(i)); }
    float getSubDuration(int i) const { return SubsDuration.at(static_cast<size_t>(i)); }
    int getNoOfAudioClips() const { return noOfAudioClips; }
    float getAudioTime(int i) const { return AudioTimes.at(static_cast<size_t>(i)); }
    const std::string& getAudioClip(int i) const { return AudioClipName.at(static_cast<size_t>(i)); }

    // Every subtitle starts with its voice clip and lasts as long as the clip, when the clip can be read.
    void SyncSubtitles();
    // Leaves play for the title menu: the level's scene objects go, the caches and the level number stay.
    static void GotoMainMenu();
    // Destroys the scene objects of the level, its dynamic objects and its scenery.
    static void DestroyLevelObjects();

protected:
    // Helpers for the kinds' tables.
    void Image(int i, float time, const std::string& frame, int loops = -1);
    void Subtitle(int i, float time, int string, float duration);
    void Voice(int i, float time, const std::string& file); // a file of the game's SOUND folder
    static std::string SoundPath(const std::string& file);
};

} // namespace Hollowmark
