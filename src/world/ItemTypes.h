#pragma once

namespace Hollowmark {

// The item types the level model tests, with the values of the object component's constants. The object
// component owns the full set; this stays the level model's view of it until that component exists.
struct ItemTypes {
    static constexpr int NPC_TYPE = 0;
    static constexpr int DOOR = 4;
    static constexpr int BRIDGE = 7;
    static constexpr int BUTTON = 8;
    static constexpr int SIGN = 10;
    static constexpr int CONTAINER = 19;
    static constexpr int LOCK = 21;
    static constexpr int HIDDENDOOR = 29;
    static constexpr int PORTCULLIS = 30;
    static constexpr int PILLAR = 31;
    static constexpr int CORPSE = 33;
    static constexpr int TMAP_SOLID = 34;
    static constexpr int TMAP_CLIP = 35;
    static constexpr int A_DAMAGE_TRAP = 37;
    static constexpr int A_DO_TRAP = 40;
    static constexpr int A_PIT_TRAP = 41;
    static constexpr int A_CHANGE_TERRAIN_TRAP = 42;
    static constexpr int A_TEXT_STRING_TRAP = 53;
    static constexpr int A_MOVE_TRIGGER = 54;
    static constexpr int AN_UNLOCK_TRIGGER = 60;
    static constexpr int FOUNTAIN = 82;
    static constexpr int GRAVE = 84;
    static constexpr int SPELL = 99;
    static constexpr int AN_OSCILLATOR = 100;
    static constexpr int A_TIMER_TRIGGER = 101;
    static constexpr int A_SCHEDULED_TRIGGER = 102;
    static constexpr int A_CHANGE_FROM_TRAP = 103;
    static constexpr int A_CHANGE_TO_TRAP = 104;
    static constexpr int AN_EXPERIENCE_TRAP = 105;
    static constexpr int A_NULL_TRAP = 109;
    static constexpr int A_MOVING_DOOR = 113;
    static constexpr int A_PRESSURE_TRIGGER = 114;
    static constexpr int A_CLOSE_TRIGGER = 115;
    static constexpr int AN_ENTER_TRIGGER = 117;
    static constexpr int A_JUMP_TRAP = 118;
    static constexpr int A_SKILL_TRAP = 119;
    static constexpr int UNIMPLEMENTED_TRAP = 121;
    static constexpr int A_PROXIMITY_TRAP = 128;
    static constexpr int A_BRIDGE_TRAP = 133;
};

} // namespace Hollowmark
