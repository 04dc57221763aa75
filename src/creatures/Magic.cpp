#include "creatures/Magic.h"

#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"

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

SpellEffect* Magic::CastEnchantment(engine::SceneObject& /*caster*/, engine::SceneObject* /*target*/, int index,
                                    int SpellRule, int CastType) {
    engine::Logf("CastEnchantment {} (rule {}, cast type {}): spells are not cast yet", index, SpellRule, CastType);
    return nullptr;
}

namespace {
void RedrawMana() {
    if (GKHUD::instance && GKHUD::instance->FlaskMana) {
        GKHUD::instance->FlaskMana->UpdateFlaskDisplay();
    }
}
} // namespace

void Magic::MaxMana(int value) {
    _MaxMana = value;
    RedrawMana();
}

void Magic::CurMana(int value) {
    _CurMana = value;
    RedrawMana();
}

void Magic::Update() {
    if (InfiniteMana && CurMana() < MaxMana()) {
        CurMana(MaxMana());
    }
}

} // namespace Hollowmark
