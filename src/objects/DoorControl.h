#pragma once

#include "objects/object_base.h"

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// Behaviour of doors, hidden doors and portcullises; it has no rules of its own yet and acts as its base class.
class DoorControl : public object_base {
public:
    // Frame, portcullis model and collider of a door object.
    static void CreateDoor(engine::SceneObject& /*myObj*/, ObjectInteraction& /*objInt*/) {}
};

} // namespace Hollowmark
