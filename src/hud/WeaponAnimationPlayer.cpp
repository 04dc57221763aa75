/*
 * Steps the weapon picture on the HUD through the animation chosen in SetAnimation. Update feeds
 * Step the world's weapon pictures and the frame time; Step spots a changed animation, restarts
 * the count and later loads the pictures one by one from the table row.
 */
#include "hud/WeaponAnimationPlayer.h"

#include "core/WeaponsLoader.h"
#include "hud/HudArt.h"
#include "hud/WeaponAnimation.h"
#include "world/GameWorldController.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

void WeaponAnimationPlayer::Update() {
    GameWorldController* world = GameWorldController::instance;
    Step(world ? world->weapongr.get() : nullptr, engine::Time::deltaTime);
}

void WeaponAnimationPlayer::Step(ArtLoader* weaponPictures, float dt) {
    // A new animation starts over with position and timer at zero. Hiding takes effect at once,
    // while a first picture waits for a full frameRate.
    if (SetAnimation != PreviousAnimation) {
        PreviousAnimation = SetAnimation;
        AnimationPos = 0;
        animationCounter = 0.0f;
        if (SetAnimation == -1) {
            ShowPicture(TargetControl, blank);
            return;
        }
    }
    if (!weaponPictures || SetAnimation == -1) {
        return;
    }
    animationCounter += dt;
    // With steps of 0.06 s the sum passes 0.2 on the fourth (0.24), and the extra 0.04 is dropped
    // by the reset below. The demo game stops here and loads no picture.
    if (animationCounter < frameRate || _RES == GAME_GKDEMO) {
        return;
    }
    animationCounter = 0.0f;
    if (AnimationPos <= 5) {
        const GameWorldController* world = GameWorldController::instance;
        const WeaponAnimation::Table& table = world && world->weaps ? world->weaps->frames
                                              : _RES == GAME_GK2    ? WeaponAnimation::WeaponAnimationFramesGK2()
                                                                    : WeaponAnimation::WeaponAnimationFramesGK1();
        if (SetAnimation >= 0 && static_cast<size_t>(SetAnimation) < table.size()) {
            const int picture = table[static_cast<size_t>(SetAnimation)][static_cast<size_t>(AnimationPos)];
            // An entry of -1 leaves the last picture standing, which is how short rows hold their
            // end.
            if (picture != -1) {
                RetrievedImage = picture;
                ShowPicture(TargetControl, weaponPictures->LoadImageAt(RetrievedImage));
            }
        }
    }
    ++AnimationPos;
}

} // namespace Hollowmark
