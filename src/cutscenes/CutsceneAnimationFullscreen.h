#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Hollowmark {

class Cutscene;

// The full-screen cutscene player on the HUD's cutscene panel. It does not show images, subtitles or voices
// yet: Begin logs that the script was not played and ends it at once.
class CutsceneAnimationFullscreen : public engine::Component {
public:
    engine::Ref<Cutscene> cs;     // the script to play
    std::string SetAnimationFile; // the animation file shown on the panel

    // Plays the script in cs (nothing when there is none).
    void Begin();
    // Ends what plays: the script's End, the script component destroyed, the panel hidden.
    void End();
    // After the introduction or the credits: the title menu's buttons are shown again.
    static void ReturnToTitleMenu();
};

} // namespace Hollowmark
