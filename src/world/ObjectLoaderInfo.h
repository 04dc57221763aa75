#pragma once

#include "core/GKClass.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <string>

namespace Hollowmark {

class ObjectInteraction;
class ObjectLoader;

// One record of a level's object list. Links between objects are record indices into the same list.
class ObjectLoaderInfo : public GKClass {
public:
    int32_t index = 0;
    int32_t item_id = 0;
    int16_t flags = 0;
    int16_t enchantment = 0;
    int16_t doordir = 0;
    int16_t invis = 0;
    int16_t is_quant = 0;
    int32_t texture = 0;
    int16_t zpos = 0;
    int16_t heading = 0;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t quality = 0;
    int16_t owner = 0;
    int32_t next = 0;
    int32_t link = 0;

    // The mobile part that the level block stores for records 0 to 255.
    int16_t npc_hp = 0;
    int16_t ProjectileHeadingMinor = 0;
    int16_t ProjectileHeadingMajor = 0;
    int16_t MobileUnk_0xA = 0;
    int16_t npc_goal = 0;
    int16_t npc_gtarg = 0;
    int16_t MobileUnk_0xB_12_F = 0;
    int16_t npc_level = 0;
    int16_t MobileUnk_0xD_4_FF = 0;
    int16_t MobileUnk_0xD_12_1 = 0;
    int16_t npc_talkedto = 0;
    int16_t npc_attitude = 0;
    int16_t MobileUnk_0xF_0_3F = 0;
    int16_t npc_height = 0;
    int16_t MobileUnk_0xF_C_F = 0;
    int16_t MobileUnk_0x11 = 0;
    int16_t ProjectileSourceID = 0;
    int16_t MobileUnk_0x13 = 0;
    int16_t Projectile_Speed = 0;
    int16_t Projectile_Pitch = 0;
    int16_t Projectile_Sign = 0;
    int16_t npc_voidanim = 0;
    int16_t MobileUnk_0x15_4_1F = 0;
    int16_t MobileUnk_0x16_0_F = 0;
    int16_t npc_yhome = 0;
    int16_t npc_xhome = 0;
    int16_t npc_heading = 0;
    int16_t MobileUnk_0x18_5_7 = 0;
    int16_t npc_hunger = 0;
    int16_t MobileUnk_0x19_6_3 = 0;
    int16_t npc_whoami = 0;

    // Creature values the level block does not hold; the write-back copies them from the object component.
    int16_t npc_health = 0;
    int16_t npc_arms = 0;
    int16_t npc_power = 0;
    int16_t npc_name = 0;

    int16_t InUseFlag = 0;
    int16_t levelno = 0;
    int16_t ObjectTileX = 0;
    int16_t ObjectTileY = 0;
    int64_t address = 0;
    engine::Ref<ObjectInteraction> instance;
    ObjectLoader* parentList = nullptr;
    std::string guid;

    // Voltan record values.
    int32_t ObjectClass = 0;
    int32_t ObjectSubClass = 0;
    int32_t ObjectSubClassIndex = 0;
    int32_t Angle1 = 0;
    int32_t Angle2 = 0;
    int32_t Angle3 = 0;
    int32_t sprite = 0;
    int32_t State = 0;
    int32_t unk1 = 0;
    int32_t TriggerAction = 0;
    int32_t TriggerOnce = 0;
    std::array<int32_t, 10> voltanProperties{};
    std::array<int32_t, 4> conditions{};

    int GetItemType() const;
    std::string getDesc() const;
    int useSpriteValue() const;
    int StartFrameValue() const;

    // Clears the record's object fields; the in-use flag, tile, creature fields and object stay.
    static void CleanUp(ObjectLoaderInfo& obj);
    void Set() { InUseFlag = 1; }
    void Unset() { InUseFlag = 0; }
    bool isInUse() const { return InUseFlag == 1; }
};

} // namespace Hollowmark
