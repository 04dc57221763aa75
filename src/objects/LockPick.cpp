/*
 * Passes itself and 8 to the inventory routine of DoorKey.
 */
#include "objects/LockPick.h"

#include "objects/DoorKey.h"

namespace Hollowmark {

bool LockPick::use() {
    return DoorKey::UseFromInventory(*this, 8);
}

} // namespace Hollowmark
