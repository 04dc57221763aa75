#pragma once

#include "objects/Food.h"

namespace Hollowmark {

// A food that is drunk: alcoholic drinks make the player drunk, the others refresh.
class Drink : public Food {
public:
    bool Eat() override;
};

} // namespace Hollowmark
