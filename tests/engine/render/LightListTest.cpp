#include "engine/render/LightList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

// Lit shaders take at most eight lights: those whose reach comes nearest the eye, ties in frame order; dark and
// rangeless lights never count.
TEST(LightList, keepsTheEightLightsWhoseReachComesNearestTheEye) {
    std::vector<RenderLight> lights;
    for (int i = 0; i < 12; ++i) {
        // Light i stands 10 + i away with range 5: its reach ends 5 + i from the eye.
        lights.push_back({{10.0f + static_cast<float>(i), 0, 0}, Color::White(), 5.0f, 1.0f});
    }
    lights.push_back({{50, 0, 0}, Color::White(), 60.0f, 1.0f}); // reaches past the eye: first
    lights.push_back({{1, 0, 0}, Color::White(), 0.0f, 1.0f});   // no range
    lights.push_back({{1, 0, 0}, Color::White(), 5.0f, 0.0f});   // no intensity
    lights.push_back({{13, 0, 0}, Color::Red(), 5.0f, 2.0f});    // ties with light 3, after it

    LightList list;
    list.Choose(lights, glm::vec3(0.0f), Color(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_EQ(list.count, RenderFrame::kMaxLights);
    const std::vector<float> expectedX{50, 10, 11, 12, 13, 13, 14, 15};
    for (int i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.posRange[static_cast<size_t>(i)].x, expectedX[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(list.color[5], glm::vec4(2.0f, 0.0f, 0.0f, 2.0f)) << "colour times intensity";
    EXPECT_EQ(list.ambient, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

    list.Choose({}, glm::vec3(0.0f), Color::Black());
    EXPECT_EQ(list.count, 0);
}
