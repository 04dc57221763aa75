#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class ObjectInteraction;

// The player's paper-doll inventory. Grows with the player's own subsystem.
class PlayerInventory : public GKEBase {
public:
    // The object held on the cursor.
    ObjectInteraction* ObjectInHand() const { return objectInHand_.get(); }
    void ObjectInHand(ObjectInteraction* value);

private:
    engine::Ref<ObjectInteraction> objectInHand_;
};

} // namespace Hollowmark
