/*
 * Plays an object's sprite animation step by step and keeps its remaining step count in the
 * current level's overlay table. Start finds or takes the table entry, then Go launches the
 * Animate routine, which shows a frame, waits and counts down until EndAnimation clears the entry
 * and removes the object. The Duration pair reads and writes the count through the entry when
 * there is one, else in the component's own field, so the routine need not know which is in use.
 */
#include "geometry/AnimationOverlay.h"

#include "core/GRLoader.h"
#include "objects/ObjectInteraction.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"

namespace Hollowmark {

namespace {

// Points into the level's own table, so writes through it change the level's data; null without a
// current map or for an index outside the table.
TileMap::Overlay* Entry(int index) {
    TileMap* map = GKEBase::CurrentTileMap();
    if (!map || index < 0 || index >= TileMap::NO_OF_OVERLAYS) {
        return nullptr;
    }
    return &map->Overlays[static_cast<size_t>(index)];
}

} // namespace

int AnimationOverlay::Duration() const {
    const TileMap::Overlay* entry = OverlayIndex >= 0 ? Entry(OverlayIndex) : nullptr;
    return entry ? entry->duration : ownDuration_;
}

void AnimationOverlay::Duration(int value) {
    if (TileMap::Overlay* entry = OverlayIndex >= 0 ? Entry(OverlayIndex) : nullptr) {
        entry->duration = value;
    } else {
        ownDuration_ = value;
    }
}

int AnimationOverlay::CreateOverlayEntry(int link, int tileX, int tileY, int duration) {
    if (TileMap* map = CurrentTileMap()) {
        for (int i = 0; i < TileMap::NO_OF_OVERLAYS; ++i) {
            TileMap::Overlay& entry = map->Overlays[static_cast<size_t>(i)];
            if (entry.link == 0) {
                entry.link = link;
                entry.duration = duration;
                entry.tileX = tileX;
                entry.tileY = tileY;
                return i;
            }
        }
    }
    engine::Log("Unable to create overlay control!");
    return -1;
}

void AnimationOverlay::Start() {
    const ObjectInteraction* obj = sceneObject().GetComponent<ObjectInteraction>();
    const int link = obj && obj->objectloaderinfo ? obj->objectloaderinfo->index : 0;
    // The field's default of 0 is a valid entry number: without this, an object that has no record
    // would count down entry 0.
    OverlayIndex = -1;
    ownDuration_ = StartingDuration;
    // A level loaded with this animation running resumes it from its entry. Link 0 marks a free entry: an
    // object without a record never takes one.
    if (const TileMap* map = CurrentTileMap(); map && link != 0) {
        for (int i = 0; i < TileMap::NO_OF_OVERLAYS; ++i) {
            if (map->Overlays[static_cast<size_t>(i)].link == link) {
                // The entry keeps the duration it holds: one with 3 steps left runs 3 more, though
                // from StartFrame again.
                OverlayIndex = i;
                break;
            }
        }
        if (OverlayIndex < 0) {
            OverlayIndex = CreateOverlayEntry(link, obj->ObjectTileX, obj->ObjectTileY, StartingDuration);
        }
    }
    image = sceneObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    Go();
}

void AnimationOverlay::Go() {
    FrameNo = StartFrame;
    LoadAnimo(FrameNo);
    StartRoutine(Animate());
}

void AnimationOverlay::LoadAnimo(int index) {
    if (!image) {
        image = sceneObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    const GameWorldController* world = GameWorldController::instance;
    if (image && world && world->TmAnimo) {
        image->sprite = world->TmAnimo->RequestSprite(index);
    }
}

engine::Routine AnimationOverlay::Animate() {
    LoadAnimo(FrameNo);
    while (Active) {
        co_await engine::WaitForSeconds{StepSeconds};
        // Stop may have been called during the wait; leaving here keeps both the entry and the
        // object.
        if (!Active) {
            co_return;
        }
        ++FrameNo;
        if (!Looping()) {
            Duration(Duration() - 1);
            // With StartFrame 10, five frames and a duration of 3, frames 10, 11 and 12 are shown
            // and the third step brings the count to 0.
            if (Duration() <= 0) {
                EndAnimation();
                co_return;
            }
        }
        if (FrameNo < StartFrame + NoOfFrames) {
            LoadAnimo(FrameNo);
        } else if (Looping()) {
            FrameNo = StartFrame;
            LoadAnimo(FrameNo);
        } else {
            EndAnimation();
            co_return;
        }
    }
}

void AnimationOverlay::EndAnimation() {
    Active = false;
    if (TileMap::Overlay* entry = OverlayIndex >= 0 ? Entry(OverlayIndex) : nullptr) {
        *entry = TileMap::Overlay{};
    }
    OverlayIndex = -1;
    if (ObjectInteraction* obj = sceneObject().GetComponent<ObjectInteraction>()) {
        if (obj->objectloaderinfo) {
            obj->objectloaderinfo->InUseFlag = 0;
        }
        engine::Destroy(sceneObject());
    }
}

} // namespace Hollowmark
