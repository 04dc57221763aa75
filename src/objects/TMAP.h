#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// A square of wall material hung in the level: looked at it names its material, used it fires its use trigger,
// and texture 47 of GK1 opens with the Key of Infinity.
class TMAP : public object_base {
public:
    int TextureIndex = 0;

    void Start() override;
    bool LookAt() override;
    bool use() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    std::string ContextMenuDesc(int item_id) override;
    std::string ContextMenuUsedDesc() override;
    std::string ContextMenuUsedPickup() override;
    std::string UseObjectOnVerb_World() override;

    // The textured square "_quad" (replacing the one built before) and the object's box collider; a TMAP_CLIP
    // square's collider lets the player through.
    static void CreateTMAP(engine::SceneObject& myObj, int textureIndex);
};

} // namespace Hollowmark
