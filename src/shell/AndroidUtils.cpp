/*
 * Gives the storage access request an empty body, so calling it has no effect.
 */
#include "shell/AndroidUtils.h"

namespace Hollowmark::Game {

void AndroidUtils::RequestManageAllFilesAccess() {}

} // namespace Hollowmark::Game
