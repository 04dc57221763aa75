#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class NavMeshSurface;
}

namespace Hollowmark {

// The box a door blocks on the navigation surfaces, in the door's own frame: while enabled it carves every surface
// of the world (paths go round a closed door), and it is lifted when disabled (an open portcullis lets them
// through). It follows its door once the door stands still again (a swung door frees its doorway).
class DoorObstacle : public engine::Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Carve();
    void Lift();

    struct Carved {
        engine::Ref<engine::NavMeshSurface> surface;
        int id;
    };
    std::vector<Carved> carved_;
    bool started_ = false;
    bool moved_ = false;
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 lastForward_{0.0f};
};

} // namespace Hollowmark
