#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The lock of a door or container: bit 0 of its flags is set while locked; the low six bits of its link name the
// key that fits.
class a_lock : public object_base {
public:
    int KeyIndex = 0;

    void Start() override;
};

} // namespace Hollowmark
