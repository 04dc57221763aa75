#include "creatures/Magic.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

bool Magic::InfiniteMana = false;

namespace {
const bool registered = engine::Statics::Register([] { Magic::InfiniteMana = false; });
} // namespace

void Magic::Update() {
    if (InfiniteMana && CurMana() < MaxMana()) {
        CurMana(MaxMana());
    }
}

} // namespace Hollowmark
