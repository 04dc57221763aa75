/*
 * Destroys objects that touch water, where they may be lost, and leaves a splash effect with a
 * sound at the contact point.
 */
#include "geometry/TileContactWater.h"

#include "geometry/Impact.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

void TileContactWater::TileContactEvent(ObjectInteraction& obj, glm::vec3 position) {
    // The splash is an object too; ignoring it keeps one splash from setting off another.
    if (obj.item_id != SplashItem) {
        ObjectHitsWater(obj, position);
    }
}

void TileContactWater::ObjectHitsWater(ObjectInteraction& obj, glm::vec3 position) {
    if (!IsObjectDestroyable(obj)) {
        return; // no splash, no sound
    }
    const int s = splashanimstart();
    // The end frame is the start plus 4: 34 and 38 for GK2, 36 and 40 otherwise.
    engine::SceneObject* splash = Impact::SpawnHitImpact(SplashItem, position, s, s + 4);
    if (splash && ObjectInteraction::PlaySoundEffects) {
        if (ObjectInteraction* splashObj = splash->GetComponent<ObjectInteraction>()) {
            ObjectServices::PlaySoundEffect(*splashObj, SplashSound);
        }
    }
    DestroyObject(obj);
}

int TileContactWater::splashanimstart() const {
    return _RES == GAME_GK2 ? 34 : 36;
}

} // namespace Hollowmark
