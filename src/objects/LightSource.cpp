#include "objects/LightSource.h"

#include "objects/ObjectInteraction.h"

#include "engine/core/Statics.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

float LightSource::BaseBrightness = 16.0f;
float LightSource::MagicBrightness = 0.0f;

namespace {
const bool registered = engine::Statics::Register([] {
    LightSource::BaseBrightness = 16.0f;
    LightSource::MagicBrightness = 0.0f;
});
} // namespace

bool LightSource::IsOn() const {
    const auto* obj = GetComponent<ObjectInteraction>();
    return obj && obj->item_id >= 148 && obj->item_id <= 151;
}

float LightSource::Brightness() const {
    return 0.0f;
}

} // namespace Hollowmark
