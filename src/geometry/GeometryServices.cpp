/*
 * Holds a hook that starts as a do-nothing function and registers a reset that puts this default
 * back.
 */
#include "geometry/GeometryServices.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::function<void()> GeometryServices::RefreshEditorTileMap = [] {};

namespace {
const bool registered = engine::Statics::Register([] { GeometryServices::Reset(); });
} // namespace

void GeometryServices::Reset() {
    RefreshEditorTileMap = [] {};
}

} // namespace Hollowmark
