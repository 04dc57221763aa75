#pragma once

namespace Hollowmark::Game {

// Storage access. The desktop grants every folder the user can read, so there is nothing to ask for.
class AndroidUtils {
public:
    static void RequestManageAllFilesAccess();
};

} // namespace Hollowmark::Game
