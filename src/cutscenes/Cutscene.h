#pragma once

#include "engine/scene/Component.h"

namespace Hollowmark {

// A cutscene script, added to the HUD's object and handed to the full-screen player. Scripts hold no time line
// yet: a script's End is what happens when it has played.
class Cutscene : public engine::Component {
public:
    virtual const char* Name() const = 0;
    virtual void End() {}
};

} // namespace Hollowmark
