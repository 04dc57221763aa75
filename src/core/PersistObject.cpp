/*
 * On waking, the component calls DontDestroyOnLoad on its own scene object.
 */
#include "core/PersistObject.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

void PersistObject::Awake() { sceneObject().DontDestroyOnLoad(); }

} // namespace Hollowmark
