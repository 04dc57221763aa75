/*
 * Looks up type properties in the ObjectMasters row for the record's present item_id, so a changed
 * item_id changes the answers at once; CleanUp zeroes that id with the other object fields but
 * leaves index, so the record still knows its slot.
 */
#include "world/ObjectLoaderInfo.h"

#include "objects/ObjectMasters.h"

namespace Hollowmark {

int ObjectLoaderInfo::GetItemType() const {
    return ObjectMasters::CurrentRow(item_id).type;
}
std::string ObjectLoaderInfo::getDesc() const {
    return ObjectMasters::CurrentRow(item_id).desc;
}
int ObjectLoaderInfo::useSpriteValue() const {
    return ObjectMasters::CurrentRow(item_id).useSprite;
}
int ObjectLoaderInfo::StartFrameValue() const {
    return ObjectMasters::CurrentRow(item_id).startFrame;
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
