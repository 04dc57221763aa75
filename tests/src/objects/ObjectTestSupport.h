#pragma once

#include "EngineTest.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "objects/object_base.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace objects_test {

// A scene with what objects talk to: the world controller (its start of play held back) with a GK1 type table
// whose rows a test may rewrite, the object and inventory markers, the strings, the message scroll and the
// player with an inventory, and level 0 in play with an object list of 1024 records.
class ObjectTest : public EngineTest {
protected:
    ObjectTest();

    // Rewrites row item_id of the type table.
    void Row(int item_id, int type, bool useable = false, bool moveable = false, int startFrame = 0, int useSprite = 1,
             const std::string& desc = "");
    // A string of the strings archive.
    void String(int block, int number, const std::string& text);
    // What the message scroll shows.
    std::string Messages() const { return scroll->output(); }

    // Record `index` of the level list, in use, with that item id.
    Hollowmark::ObjectLoaderInfo& Record(int index, int item_id);
    // A scene object under `parent` (the object marker by default) with the component tied to record `index`
    // and a behaviour B; the component copies the record's item id, link, quality, owner and flags.
    template <typename B = Hollowmark::object_base>
    Hollowmark::ObjectInteraction& Make(int index, engine::SceneObject* parent = nullptr) {
        Hollowmark::ObjectInteraction& obj = MakeComponent(index, parent);
        obj.sceneObject().AddComponent<B>();
        return obj;
    }
    Hollowmark::ObjectInteraction& MakeComponent(int index, engine::SceneObject* parent);

    Hollowmark::GameWorldController* world = nullptr;
    engine::SceneObject* objectMarker = nullptr;
    engine::SceneObject* inventoryMarker = nullptr;
    Hollowmark::ScrollController* scroll = nullptr;
    Hollowmark::GKCharacter* player = nullptr;
    Hollowmark::PlayerInventory* inventory = nullptr;
    // The records of level 0, the level in play.
    std::vector<Hollowmark::ObjectLoaderInfo>& records;
};

} // namespace objects_test
