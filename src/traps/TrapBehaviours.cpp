// The behaviour class of each trap and trigger item type, registered with the object factory.

#include "traps/TrapBehaviours.h"

#include "objects/ObjectInteraction.h"
#include "traps/a_arrow_trap.h"
#include "traps/a_bridge_trap.h"
#include "traps/a_change_from_trap.h"
#include "traps/a_change_terrain_trap.h"
#include "traps/a_change_to_trap.h"
#include "traps/a_check_variable_trap.h"
#include "traps/a_close_trigger.h"
#include "traps/a_combination_trap.h"
#include "traps/a_create_object_trap.h"
#include "traps/a_damage_trap.h"
#include "traps/a_delete_object_trap.h"
#include "traps/a_do_trapBullfrog.h"
#include "traps/a_do_trap_EndGame.h"
#include "traps/a_do_trap_camera.h"
#include "traps/a_do_trap_conversation.h"
#include "traps/a_do_trap_emeraldpuzzle.h"
#include "traps/a_do_trap_jailor.h"
#include "traps/a_do_trap_platform.h"
#include "traps/a_door_trap.h"
#include "traps/a_hack_trap.h"
#include "traps/a_hack_trap_button_flicker.h"
#include "traps/a_hack_trap_button_mover.h"
#include "traps/a_hack_trap_castle_npcs.h"
#include "traps/a_hack_trap_change_goal.h"
#include "traps/a_hack_trap_class_item.h"
#include "traps/a_hack_trap_colour_cycle.h"
#include "traps/a_hack_trap_coward.h"
#include "traps/a_hack_trap_floorcollapse.h"
#include "traps/a_hack_trap_forcefield.h"
#include "traps/a_hack_trap_gemrotate.h"
#include "traps/a_hack_trap_light_recharge.h"
#include "traps/a_hack_trap_platformwave.h"
#include "traps/a_hack_trap_qbert.h"
#include "traps/a_hack_trap_recycle.h"
#include "traps/a_hack_trap_scintplatformreset.h"
#include "traps/a_hack_trap_scintpuzzlereset.h"
#include "traps/a_hack_trap_skup.h"
#include "traps/a_hack_trap_sleep.h"
#include "traps/a_hack_trap_spoil_potion.h"
#include "traps/a_hack_trap_teleport.h"
#include "traps/a_hack_trap_terraform_puzzle.h"
#include "traps/a_hack_trap_texture.h"
#include "traps/a_hack_trap_tmap_range_change.h"
#include "traps/a_hack_trap_trespass.h"
#include "traps/a_hack_trap_unlink.h"
#include "traps/a_hack_trap_vending.h"
#include "traps/a_hack_trap_vendingselect.h"
#include "traps/a_hack_trap_vendingsign.h"
#include "traps/a_hack_trap_visibility.h"
#include "traps/a_jump_trap.h"
#include "traps/a_look_trigger.h"
#include "traps/a_move_trigger.h"
#include "traps/a_null_trap.h"
#include "traps/a_pick_up_trigger.h"
#include "traps/a_pit_trap.h"
#include "traps/a_pressure_trigger.h"
#include "traps/a_proximity_trap.h"
#include "traps/a_scheduled_trigger.h"
#include "traps/a_set_variable_trap.h"
#include "traps/a_skill_trap.h"
#include "traps/a_sfx_trap.h"
#include "traps/a_spelltrap.h"
#include "traps/a_teleport_trap.h"
#include "traps/a_tell_trap.h"
#include "traps/a_text_string_trap.h"
#include "traps/a_timer_trigger.h"
#include "traps/a_use_trigger.h"
#include "traps/a_ward_trap.h"
#include "traps/an_enter_trigger.h"
#include "traps/an_exit_trigger.h"
#include "traps/an_experience_trap.h"
#include "traps/an_inventory_trap.h"
#include "traps/an_open_trigger.h"
#include "traps/an_oscillator_trap.h"
#include "traps/an_unlock_trigger.h"
#include "traps/trap_base.h"
#include "traps/trigger_base.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;
using Maker = ObjectInteraction::BehaviourMaker;

