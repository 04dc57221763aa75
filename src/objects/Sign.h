#pragma once

#include "objects/Decal.h"

#include <string>

namespace Hollowmark {

// Writing on a wall: a flat image of the wall-object set whose text (block 8) is added to the message scroll; in
// GK2 most signs fire their linked look or use trigger instead.
class Sign : public Decal {
public:
    void Start() override;
    bool use() override;
    bool LookAt() override;
    std::string UseVerb() override;
    std::string ExamineVerb() override;

    virtual bool Read();
};

} // namespace Hollowmark
