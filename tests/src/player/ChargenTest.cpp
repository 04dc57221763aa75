/*
 * Checks the list of choices Chargen::GetChoices returns for a stage and class, in order.
 */
#include "player/Chargen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Hollowmark;

TEST(Chargen, givesEachStageItsChoicesAndOneEntryWhereThereIsNoList) {
    struct Case {
        int stage;
        int charClass;
        std::vector<int> choices;
    };
    // Classes matter in stages 3 to 7, where a class outside the known ones falls back to the
    // single entry 1, as a stage outside 0 to 11 does. Class -1 still gets full lists in stages 0,
    // 2 and 11.
    const Case cases[] = {
        {0, -1, {9, 10}},
        {1, 3, {11, 12}},
        {2, -1, {23, 24, 25, 26, 27, 28, 29, 30}},
        {3, 1, {31}},
        {4, 6, {32}},
        {5, 2, {39, 46}},
        {6, 1, {40}},
        {7, 6, {33, 34, 35, 36, 37, 31, 32, 43}},
        {6, 7, {41, 42, 44, 48, 49, 50, 43, 40, 39, 38}},
        {7, 7, {41, 42, 44, 48, 49, 50, 43, 40, 39, 38}},
        {8, 0, {0, 1, 2, 3, 4}},
        {9, 0, {14, 13}},
        {10, 5, {15, 16}},
        {11, -1, {15, 16}},
        {4, -1, {1}}, // no class chosen
        {3, 8, {1}},
        {12, 0, {1}},
        {-1, 0, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chargen::GetChoices(c.stage, c.charClass), c.choices)
            << "stage " << c.stage << " class " << c.charClass;
    }
}
