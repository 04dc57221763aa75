#pragma once

#include <string>

namespace Hollowmark {

// The Halcy map selector's choice: the full path of a map file of the Halcy data folder's "Maps" folder. The
// selector's list itself is not built; whoever starts Halcy play sets the path.
class HalcyLevelSelect {
public:
    static std::string MapSelected;
};

} // namespace Hollowmark
