#include "objects/ObjectInteraction.h"

namespace Hollowmark {

// The object type table joins here when it reaches this branch.
int ObjectInteraction::GetItemType() const {
    return -1;
}

} // namespace Hollowmark
