#pragma once

#include "objects/Model3D.h"

#include <string>

namespace Hollowmark {

// The player sleeps in it.
class Bed : public Model3D {
public:
    bool use() override;
    std::string UseVerb() override;
};

} // namespace Hollowmark
