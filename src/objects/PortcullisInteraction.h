#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

class ObjectInteraction;

// On a part of the portcullis model: a ray that hits the bars reaches the door object, the model's parent.
class PortcullisInteraction : public GKEBase {
public:
    ObjectInteraction* getParentObjectInteraction() const;
};

} // namespace Hollowmark
