// Level textures drawn as palette indices through the palette shader, offscreen on the GL device.
#include "core/Palette.h"
#include "core/TextureLoader.h"

#include "ImageTestSupport.h"
#include "engine/render/CameraMath.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderGlobals.h"
#include "fixtures/TextureWriter.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <vector>

using engine::Color32;
using Hollowmark::Palette;
using Hollowmark::TextureLoader;
using Bytes = std::vector<uint8_t>;

namespace {

// Matches the 64-texel side of the wall texture, so texels and pixels pair one to one when the
// quad fills the view.
constexpr int kSize = 64;

// Quadrants of the wall texture (data rows from the top): 48 and 63 lie in the range that cycles forwards,
// 16 in the one that cycles backwards, 100 in neither.
Bytes QuadrantTexture() {
    Bytes pixels(64 * 64);
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            pixels[static_cast<size_t>(r * 64 + c)] = r < 32 ? (c < 32 ? 48 : 63) : (c < 32 ? 16 : 100);
        }
    }
    return pixels;
}

class PaletteRenderTest : public ImageTest {
protected:
    // The device is opened here and not in a constructor because ASSERT_TRUE returns from the
    // function it stands in; a fatal failure in SetUp also keeps the test body from running.
    void SetUp() override {
        gl_ = testing_support::OpenOffscreenGl(kSize, kSize);
        ASSERT_TRUE(gl_) << testing_support::kNoOffscreenGl;
    }
    void TearDown() override {
        gl_.Close();
    }

    // A quad filling the view, drawn with the material.
    std::vector<Color32> Draw(const std::shared_ptr<engine::Material>& material) {
        auto quad = engine::Mesh::Create();
        // Corners run bottom-left, top-left, top-right, bottom-right, and the UVs below follow the
        // same order, so v = 0 falls on the bottom edge. Changing one list alone would turn or
        // mirror the picture.
        quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        quad->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        quad->SetTriangles({0, 1, 2, 0, 2, 3});
        std::vector<std::shared_ptr<engine::Material>> materials{material};
        engine::RenderCamera camera;
        camera.view = engine::CameraMath::ViewMatrix({0, 0, 0}, glm::quat(1, 0, 0, 0));
        camera.projection = engine::CameraMath::Orthographic(1.0f, 1.0f, 0.1f, 50.0f);
        engine::DrawItem item;
        item.mesh = quad.get();
        item.materials = materials;
        // Depth 5 lies between the near plane at 0.1 and the far plane at 50; left at depth 0 the
        // quad would be clipped away.
        item.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        engine::RenderFrame frame;
        frame.cameras = {camera};
        frame.items = {item};
        gl_.device->Render(frame);
        return gl_.device->ReadPixels(0, 0, kSize, kSize);
    }

    // Rows are stored from the bottom up: pixel (10, 50) is element 50 * 64 + 10 = 3210, in the
    // upper left quadrant.
    static Color32 Pixel(const std::vector<Color32>& image, int x, int y) {
        return image[static_cast<size_t>(y * kSize + x)];
    }

    // A failed write marks the test as failed but returns only from this helper, so the colour
    // checks after it still run.
    static void Save(const std::vector<Color32>& image, const std::string& name) {
        engine::Texture2D shot(kSize, kSize);
        shot.SetPixels32(image);
        ASSERT_TRUE(engine::ImageFile::WritePng(std::string(HM_TEST_OUTPUT_DIR) + "/" + name, shot));
    }

    testing_support::OffscreenGl gl_;
};

} // namespace

TEST_F(PaletteRenderTest, aPaletteIndexedWallShowsThePaletteAndFollowsItsCycling) {
    auto& store = UsePaletteStore();
    folder.Write("DATA/W64.TR", fixtures::TrFile(std::vector<Bytes>{QuadrantTexture()}));
    TextureLoader textures;
    auto material = engine::Material::Create(engine::Shader::kColourReplacement);
    material->mainTexture = textures.LoadImageAt(0, TextureLoader::kTextureTypeIndexed);

    // A copy, so cycling it leaves the store's own palette 0 as it was read.
    Palette cycled = store.Palettes[0];
    // The material keeps its index texture throughout; between the two draws only this global
    // palette image is replaced, so a changed colour can come only from the palette.
    engine::ShaderGlobals::SetTexture(engine::Shader::kPaletteImage, Palette::toImage(&cycled));
    const auto before = Draw(material);
    Save(before, "palette-render-0.png");
    // Texture row 0 is the bottom: the data's first rows (48, 63) are at the top of the screen.
    EXPECT_EQ(Pixel(before, 10, 50), PalsColour(0, 48));
    EXPECT_EQ(Pixel(before, 50, 50), PalsColour(0, 63));
    EXPECT_EQ(Pixel(before, 10, 10), PalsColour(0, 16));
    EXPECT_EQ(Pixel(before, 50, 10), PalsColour(0, 100));

    // One frame of the world's palette animation.
    Palette::cyclePalette(&cycled, 48, 16);
    // The length 7 moves eight entries, 16 to 23, each one place back, and the last wraps to the
    // front.
    Palette::cyclePaletteReverse(&cycled, 16, 7);
    engine::ShaderGlobals::SetTexture(engine::Shader::kPaletteImage, Palette::toImage(&cycled));
    const auto after = Draw(material);
    Save(after, "palette-render-1.png");
    // Index 48 now shows the colour of its neighbour 49, and 63 shows the one that wrapped round
    // from 48. Index 16 shows 23, from the backward cycle, and 100 lies in neither range, so it
    // keeps its colour.
    EXPECT_EQ(Pixel(after, 10, 50), PalsColour(0, 49));
    EXPECT_EQ(Pixel(after, 50, 50), PalsColour(0, 48));
    EXPECT_EQ(Pixel(after, 10, 10), PalsColour(0, 23));
    EXPECT_EQ(Pixel(after, 50, 10), PalsColour(0, 100));
}
