/*
 * Builds level pieces from hand-set tiles, draws them with a GL device into an offscreen square
 * picture and checks chosen pixels. A test sets up its tiles, has the tile renderer build the
 * geometry, places a camera and compares the picture from Draw with the flat colours of the
 * texture numbers it used, so a pixel's colour tells which face was drawn there. The device is
 * opened before the test body and closed after it, so all drawing and reading has to happen inside
 * the test.
 */
#include "GeometryTest.h"
#include "TestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderers.h"

#include <string>

using namespace Hollowmark;

namespace {

constexpr int kSize = 128;
// The same magenta that MakeCamera clears with. The two must agree exactly, because the hole count
// in the room test compares without tolerance.
constexpr engine::Color32 kBackground{255, 0, 255, 255};

// The colour expected on screen for a texture number, taken from the table that the flat materials
// use.
engine::Color32 Flat(int textureNo) {
    const auto c = LevelMaterials::FlatColour(textureNo);
    return {c[0], c[1], c[2], c[3]};
}

} // namespace

// Level pieces drawn by the GL device offscreen, read back pixel by pixel.
class LevelRenderTest : public GeometryTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kSize, kSize);
        // A fatal failure here makes the test framework skip the test body, so Draw never runs
        // without a device.
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
    }
    // The framework calls this even when SetUp failed, so Close also runs when nothing was opened.
    void TearDown() override {
        gl.Close();
    }

    // The camera keeps its default direction along positive z, which is north in these levels;
    // tests that need another view turn it with LookAt.
    engine::Camera& MakeCamera(glm::vec3 position, float fieldOfView) {
        auto& camera = Scene().CreateObject("Camera").AddComponent<engine::Camera>();
        camera.fieldOfView = fieldOfView;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 200.0f;
        camera.backgroundColor = engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
        camera.transform().position(position);
        // The level's materials take light: a far-reaching light at the eye shows them at full brightness.
        camera.sceneObject().AddComponent<engine::PointLight>().range = 1.0e4f;
        return camera;
    }

    // Draws the whole scene afresh and reads it back, so a test can move the camera and call it
    // again.
    std::vector<engine::Color32> Draw() {
        engine::RenderScene(*gl.device);
        return gl.device->ReadPixels(0, 0, kSize, kSize);
    }

    // Pixels lie row by row from the bottom, so y grows upwards: in the room test y = 6 is the
    // floor and y = 121 the ceiling.
    static engine::Color32 At(const std::vector<engine::Color32>& image, int x, int y) {
        return image[static_cast<size_t>(y * kSize + x)];
    }
    static ::testing::AssertionResult Shows(const std::vector<engine::Color32>& image, int x, int y,
                                            engine::Color32 expected) {
        const engine::Color32 c = At(image, x, y);
        // One step of difference per channel is allowed for rounding between float colours and
        // bytes. Alpha is not compared.
        if (std::abs(c.r - expected.r) <= 1 && std::abs(c.g - expected.g) <= 1 && std::abs(c.b - expected.b) <= 1) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int(c.r) << "," << int(c.g) << "," << int(c.b)
               << ", expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }

    testing_support::OffscreenGl gl;
};

