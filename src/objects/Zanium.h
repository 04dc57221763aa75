#pragma once

#include "objects/object_base.h"

namespace engine {
class Collider;
}

namespace Hollowmark {

// A pile of zanium: the player walking into it adds it to a carried stack of the same item, when there is one.
class Zanium : public object_base {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    void SuckUpZanium();
};

} // namespace Hollowmark
