/*
 * Keeps the renderer's quality level inside its range and registers with Statics a callback that
 * puts it at the highest level.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Statics.h"

#include <algorithm>

namespace engine {

namespace {
const bool registered = Statics::Register([] { QualitySettings::SetQualityLevel(QualitySettings::kLevels - 1); });
} // namespace

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    level_ = std::clamp(level, 0, kLevels - 1);
}

} // namespace engine
