/*
 * Takes the key number from the link: link 515 gives 3.
 */
#include "objects/a_lock.h"

namespace Hollowmark {

void a_lock::Start() {
    object_base::Start();
    KeyIndex = link() & 63;
}

} // namespace Hollowmark
