#pragma once

namespace Hollowmark {

// Gives the object factory the behaviour class of every trap and trigger item type (the scripted traps by
// quality). Runs when the program starts; calling it again changes nothing.
void RegisterTrapBehaviours();

} // namespace Hollowmark
