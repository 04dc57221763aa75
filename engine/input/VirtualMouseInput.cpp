#include "engine/input/VirtualMouseInput.h"

#include "engine/core/Time.h"

namespace engine {

void VirtualMouseInput::Update() {
    position += stick * cursorSpeed * Time::unscaledDeltaTime;
}

} // namespace engine
