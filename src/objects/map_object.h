#pragma once

#include "objects/object_base.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

// An object drawn into the level's geometry (bridges, pillars): it keeps the scenery piece that draws it, which
// goes with it.
class map_object : public object_base {
public:
    engine::Ref<engine::SceneObject> ModelInstance;

    void Start() override;
    void DestroyEvent() override;
};

} // namespace Hollowmark
