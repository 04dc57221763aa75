#pragma once

#include "core/ArtLoader.h"

#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class GRLoader;

// The image widget shows the picture (a missing widget or picture is ignored).
void ShowPicture(const engine::Ref<engine::ui::Image>& image, const ArtLoader::TexturePtr& picture);
void ShowPicture(engine::ui::Image* image, const ArtLoader::TexturePtr& picture);
// Picture `index` of the set, or null without a set.
ArtLoader::TexturePtr Picture(GRLoader* set, int index);

} // namespace Hollowmark
