#include "creatures/NPC_Audio.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

bool NPC_Audio::CanSpeak = false;

namespace {
const bool registered = engine::Statics::Register([] { NPC_Audio::CanSpeak = false; });
} // namespace

} // namespace Hollowmark
