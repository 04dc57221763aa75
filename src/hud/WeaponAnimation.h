/*
 * Names the rows of the weapon animation table and declares the table for both picture sets. The
 * constants are plain row indices: code picks an animation by number, and the player looks that
 * row up and steps through its pictures. Both tables must therefore keep the same row order,
 * whatever pictures they hold. An object carries its own copy for the current game, while the
 * static functions give the shared tables without one.
 */
#pragma once

#include "core/Loader.h"

#include <array>

namespace Hollowmark {

// Which weapon pictures make each of the 56 first-person weapon animations, built in code for the current
// game. Row = hand x 28 + weapon x 7 + animation; up to six picture numbers in play order, -1 = none.
class WeaponAnimation : public Loader {
public:
    // Within a weapon the order is slash, bash and stab, each as charge then execute, and ready
    // last, which makes offsets 0 to 6. Axe_Stab_Left_Execute is thus 1 x 28 + 1 x 7 + 5 = 40.
    static constexpr int Sword_Slash_Right_Charge = 0;
    static constexpr int Sword_Slash_Right_Execute = 1;
    static constexpr int Sword_Bash_Right_Charge = 2;
    static constexpr int Sword_Bash_Right_Execute = 3;
    static constexpr int Sword_Stab_Right_Charge = 4;
    static constexpr int Sword_Stab_Right_Execute = 5;
    // Ready is a single animation without a charge and execute pair, which is why a weapon takes
    // seven rows and not eight.
    static constexpr int Sword_Ready_Right = 6;
    static constexpr int Axe_Slash_Right_Charge = 7;
    static constexpr int Axe_Slash_Right_Execute = 8;
    static constexpr int Axe_Bash_Right_Charge = 9;
    static constexpr int Axe_Bash_Right_Execute = 10;
    static constexpr int Axe_Stab_Right_Charge = 11;
    static constexpr int Axe_Stab_Right_Execute = 12;
    static constexpr int Axe_Ready_Right = 13;
    static constexpr int Mace_Slash_Right_Charge = 14;
    static constexpr int Mace_Slash_Right_Execute = 15;
    static constexpr int Mace_Bash_Right_Charge = 16;
    static constexpr int Mace_Bash_Right_Execute = 17;
    static constexpr int Mace_Stab_Right_Charge = 18;
    static constexpr int Mace_Stab_Right_Execute = 19;
    static constexpr int Mace_Ready_Right = 20;
    // The fist is the fourth weapon, number 3, so its rows start at 3 x 7 = 21 and close the right
    // hand at 27.
    static constexpr int Fist_Slash_Right_Charge = 21;
    static constexpr int Fist_Slash_Right_Execute = 22;
    static constexpr int Fist_Bash_Right_Charge = 23;
    static constexpr int Fist_Bash_Right_Execute = 24;
    static constexpr int Fist_Stab_Right_Charge = 25;
    static constexpr int Fist_Stab_Right_Execute = 26;
    static constexpr int Fist_Ready_Right = 27;
    // The left hand repeats the right hand's order 28 rows further on, so adding 28 to a
    // right-hand constant gives its left-hand twin: Mace_Ready_Right 20 becomes Mace_Ready_Left
    // 48.
    static constexpr int Sword_Slash_Left_Charge = 28;
    static constexpr int Sword_Slash_Left_Execute = 29;
    static constexpr int Sword_Bash_Left_Charge = 30;
    static constexpr int Sword_Bash_Left_Execute = 31;
    static constexpr int Sword_Stab_Left_Charge = 32;
    static constexpr int Sword_Stab_Left_Execute = 33;
    static constexpr int Sword_Ready_Left = 34;
    static constexpr int Axe_Slash_Left_Charge = 35;
    static constexpr int Axe_Slash_Left_Execute = 36;
    static constexpr int Axe_Bash_Left_Charge = 37;
    static constexpr int Axe_Bash_Left_Execute = 38;
    static constexpr int Axe_Stab_Left_Charge = 39;
    static constexpr int Axe_Stab_Left_Execute = 40;
    static constexpr int Axe_Ready_Left = 41;
    static constexpr int Mace_Slash_Left_Charge = 42;
    static constexpr int Mace_Slash_Left_Execute = 43;
    static constexpr int Mace_Bash_Left_Charge = 44;
    static constexpr int Mace_Bash_Left_Execute = 45;
    static constexpr int Mace_Stab_Left_Charge = 46;
    static constexpr int Mace_Stab_Left_Execute = 47;
    static constexpr int Mace_Ready_Left = 48;
    static constexpr int Fist_Slash_Left_Charge = 49;
    static constexpr int Fist_Slash_Left_Execute = 50;
    static constexpr int Fist_Bash_Left_Charge = 51;
    static constexpr int Fist_Bash_Left_Execute = 52;
    static constexpr int Fist_Stab_Left_Charge = 53;
    static constexpr int Fist_Stab_Left_Execute = 54;
    // The highest row; the table's length of 56 has to stay one above it.
    static constexpr int Fist_Ready_Left = 55;

    using Table = std::array<std::array<int, 6>, 56>;

    // All zero until the constructor body assigns it, and zero is a valid picture number, not the
    // mark for none.
    Table frames{};

    // GK2 takes the GK2 table, every other game the GK1 table.
    WeaponAnimation();

    // The returned references stay valid until the program shuts down, so callers may hold on to
    // them.
    static const Table& WeaponAnimationFramesGK1();
    static const Table& WeaponAnimationFramesGK2();
};

} // namespace Hollowmark
