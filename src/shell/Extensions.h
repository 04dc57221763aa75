#pragma once

namespace engine {
class Transform;
}

namespace Hollowmark::Game {

struct Extensions {
    // True for null, for a transform without a parent, and for the last child of its parent.
    static bool IsLastSibling(const engine::Transform* t);
};

} // namespace Hollowmark::Game
