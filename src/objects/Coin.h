#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Coins: a single coin (160) and a pile (161) merge into one stack.
class Coin : public object_base {
public:
    void Start() override;
    void MergeEvent() override;
    int AliasItemId() override;
    void Split() override;
    // Item 160 with quantity 1 becomes 161, item 161 with more than 1 becomes 160. Nothing calls it: merging and
    // splitting keep the coin's form.
    void ChangeCoinType();
};

} // namespace Hollowmark
