#include "world/ObjectLoaderInfo.h"

#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"

namespace Hollowmark {

namespace {
// Row `item_id` of the current game's object type table; an empty row while there is none.
const ObjectMasters::ObjectProperties& TypeRow(int item_id) {
    static const ObjectMasters::ObjectProperties empty{};
    const GameWorldController* world = GameWorldController::instance;
    return world && world->objectMaster ? world->objectMaster->objProp[item_id] : empty;
}
} // namespace

int ObjectLoaderInfo::GetItemType() const {
    return TypeRow(item_id).type;
}
std::string ObjectLoaderInfo::getDesc() const {
    return TypeRow(item_id).desc;
}
int ObjectLoaderInfo::useSpriteValue() const {
    return TypeRow(item_id).useSprite;
}
int ObjectLoaderInfo::StartFrameValue() const {
    return TypeRow(item_id).startFrame;
}

void ObjectLoaderInfo::CleanUp(ObjectLoaderInfo& obj) {
    obj.next = 0;
    obj.owner = 0;
    obj.link = 0;
    obj.item_id = 0;
    obj.flags = 0;
    obj.enchantment = 0;
    obj.doordir = 0;
    obj.invis = 0;
    obj.is_quant = 0;
    obj.zpos = 0;
    obj.heading = 0;
    obj.xpos = 0;
    obj.ypos = 0;
    obj.quality = 0;
}

} // namespace Hollowmark
