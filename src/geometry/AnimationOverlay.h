#pragma once

#include "core/GKEBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Hollowmark {

// A short sprite animation of a world object (blood, mist, smoke, fountains, splashes, flashes), one image of
// the animation image set every 0.2 s of game time. Its remaining steps live in the current level's overlay table
// (TileMap::Overlays), so a half-played animation is saved and restored with the level; the component holds the
// entry's index. When the table is full it keeps the count itself and frees no entry.
class AnimationOverlay : public GKEBase {
public:
    static constexpr int Forever = 65535; // a duration above 65534 loops
    static constexpr float StepSeconds = 0.2f;

    int StartFrame = 0;
    int FrameNo = 0;
    int NoOfFrames = 5;
    bool Active = true;
    engine::Ref<engine::SpriteRenderer> image;
    int OverlayIndex = 0; // -1: no entry was free
    int StartingDuration = Forever;

    // The duration of the object's entry (or the component's own count without one).
    int Duration() const;
    void Duration(int value);
    bool Looping() const { return Duration() > Forever - 1; }

    // The first free entry of the current level's table takes the values; -1 (logged) when all 64 are taken.
    static int CreateOverlayEntry(int link, int tileX, int tileY, int duration);

    void Start() override;
    void Go();
    void LoadAnimo(int index);
    engine::Routine Animate();
    void Stop() { Active = false; }
    // Frees the entry and the object's record, and removes the object.
    void EndAnimation();

private:
    int ownDuration_ = 0;
};

} // namespace Hollowmark
