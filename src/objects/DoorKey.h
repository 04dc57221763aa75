#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A key: its id is its own `owner`; used from the inventory it becomes the object in hand.
class DoorKey : public object_base {
public:
    int KeyId = 0;

    void Start() override;
    bool LookAt() override;
    bool use() override;

    // A key or pick used from the inventory: with something else in hand it acts on that, else it goes into the
    // hand and the scroll shows block 1 string `prompt`. Anywhere else it fails.
    static bool UseFromInventory(object_base& item, int prompt);
};

} // namespace Hollowmark
