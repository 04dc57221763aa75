#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of helms, whose links below 768 name their spell another way.
class Helm : public Armour {
public:
    int GetActualSpellIndex() override;
};

} // namespace Hollowmark
