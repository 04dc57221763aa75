/*
 * Builds frames by hand and checks what the plan makes of them: cameras sorted by depth, and for
 * each camera the draws that pass its layer mask, in the order they must be drawn. DrawsOf takes
 * an entry of the plan's own camera list, not one of the frame's. The plan points back into the
 * frame's cameras and items, so the frame must stay alive and unchanged while the plan is read.
 */
#include "engine/render/RenderPlan.h"
#include "engine/render/CameraMath.h"
#include "engine/render/null/NullRenderDevice.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every sub-mesh repeats the same two triangles, so the triangle count tells how many sub-meshes
// were drawn.
std::shared_ptr<Mesh> Quad(int subMeshes = 1) {
    auto m = Mesh::Create();
    m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    for (int s = 0; s < subMeshes; ++s) {
        m->SetTriangles({0, 1, 2, 0, 2, 3}, s);
    }
    return m;
}

RenderCamera Looking(float depth = 0) {
    RenderCamera c;
    // The eye stands at the origin and looks along +z, so items at positive z are in front of it.
    c.view = CameraMath::ViewMatrix({0, 0, 0}, glm::quat(1, 0, 0, 0));
    c.projection = CameraMath::Perspective(60, 1, 0.3f, 100);
    c.depth = depth;
    return c;
}

DrawItem At(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials, glm::vec3 where, int layer = 0) {
    DrawItem item;
    // The item keeps a plain pointer, so the caller's mesh must outlive the frame.
    item.mesh = &mesh;
    item.materials = materials;
    item.model = glm::translate(glm::mat4(1), where);
    item.layer = layer;
    return item;
}

} // namespace

TEST(RenderPlan, ordersCamerasByDepthAndKeepsOnlyTheLayersOfTheirMasks) {
    auto quad = Quad();
    std::vector<std::shared_ptr<Material>> mats{Material::Create()};
    RenderFrame frame;
    frame.cameras = {Looking(5), Looking(-10), Looking(5)};
    frame.cameras[0].cullingMask = static_cast<uint32_t>(-33); // all but layer 5
    frame.cameras[2].cullingMask = 1u << 5;
    // A mask has one bit for each of layers 0 to 31. The item on layer 40 has no bit, so it turns
    // up for no camera, not even for the one with the default mask.
    frame.items = {At(*quad, mats, {0, 0, 3}, 0), At(*quad, mats, {0, 0, 3}, 5), At(*quad, mats, {0, 0, 3}, 40)};

    RenderPlan plan;
    plan.Build(frame);
    ASSERT_EQ(plan.cameras().size(), 3u);
    // Depth -10 comes before the two cameras at 5, although it stands second in the frame.
    EXPECT_EQ(plan.cameras()[0].camera, &frame.cameras[1]);
    EXPECT_EQ(plan.cameras()[1].camera, &frame.cameras[0]); // ties keep frame order
    EXPECT_EQ(plan.cameras()[2].camera, &frame.cameras[2]);
    auto layersOf = [&](size_t i) {
        std::vector<int> layers;
        for (const auto& d : plan.DrawsOf(plan.cameras()[i])) {
            layers.push_back(d.item->layer);
        }
        return layers;
    };
    EXPECT_EQ(layersOf(0), (std::vector<int>{0, 5}));
    EXPECT_EQ(layersOf(1), (std::vector<int>{0}));
    EXPECT_EQ(layersOf(2), (std::vector<int>{5}));
}

TEST(RenderPlan, drawsEachSubMeshWithItsMaterialAndSkipsWhatCannotBeSeen) {
    auto twoParts = Quad(3);
    std::vector<std::shared_ptr<Material>> mats{Material::Create(), nullptr};
    RenderFrame frame;
    frame.cameras = {Looking()};
    frame.items = {
        At(*twoParts, mats, {0, 0, 3}),  // sub-mesh 0 only: 1 has no material, 2 is past the list
        At(*twoParts, mats, {0, 0, -3}), // behind the camera
        At(*twoParts, mats, {50, 0, 3}), // far outside the view
        At(*twoParts, {}, {0, 0, 3}),    // no materials
    };
    NullRenderDevice device(64, 64);
    device.Render(frame);
    EXPECT_EQ(device.lastFrameStats().cameras, 1);
    EXPECT_EQ(device.lastFrameStats().drawCalls, 1);
    // One quad sub-mesh is left of the four items, which makes two triangles.
    EXPECT_EQ(device.lastFrameStats().triangles, 2);
}

TEST(RenderPlan, drawsOpaqueThenAlphaTestedThenTransparentFarToNear) {
    auto quad = Quad();
    std::vector<std::shared_ptr<Material>> opaque{Material::Create(Shader::kUnlit)};
    std::vector<std::shared_ptr<Material>> cutout{Material::Create(Shader::kSprite)};
    std::vector<std::shared_ptr<Material>> blended{Material::Create(Shader::kTransparent)};
    RenderFrame frame;
    frame.cameras = {Looking()};
    // The items are listed nearly opposite to the expected order, so a plan that kept frame order
    // would fail. Blended quads go last and from z 9 to z 2, because a nearer one has to blend
    // over what already lies behind it.
    frame.items = {At(*quad, blended, {0, 0, 2}), At(*quad, blended, {0, 0, 9}), At(*quad, cutout, {0, 0, 4}),
                   At(*quad, opaque, {0, 0, 6})};
    RenderPlan plan;
    plan.Build(frame);
    std::vector<const DrawItem*> order;
    for (const auto& d : plan.DrawsOf(plan.cameras()[0])) {
        order.push_back(d.item);
    }
    EXPECT_EQ(order,
              (std::vector<const DrawItem*>{&frame.items[3], &frame.items[2], &frame.items[1], &frame.items[0]}));
}
