/*
 * Checks the transform's geometry and its arithmetic. The first tests set angles, parents or
 * targets and compare the resulting world directions and positions through Near, which allows a
 * small error. The last three build the plain glm product or inverse themselves and compare raw
 * bytes with memcmp, so a quicker route inside the transform must not change even the sign of a
 * zero. The tests that need a transform create their objects in the fixture's scene.
 */
#include "EngineTest.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

using namespace engine;

namespace {
::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    // The tolerance applies to each component on its own and the comparison is strict, so a NaN in
    // either vector counts as a failure.
    if (glm::all(glm::epsilonEqual(a, b, eps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
} // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, yawFollowsTheLeftHandedConvention) {
    Transform& t = Scene().CreateObject("player").transform();
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    t.eulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0})) << "yaw 90 faces +x";
    t.eulerAngles({30, 0, 0});
    EXPECT_LT(t.forward().y, 0.0f) << "a positive pitch looks down";
}

TEST_F(TransformTest, eulerAnglesReadBackInZeroTo360) {
    Transform& t = Scene().CreateObject("o").transform();
    // The last case is out of range on purpose: a yaw of -90 has to read back as 270.
    const glm::vec3 cases[] = {{0, 270, 0}, {10, 200, 30}, {350, 45, 0}, {0, -90, 0}};
    for (const auto& c : cases) {
        t.eulerAngles(c);
        const glm::vec3 back = t.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Different angle triples can describe one rotation, so the turned vectors are compared
        // instead of the angles. The vector lies on no axis, so a wrong turn about x, y or z would
        // move it.
        EXPECT_TRUE(Near(Transform::EulerToQuat(back) * glm::vec3(0.3f, 0.5f, 1.0f),
                         Transform::EulerToQuat(c) * glm::vec3(0.3f, 0.5f, 1.0f)));
    }
    t.eulerAngles({0, -90, 0});
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, setParentKeepsTheWorldPoseAndChildrenFollowTheParent) {
    SceneObject& anchor = Scene().CreateObject("anchor");
    anchor.transform().position({10, 0, 0});
    anchor.transform().eulerAngles({0, 90, 0});
    anchor.transform().localScale({2, 2, 2});
    SceneObject& item = Scene().CreateObject("item");
    item.transform().position({10, 0, 4});
    // The world pose is kept, so the local one must absorb the anchor's: the offset (0,0,4)
    // becomes local (-2,0,0) under yaw 90 and scale 2, and the local scale becomes 0.5.
    item.transform().SetParent(&anchor.transform());
    EXPECT_TRUE(Near(item.transform().position(), {10, 0, 4}));
    EXPECT_TRUE(Near(item.transform().lossyScale(), {1, 1, 1}));
    anchor.transform().position({0, 0, 0});
    EXPECT_TRUE(Near(item.transform().position(), {0, 0, 4}));

    SceneObject& other = Scene().CreateObject("other");
    other.transform().localPosition({1, 0, 0});
    // With false the local values stay as they are and the world pose changes instead.
    other.transform().SetParent(&anchor.transform(), false);
    EXPECT_TRUE(Near(other.transform().position(), {0, 0, -2})) << "local (1,0,0) turned by yaw 90, scaled by 2";
    EXPECT_EQ(other.transform().GetSiblingIndex(), 1);
    other.transform().SetAsFirstSibling();
    EXPECT_EQ(anchor.transform().GetChild(0), &other.transform());
}

TEST_F(TransformTest, lookAtFacesTheTarget) {
    Transform& t = Scene().CreateObject("cam").transform();
    t.position({1, 1, 1});
    t.LookAt({1, 1, 5});
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    t.LookAt({-3, 1, 1});
    EXPECT_TRUE(Near(t.forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
}

TEST_F(TransformTest, anUnturnedChildsWorldMatrixIsTheFullProductBitForBit) {
    // Signed zeros included: the short way must give the very bits of parent * translate.
    const float values[] = {0.0f, -0.0f, 1.2f, -3.5f, 1e-30f};
    const glm::quat turns[] = {glm::quat(1, 0, 0, 0), Transform::EulerToQuat({0, 90, 0}),
                               Transform::EulerToQuat({-90, 180, 0}), Transform::EulerToQuat({10, 20, 30})};
    SceneObject& parent = Scene().CreateObject("parent");
    SceneObject& child = Scene().CreateObject("child", &parent);
    for (const glm::quat& turn : turns) {
        for (const float a : values) {
            for (const float b : values) {
                // Negating b puts both signs of zero into y as well, whichever sign the list
                // supplies.
                parent.transform().localPosition({a, -b, 0.0f});
                parent.transform().localRotation(turn);
                // -0.0f == 0.0f holds, so both zeros leave the scale at 1 and the other values of
                // b stretch y by 2.
                parent.transform().localScale({1.0f, b == 0.0f ? 1.0f : 2.0f, 1.0f});
                child.transform().localPosition({b, a, -0.0f});
                const glm::mat4 expected = parent.transform().localToWorldMatrix() *
                                           glm::translate(glm::mat4(1.0f), child.transform().localPosition());
                const glm::mat4& got = child.transform().localToWorldMatrix();
                // Comparing bytes tells 0.0f from -0.0f, which == on the matrices would treat as
                // equal.
                EXPECT_EQ(std::memcmp(&got, &expected, sizeof expected), 0) << a << " " << b;
            }
        }
    }
}

TEST_F(TransformTest, aPointIntoAMovedParentIsTheFullInverseBitForBit) {
    const float values[] = {0.0f, -0.0f, 118.8f, -3.5f, 1e-30f};
    Transform& marker = Scene().CreateObject("marker").transform();
    for (const float a : values) {
        for (const float b : values) {
            // The marker is only moved, never turned or scaled, so its inverse amounts to
            // subtracting the position.
            marker.localPosition({a, b, -a});
            for (const float c : values) {
                const glm::vec3 p(c, a, b);
                const glm::vec3 expected = glm::inverse(marker.localToWorldMatrix()) * glm::vec4(p, 1.0f);
                const glm::vec3 got = marker.InverseTransformPoint(p);
                EXPECT_EQ(std::memcmp(&got, &expected, sizeof expected), 0) << a << " " << b << " " << c;
            }
        }
    }
}

TEST_F(TransformTest, eulerTurnsAboutOneAxisAreTheFullProductBitForBit) {
    const glm::vec3 cases[] = {{0, 45, 0}, {-90, 0, 0}, {0, 0, 30}, {0, -0.0f, 0}, {10, 20, 30}, {0, 0, 0}};
    for (const glm::vec3& c : cases) {
        const glm::vec3 r = glm::radians(c);
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        // Besides single axes, the cases hold a negative zero, a turn about all three axes and no
        // turn at all.
        const glm::quat expected = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat got = Transform::EulerToQuat(c);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof expected), 0) << c.x << " " << c.y << " " << c.z;
    }
}
