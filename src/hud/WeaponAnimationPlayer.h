#pragma once

#include "core/ArtLoader.h"
#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// Plays the first-person weapon animation that the attack cycle writes into SetAnimation (a row of the weapon
// animation table, -1 hides the weapon): one picture every frameRate seconds of game time, holding the last.
class WeaponAnimationPlayer : public GKEBase {
public:
    static inline float frameRate = 0.2f;

    int AnimationPos = 0;
    float animationCounter = 0.0f;
    engine::Ref<engine::ui::Image> TargetControl;
    int PreviousAnimation = -1;
    int SetAnimation = -1;
    ArtLoader::TexturePtr blank;
    int RetrievedImage = -1;

    void Update() override;
    // One frame of dt game seconds with the world controller's weapon pictures (none: the weapon stays as it is).
    void Step(ArtLoader* weaponPictures, float dt);
};

} // namespace Hollowmark
