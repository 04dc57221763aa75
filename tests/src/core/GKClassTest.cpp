#include "core/GKClass.h"

#include <gtest/gtest.h>

using Hollowmark::GKClass;

TEST(GKClass, cleanPathLeavesExactlyOneSeparator) {
    EXPECT_EQ(GKClass::CleanPath("/games/gk1//"), "/games/gk1/");
    EXPECT_EQ(GKClass::CleanPath("/games/gk1\\/"), "/games/gk1/");
    EXPECT_EQ(GKClass::CleanPath("/games/gk1"), "/games/gk1/");
}
