#include "creatures/Magic.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace Hollowmark {

bool Magic::InfiniteMana = false;

namespace {
const bool registered = engine::Statics::Register([] { Magic::InfiniteMana = false; });
} // namespace

void Magic::castSpell(engine::SceneObject& /*caster*/, const std::string& MagicWords, bool ready) {
    engine::Logf("castSpell {} (ready {}): spells are not cast yet", MagicWords, ready);
}

void Magic::Update() {
    if (InfiniteMana && CurMana() < MaxMana()) {
        CurMana(MaxMana());
    }
}

} // namespace Hollowmark
