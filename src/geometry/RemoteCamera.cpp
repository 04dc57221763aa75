/*
 * Shows one camera's view on another object's materials. RemoteCamera puts a capture component on
 * the object found by Target, switches it on by the player's distance and hands its image to the
 * screen's materials. The capture works from its camera's post-render callback. The two halves
 * share camEnabled and RenderedImage, and each counts its own interval.
 */
#include "geometry/RemoteCamera.h"

#include "player/GKCharacter.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

namespace Hollowmark {

void RemoteCameraCapture::Start() {
    captured = engine::Texture2D::Create(engine::Screen::width, engine::Screen::height);
    captured->name = "RemoteCameraCapture";
    engine::Camera* camera = sceneObject().GetComponent<engine::Camera>();
    if (!camera) {
        camera = &sceneObject().AddComponent<engine::Camera>();
    }
    camera->depth = -10.0f; // before the main view
    cam = camera;
    // The callback holds this object's raw pointer, so the token is kept for OnDestroy to remove
    // it.
    postRenderToken_ = camera->onPostRender.Add([this] { OnPostRender(); });
}

void RemoteCameraCapture::OnDestroy() {
    if (engine::Camera* camera = cam.get()) {
        camera->onPostRender.Remove(postRenderToken_);
    }
}

void RemoteCameraCapture::OnPostRender() {
    engine::Camera* camera = cam.get();
    if (!camEnabled || !camera) {
        return;
    }
    // With an interval of 3, two calls only count and the third captures. While disabled the count
    // stands still and later resumes from there.
    if (++FrameIntervalCounter >= FrameInterval) {
        FrameIntervalCounter = 0;
        RenderedImage = CaptureImage(*camera, engine::Screen::width, engine::Screen::height);
    }
}

std::shared_ptr<engine::Texture2D> RemoteCameraCapture::CaptureImage(engine::Camera& camera, int width, int height) {
    // One texture is reused, so a new capture overwrites the image that materials already show.
    if (!captured) {
        captured = engine::Texture2D::Create(width, height);
    }
    // Without a device the texture is returned with its contents unchanged.
    if (engine::RenderDevice* device = engine::CurrentRenderDevice()) {
        engine::RenderSingleCamera(*device, camera);
        device->ReadPixels(*captured, 0, 0, 0, 0, width, height, camera.targetTexture.get());
        captured->Apply();
    }
    return captured;
}

void RemoteCamera::Start() {
    if (engine::SceneObject* target = scene().Find(Target)) {
        RemoteCameraCapture* capture = target->GetComponent<RemoteCameraCapture>();
        cam = capture ? capture : &target->AddComponent<RemoteCameraCapture>();
    }
    if (engine::SceneObject* screen = ScreenToDisplayOn.get()) {
        if (const auto* renderer = screen->GetComponent<engine::MeshRenderer>()) {
            myMat = renderer->materials;
        }
    }
    if (GKCharacter* character = GKCharacter::Instance) {
        player = &character->sceneObject();
    }
}

void RemoteCamera::Update() {
    RemoteCameraCapture* capture = cam.get();
    if (!capture) {
        return; // no remote camera: the screen stays as it is
    }
    const engine::SceneObject* who = player.get();
    // Distance is measured from this object, not from the remote camera; having no player turns
    // capturing off.
    capture->camEnabled = who && glm::distance(who->transform().position(), transform().position()) <= kNearDistance;
    if (++FrameIntervalCounter >= FrameInterval) {
        FrameIntervalCounter = 0;
        // Until a first image exists, the materials keep their own texture.
        if (capture->RenderedImage) {
            for (const auto& material : myMat) {
                material->mainTexture = capture->RenderedImage;
            }
        }
    }
}

} // namespace Hollowmark
