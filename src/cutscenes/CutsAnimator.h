#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class CutsLoader;

// Draws one HUD picture (unlit, that is opaque, but for the base image): a cutscene file frame by frame, one frame of it, a full-screen image, a colour or the
// base image. Other code writes a name into SetAnimation; the next frame starts it. While anything but the base
// image shows, the player's camera draws nothing, so the picture replaces the view.
class CutsAnimator : public GuiBase {
public:
    static constexpr float kFrameSeconds = 0.2f;

    bool Reset = false;  // the frame runner stops at its next step
    int frameIndex = 0;  // next frame of the file to show
    ArtLoader::TexturePtr anim_base;
    ArtLoader::TexturePtr black;
    ArtLoader::TexturePtr red;
    engine::Ref<engine::ui::Image> TargetControl;
    std::string SetAnimation;
    std::string PrevAnimation;
    bool mode = false;    // a file plays frame by frame
    bool looping = false; // the file starts again after its last frame
    std::shared_ptr<CutsLoader> cuts;

    void Start() override;
    void Update() override;

    void PlayAnimFile(const std::string& animName);
    engine::Routine cutscenerunner();
    // Waits 0.2 s whatever it is asked, then PostAnimPlay.
    engine::Routine CutsceneWait(float waittime);
    // What follows the end of an animation: the second half of a death, game over, revival or the base image.
    void PostAnimPlay();

private:
    void Show(const ArtLoader::TexturePtr& picture);
    void LoadCuts(const std::string& file);
    void ShowFrame(int index);
    void GameOver();
};

} // namespace Hollowmark
