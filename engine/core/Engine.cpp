/*
 * Runs the game loop and owns the scene and the physics world. Tick takes one frame through a
 * fixed order of stages, with inFrame_ set while they run. That flag makes LoadScene postpone its
 * work until the stages are over, so a scene isn't torn down by code that one of its own stages is
 * running.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Engine::Engine() : physics_(std::make_unique<PhysicsWorld>()), scene_(std::make_unique<Scene>()) {
    if (instance_) {
        LogWarning("Engine: a second engine replaces the first");
    }
    instance_ = this;
    Time::Reset();
}

Engine::~Engine() {
    scene_->DestroyAll();
    scene_.reset();
    physics_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void Engine::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (inFrame_) {
        pendingSceneLoad_ = index;
    } else {
        PerformSceneLoad(index);
    }
}

void Engine::PerformSceneLoad(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        LogErrorf("Scene {} is not registered", index);
        return;
    }
    scene_->DestroyNonPersistent();
    activeSceneIndex_ = index;
    it->second(*scene_);
}

void Engine::Tick(float realSeconds) {
    inFrame_ = true;
    if (pollEvents) {
        pollEvents();
    }
    InputSystem::Update();
    Time::Advance(realSeconds);

    fixedAccumulator_ += Time::deltaTime;
    // Leftover time carries over to the next frame: 0.05 s at a fixed step of 0.02 runs two steps
    // and keeps 0.01. The 1e-9 absorbs rounding that would otherwise delay a due step.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        physics_->Step(Time::fixedDeltaTime);
        if (fixedStep) {
            fixedStep(Time::fixedDeltaTime);
        }
    }

    Scene& scene = *scene_;
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunRoutines();
    scene.RunTimers();
    scene.RunLateUpdates();
    scene.FlushDestroys();
    inFrame_ = false;

    if (pendingSceneLoad_ >= 0) {
        const int index = pendingSceneLoad_;
        // Cleared before the load, so one request is carried out once.
        pendingSceneLoad_ = -1;
        PerformSceneLoad(index);
    }
    if (render) {
        render();
    }
}

} // namespace engine
