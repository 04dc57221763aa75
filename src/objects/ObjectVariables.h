#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// Values a scene may set on an object; nothing reads them.
class ObjectVariables : public engine::Component {
public:
    int triggerX = 0;
    int triggerY = 0;
    int Hidden = 0;
    int state = 0;
    std::string trigger;

    // The door of tile x, y ("door_" and the tile written with three digits each), or none.
    engine::SceneObject* findDoor(int x, int y) const;
};

} // namespace Hollowmark
