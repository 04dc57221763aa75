#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of boots; GK1's item 47 always casts its one spell when worn.
class Boots : public Armour {
public:
    void Start() override;
    int GetActualSpellIndex() override;
};

} // namespace Hollowmark
