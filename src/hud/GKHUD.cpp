#include "hud/GKHUD.h"

namespace Hollowmark {

GKHUD* GKHUD::instance = nullptr;

} // namespace Hollowmark
