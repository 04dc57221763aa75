/*
 * Null-tolerant helpers for picking a picture from a set and putting it on an image.
 */
#include "hud/HudArt.h"

#include "core/GRLoader.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

void ShowPicture(engine::ui::Image* image, const ArtLoader::TexturePtr& picture) {
    // An image already showing the picture is left alone; otherwise its sprite is cleared before
    // the texture is set.
    if (image && picture && image->texture() != picture) {
        image->sprite(nullptr);
        image->texture(picture);
    }
}

void ShowPicture(const engine::Ref<engine::ui::Image>& image, const ArtLoader::TexturePtr& picture) {
    ShowPicture(image.get(), picture);
}

ArtLoader::TexturePtr Picture(GRLoader* set, int index) {
    return set ? set->LoadImageAt(index) : nullptr;
}

} // namespace Hollowmark
