#include "hud/WindowDetect.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

bool WindowDetect::WaitingForInput = false;
bool WindowDetect::InMap = false;
bool WindowDetect::CursorInMainWindow = false;
bool WindowDetect::ContextUIEnabled = true;
bool WindowDetect::ContextUIUse = true;

namespace {
const bool registered = engine::Statics::Register([] {
    WindowDetect::WaitingForInput = false;
    WindowDetect::InMap = false;
    WindowDetect::CursorInMainWindow = false;
    WindowDetect::ContextUIEnabled = true;
    WindowDetect::ContextUIUse = true;
});
} // namespace

} // namespace Hollowmark
