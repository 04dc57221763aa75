#pragma once

#include "objects/map_object.h"

#include <string>

namespace Hollowmark {

// A bridge builds its own slab under the scenery anchor; a plain one marks its tile, a textured one (code 2 and
// up) can fire its linked trigger.
class Bridge : public map_object {
public:
    void Start() override;
    bool LookAt() override;
    bool use() override;
    std::string ContextMenuUsedDesc() override;

    // flags | enchantment << 3: 0 or 1 plain, 2 and up a texture.
    int TextureCode() const { return flags() | (enchantment() << 3); }
};

} // namespace Hollowmark
