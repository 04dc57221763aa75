#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

class Container;

// Behaviour of containers: bags, boxes, chests, quivers, pouches. Its verbs go to the Container component on
// the same scene object.
class container_obj : public object_base {
public:
    // Opens the container, or puts the object in hand into it.
    bool use() override;
    // The base events, then the same event for every object inside.
    bool PickupEvent() override;
    bool DropEvent() override;
    // The container's own weight plus its contents.
    float GetWeight() override;
    std::string UseVerb() override;
    std::string UseObjectOnVerb_Inv() override;

private:
    Container* container();
};

} // namespace Hollowmark
