#pragma once

#include "objects/MobileObject.h"

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// Behaviour of creatures; it acts as its base class until its own rules are written.
class NPC : public MobileObject {
public:
    engine::Ref<engine::SceneObject> NPC_Launcher; // where missiles and spells start
    // The creature's character controller (the physics layer gives it its type).
    engine::Ref<engine::Component> CharController;
};

} // namespace Hollowmark
