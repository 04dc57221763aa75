#pragma once

#include "conversation/ConversationVM.h"
#include "creatures/MobileObject.h"

#include "engine/scene/Ref.h"

namespace engine {
class CharacterController;
class SceneObject;
} // namespace engine

namespace Hollowmark {

// Behaviour of creatures; it has no rules of its own yet and acts as its base class.
class NPC : public MobileObject {
public:
    engine::Ref<engine::SceneObject> NPC_Launcher; // where missiles and spells start
    engine::Ref<engine::CharacterController> CharController;

    // Starts the creature's conversation.
    bool TalkTo() override {
        ConversationVM::StartTalk(*this);
        return true;
    }
};

} // namespace Hollowmark
