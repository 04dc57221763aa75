/*
 * An empty class that adds nothing of its own to GKEBase.
 */
#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

class TextureController : public GKEBase {};

} // namespace Hollowmark
