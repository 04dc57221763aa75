/*
 * Builds the scene that object tests run in, then lets a test fill in type rows, strings, level
 * records and scene objects. The world and its record list come first, because the fixture holds a
 * reference into them and the record helpers write through it. A test sets up a record before it
 * makes the component for it, since the component copies the record's values at that moment. After
 * that the two are tied by pointers in both directions.
 */
#include "ObjectTestSupport.h"

#include "engine/scene/SceneObject.h"

namespace objects_test {

using namespace Hollowmark;

namespace {

GameWorldController& MakeWorld(engine::Scene& scene) {
    GameWorldController& world = scene.CreateObject("GameWorldController").AddComponent<GameWorldController>();
    world.objectList.resize(1);
    world.objectList[0] = std::make_unique<ObjectLoader>();
    // Sized before any component exists: components keep pointers to single records, so growing
    // this vector later would leave them dangling.
    world.objectList[0]->objInfo.resize(1024);
    world.LevelNo = 0;
    return world;
}

} // namespace

// Members initialise in declaration order, so world must stay declared before records, which is
// bound through it.
ObjectTest::ObjectTest() : world(&MakeWorld(Scene())), records(world->objectList[0]->objInfo) {
    world->enabled(false); // no start of play: the tests build what they need
    world->objectMaster = std::make_unique<ObjectMasters>();
    objectMarker = &Scene().CreateObject("ObjectMarker");
    inventoryMarker = &Scene().CreateObject("InventoryMarker");
    world->_ObjectMarker = objectMarker;
    world->InventoryMarker = inventoryMarker;

    Scene().CreateObject("Strings").AddComponent<StringController>();
    engine::SceneObject& hud = Scene().CreateObject("HUD");
    GKHUD& gkhud = hud.AddComponent<GKHUD>();
    scroll = &hud.AddComponent<ScrollController>();
    scroll->txtToDisplay.assign(20, "");
    scroll->MaxEntries = 20;
    scroll->LineWidth = 1000;
    gkhud.MessageScroll = scroll;

    engine::SceneObject& body = Scene().CreateObject("Player");
    inventory = &body.AddComponent<PlayerInventory>();
    player = &body.AddComponent<GKCharacter>();
    player->playerInventory = inventory;
    player->enabled(false); // the player's own frame needs a camera and controls

    // Each record carries its own position, so code that holds only a record can still tell its
    // slot.
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].index = static_cast<int32_t>(i);
    }
}

void ObjectTest::Row(int item_id, int type, bool useable, bool moveable, int startFrame, int useSprite,
                     const std::string& desc) {
    world->objectMaster->InitObj(item_id, 0, 0, 0, type, desc, item_id, item_id, useable, moveable, startFrame,
                                 useSprite);
}

void ObjectTest::String(int block, int number, const std::string& text) {
    StringController::instance->GameStrings.insert_or_assign(block, number, text);
}

ObjectLoaderInfo& ObjectTest::Record(int index, int item_id) {
    // No range check here: index must lie in 0 to 1023.
    ObjectLoaderInfo& rec = records[static_cast<size_t>(index)];
    rec.item_id = item_id;
    rec.InUseFlag = 1;
    return rec;
}

ObjectInteraction& ObjectTest::MakeComponent(int index, engine::SceneObject* parent) {
    ObjectLoaderInfo& rec = records[static_cast<size_t>(index)];
    engine::SceneObject& object = Scene().CreateObject("object_" + std::to_string(index));
    object.transform().SetParent(parent ? &parent->transform() : &objectMarker->transform(), false);
    ObjectInteraction& obj = object.AddComponent<ObjectInteraction>();
    obj.item_id = rec.item_id;
    obj.link = rec.link;
    obj.quality = rec.quality;
    obj.owner = rec.owner;
    obj.flags = rec.flags;
    obj.isquant = rec.is_quant;
    obj.enchantment = rec.enchantment;
    obj.heading = rec.heading;
    obj.zpos = rec.zpos;
    obj.objectloaderinfo = &rec;
    // A second component made for the same index takes over this back pointer; the earlier one
    // still points at the record.
    rec.instance = &obj;
    return obj;
}

} // namespace objects_test