TEST_F(LevelRenderTest, aFloorFaceIsSeenFromAboveAndACeilingFaceFromBelow) {
    // Floor of tile (2, 2) at height 8 (1.2 up), its ceiling piece at 24 (3.6 up): world x and z 2.4 to 3.6.
    TileInfo& t = SetTile(2, 2, R::TILE_OPEN, 8, 8);
    t._floorTexture = 1;
    t.voltanCeilingTexture = 7;
    ShowOnly(t, {R::vTOP, R::vBOTTOM});
    // The floor and the ceiling piece are built by two calls with different visible faces and
    // flags, so each is a separate one-sided surface.
    R::RenderTile(levelModel, 2, 2, t, false, false, false, true);
    ShowOnly(t, {});
    R::RenderTile(levelModel, 2, 2, t, false, false, true, false);

    engine::Camera& camera = MakeCamera({3.0f, 6.0f, 3.0f}, 60.0f);
    // The view runs along the vertical axis, so the up direction has to be a horizontal one, here
    // north.
    camera.transform().LookAt({3.0f, 0.0f, 3.0f}, {0, 0, 1});
    auto image = Draw();
    // Floor and ceiling numbers lead to different materials: floor texture 1 shows as 49, while
    // ceiling texture 7 stays 7.
    EXPECT_TRUE(Shows(image, 64, 64, Flat(49))) << "from above: the floor; the ceiling piece's back is culled";
    // The floor is 4.8 below the eye, where half the view spans about 2.8 units. The tile's half
    // width of 0.6 covers about 14 pixels each side of the centre, so the corner sees past it.
    EXPECT_TRUE(Shows(image, 4, 4, kBackground));

    camera.transform().position({3.0f, -2.0f, 3.0f});
    camera.transform().LookAt({3.0f, 6.0f, 3.0f}, {0, 0, 1});
    image = Draw();
    EXPECT_TRUE(Shows(image, 64, 64, Flat(7))) << "from below: the ceiling; the floor's back is culled";

    camera.transform().position({3.0f, 2.4f, 3.0f});
    camera.transform().LookAt({3.0f, 6.0f, 3.0f}, {0, 0, 1});
    image = Draw();
    EXPECT_TRUE(Shows(image, 64, 64, Flat(7))) << "between the two, looking up";
    camera.transform().LookAt({3.0f, 0.0f, 3.0f}, {0, 0, 1});
    image = Draw();
    EXPECT_TRUE(Shows(image, 64, 64, Flat(49))) << "between the two, looking down";
}

TEST_F(LevelRenderTest, aRoomSeenFromInsideShowsItsWallsFloorAndCeiling) {
    // Open tiles (10..12, 10..12) on the floor (height 0), ringed by solid tiles whose inner faces show one
    // texture per side; the level's ceiling at 4.8.
    for (int x = 10; x <= 12; ++x) {
        for (int y = 10; y <= 12; ++y) {
            TileInfo& t = SetTile(x, y, R::TILE_OPEN, 0);
            t._floorTexture = 1;
            ShowOnly(t, {R::vTOP});
        }
    }
    // A wall is the solid tile's face towards the room, so the north row shows its South face and
    // the south row its North face. This loop includes the corners.
    for (int i = 9; i <= 13; ++i) {
        SetTile(i, 13, R::TILE_SOLID).South = 20;
        SetTile(i, 9, R::TILE_SOLID).North = 21;
    }
    for (int i = 10; i <= 12; ++i) {
        SetTile(13, i, R::TILE_SOLID).West = 22;
        SetTile(9, i, R::TILE_SOLID).East = 23;
    }
    // The texture of the ceiling over the whole room is set on tile (0, 0), not on the room's own
    // tiles.
    Tile(0, 0).voltanCeilingTexture = 5;
    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, false);

    // From the south end of the room, halfway up, looking north.
    MakeCamera({13.8f, 2.4f, 12.3f}, 90.0f);
    const auto image = Draw();

    auto texture = engine::Texture2D::Create(kSize, kSize);
    texture->SetPixels32(image);
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/geometry_room.png";
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    EXPECT_TRUE(engine::ImageFile::WritePng(path, *texture)) << path;

    EXPECT_TRUE(Shows(image, 64, 64, Flat(20))) << "the north wall ahead";
    EXPECT_TRUE(Shows(image, 64, 6, Flat(49))) << "the floor below";
    EXPECT_TRUE(Shows(image, 64, 121, Flat(5))) << "the ceiling above";
    EXPECT_TRUE(Shows(image, 8, 64, Flat(23))) << "the west wall on the left";
    EXPECT_TRUE(Shows(image, 119, 64, Flat(22))) << "the east wall on the right";
    int holes = 0;
    for (const engine::Color32& c : image) {
        holes += c == kBackground ? 1 : 0;
    }
    EXPECT_EQ(holes, 0) << "the room is closed: no pixel shows the background";
}
