/*
 * Passes use, pickup, drop and weight on to the Container component, falling back on object_base
 * results or false when there is none.
 */
#include "objects/container_obj.h"

#include "player/Container.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

Container* container_obj::container() {
    return GetComponent<Container>();
}

bool container_obj::use() {
    Container* cn = container();
    return cn ? cn->use() : object_base::use();
}

bool container_obj::PickupEvent() {
    // The base event runs first, but its result is dropped; the Container's answer is returned.
    object_base::PickupEvent();
    Container* cn = container();
    return cn ? cn->PickupEvent() : false;
}

bool container_obj::DropEvent() {
    object_base::DropEvent();
    Container* cn = container();
    return cn ? cn->DropEvent() : false;
}

float container_obj::GetWeight() {
    // The own weight is handed to Container::GetWeight, whose result is already the total.
    const float own = object_base::GetWeight();
    const Container* cn = container();
    return cn ? cn->GetWeight(own) : own;
}

std::string container_obj::UseVerb() {
    return "open";
}

std::string container_obj::UseObjectOnVerb_Inv() {
    return "place object in container";
}

} // namespace Hollowmark
