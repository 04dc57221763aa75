/*
 * Builds small scenes from cameras and renderers and follows them to the render frame and, in one
 * test, to the pixels of an offscreen GL device. The fixture's helpers fill the scene that
 * BuildRenderFrame and RenderScene then read, so objects must be set up before either is called.
 * Static renderers are merged into shared meshes by cell and layer, and the last test changes the
 * scene between frames to see the merge redone. A frame shows the scene as it was when built and
 * has to be built again after a change.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/null/NullRenderDevice.h"

#include "EngineTest.h"
#include "TestSupport.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {
constexpr int kSize = 64;

std::shared_ptr<Mesh> Quad() {
    auto m = Mesh::Create();
    m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

std::shared_ptr<Texture2D> Solid(Color32 c) {
    auto t = Texture2D::Create(2, 2);
    // Point filtering together with one colour in all texels lets a test compare a pixel exactly,
    // without blended values at the edges.
    t->filterMode = FilterMode::Point;
    t->Fill(c);
    t->Apply();
    return t;
}

// Rows follow one another, kSize pixels each, so this fits only images read at that width; x and y
// are not range-checked.
Color32 At(const std::vector<Color32>& image, int x, int y) { return image[static_cast<size_t>(y * kSize + x)]; }
} // namespace

class SceneRenderTest : public EngineTest {
protected:
    Camera& MakeCamera() {
        auto& object = Scene().CreateObject("MainCamera");
        auto& camera = object.AddComponent<Camera>();
        camera.isMainCamera = true;
        camera.orthographic = true;
        // The size is half the view's height: a square image shows -1 to 1 both ways, and in 64
        // pixels x = 0.5 lands in column 32 + 16 = 48.
        camera.orthographicSize = 1.0f;
        camera.nearClipPlane = 0.1f;
        camera.farClipPlane = 50.0f;
        camera.backgroundColor = Color::Black();
        return camera;
    }
    SceneObject& MakeQuad(const std::string& name, glm::vec3 position, Color32 colour, int layer = 0) {
        auto& object = Scene().CreateObject(name);
        object.layer(layer);
        object.transform().position(position);
        object.AddComponent<MeshFilter>().mesh = Quad();
        // Every quad gets its own material, so two quads share one only if a test replaces it.
        auto material = Material::Create(Shader::kUnlit);
        material->mainTexture = Solid(colour);
        object.AddComponent<MeshRenderer>().materials = {material};
        return object;
    }
};

TEST_F(SceneRenderTest, camerasAndRenderersOfTheSceneReachTheDevice) {
    MakeCamera();
    MakeQuad("right", {0.5f, 0, 5}, {255, 0, 0, 255});
    auto& hidden = MakeQuad("hidden", {-0.5f, 0, 5}, {0, 255, 0, 255});
    hidden.SetActive(false);
    const RenderFrame frame = BuildRenderFrame(kSize, kSize);
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.items.size(), 1u) << "inactive objects draw nothing";
    EXPECT_EQ(Camera::main(), Camera::allCameras().front());
}

TEST_F(SceneRenderTest, cameraRaysFollowItsTransform) {
    Camera& camera = MakeCamera();
    camera.orthographic = false;
    camera.transform().position({1, 2, 3});
    // A quarter turn about y swings the forward axis from +z to +x, and the ray through the middle
    // of the view follows it.
    camera.transform().eulerAngles({0, 90, 0});
    const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(ray.direction, glm::vec3(1, 0, 0), 1e-4f)));
}

TEST_F(SceneRenderTest, aSceneDrawnOffscreenShowsItsObjectsWhereTheyStand) {
    auto gl = testing_support::OpenOffscreenGl(kSize, kSize);
    ASSERT_TRUE(gl.window && gl.device) << "offscreen GL must be available (SDL_VIDEODRIVER=offscreen, Mesa)";
    auto& device = gl.device;

    Camera& camera = MakeCamera();
    camera.cullingMask = ~(1u << 8);
    MakeQuad("east", {0.5f, 0, 5}, {255, 0, 0, 255});
    MakeQuad("culled", {-0.5f, 0, 5}, {0, 0, 255, 255}, 8);
    auto& sprite = Scene().CreateObject("sprite");
    sprite.transform().position({-0.5f, 0.5f, 4});
    auto& spriteRenderer = sprite.AddComponent<SpriteRenderer>();
    // Two pixels at 4 per unit make a sprite of half a unit, centred on its pivot: x -0.75 to
    // -0.25 and y 0.25 to 0.75. Column 16, row 48 is its middle, as rows count upwards here.
    spriteRenderer.sprite = Sprite::Create(Solid({0, 255, 0, 255}), Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 4.0f);

    RenderScene(*device);
    const auto pixels = device->ReadPixels(0, 0, kSize, kSize);
    EXPECT_EQ(At(pixels, 48, 32).r, 255) << "an object at +x shows on the right";
    EXPECT_EQ(At(pixels, 16, 8).b, 0) << "the camera's culling mask hides layer 8";
    EXPECT_EQ(At(pixels, 16, 48).g, 255) << "the sprite, upper left";
    // Ends the device while the window held beside it still exists.
    device.reset();
}

TEST_F(SceneRenderTest, staticRenderersAreDrawnMergedByCellAndLayerUntilOneLeaves) {
    MakeCamera();
    auto material = Material::Create(Shader::kUnlit);
    auto other = Material::Create(Shader::kUnlit);
    auto makeStatic = [&](const std::string& name, glm::vec3 position, std::shared_ptr<Material> m, int layer = 0) {
        auto& object = MakeQuad(name, position, {255, 255, 255, 255}, layer);
        auto& renderer = *object.GetComponent<MeshRenderer>();
        // The shared material is put in before MakeStatic, so the renderer is already in its final
        // state when it becomes part of a merge.
        renderer.materials = {std::move(m)};
        renderer.MakeStatic();
        return &object;
    };
    makeStatic("a", {1, 0, 1}, material);
    SceneObject* b = makeStatic("b", {2, 0, 1}, material);
    makeStatic("c", {3, 0, 1}, other);
    makeStatic("water", {4, 0, 1}, material, 8);
    makeStatic("far", {20, 0, 1}, material);
    MakeQuad("moving", {0, 0, 5}, {255, 0, 0, 255});

    auto itemsOf = [](const RenderFrame& frame, int layer) {
        // These pointers lead into the frame's own item list and are void once that frame is
        // assigned anew or destroyed.
        std::vector<const DrawItem*> found;
        for (const auto& item : frame.items) {
            if (item.layer == layer) {
                found.push_back(&item);
            }
        }
        return found;
    };
    RenderFrame frame = BuildRenderFrame(kSize, kSize);
    // Six objects give four items: a, b and c merge into one, while water differs in layer, far in
    // cell, and the moving quad is not static.
    ASSERT_EQ(frame.items.size(), 4u) << "near cell layer 0, near cell layer 8, far cell, the moving quad";
    const DrawItem& near = *itemsOf(frame, 0).front();
    ASSERT_EQ(near.mesh->subMeshCount(), 2) << "one sub-mesh per material";
    ASSERT_EQ(near.materials.size(), 2u);
    EXPECT_EQ(near.materials[0].get(), material.get());
    EXPECT_EQ(near.mesh->GetTriangles(0).size(), 12u) << "a and b share their material's sub-mesh";
    EXPECT_EQ(near.mesh->GetTriangles(1).size(), 6u);
    // The quad's first corner (-0.5, -0.5, 0) moved by a's position (1, 0, 1).
    EXPECT_EQ(near.mesh->vertices()[0], glm::vec3(0.5f, -0.5f, 1.0f)) << "vertices in world space";
    EXPECT_EQ(itemsOf(frame, 8).size(), 1u);

    Scene().Destroy(*b);
    Scene().FlushDestroys();
    frame = BuildRenderFrame(kSize, kSize);
    EXPECT_EQ(itemsOf(frame, 0).front()->mesh->GetTriangles(0).size(), 6u) << "the cell is merged again without b";

    // A clone joins the cell on its own; the original going leaves the clone drawn.
    SceneObject* water = Scene().Find("water");
    // The clone is static without a MakeStatic call of its own; that state comes over with the
    // copied renderer.
    SceneObject& clone = Scene().Instantiate(*water);
    Scene().Destroy(*water);
    Scene().FlushDestroys();
    frame = BuildRenderFrame(kSize, kSize);
    ASSERT_EQ(itemsOf(frame, 8).size(), 1u);
    // Six indices are one quad; twelve would mean that the original is still merged in.
    EXPECT_EQ(itemsOf(frame, 8).front()->mesh->GetTriangles(0).size(), 6u);
    Scene().Destroy(clone);
    Scene().FlushDestroys();
    // The temporary frame lives until the end of this statement, which is long enough to ask
    // whether the list is empty.
    EXPECT_TRUE(itemsOf(BuildRenderFrame(kSize, kSize), 8).empty());
}
