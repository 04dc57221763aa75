#include "objects/Words.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

StringController* Words::sc = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { Words::sc = nullptr; });
} // namespace

} // namespace Hollowmark
