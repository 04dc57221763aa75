#pragma once

#include <string>

namespace Hollowmark {

// The HUD. Grows into the scene component of the HUD; readers only need its error label yet.
class GKHUD {
public:
    static GKHUD* instance;

    // Text of the HUD's error label (missing data files and the like).
    std::string ErrorText;
};

} // namespace Hollowmark