// Attaches a T to the scene object and returns it as an object_base, so T has to derive from
// object_base for this to compile. The interaction and the record go unused; they are in the
// signature so that Add<T> has the same type as AddScriptedTrap, which does read the record, and
// one Maker can hold either.
template <typename T> object_base* Add(engine::SceneObject& obj, ObjectInteraction&, ObjectLoaderInfo&) {
    return &obj.AddComponent<T>();
}

// Scripted traps by quality: the class of every game id but GK2, and GK2's. Any other quality is the base kind.
struct ScriptedTrap {
    // Compared with the quality field of the object's record. AddScriptedTrap takes the first row
    // that matches, so a second row with the same number would never be reached.
    int quality;
    // Called when _RES is anything but GAME_GK2. There is no null test before the call, so a row
    // has to fill it.
    Maker other;
    // Called for GAME_GK2 only. A row whose behaviour is the same in both cases must repeat the
    // maker here, because nothing falls back from this field to the other one.
    Maker gk2;
};

// Qualities 24, 40 and 42 are the rows whose two columns differ. Qualities 23 and 28 both lead to
// a_hack_trap_texture, so that class cannot be tied back to a single quality. Numbers left out of
// the table, such as 4 or 11, end up as a_hack_trap. The search does not depend on the ascending
// order, only on each quality appearing once.
constexpr ScriptedTrap ScriptedTraps[] = {
    {2, &Add<a_do_trap_camera>, &Add<a_do_trap_camera>},
    {3, &Add<a_do_trap_platform>, &Add<a_do_trap_platform>},
    {5, &Add<a_hack_trap_trespass>, &Add<a_hack_trap_trespass>},
    {10, &Add<a_hack_trap_class_item>, &Add<a_hack_trap_class_item>},
    {12, &Add<a_hack_trap_platformwave>, &Add<a_hack_trap_platformwave>},
    {14, &Add<a_hack_trap_colour_cycle>, &Add<a_hack_trap_colour_cycle>},
    {17, &Add<a_hack_trap_floorcollapse>, &Add<a_hack_trap_floorcollapse>},
    {18, &Add<a_hack_trap_scintpuzzlereset>, &Add<a_hack_trap_scintpuzzlereset>},
    {19, &Add<a_hack_trap_scintplatformreset>, &Add<a_hack_trap_scintplatformreset>},
    {20, &Add<a_hack_trap_terraform_puzzle>, &Add<a_hack_trap_terraform_puzzle>},
    {21, &Add<a_hack_trap_button_mover>, &Add<a_hack_trap_button_mover>},
    {23, &Add<a_hack_trap_texture>, &Add<a_hack_trap_texture>},
    {24, &Add<a_do_trapBullfrog>, &Add<a_hack_trap_tmap_range_change>},
    {25, &Add<a_hack_trap_skup>, &Add<a_hack_trap_skup>},
    {26, &Add<a_hack_trap_forcefield>, &Add<a_hack_trap_forcefield>},
    {27, &Add<a_hack_trap_unlink>, &Add<a_hack_trap_unlink>},
    {28, &Add<a_hack_trap_texture>, &Add<a_hack_trap_texture>},
    {29, &Add<a_hack_trap_button_flicker>, &Add<a_hack_trap_button_flicker>},
    {30, &Add<a_hack_trap_coward>, &Add<a_hack_trap_coward>},
    {32, &Add<a_hack_trap_qbert>, &Add<a_hack_trap_qbert>},
    {33, &Add<a_hack_trap_recycle>, &Add<a_hack_trap_recycle>},
    {35, &Add<a_hack_trap_light_recharge>, &Add<a_hack_trap_light_recharge>},
    {36, &Add<a_hack_trap_castle_npcs>, &Add<a_hack_trap_castle_npcs>},
    {38, &Add<a_hack_trap_spoil_potion>, &Add<a_hack_trap_spoil_potion>},
    {39, &Add<a_hack_trap_visibility>, &Add<a_hack_trap_visibility>},
    {40, &Add<a_do_trap_emeraldpuzzle>, &Add<a_hack_trap_vendingselect>},
    {41, &Add<a_hack_trap_vending>, &Add<a_hack_trap_vending>},
    {42, &Add<a_do_trap_conversation>, &Add<a_hack_trap_vendingsign>},
    {43, &Add<a_hack_trap_change_goal>, &Add<a_hack_trap_change_goal>},
    {44, &Add<a_hack_trap_sleep>, &Add<a_hack_trap_sleep>},
    {50, &Add<a_do_trap_jailor>, &Add<a_do_trap_jailor>},
    {54, &Add<a_hack_trap_gemrotate>, &Add<a_hack_trap_gemrotate>},
    {55, &Add<a_hack_trap_teleport>, &Add<a_hack_trap_teleport>},
    {63, &Add<a_do_trap_EndGame>, &Add<a_do_trap_EndGame>},
};

