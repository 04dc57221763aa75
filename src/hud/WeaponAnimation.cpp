/*
 * Builds the two tables that say which pictures each weapon animation shows. The GK1 table is
 * computed from a regular layout, while the GK2 table is spelled out row by row. Each is a
 * function-local static, made on the first call and then shared by reference. The constructor
 * copies the one for the current game into frames, so a change to that copy leaves the shared
 * tables alone.
 */
#include "hud/WeaponAnimation.h"

namespace Hollowmark {

WeaponAnimation::WeaponAnimation() {
    frames = _RES == GAME_GK2 ? WeaponAnimationFramesGK2() : WeaponAnimationFramesGK1();
}

// Group g = hand x 4 + weapon owns 28 pictures from 28 g; every execute ends on the ready picture (b + 27).
const WeaponAnimation::Table& WeaponAnimation::WeaponAnimationFramesGK1() {
    static const Table table = [] {
        Table t{};
        for (int g = 0; g < 8; ++g) {
            const int b = 28 * g;
            // Seven rows per group keep this in step with the row constants. For g = 5 (left hand,
            // axe) b is 140 and row is 35: the slash charge in row 35 plays 140 to 143, its
            // execute in row 36 plays 144 to 148 and then 167, and the ready row 41 holds 167
            // alone.
            const int row = g * 7;
            t[row + 0] = {b, b + 1, b + 2, b + 3, -1, -1};
            t[row + 1] = {b + 4, b + 5, b + 6, b + 7, b + 8, b + 27};
            t[row + 2] = {b + 9, b + 10, b + 11, b + 12, -1, -1};
            t[row + 3] = {b + 13, b + 14, b + 15, b + 16, b + 17, b + 27};
            t[row + 4] = {b + 18, b + 19, b + 20, b + 21, -1, -1};
            t[row + 5] = {b + 22, b + 23, b + 24, b + 25, b + 26, b + 27};
            t[row + 6] = {b + 27, -1, -1, -1, -1, -1};
        }
        return t;
    }();
    return table;
}

// The GK2 rows follow no single rule.
const WeaponAnimation::Table& WeaponAnimation::WeaponAnimationFramesGK2() {
    // Rows are matched to the constants by position alone, so adding or dropping one shifts all
    // that follow. Each weapon has its labelled row, then two lines of three rows: slash execute,
    // bash charge, bash execute, and then stab charge, stab execute, ready. Several stab executes
    // run forward and back, as in 22, 23, 24, 24, 23, 22, while others do not, so a row cannot be
    // derived from its neighbours.
    static const Table table = {{
        {0, 1, 2, -1, -1, -1}, // Sword_Slash_Right_Charge
        {4, 5, 6, 7, -1, -1},         {9, 10, 11, -1, -1, -1},        {13, 14, 15, 16, -1, -1},
        {27, 28, 29, -1, -1, -1},     {22, 23, 24, 24, 23, 22},       {27, -1, -1, -1, -1, -1},
        {31, 32, 33, -1, -1, -1}, // Axe_Slash_Right_Charge
        {35, 36, 37, 38, -1, -1},     {40, 41, 42, -1, -1, -1},       {44, 45, 46, 47, -1, -1},
        {58, 59, 60, -1, -1, -1},     {53, 54, 55, 55, 54, 53},       {58, -1, -1, -1, -1, -1},
        {62, 63, 64, -1, -1, -1}, // Mace_Slash_Right_Charge
        {66, 67, 68, 69, -1, -1},     {71, 72, 73, -1, -1, -1},       {75, 76, 77, 78, -1, -1},
        {89, 90, 91, -1, -1, -1},     {84, 85, 86, 86, 85, 84},       {89, -1, -1, -1, -1, -1},
        {102, -1, -1, -1, -1, -1}, // Fist_Slash_Right_Charge
        {97, 98, 99, -1, -1, -1},     {102, -1, -1, -1, -1, -1},      {97, 98, 99, -1, -1, -1},
        {102, -1, -1, -1, -1, -1},    {97, 98, 99, 99, 98, 97},       {102, -1, -1, -1, -1, -1},
        {124, 125, 126, -1, -1, -1}, // Sword_Slash_Left_Charge
        {128, 129, 130, 131, -1, -1}, {133, 134, 135, -1, -1, -1},    {137, 138, 139, 140, -1, -1},
        {152, -1, -1, -1, -1, -1},    {146, 147, 148, 148, 147, 146}, {152, -1, -1, -1, -1, -1},
        {154, 155, 156, 157, -1, -1}, // Axe_Slash_Left_Charge
        {159, 160, 161, 162, -1, -1}, {164, 165, 166, -1, -1, -1},    {168, 169, 170, 171, -1, -1},
        {183, -1, -1, -1, -1, -1},    {177, 178, 179, 179, 178, 177}, {182, -1, -1, -1, -1, -1},
        {186, 187, 188, -1, -1, -1}, // Mace_Slash_Left_Charge
        {190, 191, 192, 193, -1, -1}, {195, 196, 197, -1, -1, -1},    {199, 200, 201, 202, -1, -1},
        {213, 214, 215, -1, -1, -1},  {208, 209, 210, 210, 209, 208}, {213, -1, -1, -1, -1, -1},
        {227, -1, -1, -1, -1, -1}, // Fist_Slash_Left_Charge
        {221, 222, 223, -1, -1, -1},  {227, -1, -1, -1, -1, -1},      {221, 222, 223, -1, -1, -1},
        {227, -1, -1, -1, -1, -1},    {221, 222, 223, -1, -1, -1},    {225, -1, -1, -1, -1, -1},
    }};
    return table;
}

} // namespace Hollowmark
