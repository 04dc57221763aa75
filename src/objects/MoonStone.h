#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Marks where the moon gate returns the player: its level and position, each frame while it lies in the world.
class MoonStone : public object_base {
public:
    void Start() override;
    void Update() override;

private:
    void MarkReturnPoint();
};

} // namespace Hollowmark