// Picks the class when the maker is called, not when the factory is filled, so _RES needs its
// final value only by then. The choice is made once per call: changing the quality afterwards does
// not swap the component already added. A quality of 40, for example, gives
// a_hack_trap_vendingselect in GK2 and a_do_trap_emeraldpuzzle elsewhere.
object_base* AddScriptedTrap(engine::SceneObject& obj, ObjectInteraction& objInt, ObjectLoaderInfo& currObj) {
    for (const ScriptedTrap& trap : ScriptedTraps) {
        if (trap.quality == currObj.quality) {
            return GKEBase::_RES == GKEBase::GAME_GK2 ? trap.gk2(obj, objInt, currObj) : trap.other(obj, objInt, currObj);
        }
    }
    // Reached when no row matched, so an unlisted quality still gets a behaviour instead of a null
    // result.
    return Add<a_hack_trap>(obj, objInt, currObj);
}

// Gives the object a plain trap_base, so code that looks for that component, such as
// a_use_trigger::Activate, still finds a trap on it. The log line names the object, which tells a
// maintainer where in the level this type occurs.
object_base* AddUnimplementedTrap(engine::SceneObject& obj, ObjectInteraction& objInt, ObjectLoaderInfo& currObj) {
    engine::Log("Unimplemented trap " + obj.name());
    return Add<trap_base>(obj, objInt, currObj);
}

} // namespace

