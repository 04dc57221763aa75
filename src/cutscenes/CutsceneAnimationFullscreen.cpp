/*
 * Plays a Cuts script as three routines that start together, for pictures, subtitles and voices.
 * Begin copies the tables; the picture routine writes names into SetAnimationFile, and Update
 * passes them on to the CutsAnimator. The cutscene ends when the pictures run out or a button
 * press skips it, and both ways go through PostAnimPlay and End, which runs the script's end hook
 * and destroys the script.
 */
#include "cutscenes/CutsceneAnimationFullscreen.h"

#include "core/StringController.h"
#include "core/VocLoader.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/Cuts.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

namespace {

void NormalView() {
    GKCharacter* player = GKCharacter::Instance;
    if (player && player->playerCam) {
        player->playerCam->cullingMask = static_cast<uint32_t>(HudAnimation::NormalCullingMask);
    }
}

bool IsBaseImage(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "anim_base";
}

} // namespace

void CutsceneAnimationFullscreen::Start() {
    HudAnimation::Start();
    // Keeps a second Start from adding the handler twice, and the handler tests its Ref before
    // using it.
    if (!subscribed_) {
        subscribed_ = true;
        engine::InputSystem::onAnyButtonPress().Add([self = engine::Ref<CutsceneAnimationFullscreen>(this)] {
            if (self) {
                self->StopPlayingCutscene();
            }
        });
    }
}

void CutsceneAnimationFullscreen::Update() {
    HudAnimation::Update();
    // Two entries in a row with the same frame name count as one: the animation runs on without a
    // restart.
    if (SetAnimationFile != PreviousAnimationFile) {
        if (anim) {
            anim->SetAnimation = SetAnimationFile;
        }
        PreviousAnimationFile = SetAnimationFile;
        if (IsBaseImage(SetAnimationFile)) {
            NormalView();
        }
    }
    // Time since Begin, which StopPlayingCutscene compares with kSkipAfter.
    if (PlayingSequence) {
        CutsceneTime += engine::Time::deltaTime;
    }
}

void CutsceneAnimationFullscreen::ShowPanel(bool show) {
    if (GKHUD* hud = GKHUD::instance) {
        GKHUD::EnableDisableControl(hud->CutsceneFullPanel, show);
    }
}

void CutsceneAnimationFullscreen::Begin() {
    if (!cs) {
        return;
    }
    // What an earlier cutscene still runs stops first, and a script still playing ends, its end hook run once.
    StopAllRoutines();
    // End works on cs, so the old script is put back there for its end hook and the new one is
    // restored afterwards. The new one is tested again because the hook has run in between.
    if (playing_ && playing_ != cs) {
        engine::Ref<Cuts> next = cs;
        cs = playing_;
        End();
        cs = next;
        if (!cs) {
            return;
        }
    }
    playing_ = cs;
    CutsceneTime = 0.0f;
    ShowPanel(true);
    PlayingSequence = true;
    // Runs before the tables are copied, so changes the hook makes to them still count.
    cs->PreCutsceneEvent();

    Cuts& script = *cs;
    std::vector<ImageEntry> images;
    // The count is held to 0 to 50, so a wrong count can't make the getters throw. The routines
    // get copies because End destroys the script.
    for (int i = 0; i < std::clamp(script.NoOfImages(), 0, Cuts::kEntries); ++i) {
        images.push_back({script.getImageTime(i), script.getImageFrame(i), script.getImageLoops(i)});
    }
    std::vector<SubtitleEntry> subtitles;
    for (int i = 0; i < std::clamp(script.getNoOfSubs(), 0, Cuts::kEntries); ++i) {
        subtitles.push_back({script.getSubTime(i), script.getSubIndex(i), script.getSubDuration(i)});
    }
    std::vector<VoiceEntry> voices;
    for (int i = 0; i < std::clamp(script.getNoOfAudioClips(), 0, Cuts::kEntries); ++i) {
        voices.push_back({script.getAudioTime(i), script.getAudioClip(i)});
    }
    const int block = script.StringBlockNo;
    StartRoutine(ImageSequence(std::move(images)));
    StartRoutine(SubtitleSequence(block, std::move(subtitles)));
    StartRoutine(VoiceSequence(std::move(voices)));
}

