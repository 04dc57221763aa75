// Door frames and pillars of the GK levels. They are built by their own part of the level geometry; until it is
// in, a level shows its doorways as the tiles draw them.

#include "geometry/TileMapRenderer.h"

namespace Hollowmark {

void TileMapRenderer::RenderPillars(engine::SceneObject& /*parent*/, TileMap& /*Level*/, ObjectLoader* /*objList*/) {}

void TileMapRenderer::RenderDoorways(engine::SceneObject& /*parent*/, TileMap& /*Level*/, ObjectLoader* /*objList*/) {}

} // namespace Hollowmark