// Hands over function pointers only; no component is created here. An object's behaviour is built
// later, when the maker of its item type is called with its scene object. A new trap or trigger
// class needs its header included above and a line here, while a new scripted trap needs a row in
// ScriptedTraps instead, since those share the type A_DO_TRAP.
void RegisterTrapBehaviours() {
    OI::RegisterBehaviour(OI::A_DAMAGE_TRAP, &Add<a_damage_trap>);
    OI::RegisterBehaviour(OI::A_TELEPORT_TRAP, &Add<a_teleport_trap>);
    OI::RegisterBehaviour(OI::A_ARROW_TRAP, &Add<a_arrow_trap>);
    OI::RegisterBehaviour(OI::A_PIT_TRAP, &Add<a_pit_trap>);
    OI::RegisterBehaviour(OI::A_CHANGE_TERRAIN_TRAP, &Add<a_change_terrain_trap>);
    OI::RegisterBehaviour(OI::A_SPELLTRAP, &Add<a_spelltrap>);
    OI::RegisterBehaviour(OI::A_CREATE_OBJECT_TRAP, &Add<a_create_object_trap>);
    OI::RegisterBehaviour(OI::A_DOOR_TRAP, &Add<a_door_trap>);
    OI::RegisterBehaviour(OI::A_WARD_TRAP, &Add<a_ward_trap>);
    OI::RegisterBehaviour(OI::A_TELL_TRAP, &Add<a_tell_trap>);
    OI::RegisterBehaviour(OI::A_DELETE_OBJECT_TRAP, &Add<a_delete_object_trap>);
    OI::RegisterBehaviour(OI::AN_INVENTORY_TRAP, &Add<an_inventory_trap>);
    // This class and the check trap below both build on a_variable_trap, whose VariableValue packs
    // a number from the trap's own fields.
    OI::RegisterBehaviour(OI::A_SET_VARIABLE_TRAP, &Add<a_set_variable_trap>);
    OI::RegisterBehaviour(OI::A_CHECK_VARIABLE_TRAP, &Add<a_check_variable_trap>);
    OI::RegisterBehaviour(OI::A_COMBINATION_TRAP, &Add<a_combination_trap>);
    OI::RegisterBehaviour(OI::A_TEXT_STRING_TRAP, &Add<a_text_string_trap>);
    OI::RegisterBehaviour(OI::A_MOVE_TRIGGER, &Add<a_move_trigger>);
    OI::RegisterBehaviour(OI::A_PICK_UP_TRIGGER, &Add<a_pick_up_trigger>);
    OI::RegisterBehaviour(OI::A_USE_TRIGGER, &Add<a_use_trigger>);
    OI::RegisterBehaviour(OI::A_LOOK_TRIGGER, &Add<a_look_trigger>);
    // Step-on triggers share a_move_trigger with A_MOVE_TRIGGER above, so a change to that class
    // affects both item types.
    OI::RegisterBehaviour(OI::A_STEP_ON_TRIGGER, &Add<a_move_trigger>);
    OI::RegisterBehaviour(OI::AN_OPEN_TRIGGER, &Add<an_open_trigger>);
    OI::RegisterBehaviour(OI::AN_UNLOCK_TRIGGER, &Add<an_unlock_trigger>);
    OI::RegisterBehaviour(OI::AN_OSCILLATOR, &Add<an_oscillator_trap>);
    OI::RegisterBehaviour(OI::A_TIMER_TRIGGER, &Add<a_timer_trigger>);
    OI::RegisterBehaviour(OI::A_SCHEDULED_TRIGGER, &Add<a_scheduled_trigger>);
    // The change-from trap does the level-wide work and reads the new values from the change-to
    // trap at its link; the change-to trap below holds those values and only logs when fired
    // itself.
    OI::RegisterBehaviour(OI::A_CHANGE_FROM_TRAP, &Add<a_change_from_trap>);
    OI::RegisterBehaviour(OI::A_CHANGE_TO_TRAP, &Add<a_change_to_trap>);
    OI::RegisterBehaviour(OI::AN_EXPERIENCE_TRAP, &Add<an_experience_trap>);
    OI::RegisterBehaviour(OI::A_NULL_TRAP, &Add<a_null_trap>);
    OI::RegisterBehaviour(OI::A_PRESSURE_TRIGGER, &Add<a_pressure_trigger>);
    OI::RegisterBehaviour(OI::A_CLOSE_TRIGGER, &Add<a_close_trigger>);
    OI::RegisterBehaviour(OI::AN_ENTER_TRIGGER, &Add<an_enter_trigger>);
    OI::RegisterBehaviour(OI::A_JUMP_TRAP, &Add<a_jump_trap>);
    OI::RegisterBehaviour(OI::A_SKILL_TRAP, &Add<a_skill_trap>);
    OI::RegisterBehaviour(OI::AN_EXIT_TRIGGER, &Add<an_exit_trigger>);
    OI::RegisterBehaviour(OI::A_PROXIMITY_TRAP, &Add<a_proximity_trap>);
    OI::RegisterBehaviour(OI::SPECIAL_EFFECT, &Add<a_special_effect_trap>);
    OI::RegisterBehaviour(OI::A_BRIDGE_TRAP, &Add<a_bridge_trap>);
    // The one entry here whose class depends on the record: AddScriptedTrap looks at the quality
    // and the game before it adds anything.
    OI::RegisterBehaviour(OI::A_DO_TRAP, &AddScriptedTrap);
    OI::RegisterBehaviour(OI::UNIMPLEMENTED_TRAP, &AddUnimplementedTrap);
}

} // namespace Hollowmark
