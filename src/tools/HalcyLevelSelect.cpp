#include "tools/HalcyLevelSelect.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::string HalcyLevelSelect::MapSelected;

namespace {
const bool registered = engine::Statics::Register([] { HalcyLevelSelect::MapSelected.clear(); });
} // namespace

} // namespace Hollowmark
