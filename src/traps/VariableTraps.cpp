// The quest-variable traps: set and check.

#include "traps/a_check_variable_trap.h"
#include "traps/a_set_variable_trap.h"
#include "traps/a_variable_trap.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace Hollowmark {

namespace {

// The array a trap names and the index into it; an empty span when the trap names none.
struct Target {
    // A view of the Quest's own array, not a copy, so a write through it changes the quest. It is
    // valid only as long as that Quest lives.
    std::span<int> vars;
    // Not yet checked against the end of the array when Choose returns; InArray does that before
    // an entry is touched.
    int index = 0;
    std::string name;
};

// GK2's selector `which` (0 to 3, the check traps' 4 to 6 brought down to 0 to 2); the other games always use the
// game variables. False when an x clock's index is too small (logged).
bool Choose(Quest& quest, int which, int zpos, int trapIndex, Target& out) {
    if (GKEBase::_RES != GKEBase::GAME_GK2) {
        which = 0;
    }
    switch (which) {
    case 0:
        out = {quest.variables, zpos, "gamevars"};
        return true;
    case 1:
        out = {quest.BitVariables, zpos, "bitvars"};
        return true;
    case 2:
        out = {std::span<int>(quest.QuestVariables), zpos, "questvars"};
        return true;
    case 3:
        // X clocks are numbered from 16 in zpos, so 18 means entry 2. Only the lower end is tested
        // here; an index past the last entry is left to InArray.
        if (zpos < 16) {
            engine::Log("Ignored Xclock:" + std::to_string(zpos) + " at " + std::to_string(trapIndex));
            return false;
        }
        out = {quest.x_clocks, zpos - 16, "xclocks"};
        return true;
    default:
        return false;
    }
}

// Has to come before a span is indexed, because its operator[] does not promise a range check.
bool InArray(std::span<int> vars, int index, const std::string& debugname, int trapIndex) {
    if (index >= 0 && index < static_cast<int>(vars.size())) {
        return true;
    }
    engine::Log(debugname + ": variable " + std::to_string(index) + " is past the " + std::to_string(vars.size()) +
                " entries; trap " + std::to_string(trapIndex) + " ignored");
    return false;
}

} // namespace

// ---- Base value

void a_variable_trap::Start() {
    object_base::Start();
    value = VariableValue();
}

int a_variable_trap::VariableValue() {
    // Quality fills bits 8 to 13, owner bits 3 to 7 and ypos bits 0 to 2, so the fields never
    // overlap and the result lies between 0 and 16383. Quality 5, owner 3 and ypos 2 give 1280 +
    // 24 + 2 = 1306. Higher bits of a field are masked off.
    return ((quality() << 8) & 16383) | ((owner() << 3) & 255) | (ypos() & 7);
}

// ---- Set

int a_set_variable_trap::VariableValue() {
    return _RES == GAME_GK2 ? owner() : a_variable_trap::VariableValue();
}

void a_set_variable_trap::ExecuteTrap(object_base*, int, int, int) {
    Quest* quest = Quest::instance;
    if (!quest) {
        return;
    }
    Target target;
    // Tested for GK2 only, because in the other games xpos does not select an array and Choose
    // uses the game variables whatever it holds.
    if (_RES == GAME_GK2 && (xpos() < 0 || xpos() > 3)) {
        engine::Log("unknown usage of set trap " + std::to_string(xpos()) + " " + sceneObject().name());
        return;
    }
    if (!Choose(*quest, xpos(), zpos(), ObjectIndex(), target)) {
        return;
    }
    Set_Variables(target.vars, target.index, heading(), *this, target.name);
}

void a_set_variable_trap::Set_Variables(std::span<int> vars, int index, int operation, a_set_variable_trap& trap,
                                        const std::string& debugname) {
    if (index == 0) {
        engine::Log("Bitwise set variable. Not implemented yet");
        return;
    }
    if (!InArray(vars, index, debugname, trap.ObjectIndex())) {
        return;
    }
    // A reference into the quest's array, so the cases below write straight to it; old keeps the
    // earlier value for the log.
    int& entry = vars[static_cast<size_t>(index)];
    const int old = entry;
    const int v = trap.VariableValue();
    std::string op;
    switch (operation) {
    case 0:
        entry = old + v;
        op = "add";
        break;
    case 1:
        entry = old - v;
        op = "Sub";
        break;
    case 2:
        entry = v;
        op = "Set";
        break;
    case 3:
        entry = old & v;
        op = "And";
        break;
    case 4:
        entry = old | v;
        op = "or";
        break;
    case 5:
        entry = old ^ v;
        op = "xor";
        break;
    case 6:
        // The product is cut to its low five bits and then doubled: 4 and 9 give 36, then 4, then
        // 8. The result is even and at most 62.
        entry = ((old * v) & 31) * 2;
        op = "shl";
        break;
    default:
        break;
    }
    engine::Log(debugname + ": Operation + " + op + " Variable " + std::to_string(index) + " was " +
                std::to_string(old) + " now =" + std::to_string(entry) + " using varvalue" + std::to_string(v) +
                " trap " + std::to_string(trap.ObjectIndex()));
}

