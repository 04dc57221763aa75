#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// A light that oil refills.
class Lantern : public LightSource {
public:
    // The record's quality is a 6-bit field: a full lantern holds its largest value.
    static constexpr int kFull = 63;

    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    std::string UseObjectOnVerb_Inv() override;
};

} // namespace Hollowmark
