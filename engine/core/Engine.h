#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {

class PhysicsWorld;

// The frame loop. One engine at a time; tests make their own and drive it with Tick.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance() { return instance_; }
    Scene& scene() { return *scene_; }
    // Stepped in the fixed stage; outlives the scene, so colliders leave it as their objects go.
    PhysicsWorld& physics() { return *physics_; }

    // One frame: poll the platform (pollEvents, which queues its input), deliver the queued input, advance time,
    // fixed physics steps and their callbacks, Start, Update, routines, timers, LateUpdate, deferred destroys (and
    // a requested scene load), render.
    void Tick(float realSeconds);

    // Scenes are built in code; loading one destroys every root object not marked DontDestroyOnLoad.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int index, SceneBuilder builder);
    // At the end of the current frame when called inside one, else at once.
    void LoadScene(int index);
    int activeSceneIndex() const { return activeSceneIndex_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The stages of layers that plug into the loop (platform events, physics, render); empty ones are skipped.
    std::function<void()> pollEvents;
    std::function<void(float)> fixedStep; // after each physics step of Time::fixedDeltaTime and its callbacks
    std::function<void()> render;

private:
    void PerformSceneLoad(int index);

    static inline Engine* instance_ = nullptr;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneBuilder> scenes_;
    int activeSceneIndex_ = -1;
    int pendingSceneLoad_ = -1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    double fixedAccumulator_ = 0.0;
};

} // namespace engine