// ---- Check

bool a_check_variable_trap::WillFireRepeatedly() {
    return true;
}

bool a_check_variable_trap::Activate(object_base*, int triggerX, int triggerY, int State) {
    ChainStep step(*this);
    if (!step) {
        return false;
    }
    ExecuteTrap(this, triggerX, triggerY, State);
    return true;
}

void a_check_variable_trap::ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) {
    Quest* quest = Quest::instance;
    if (!quest) {
        return;
    }
    // Stays false when the selector is unknown or Choose refuses, so GK2 treats these cases like a
    // mismatch and may still run the else branch.
    bool passed = false;
    Target target;
    if (_RES == GAME_GK2 && (xpos() < 3 || xpos() > 6)) {
        engine::Log("unknown usage of check trap " + std::to_string(xpos()) + " " + sceneObject().name());
    } else {
        // Check traps name the arrays 4, 5, 6 and 3 where set traps name 0, 1, 2 and 3.
        const int which = xpos() == 3 ? 3 : xpos() - 4;
        // Outside GK2 the value of which does not matter, since Choose sets it to 0; an xpos of 0
        // arrives there as -4.
        if (Choose(*quest, which, zpos(), ObjectIndex(), target)) {
            passed = Check_Variables(target.vars, target.index, heading(), *this, target.name);
        }
    }
    if (passed) {
        TriggerNext(triggerX, triggerY, State);
        PostActivate(src);
        return;
    }
    if (_RES != GAME_GK2) {
        return;
    }
    // GK2's else branch: a null trap at link whose next holds a trap.
    if (ObjectLoader::GetItemTypeAt(link()) != ObjectInteraction::A_NULL_TRAP) {
        return;
    }
    // The null trap is only read, not activated. When its next leads to no trap, nothing runs and
    // PostActivate is skipped.
    ObjectInteraction* nullTrap = ObjectLoader::getObjectIntAt(link());
    if (trap_base* otherwise = nullTrap ? TrapAt(nullTrap->next) : nullptr) {
        otherwise->Activate(this, triggerX, triggerY, State);
        PostActivate(src);
    }
}

bool a_check_variable_trap::Check_Variables(std::span<int> vars, int index, int operation, a_check_variable_trap& trap,
                                            const std::string& debugname) {
    const int value = trap.VariableValue();
    if (operation == 0) {
        if (!InArray(vars, index, debugname, trap.ObjectIndex())) {
            return false;
        }
        const int entry = vars[static_cast<size_t>(index)];
        engine::Log(debugname + ": Comparing " + std::to_string(value) + " to variable " + std::to_string(index) +
                    " which is currently =" + std::to_string(entry));
        return value == entry;
    }
    // From here on vars and index play no part: ComparisonValue finds its entries by the trap's
    // own zpos and heading.
    const int c = trap.ComparisonValue();
    if (c == value) {
        engine::Log(debugname + " cmp = " + std::to_string(c) + " value=" + std::to_string(value));
    }
    return c == value;
}

int a_check_variable_trap::ComparisonValue() {
    const Quest* quest = Quest::instance;
    if (!quest) {
        return 0;
    }
    // GK2 reads the game variables too; its selectors (3 to 6) are never 0, so its entries are always added.
    const std::array<int, 128>& vars = quest->variables;
    int result = 0;
    // Both ends are included: zpos 10 with heading 2 reads entries 10, 11 and 12.
    for (int i = zpos(); i <= zpos() + heading(); ++i) {
        if (i < 0 || i >= static_cast<int>(vars.size())) {
            engine::Log("gamevars: variable " + std::to_string(i) + " is past the " + std::to_string(vars.size()) +
                        " entries; trap " + std::to_string(ObjectIndex()) + " compares without it");
            // The entries read so far still count, so the comparison goes on with a partial
            // result.
            break;
        }
        const int entry = vars[static_cast<size_t>(i)];
        // Entries 1, 2 and 3 add up to 6 when xpos is not 0. With xpos 0 they become octal digits,
        // (1 * 8 + 2) * 8 + 3 = 83, and each entry gives only its low three bits.
        result = xpos() != 0 ? result + entry : (result << 3) | (entry & 7);
    }
    return result;
}

} // namespace Hollowmark
