#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Logs what the sliding player bounces off or runs into while on ice.
class IceCollision : public GKEBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
};

} // namespace Hollowmark
