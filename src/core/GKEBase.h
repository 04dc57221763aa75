#pragma once

#include "core/GKClass.h"

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class ObjectInteraction;

// Base of the game's scene components: the game id as components read it, the editor flag and the
// current level's accessors.
class GKEBase : public engine::Component {
public:
    static inline const std::string& GAME_GKDEMO = GKClass::GAME_GKDEMO;
    static inline const std::string& GAME_GK1 = GKClass::GAME_GK1;
    static inline const std::string& GAME_GK2 = GKClass::GAME_GK2;
    static inline const std::string& GAME_VOLTAN = GKClass::GAME_VOLTAN;
    static inline const std::string& GAME_HALCY = GKClass::GAME_HALCY;

    // This copy is read by components; Begin sets it together with GKClass's.
    static std::string _RES;
    static bool EditorMode;
    static char sep() { return GKClass::sep; }

    static TileMap* CurrentTileMap();
    static ObjectLoader* CurrentObjectList();
    static AutoMap* CurrentAutoMap();

    // The object held on the cursor; null without a player or an inventory.
    static ObjectInteraction* CurrentObjectInHand();
    // Needs a player with an inventory; ignored (and logged) otherwise.
    static void CurrentObjectInHand(ObjectInteraction* value);

    // Where hits, sparks and impact effects are placed.
    virtual glm::vec3 GetImpactPoint();

    // With a rigid body: gravity off, position and rotation frozen on every axis.
    static void FreezeMovement(engine::SceneObject& object);
    // With a rigid body: gravity on, only the rotation frozen.
    static void UnFreezeMovement(engine::SceneObject& object);
    static void FreezeMovement(ObjectInteraction& object);
    static void UnFreezeMovement(ObjectInteraction& object);
};

} // namespace Hollowmark
