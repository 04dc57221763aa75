#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Hollowmark {

// The animator of the cutscene players: the animation to show and the one shown before. It holds the names only;
// it does not play animations yet.
class CutsAnimator : public engine::Component {
public:
    std::string SetAnimation;
    std::string PrevAnimation;
    bool looping = false;
};

} // namespace Hollowmark
