/*
 * Eating a burning candle does nothing; an unlit one prints a message and is consumed.
 */
#include "objects/a_candle.h"

#include "objects/ObjectVerbs.h"

namespace Hollowmark {

bool a_candle::Eat() {
    if (IsOn()) {
        return true;
    }
    ObjectVerbs::Say(1, 245);
    if (ObjectInteraction* o = objInt()) {
        o->consumeObject();
    }
    return true;
}

} // namespace Hollowmark
