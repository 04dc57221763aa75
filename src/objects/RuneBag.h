#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// The rune bag: opened it shows the rune panel; a rune stone put into it joins the player's runes and is gone.
class RuneBag : public object_base {
public:
    bool use() override;
    bool Activate(engine::SceneObject* src) override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    std::string UseVerb() override;
    std::string UseObjectOnVerb_Inv() override;

    void OpenRuneBag();
};

} // namespace Hollowmark
