#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class GameWorldController;
class ObjectLoader;
class TileMap;

// Calls from a level switch and the level archive writers into code that sits beside or above them: the level
// geometry, the object factory, the navigation surfaces and object behaviours, which do not all exist yet or which
// the switch's tests stand in for. The defaults do what exists (build the geometry, the objects, the materials, the
// navigation surfaces and the object write-back, tell carried objects of the switch) and otherwise nothing.
struct LevelSwitchServices {
    // Level geometry: rebuild every tile mesh of the level under LevelModel and SceneryModel.
    static std::function<void(GameWorldController& world, TileMap& map, ObjectLoader* list)> GenerateLevelFromTileMap;
    // Object factory: create the scene objects of the level's list under the object anchor.
    static std::function<void(ObjectLoader& list, TileMap& map, engine::SceneObject* marker)> RenderObjectList;
    // Object write-back (ObjectLoader::UpdateObjectList): bring a level's list up to date from its scene objects.
    static std::function<void(TileMap* map, ObjectLoader* list)> UpdateObjectList;
    // Navigation: start the routine that rebuilds the level's navigation surfaces.
    static std::function<void(GameWorldController& world)> StartNavMeshRebuild;
    // Object behaviours: the level events of a carried object (a direct child of the inventory anchor); the
    // defaults pass them to the object's behaviour.
    static std::function<void(engine::SceneObject& carried)> InventoryEventOnLevelExit;
    static std::function<void(engine::SceneObject& carried)> InventoryEventOnLevelEnter;
    // Level geometry: the wall, floor, object and door materials of the game, made once per set-up.
    static std::function<void(GameWorldController& world)> SetUpMaterials;
    // World volumes: the shrine lava behaviour and its box trigger on the volume's scene object.
    static std::function<void(engine::SceneObject& volume)> AddShrineLava;

    static void Reset();
};

} // namespace Hollowmark
