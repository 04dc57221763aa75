#pragma once

#include "hud/HudAnimation.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace Hollowmark {

class Cuts;
class ScrollController;

// Plays a cutscene script over the whole screen: three timed sequences (pictures, subtitles, voice clips) run
// against the script's time lines; any button cuts it short once 3 seconds have passed. The pictures are drawn by
// the animator `anim` on the HUD's cutscene panel.
class CutsceneAnimationFullscreen : public HudAnimation {
public:
    static constexpr float kSkipAfter = 3.0f;

    bool PlayingSequence = false;
    engine::Ref<Cuts> cs; // the script to play, set before Begin
    engine::Ref<ScrollController> mlCuts;
    engine::Ref<engine::AudioSource> aud;
    float CutsceneTime = 0.0f;
    std::string SetAnimationFile;
    std::string PreviousAnimationFile;

    void Start() override;
    void Update() override;

    void Begin();
    void End();
    void StopPlayingCutscene();
    void PostAnimPlay();

private:
    // Each sequence keeps its own copy of its time line, so the subtitles and voices of a script that has ended
    // play on after the script is gone.
    struct ImageEntry {
        float time;
        std::string frame;
        int loops;
    };
    struct SubtitleEntry {
        float time;
        int string;
        float duration;
    };
    struct VoiceEntry {
        float time;
        std::string path;
    };
    engine::Routine ImageSequence(std::vector<ImageEntry> images);
    engine::Routine SubtitleSequence(int block, std::vector<SubtitleEntry> subtitles);
    engine::Routine VoiceSequence(std::vector<VoiceEntry> voices);
    void ShowPanel(bool show);

    engine::Ref<Cuts> playing_; // the script Begin started, until End
    bool subscribed_ = false;
};

} // namespace Hollowmark
