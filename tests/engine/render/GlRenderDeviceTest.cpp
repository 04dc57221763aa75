/*
 * Renders small scenes with the GL device into an offscreen 64 by 64 window, reads the pixels back
 * and compares them with colours worked out by hand. Small helpers build the meshes, cameras,
 * textures and draw items, and the fixture opens a device for each test and closes it afterwards.
 * Shader globals and the quality level live outside the fixture, so a test that depends on them
 * sets them before it draws. The tests that change the quality level put it back to the highest at
 * their end.
 */
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/CameraMath.h"
#include "engine/render/IndexMips.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Sprite.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdlib>

using namespace engine;

namespace {

// The pixel positions in the tests rest on this size: with the orthographic camera, world x lands
// at 32 + 32x, so 0.5 is pixel 48, and y works the same way upwards.
constexpr int kSize = 64;
// The channels all differ, so a swapped channel order fails the comparison as well.
constexpr Color32 kBackground{10, 20, 30, 255};

// A unit quad in the x-y plane facing -z (clockwise seen from there), uvs 0..1 from its bottom-left.
std::shared_ptr<Mesh> Quad(float size = 1.0f) {
    const float h = size * 0.5f;
    auto m = Mesh::Create();
    m->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles run clockwise like the vertices. Reversing one would make it a back face,
    // which the Unlit shader does not draw.
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// Looks along +z from the origin. Orthographic: x and y -1..1 fill the target, 32 pixels to a unit on the screen.
RenderCamera Camera(bool orthographic = true) {
    RenderCamera c;
    c.view = CameraMath::ViewMatrix({0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Perspective sees further at a distance: at z 5 the half height is 5 * tan(30 degrees), about
    // 2.89 units, so x = 1 lands near pixel 43 instead of at the right edge.
    c.projection = orthographic ? CameraMath::Orthographic(1.0f, 1.0f, 0.1f, 50.0f)
                                : CameraMath::Perspective(60.0f, 1.0f, 0.1f, 50.0f);
    c.backgroundColor = kBackground;
    return c;
}

DrawItem Item(const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials, glm::vec3 where,
              float yawDegrees = 0.0f) {
    DrawItem item;
    // Only the address is kept, so the mesh must outlive every Render of a frame holding this
    // item.
    item.mesh = &mesh;
    item.materials = materials;
    // The translation is on the left, so the mesh first turns about its own centre and then moves.
    // A yaw of 180 degrees shows its back without changing where it stands.
    item.model = glm::rotate(glm::translate(glm::mat4(1.0f), where), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return item;
}

std::shared_ptr<Texture2D> PointTexture(int w, int h, std::initializer_list<Color32> pixels) {
    auto t = Texture2D::Create(w, h);
    // Point filtering keeps texel colours unblended, so a pixel can be compared with exactly one
    // of the given colours.
    t->filterMode = FilterMode::Point;
    t->SetPixels32(std::vector<Color32>(pixels));
    // Pixels set on the texture reach the screen only after Apply.
    t->Apply();
    return t;
}

bool Near(Color32 a, Color32 b, int tolerance = 1) {
    // The channels are promoted to int before the subtraction, so a negative difference does not
    // wrap. The default tolerance of 1 absorbs rounding in the shaders and in the conversion to
    // bytes.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult PixelIs(const std::vector<Color32>& image, int width, int x, int y, Color32 expected) {
    // Rows are stored from the bottom up, so y counts upwards as in the world. The position must
    // lie inside the image; it is not checked here.
    const Color32 c = image[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    if (Near(c, expected)) {
        return ::testing::AssertionSuccess();
    }
    // The casts make the channels print as numbers and not as characters.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(c.r) << "," << int(c.g) << ","
                                         << int(c.b) << "," << int(c.a) << ", expected " << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
}

class GlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        gl_ = testing_support::OpenOffscreenGl(kSize, kSize);
        // A fatal failure in SetUp skips the test body, so no test draws without a device.
        // TearDown still runs, so Close is also called after a failed opening.
        ASSERT_TRUE(gl_) << testing_support::kNoOffscreenGl;
        // A window of another size would shift the expected pixel positions, so the tests stop
        // here and do not report misleading colours.
        ASSERT_EQ(gl_.window->width(), kSize);
    }
    void TearDown() override {
        gl_.Close();
    }

    // Renders and reads the whole screen back.
    std::vector<Color32> Draw(const RenderFrame& frame) {
        gl_.device->Render(frame);
        return gl_.device->ReadPixels(0, 0, kSize, kSize);
    }

    testing_support::OffscreenGl gl_;
};

} // namespace

TEST_F(GlRenderDeviceTest, drawsATexturedQuadOnTheRightWithTextureRowZeroAtTheBottom) {
    constexpr Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    auto texture = PointTexture(2, 2, {red, green, blue, white}); // row 0 (bottom): red, green
    auto quad = Quad();
    auto textured = Material::Create();
    textured->mainTexture = texture;
    // Material colour times vertex colour, no texture: (1, 0.5, 0) x 0.5 grey.
    auto tinted = Mesh::Create();
    *tinted = *quad;
    // One colour for each of the four vertices. 128 is about 0.5, so the material's (1, 0.5, 0)
    // comes out as (128, 64, 0).
    tinted->SetColors(std::vector<Color32>(4, Color32{128, 128, 128, 255}));
    auto tint = Material::Create();
    tint->color = {1.0f, 0.5f, 0.0f, 1.0f};
    std::vector<std::shared_ptr<Material>> texturedList{textured}, tintList{tint};

    RenderFrame frame;
    frame.cameras = {Camera()};
    frame.items = {Item(*quad, texturedList, {0.5f, 0, 5}), Item(*tinted, tintList, {-0.5f, 0.75f, 5})};
    const auto image = Draw(frame);

    // The quad covers x 0..1, y -0.5..0.5: pixels 32..63 by 16..47.
    EXPECT_TRUE(PixelIs(image, kSize, 40, 20, red));
    // The quad's middle is at pixel (48, 32), so 40 and 56 fall in the left and right texel
    // columns, 20 and 40 in the bottom and top rows.
    EXPECT_TRUE(PixelIs(image, kSize, 56, 20, green));
    EXPECT_TRUE(PixelIs(image, kSize, 40, 40, blue));
    EXPECT_TRUE(PixelIs(image, kSize, 56, 40, white));
    EXPECT_TRUE(PixelIs(image, kSize, 40, 10, kBackground));
    EXPECT_TRUE(PixelIs(image, kSize, 16, 20, kBackground));
    // The tinted quad is centred at (-0.5, 0.75), which is pixel (16, 56); its top is cut off by
    // the screen.
    EXPECT_TRUE(PixelIs(image, kSize, 16, 56, (Color32{128, 64, 0, 255})));
    EXPECT_EQ(gl_.device->lastFrameStats().drawCalls, 2);

    // A block reaching past the screen reads transparent black there.
    const auto edge = gl_.device->ReadPixels(60, 20, 8, 1);
    ASSERT_EQ(edge.size(), 8u);
    EXPECT_EQ(edge[0], green);
    // The block starts at x = 60, so entries 0 to 3 are on the screen and entry 5 would be x = 65.
    EXPECT_EQ(edge[5], (Color32{0, 0, 0, 0}));
}

TEST_F(GlRenderDeviceTest, cullsBackFacesUnlessTheShaderIsTwoSided) {
    auto quad = Quad();
    std::vector<std::shared_ptr<Material>> unlit{Material::Create(Shader::kUnlit)};
    std::vector<std::shared_ptr<Material>> sprite{Material::Create(Shader::kSprite)};
    struct Case {
        const char* what;
        float yaw;
        const std::vector<std::shared_ptr<Material>>* materials;
        bool drawn;
    };
    const Case cases[] = {
        {"front face", 0, &unlit, true},
        {"back face", 180, &unlit, false},
        {"back face, two-sided", 180, &sprite, true},
    };
    for (const auto& c : cases) {
        RenderFrame frame;
        frame.cameras = {Camera(false)};
        frame.items = {Item(*quad, *c.materials, {1.0f, 0, 5}, c.yaw)};
        const auto image = Draw(frame);
        // In perspective, +x of the camera is still the right of the picture.
        const Color32 expected = c.drawn ? Color32{255, 255, 255, 255} : kBackground;
        // The quad spans x 0.5 to 1.5 at distance 5, roughly pixels 38 to 48. Pixel 18 lies in the
        // mirrored span, so a picture flipped left to right fails both checks.
        EXPECT_TRUE(PixelIs(image, kSize, 45, 32, expected)) << c.what;
        EXPECT_TRUE(PixelIs(image, kSize, 18, 32, kBackground)) << c.what;
    }
}

TEST_F(GlRenderDeviceTest, discardsSpritePixelsBelowHalfAlpha) {
    // Left pixel transparent red, right pixel opaque green; a blue wall behind.
    auto texture = PointTexture(2, 1, {Color32{255, 0, 0, 100}, Color32{0, 255, 0, 255}});
    auto sprite = Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f);
    auto material = Material::Create(Shader::kSprite);
    auto wallMaterial = Material::Create();
    wallMaterial->color = Color::Blue();
    auto wall = Quad(2.0f);
    std::vector<std::shared_ptr<Material>> spriteList{material}, wallList{wallMaterial};

    RenderFrame frame;
    frame.cameras = {Camera()};
    DrawItem spriteItem = Item(*sprite->mesh(), spriteList, {0, 0, 3});
    // The material has no texture of its own; the sprite's texture travels with the draw item.
    spriteItem.mainTexture = sprite->texture().get();
    frame.items = {spriteItem, Item(*wall, wallList, {0, 0, 8})};
    const auto image = Draw(frame);

    // The sprite at z 3 is nearer than the wall at z 8. Pure blue here means the texel with alpha
    // 100 left neither its red nor a depth value that hides the wall.
    EXPECT_TRUE(PixelIs(image, kSize, 16, 32, (Color32{0, 0, 255, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 48, 32, (Color32{0, 255, 0, 255})));
}

TEST_F(GlRenderDeviceTest, rendersIntoATextureFirstWhenItsCameraHasTheLowerDepth) {
    auto target = RenderTexture::Create(32, 32);
    auto quad = Quad();
    auto redMaterial = Material::Create();
    redMaterial->color = Color::Red();
    auto screenMaterial = Material::Create();
    screenMaterial->mainTexture = target;
    auto screenQuad = Quad(2.0f);
    std::vector<std::shared_ptr<Material>> redList{redMaterial}, screenList{screenMaterial};

    RenderCamera onScreen = Camera();
    // The two masks split the scene: this camera skips layer 3, the remote one sees nothing else.
    // The quad that shows the target is therefore not drawn into the target itself, which would
    // read a texture while writing to it.
    onScreen.cullingMask = ~(1u << 3);
    RenderCamera remote = Camera();
    remote.depth = -10;
    remote.target = target.get();
    remote.cullingMask = 1u << 3;
    remote.backgroundColor = {1, 1, 0, 1};

    RenderFrame frame;
    frame.cameras = {onScreen, remote}; // listed after, drawn before
    DrawItem red = Item(*quad, redList, {0.5f, 0, 5});
    // Matches bit 3 of the remote camera's mask, so the red quad can reach the screen only by way
    // of the texture.
    red.layer = 3;
    frame.items = {red, Item(*screenQuad, screenList, {0, 0, 5})};
    const auto image = Draw(frame);

    constexpr Color32 yellow{255, 255, 0, 255};
    // The 32 by 32 target fills the 64 by 64 screen, so each of its pixels covers 2 by 2. Red at
    // 16..31 by 8..23 becomes 32..63 by 16..47, and the yellow around it is the remote camera's
    // background.
    EXPECT_TRUE(PixelIs(image, kSize, 48, 32, (Color32{255, 0, 0, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 16, 32, yellow));
    EXPECT_TRUE(PixelIs(image, kSize, 48, 56, yellow));

    // The texture itself: red at x 16..31, y 8..23; copied into a Texture2D at an offset.
    Texture2D copy(40, 40);
    ASSERT_TRUE(gl_.device->ReadPixels(copy, 4, 4, 0, 0, 32, 32, target.get()));
    // Offset 4 is where the block lands in the copy, so this is target pixel (20, 12), inside the
    // red. Pixel (2, 2) lies outside the block and must keep its initial transparent black.
    EXPECT_EQ(copy.GetPixel32(4 + 20, 4 + 12), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(copy.GetPixel32(4 + 8, 4 + 12), yellow);
    EXPECT_EQ(copy.GetPixel32(2, 2), (Color32{0, 0, 0, 0}));
}

TEST_F(GlRenderDeviceTest, greyLevelEffectMapsLuminanceThroughItsRamp) {
    auto ramp = Texture2D::Create(256, 1);
    ramp->filterMode = FilterMode::Point;
    ramp->wrapMode = WrapMode::Clamp;
    for (int k = 0; k < 256; ++k) {
        // Red rises while green falls, so a wrong or reversed index shows, and the constant blue
        // of 7 proves that the colour came from the ramp.
        ramp->SetPixel(k, 0, Color32{static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k), 7, 255});
    }
    ramp->Apply();

    RenderCamera everything = Camera();
    everything.backgroundColor = Color::Red();
    RenderCamera rightHalf = Camera();
    // Drawn after the other camera, so the red it is to convert is already there. Its viewport
    // covers pixels 32 to 63, leaving the left half as an untouched comparison.
    rightHalf.depth = 1;
    rightHalf.viewport = {0.5f, 0, 0.5f, 1};
    rightHalf.clearFlags = CameraClearFlags::Nothing; // works on what is already there
    rightHalf.greyLevel = {true, ramp.get()};
    RenderFrame frame;
    frame.cameras = {everything, rightHalf};

    // Red's luminance is 0.299: 76 of 255.
    auto image = Draw(frame);
    EXPECT_TRUE(PixelIs(image, kSize, 16, 32, (Color32{255, 0, 0, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 48, 32, (Color32{76, 179, 7, 255})));

    // Without a ramp the effect writes the luminance itself to all three channels, 76 for pure
    // red.
    frame.cameras[1].greyLevel.ramp = nullptr;
    image = Draw(frame);
    EXPECT_TRUE(PixelIs(image, kSize, 48, 32, (Color32{76, 76, 76, 255})));
}

TEST_F(GlRenderDeviceTest, reuploadsChangedTexturesAndFreesWhatIsGone) {
    auto texture = PointTexture(1, 1, {Color32{255, 0, 0, 255}});
    auto quad = Quad(2.0f);
    auto material = Material::Create();
    material->mainTexture = texture;
    std::vector<std::shared_ptr<Material>> list{material};
    RenderFrame frame;
    frame.cameras = {Camera()};
    frame.items = {Item(*quad, list, {0, 0, 5})};

    EXPECT_TRUE(PixelIs(Draw(frame), kSize, 32, 32, (Color32{255, 0, 0, 255})));
    texture->SetPixel(0, 0, Color32{0, 0, 255, 255});
    EXPECT_TRUE(PixelIs(Draw(frame), kSize, 32, 32, (Color32{255, 0, 0, 255}))); // not applied yet
    texture->Apply();
    EXPECT_TRUE(PixelIs(Draw(frame), kSize, 32, 32, (Color32{0, 0, 255, 255})));
    // Unlike a texture, a mesh needs no Apply: the next Render uses the new vertices. They span -1
    // to 0, so the quad shrinks to pixels 0 to 31 both ways.
    quad->SetVertices({{-1, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, -1, 0}}); // now only the bottom-left quarter
    auto image = Draw(frame);
    EXPECT_TRUE(PixelIs(image, kSize, 16, 16, (Color32{0, 0, 255, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 48, 48, kBackground));
    // Still one of each after the changes: a new upload replaces the cached entry and does not add
    // another.
    EXPECT_EQ(gl_.device->cacheCounts().meshes, 1u);
    EXPECT_EQ(gl_.device->cacheCounts().textures, 1u);

    // The items go first because they point at the mesh. The material and the list holding it must
    // go too, since the material keeps the texture alive.
    frame.items.clear();
    material.reset();
    list.clear();
    texture.reset();
    quad.reset();
    // The device lets go of its copies during a Render, so the counts drop only after this call,
    // even though the frame has nothing to draw.
    gl_.device->Render(frame);
    EXPECT_EQ(gl_.device->cacheCounts().meshes, 0u);
    EXPECT_EQ(gl_.device->cacheCounts().textures, 0u);
}

TEST_F(GlRenderDeviceTest, feedsCustomShaderUniformsFromTheMaterialThenTheGlobals) {
    // Picks texel _Index of a 4x1 palette, times _Tint; a broken shader draws as Unlit instead.
    const char* fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _ColorPaletteIn;
uniform float _Index;
uniform vec4 _Tint;
out vec4 hm_FragColor;
void main() {
    hm_FragColor = texture(_ColorPaletteIn, vec2((_Index + 0.5) / 4.0, 0.5)) * _Tint;
}
)";
    // Reusing Unlit's vertex stage supplies the v_uv and v_color inputs the fragment stage
    // declares.
    const std::string vertex = Shader::Find(Shader::kUnlit)->vertexSource();
    Shader::Register(std::make_shared<Shader>("Test/Palette", vertex, fragment));
    Shader::Register(std::make_shared<Shader>("Test/Broken", vertex, "this is not GLSL"));

    constexpr Color32 grey{128, 128, 128, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    ShaderGlobals::SetTexture("_ColorPaletteIn", PointTexture(4, 1, {black, black, black, white}));
    // Index 3 samples at (3 + 0.5) / 4 = 0.875, the centre of the last texel, which is the only
    // white one.
    ShaderGlobals::SetFloat("_Index", 3);
    ShaderGlobals::SetColor("_Tint", {1, 0.5f, 1, 1});
    auto fromGlobals = Material::Create("Test/Palette");
    auto own = Material::Create("Test/Palette");
    // Grey sits at index 2 here, where the global palette is black, so taking either the palette
    // or the index from the globals would draw black. The tint is not set and still comes from the
    // globals, giving (128, 64, 128).
    own->SetTexture("_ColorPaletteIn", PointTexture(4, 1, {black, black, grey, black}));
    own->SetFloat("_Index", 2);
    auto broken = Material::Create("Test/Broken");
    auto quad = Quad();
    std::vector<std::shared_ptr<Material>> a{fromGlobals}, b{own}, c{broken};

    // Capturing starts after the shaders are registered and the materials made, so the expected
    // message has to come from drawing.
    testing_support::LogCapture log;
    RenderFrame frame;
    frame.cameras = {Camera()};
    frame.items = {Item(*quad, a, {-0.5f, -0.5f, 5}), Item(*quad, b, {0.5f, -0.5f, 5}), Item(*quad, c, {0, 0.5f, 5})};
    const auto image = Draw(frame);
    EXPECT_TRUE(PixelIs(image, kSize, 16, 16, (Color32{255, 128, 255, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 48, 16, (Color32{128, 64, 128, 255})));
    EXPECT_TRUE(PixelIs(image, kSize, 32, 48, white));
    EXPECT_TRUE(log.Contains("Shader 'Test/Broken': fragment stage does not compile"));
}

TEST_F(GlRenderDeviceTest, litShaderAddsAmbientAndPointLightsThatFaceTheSurface) {
    auto quad = Quad(2.0f);
    // The Diffuse shader needs normals to tell which side a light is on. The quad's winding makes
    // them point along -z, towards the camera.
    quad->RecalculateNormals();
    std::vector<std::shared_ptr<Material>> lit{Material::Create(Shader::kDiffuse)};
    struct Case {
        const char* what;
        std::vector<RenderLight> lights;
        float ambient;
        uint8_t expected;
    };
    // At the quad's centre a light one unit in front with range 2 gives (1 - 1/4)^2 = 0.5625.
    const Case cases[] = {
        {"light in front", {RenderLight{{0, 0, 4}, Color::White(), 2.0f, 1.0f}}, 0.0f, 143},
        {"light behind the surface", {RenderLight{{0, 0, 6}, Color::White(), 2.0f, 1.0f}}, 0.2f, 51},
        {"light out of range", {RenderLight{{0, 0, 1}, Color::White(), 2.0f, 1.0f}}, 0.0f, 0},
        {"two lights add",
         {RenderLight{{0, 0, 4}, Color::White(), 2.0f, 0.5f}, RenderLight{{0, 0, 4}, Color::White(), 2.0f, 0.5f}},
         0.0f,
         143},
    };
    for (const auto& c : cases) {
        RenderFrame frame;
        frame.cameras = {Camera()};
        frame.items = {Item(*quad, lit, {0, 0, 5})};
        frame.lights = c.lights;
        frame.ambientLight = {c.ambient, c.ambient, c.ambient, 1};
        const auto image = Draw(frame);
        EXPECT_TRUE(PixelIs(image, kSize, 32, 32, (Color32{c.expected, c.expected, c.expected, 255}))) << c.what;
    }
}

// Lit palette and Unlit materials shade by distance from each light, whichever way the surface faces, capped at
// the palette colour itself; unlit ones ignore the lights.
TEST_F(GlRenderDeviceTest, litMaterialsFadeLinearlyWithTheDistanceToEachLight) {
    // No normals are computed, as this kind of lighting uses the distance alone.
    auto quad = Quad(2.0f);
    auto plain = Material::Create(Shader::kUnlit);
    struct Case {
        const char* what;
        std::shared_ptr<Material> material;
        bool lit;
        std::vector<RenderLight> lights;
        int expected;
    };
    // The quad's centre lies 5 units from the eye; a light at the eye of range 10 gives 1 - 5/10 = 0.5, plus
    // the ambient 0.2.
    const Case cases[] = {
        {"unlit ignores the lights", plain, false, {}, 255},
        {"ambient only", plain, true, {}, 51},
        {"half way to the range", plain, true, {RenderLight{{0, 0, 0}, Color::White(), 10.0f, 1.0f}}, 179},
        {"behind the surface still lights it",
         plain,
         true,
         {RenderLight{{0, 0, 10}, Color::White(), 10.0f, 1.0f}},
         179},
        {"capped at full", plain, true, {RenderLight{{0, 0, 4}, Color::White(), 100.0f, 2.0f}}, 255},
        {"out of range", plain, true, {RenderLight{{0, 0, 0}, Color::White(), 4.0f, 1.0f}}, 51},
    };
    for (const auto& c : cases) {
        // The cases share one material, so the flag is set on each round; otherwise it would keep
        // the value of the case before.
        c.material->lit = c.lit;
        RenderFrame frame;
        frame.cameras = {Camera()};
        std::vector<std::shared_ptr<Material>> materials{c.material};
        frame.items = {Item(*quad, materials, {0, 0, 5})};
        // The ambient light is not set here, so the 0.2 in the expected values is the frame's
        // default.
        frame.lights = c.lights;
        const auto image = Draw(frame);
        const auto v = static_cast<uint8_t>(c.expected);
        EXPECT_TRUE(PixelIs(image, kSize, 32, 32, (Color32{v, v, v, 255}))) << c.what;
    }

    // The palette shader: entry 1 of a 256 by 1 palette image, lit to half plus ambient.
    std::vector<Color32> entries(256, Color32{0, 0, 0, 255});
    entries[1] = Color32{200, 100, 50, 255};
    auto image256 = Texture2D::Create(256, 1);
    image256->filterMode = FilterMode::Point;
    image256->SetPixels32(entries);
    image256->Apply();
    ShaderGlobals::SetTexture(Shader::kPaletteImage, image256);
    auto palette = Material::Create(Shader::kColourReplacement);
    // The red channel holds the palette index, here 1. Entry (200, 100, 50) times 0.7 is the (140,
    // 70, 35) expected below.
    palette->mainTexture = PointTexture(1, 1, {Color32{1, 0, 0, 255}});
    palette->lit = true;
    RenderFrame frame;
    frame.cameras = {Camera()};
    std::vector<std::shared_ptr<Material>> materials{palette};
    frame.items = {Item(*quad, materials, {0, 0, 5})};
    frame.lights = {RenderLight{{0, 0, 0}, Color::White(), 10.0f, 1.0f}};
    const auto image = Draw(frame);
    EXPECT_TRUE(PixelIs(image, kSize, 32, 32, (Color32{140, 70, 35, 255})));
}

namespace {

// The pixels of a square of the image, from (x0, y0), side n.
std::vector<Color32> Square(const std::vector<Color32>& image, int x0, int y0, int n) {
    // Collected row by row from the bottom. The square must lie wholly inside a picture kSize
    // wide.
    std::vector<Color32> out;
    for (int y = y0; y < y0 + n; ++y) {
        for (int x = x0; x < x0 + n; ++x) {
            out.push_back(image[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)]);
        }
    }
    return out;
}

// The palette shaders' colours from now on.
void UsePalette(const std::array<Color32, 256>& colours) {
    auto palette = Texture2D::Create(256, 1);
    // Neighbouring entries are unrelated colours, so blending between them would give colours that
    // no index stands for.
    palette->filterMode = FilterMode::Point;
    palette->SetPixels32(colours);
    palette->Apply();
    ShaderGlobals::SetTexture(Shader::kPaletteImage, palette);
}

bool AllNear(const std::vector<Color32>& pixels, Color32 expected, int tolerance) {
    // An empty list passes, so callers must hand in a square that holds pixels.
    return std::all_of(pixels.begin(), pixels.end(), [&](Color32 c) { return Near(c, expected, tolerance); });
}

bool AllBlackOrWhite(const std::vector<Color32>& pixels) {
    // Accepts any mix of the two, even a single colour throughout: it shows only that no texels
    // were blended.
    return std::all_of(pixels.begin(), pixels.end(), [](Color32 c) {
        return Near(c, Color32{0, 0, 0, 255}) || Near(c, Color32{255, 255, 255, 255});
    });
}

} // namespace

TEST_F(GlRenderDeviceTest, minifiesTexturesWithMipsAsTheQualityLevelOfEachDrawAsks) {
    // A one-texel checker of 64 x 64 drawn 16 pixels wide: as an RGBA texture, as palette indices (1 black,
    // 2 white, 3 grey), and as an RGBA texture without mips (interface art).
    std::array<Color32, 256> colours{};
    colours[1] = {0, 0, 0, 255};
    colours[2] = {255, 255, 255, 255};
    colours[3] = {120, 120, 120, 255};
    UsePalette(colours);
    auto checker = [](Color32 a, Color32 b) {
        auto t = Texture2D::Create(64, 64);
        t->filterMode = FilterMode::Point;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Neighbouring texels always differ, so each 2 by 2 block is half one colour and
                // half the other, and every smaller level of the RGBA checker is an even mid grey.
                t->SetPixel(x, y, (x + y) % 2 ? a : b);
            }
        }
        return t;
    };
    auto rgba = checker({0, 0, 0, 255}, {255, 255, 255, 255});
    rgba->GenerateMipmaps();
    rgba->Apply();
    auto indexed = checker({1, 1, 1, 255}, {2, 2, 2, 255});
    // Levels are made before Apply so that they are uploaded with the texture. The empty second
    // argument means that no palette entry cycles.
    IndexMips(colours, {}).Make(*indexed);
    indexed->Apply();
    auto plain = checker({0, 0, 0, 255}, {255, 255, 255, 255});
    plain->Apply();
    auto a = Material::Create();
    a->mainTexture = rgba;
    auto b = Material::Create(Shader::kColourReplacement);
    b->mainTexture = indexed;
    auto c = Material::Create();
    c->mainTexture = plain;
    // Half a unit is 16 pixels for 64 texels, four texels to a pixel, which calls for mip level 2.
    auto quad = Quad(0.5f);
    std::vector<std::shared_ptr<Material>> la{a}, lb{b}, lc{c};
    RenderFrame frame;
    frame.cameras = {Camera()};
    frame.items = {Item(*quad, la, {-0.5f, -0.5f, 5}), Item(*quad, lb, {0.5f, -0.5f, 5}),
                   Item(*quad, lc, {-0.5f, 0.5f, 5})};

    // Level 0 comes again at the end to show that mips can be switched off once they have been
    // used, with the same textures and no new Apply.
    for (int level : {0, 1, 2, 3, 0}) {
        SCOPED_TRACE(level);
        QualitySettings::SetQualityLevel(level);
        const auto image = Draw(frame);
        // Away from the quads' edges, where the mip level is the same across the square.
        const auto ofRgba = Square(image, 12, 12, 8);
        // This quad covers pixels 40 to 55, so the square 44 to 51 stays four pixels clear of each
        // edge.
        const auto ofIndices = Square(image, 44, 12, 8);
        EXPECT_TRUE(AllBlackOrWhite(Square(image, 12, 44, 8))) << "a texture without mips keeps its texels";
        if (level == 0) {
            EXPECT_TRUE(AllBlackOrWhite(ofRgba));
            EXPECT_TRUE(AllBlackOrWhite(ofIndices));
        } else {
            EXPECT_TRUE(AllNear(ofRgba, Color32{128, 128, 128, 255}, 2));
            // Entry 3 is 120 and not 128, so this also tells the palette's own grey from an
            // average of black and white.
            EXPECT_TRUE(AllNear(ofIndices, Color32{120, 120, 120, 255}, 2)) << "the grey index, not a blend of indices";
        }
    }
    // The level is global, so later tests would otherwise draw with the last one set here.
    QualitySettings::SetQualityLevel(QualitySettings::kLevels - 1);
}

TEST_F(GlRenderDeviceTest, blendsTheColoursOfIndexTexelsBetweenMipLevelsFromQualityLevelTwo) {
    // Level 0 white (index 2), level 1 light grey (index 4), the rest black (index 1): between levels 0 and 1
    // the palette shader blends white and light grey; blended indices would give index 3, red.
    std::array<Color32, 256> colours{};
    colours[1] = {0, 0, 0, 255};
    colours[2] = {255, 255, 255, 255};
    colours[3] = {255, 0, 0, 255};
    colours[4] = {200, 200, 200, 255};
    UsePalette(colours);
    auto texture = Texture2D::Create(32, 32);
    texture->filterMode = FilterMode::Point;
    texture->Fill({2, 2, 2, 255});
    std::vector<std::vector<Color32>> levels;
    // A 32 texel side halves to 16, 8, 4, 2 and 1, so levels 1 to 5 complete the chain below level
    // 0.
    for (int level = 1; level < 6; ++level) {
        const auto n = static_cast<size_t>(Texture2D::MipSize(32, level));
        levels.emplace_back(n * n, level == 1 ? Color32{4, 4, 4, 255} : Color32{1, 1, 1, 255});
    }
    ASSERT_TRUE(texture->SetMipLevels(std::move(levels)));
    // Set by hand because the levels were given directly; IndexMips::Make sets this flag itself.
    texture->indexTexels = true;
    texture->Apply();
    auto material = Material::Create(Shader::kColourReplacement);
    material->mainTexture = texture;
    // 32 texels over 22 pixels: a level of detail near 0.5.
    auto quad = Quad(22.0f / 32.0f);
    std::vector<std::shared_ptr<Material>> list{material};
    RenderFrame frame;
    frame.cameras = {Camera()};
    frame.items = {Item(*quad, list, {0, 0, 5})};

    QualitySettings::SetQualityLevel(2);
    for (const Color32 c : Square(Draw(frame), 28, 28, 8)) {
        // A blend at 0.54 gives about 255 - 0.54 * 55 = 225. The strict bounds rule out either
        // level alone, and equal red and green rule out the red of index 3.
        EXPECT_GT(c.g, 200);
        EXPECT_LT(c.g, 255);
        EXPECT_EQ(c.r, c.g) << "a colour between white and light grey";
    }
    QualitySettings::SetQualityLevel(1);
    for (const Color32 c : Square(Draw(frame), 28, 28, 8)) {
        // Level 1 uses mips without blending between them, so each pixel shows exactly one palette
        // entry. Which of the two is left open, as the level of detail is so close to the
        // midpoint.
        EXPECT_TRUE(c.g == 255 || c.g == 200) << "one level or the other";
    }
    QualitySettings::SetQualityLevel(QualitySettings::kLevels - 1);
}
