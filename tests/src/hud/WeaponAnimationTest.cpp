/*
 * Spot-checks the picture tables for the two games and two of the row constants that index them.
 * Each table is reached through a static accessor, a row constant picks one animation, and the six
 * entries are its pictures in playing order.
 */
#include "hud/WeaponAnimation.h"

#include <gtest/gtest.h>

#include <array>

using Hollowmark::WeaponAnimation;
using Row = std::array<int, 6>;

TEST(WeaponAnimation, tablesGiveThePicturesOfEachAnimation) {
    const auto& gk1 = WeaponAnimation::WeaponAnimationFramesGK1();
    const auto& gk2 = WeaponAnimation::WeaponAnimationFramesGK2();
    struct Case {
        const WeaponAnimation::Table& table;
        int row;
        Row pictures;
    };
    // Shorter animations are padded with -1 to fill six entries. A row may also repeat pictures,
    // as 22, 23, 24, 24, 23, 22 does, so entries need not rise.
    const Case cases[] = {
        {gk1, WeaponAnimation::Sword_Slash_Right_Execute, {4, 5, 6, 7, 8, 27}},
        {gk1, WeaponAnimation::Sword_Slash_Right_Charge, {0, 1, 2, 3, -1, -1}},
        {gk1, WeaponAnimation::Fist_Ready_Left, {223, -1, -1, -1, -1, -1}},
        {gk1, WeaponAnimation::Mace_Stab_Left_Execute, {190, 191, 192, 193, 194, 195}},
        {gk2, WeaponAnimation::Fist_Slash_Right_Charge, {102, -1, -1, -1, -1, -1}},
        {gk2, WeaponAnimation::Sword_Stab_Right_Execute, {22, 23, 24, 24, 23, 22}},
        {gk2, WeaponAnimation::Axe_Ready_Left, {182, -1, -1, -1, -1, -1}},
        {gk2, WeaponAnimation::Fist_Stab_Left_Execute, {221, 222, 223, -1, -1, -1}},
        {gk2, WeaponAnimation::Mace_Bash_Left_Execute, {199, 200, 201, 202, -1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.table[static_cast<size_t>(c.row)], c.pictures) << "row " << c.row;
    }
    // The constants are used directly as row numbers, so inserting one in the middle would shift
    // later animations onto the wrong rows.
    EXPECT_EQ(WeaponAnimation::Fist_Ready_Left, 55);
    EXPECT_EQ(WeaponAnimation::Sword_Slash_Left_Charge, 28);
}