engine::Routine CutsceneAnimationFullscreen::ImageSequence(std::vector<ImageEntry> images) {
    float previous = 0.0f;
    for (const ImageEntry& entry : images) {
        // Entry times count from the start, so each wait is the difference: entries at 0, 3 and 10
        // s wait 0, 3 and 7 s.
        co_await engine::WaitForSeconds{entry.time - previous};
        previous = entry.time;
        if (anim) {
            // Any value but 0 repeats the file until the next entry; a count such as 2 isn't
            // counted down.
            anim->looping = entry.loops != 0;
        }
        SetAnimationFile = entry.frame;
    }
    // The last entry gets no time on screen, as its name is replaced in the same step: its time is
    // the end of the cutscene. A script without pictures ends at once.
    SetAnimationFile = "Anim_Base";
    PlayingSequence = false;
    PostAnimPlay();
    // PostAnimPlay has already called End, which cleared cs, so this call only sets the normal
    // view again.
    End();
}

engine::Routine CutsceneAnimationFullscreen::SubtitleSequence(int block, std::vector<SubtitleEntry> subtitles) {
    if (mlCuts) {
        mlCuts->Set("");
    }
    float end = 0.0f;
    for (size_t i = 0; i < subtitles.size(); ++i) {
        const SubtitleEntry& entry = subtitles[i];
        // Waits from the end of the previous subtitle: one at 2 s lasting 3 s and one at 8 s give
        // waits of 2 and 3 s.
        co_await engine::WaitForSeconds{entry.time - end};
        end = entry.time + entry.duration;
        if (i + 1 < subtitles.size()) {
            // Keeps the next wait from turning negative when a subtitle would outlast the start of
            // the next.
            end = std::min(end, subtitles[i + 1].time);
        }
        if (mlCuts) {
            mlCuts->Set(StringController::instance ? StringController::instance->GetString(block, entry.string) : "");
        }
        co_await engine::WaitForSeconds{entry.duration};
        if (mlCuts) {
            mlCuts->Set("");
        }
    }
}

engine::Routine CutsceneAnimationFullscreen::VoiceSequence(std::vector<VoiceEntry> voices) {
    float previous = 0.0f;
    for (size_t i = 0; i < voices.size(); ++i) {
        co_await engine::WaitForSeconds{voices[i].time - previous};
        previous = voices[i].time;
        // Each clip is read only when it is due. One that can't be read stays silent, and the
        // later clips keep their times.
        VocLoader voice(voices[i].path, "VocClip_" + std::to_string(i));
        if (voice.Audio && aud) {
            aud->clip = voice.Audio;
            aud->loop = false;
            aud->Play();
        }
    }
}

void CutsceneAnimationFullscreen::StopPlayingCutscene() {
    if (!PlayingSequence || CutsceneTime < kSkipAfter) {
        return;
    }
    NormalView();
    SetAnimationFile = "Anim_Base";
    PlayingSequence = false;
    PostAnimPlay();
    // The routines work on copies and would otherwise go on with pictures, subtitles and voices
    // after the script has ended.
    StopAllRoutines();
    ShowPanel(false);
}

void CutsceneAnimationFullscreen::PostAnimPlay() {
    NormalView();
    SetAnimationFile = "Anim_Base";
    if (mlCuts) {
        mlCuts->Set("");
    }
    End();
    ShowPanel(false);
}

void CutsceneAnimationFullscreen::End() {
    NormalView();
    // With cs cleared below, a repeated call stops here, so the end hook runs once per script.
    if (!cs) {
        return;
    }
    engine::Ref<Cuts> script = cs;
    script->PostCutSceneEvent();
    PlayingSequence = false;
    ShowPanel(false);
    cs = nullptr;
    if (playing_ == script) {
        playing_ = nullptr;
    }
    // The hook may have removed the script itself, so the Ref is tested before the script is
    // destroyed.
    if (script) {
        script->scene().Destroy(*script);
    }
}

} // namespace Hollowmark
