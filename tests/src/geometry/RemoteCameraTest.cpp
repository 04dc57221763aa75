/*
 * Checks how a screen object shows what a remote camera sees: how often the camera's picture is
 * captured, how often the screen copies it, and what stops either. The fixture places a player, a
 * screen and a named camera; Place puts the remote component on the screen, and the capture
 * component it works with is then reached through its cam member. Counting tests use a device that
 * draws nothing, while the last test reads real pixels through GL. Captures happen during drawing,
 * so a scene update alone is not enough to produce one.
 */
#include "EngineTest.h"
#include "TestSupport.h"

#include "geometry/RemoteCamera.h"
#include "player/GKCharacter.h"

#include "engine/render/Renderers.h"
#include "engine/render/gl/GlRenderDevice.h"

#include "engine/render/null/NullRenderDevice.h"
#include "engine/scene/Scene.h"
#include <glm/gtc/quaternion.hpp>

using namespace Hollowmark;

namespace {

// The player stays at the origin and the screen stands at x = 3, exactly on the limit of the range
// within which captures are made.
class RemoteCameraTest : public EngineTest {
protected:
    RemoteCameraTest() {
        Scene().CreateObject("Player").AddComponent<GKCharacter>();
        screen = &Scene().CreateObject("Screen");
        screen->transform().position({3.0f, 0.0f, 0.0f});
        screen->AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Create();
        // Two materials, so that the tests can see the image arrive on both and not just on the
        // first.
        screen->AddComponent<engine::MeshRenderer>().materials = {engine::Material::Create(),
                                                                  engine::Material::Create()};
        Scene().CreateObject("Cam1").AddComponent<engine::Camera>();
    }
    // Fills in the screen and the target name before a frame has run; the tests look at cam only
    // after the first one.
    RemoteCamera& Place(const std::string& target) {
        auto& remote = screen->AddComponent<RemoteCamera>();
        remote.ScreenToDisplayOn = screen;
        remote.Target = target;
        return remote;
    }
    // Frames, each drawn by a device that plans and draws nothing.
    void Drawn(int count) {
        // The update comes before the draw in each round, so the screen's copy runs ahead of that
        // round's capture.
        for (int i = 0; i < count; ++i) {
            Frames(1);
            engine::RenderScene(device);
        }
    }
    engine::SceneObject* screen = nullptr;
    engine::NullRenderDevice device{64, 48};
};

} // namespace

TEST_F(RemoteCameraTest, capturesEveryHundredDrawnFramesAndScreensTakeTheImageEveryThirty) {
    RemoteCamera& remote = Place("Cam1");
    Drawn(1);
    RemoteCameraCapture* capture = remote.cam.get();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(Scene().Find("Cam1")->GetComponent<engine::Camera>()->depth, -10.0f);
    EXPECT_TRUE(capture->camEnabled); // exactly 3 units away
    // The first drawn frame captured at once; the capture's own draw counts as a drawn frame.
    ASSERT_NE(capture->RenderedImage, nullptr);
    EXPECT_EQ(capture->RenderedImage, capture->captured);
    EXPECT_EQ(capture->FrameIntervalCounter, 1);
    EXPECT_EQ(remote.FrameIntervalCounter, 0);
    EXPECT_EQ(remote.myMat[1]->mainTexture, nullptr); // nothing captured yet when the screen first copied

    // This makes 31 drawn frames. The screen copied in frame 1, before there was an image, and
    // copies again in frame 31, when its counter is back at 0. The capture counter went from 1 to
    // 31, still short of 100, so the image is the first one.
    Drawn(30);
    EXPECT_EQ(remote.FrameIntervalCounter, 0);
    EXPECT_EQ(remote.myMat[0]->mainTexture, capture->captured);
    EXPECT_EQ(remote.myMat[1]->mainTexture, capture->captured);
    EXPECT_EQ(capture->FrameIntervalCounter, 31);

    // Past 3 units the capture stops counting; the screen keeps its image.
    GKCharacter::Instance->transform().position({-0.01f, 0.0f, 0.0f});
    // Had it kept counting, the capture would have passed 100 during these frames; a counter still
    // at 31 shows that it stood still.
    Drawn(100);
    EXPECT_FALSE(capture->camEnabled);
    EXPECT_EQ(capture->FrameIntervalCounter, 31);
    EXPECT_EQ(remote.myMat[0]->mainTexture, capture->captured);
}

TEST_F(RemoteCameraTest, aTargetNoObjectHasLeavesTheScreenUnchangedAndCapturesNothing) {
    RemoteCamera& remote = Place("NoSuchCamera");
    // Forty frames are more than one copy interval, so a screen that copied without a camera would
    // have been noticed.
    Drawn(40);
    EXPECT_EQ(remote.cam.get(), nullptr);
    EXPECT_EQ(Scene().Find("Cam1")->GetComponent<RemoteCameraCapture>(), nullptr);
    EXPECT_EQ(remote.myMat[0]->mainTexture, nullptr);
}

TEST_F(RemoteCameraTest, aCaptureReadsWhatTheRemoteCameraDrewIntoItsTexture) {
    auto gl = testing_support::OpenOffscreenGl(64, 48);
    ASSERT_TRUE(gl.window && gl.device) << "no offscreen GL (SDL_VIDEODRIVER=offscreen, Mesa)";
    // A red quad filling the remote camera's view; the main camera looks the other way at nothing.
    engine::SceneObject& wall = Scene().CreateObject("Wall");
    wall.transform().position({0.0f, 0.0f, 5.0f});
    auto quad = engine::Mesh::Create();
    // At 5 units away, 20 units to each side reach about 76 degrees off the centre, so the wall
    // fills the view with room to spare.
    quad->SetVertices({{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}});
    // Both triangles are listed in both windings, so the wall is visible from either side and
    // culling cannot hide it.
    quad->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    wall.AddComponent<engine::MeshFilter>().mesh = quad;
    auto red = engine::Material::Create();
    red->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    wall.AddComponent<engine::MeshRenderer>().materials = {red};
    auto* remoteCamera = Scene().Find("Cam1")->GetComponent<engine::Camera>();
    // The remote camera draws into this texture and not onto the screen, and the capture has to
    // read from here.
    remoteCamera->targetTexture = engine::RenderTexture::Create(64, 48);
    auto& main = Scene().CreateObject("Main").AddComponent<engine::Camera>();
    main.isMainCamera = true;
    // Half a turn makes the main view look away from the wall and see only its blue background.
    // Red in the capture and blue on the screen then prove which picture was read.
    main.transform().rotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    main.backgroundColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);

    RemoteCamera& remote = Place("Cam1");
    // One frame is enough, because the first drawn frame captures at once.
    Frames(1);
    engine::RenderScene(*gl.device);
    const RemoteCameraCapture* capture = remote.cam.get();
    ASSERT_TRUE(capture && capture->RenderedImage);
    // The centre of the 64 by 48 picture.
    const engine::Color32 middle = capture->RenderedImage->GetPixel32(32, 24);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.b, 0);
    // The capture's own draw leaves the main view on the screen as it was: blue.
    EXPECT_EQ(gl.device->ReadPixels(32, 24, 1, 1)[0].b, 255);
    // Releases the device while its window still exists, since GL resources can only be freed
    // while their context is there.
    gl.device.reset();
}
