/*
 * Tests for the last child by comparing the transform's address with the end of its parent's child
 * list.
 */
#include "shell/Extensions.h"

#include "engine/scene/Transform.h"

namespace Hollowmark::Game {

bool Extensions::IsLastSibling(const engine::Transform* t) {
    if (!t || !t->parent()) {
        return true;
    }
    const auto& siblings = t->parent()->children();
    return !siblings.empty() && siblings.back() == t;
}

} // namespace Hollowmark::Game
